// The settings menu's dialogs (room dimensions, room position, climb limit and speed, zoom) and
// the room under the mouse (wheel zoom, drag), driven through their menu items and tool buttons.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include "app/texts.h"
#include "main_window.h"
#include "modal.h"
#include "room_dialogs.h"
#include "room_view.h"
#include "stop_window.h"
#include "test_window.h"

using namespace zumlo;
using namespace zumlo::gui;

namespace {

constexpr TColor kBlue = MakeColor(0, 0, 255);
constexpr TColor kGreen = MakeColor(0, 128, 0);

// True when `after` is `before` moved by `by`, wherever both show the same point.
bool Shifted(const QImage& before, const QImage& after, QPoint by) {
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) {
      const QPoint to(x + by.x(), y + by.y());
      if (!after.rect().contains(to)) continue;
      if (after.pixel(to) != before.pixel(x, y)) {
        qWarning() << "differs at" << to;
        return false;
      }
    }
  return true;
}

void ClickTimes(QAbstractButton* button, int times) {
  for (int i = 0; i < times; ++i) button->click();
}

}  // namespace

class RoomDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void shrinkDropsCellsAndMovesRobotsOutside();
  void lowerHeightKeepsTallerStack();
  void growingBeyondWhatAProjectMayHoldIsRefused();
  void dimensionsCountOnlyArrowsOnOk_data();
  void dimensionsCountOnlyArrowsOnOk();
  void typedDimensionOutOfRangeRefused_data();
  void typedDimensionOutOfRangeRefused();
  void dimensionArrowsStopAtTheirBounds();
  void threeClicksUpMovePicture30PixelsUp();
  void moveButtonsAndClosing_data();
  void moveButtonsAndClosing();
  void climbButtons();
  void limitsCancelChangesNothing_data();
  void limitsCancelChangesNothing();
  void speedPositionAndIntervalBothWays();
  void speedThreeIs33MsAndShowsAgain();
  void emptyClimbFieldKeepsLimitAndSaysSo();
  void tooLargeClimbNumberRefused();
  void zoomRedrawsAtOnceAndStays();
  void zoomClosesWithEnter();
  void wheelZooms_data();
  void wheelZooms();
  void dragMovesRoomAsItGoes();
  void clickWithoutMovementChangesNothing();
  void dragKeepsACellInView();
  void nothingDuringRun();

 private:
  World& world() { return window_->session().world; }
  View& view() { return window_->session().view; }
  bool changed() { return window_->session().globals.WasChanged; }
  RoomView* Img() { return window_->findChild<RoomView*>("Img"); }
  QImage Picture() { return Img()->Shown(); }
  QAction* Action(const char* name) { return window_->findChild<QAction*>(name); }
  QTimer* Timer() { return window_->findChild<QTimer*>("Timer1"); }
  // The distance in pixels between the left and right outlines of the front face of a brick
  // standing on cell (1, 0): one cell's width on the screen.
  int CellWidth();
  void Wheel(int angle);

  std::unique_ptr<MainWindow> window_;
};

void RoomDialogsTest::init() {
  window_ = test::OpenTestWindow();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void RoomDialogsTest::cleanup() {
  test::CloseTestWindow(window_);
}

int RoomDialogsTest::CellWidth() {
  const QImage picture = Picture();
  // The front face lies between the rows O.Y and O.Y + half a cell; look at its middle row.
  const int y = view().O.Y + view().UX.X / 4;
  const QRgb red = qRgb(255, 0, 0);
  int x = view().O.X;
  while (x < picture.width() && picture.pixel(x, y) != red) ++x;
  const int left = x - 1;
  while (x < picture.width() && picture.pixel(x, y) == red) ++x;
  return x - left;
}

void RoomDialogsTest::Wheel(int angle) {
  const QPointF at(200, 200);
  QWheelEvent wheel(at, Img()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Img(), &wheel);
}

void RoomDialogsTest::shrinkDropsCellsAndMovesRobotsOutside() {
  (*world().Current.Bricks)[2][3] = {kBlue, kGreen};
  (*world().Current.Marks)[2][3] = true;
  (*world().Current.Bricks)[12][3] = {kBlue};
  (*world().Current.Marks)[12][3] = true;
  (*world().Request.Bricks)[19][9] = {kBlue};
  (*world().Orig.Marks)[15][0] = true;
  world().Current.Zumlo.Pos = {15, 3};
  world().Current.Zumlo.Orientation = 2;
  world().Request.Zumlo.Pos = {4, 9};
  world().Orig.Zumlo.Pos = {10, 0};
  world().Orig.Zumlo.Orientation = 3;
  // A point of the floor's back edge in the part of the room that goes.
  const QPoint farEdge(view().O.X + 15 * view().UX.X, view().O.Y);
  QCOMPARE(Picture().pixel(farEdge), qRgb(0, 0, 0));

  QStringList shown;
  test::AnswerNext<TDMiestnost>([&](TDMiestnost* d) {
    shown << d->EVyska()->text() << d->EDlzka()->text() << d->ESirka()->text();
    ClickTimes(d->UDDlzka()->DownArrow(), 10);
    shown << d->EDlzka()->text();
    d->BNastav()->click();
  });
  Action("Rozmerymiestnosti1")->trigger();
  QCOMPARE(shown, (QStringList{"10", "20", "10", "10"}));
  QCOMPARE(world().RoomX, 10);
  QCOMPARE(world().RoomY, 10);
  QCOMPARE(world().RoomH, 10);
  QCOMPARE(world().Current.Zumlo.Pos, (TPoint{0, 0}));
  QCOMPARE(world().Current.Zumlo.Orientation, 2);
  QCOMPARE(world().Request.Zumlo.Pos, (TPoint{4, 9}));
  QCOMPARE(world().Orig.Zumlo.Pos, (TPoint{0, 0}));
  QCOMPARE(world().Orig.Zumlo.Orientation, 3);
  for (const BricksHandle& bricks :
       {world().Current.Bricks, world().Request.Bricks, world().Orig.Bricks})
    QCOMPARE(bricks->size(), size_t{10});
  for (const MarksHandle& marks :
       {world().Current.Marks, world().Request.Marks, world().Orig.Marks})
    QCOMPARE(marks->size(), size_t{10});
  QCOMPARE((*world().Current.Bricks)[2][3], (TColumn{kBlue, kGreen}));
  QVERIFY((*world().Current.Marks)[2][3]);
  QVERIFY(changed());
  QCOMPARE(Picture().pixel(farEdge), qRgb(255, 255, 255));

  // Growing back gives empty, unmarked cells where the dropped ones were.
  test::AnswerNext<TDMiestnost>([&](TDMiestnost* d) {
    ClickTimes(d->UDDlzka()->UpArrow(), 10);
    d->BNastav()->click();
  });
  window_->findChild<QAction*>("TBResize")->trigger();
  QCOMPARE(world().RoomX, 20);
  for (const BricksHandle& bricks :
       {world().Current.Bricks, world().Request.Bricks, world().Orig.Bricks})
    for (int x = 10; x < 20; ++x)
      for (int y = 0; y < 10; ++y) QVERIFY((*bricks)[x][y].empty());
  for (const MarksHandle& marks :
       {world().Current.Marks, world().Request.Marks, world().Orig.Marks})
    for (int x = 10; x < 20; ++x)
      for (int y = 0; y < 10; ++y) QVERIFY(!(*marks)[x][y]);
  QCOMPARE((*world().Current.Bricks)[2][3], (TColumn{kBlue, kGreen}));
  QCOMPARE(Picture().pixel(farEdge), qRgb(0, 0, 0));
}

void RoomDialogsTest::lowerHeightKeepsTallerStack() {
  (*world().Current.Bricks)[3][3] = TColumn(8, kYellow);
  test::AnswerNext<TDMiestnost>([](TDMiestnost* d) {
    ClickTimes(d->UDVyska()->DownArrow(), 7);
    d->BNastav()->click();
  });
  Action("Rozmerymiestnosti1")->trigger();
  QCOMPARE(world().RoomH, 3);
  QCOMPARE((*world().Current.Bricks)[3][3].size(), size_t{8});
}

// The other tasks hold all but 1,000 of the cells a project may hold: a 50 x 50 room is refused
// with a message and the room stays as it was.
void RoomDialogsTest::growingBeyondWhatAProjectMayHoldIsRefused() {
  Project& project = window_->session().project;
  for (const char* name : {"a", "b", "c", "d"}) {
    project.AddTask(name, 500);
    QCOMPARE(project.ResizeRoom(1000, 1000, 10).Message, TaskMessage::None);
  }
  QCOMPARE(project.ResizeRoom(1000, 999, 10).Message, TaskMessage::None);
  project.AddTask("small", 500);
  QCOMPARE(world().RoomX, 20);
  window_->session().globals.WasChanged = false;
  QString message;
  test::AnswerNext<TDMiestnost>([](TDMiestnost* d) {
    ClickTimes(d->UDDlzka()->UpArrow(), 30);
    ClickTimes(d->UDSirka()->UpArrow(), 40);
    d->BNastav()->click();
  });
  test::AnswerNext<QMessageBox>([&](QMessageBox* box) {
    message = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  Action("Rozmerymiestnosti1")->trigger();
  QCOMPARE(message, QString::fromStdString(LMsgProjectTooLarge));
  QCOMPARE(world().RoomX, 20);
  QCOMPARE(world().RoomY, 10);
  QVERIFY(!window_->session().globals.WasChanged);
}

void RoomDialogsTest::dimensionsCountOnlyArrowsOnOk_data() {
  QTest::addColumn<QString>("close");
  QTest::addColumn<int>("roomX");
  QTest::addColumn<bool>("changed");
  // A number typed within the range moves the arrows, which go on from it.
  QTest::newRow("typed 30, OK") << "ok" << 30 << true;
  QTest::newRow("typed 30, arrows up, OK") << "arrows ok" << 32 << true;
  QTest::newRow("arrows up, Cancel") << "arrows cancel" << 20 << false;
  QTest::newRow("arrows up, Esc") << "arrows esc" << 20 << false;
  QTest::newRow("arrows up, Enter") << "arrows enter" << 32 << true;
}

void RoomDialogsTest::dimensionsCountOnlyArrowsOnOk() {
  QFETCH(QString, close);
  QFETCH(int, roomX);
  QFETCH(bool, changed);
  const BricksHandle grid = world().Current.Bricks;
  QString typed;
  test::AnswerNext<TDMiestnost>([&](TDMiestnost* d) {
    d->EDlzka()->selectAll();
    QTest::keyClicks(d->EDlzka(), "3x0");
    typed = d->EDlzka()->text();
    if (close.startsWith("arrows")) ClickTimes(d->UDDlzka()->UpArrow(), 2);
    if (close.endsWith("ok")) d->BNastav()->click();
    if (close.endsWith("cancel")) d->BNenastav()->click();
    if (close.endsWith("esc")) QTest::keyClick(d->UDVyska(), Qt::Key_Escape);
    if (close.endsWith("enter")) QTest::keyClick(d->UDVyska(), Qt::Key_Return);
  });
  Action("Rozmerymiestnosti1")->trigger();
  QVERIFY(!QApplication::activeModalWidget());
  QCOMPARE(typed, QString("30"));
  QCOMPARE(world().RoomX, roomX);
  QCOMPARE(this->changed(), changed);
  // Leaving the dialog without OK does not even renew the grids.
  if (!changed) QCOMPARE(world().Current.Bricks, grid);
}

void RoomDialogsTest::typedDimensionOutOfRangeRefused_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("field");
  QTest::newRow("0") << "0"
                     << "20";
  QTest::newRow("51") << "51"
                      << "20";
  QTest::newRow("empty") << ""
                         << "20";
  // A letter cannot even be typed: the field keeps its digits and OK takes them.
  QTest::newRow("x") << "x"
                     << "";
}

// Anything typed but a number from 1 to 50 is refused with a note, the field showing the old
// value again; the dialog stays open until a good number or Cancel.
void RoomDialogsTest::typedDimensionOutOfRangeRefused() {
  QFETCH(QString, typed);
  QFETCH(QString, field);
  QString note;
  QString shown;
  bool stayed = false;
  test::AnswerNext<TDMiestnost>([&](TDMiestnost* d) {
    d->EDlzka()->selectAll();
    if (typed.isEmpty())
      QTest::keyClick(d->EDlzka(), Qt::Key_Delete);
    else
      QTest::keyClicks(d->EDlzka(), typed);
    d->BNastav()->click();
    stayed = d->isVisible();
    note = d->LNote()->isVisible() ? d->LNote()->text() : QString();
    shown = d->EDlzka()->text();
    if (stayed) d->BNenastav()->click();
  });
  Action("Rozmerymiestnosti1")->trigger();
  QCOMPARE(world().RoomX, 20);
  if (field.isEmpty()) {
    QVERIFY(!stayed);
    QCOMPARE(note, QString());
    return;
  }
  QVERIFY(stayed);
  QCOMPARE(note, QString("Rozmer musí byť číslo od 1 do 50."));
  QCOMPARE(shown, field);
  QVERIFY(!changed());
}

void RoomDialogsTest::dimensionArrowsStopAtTheirBounds() {
  ResizeRoom(world(), 50, 1, 10);
  QStringList shown;
  test::AnswerNext<TDMiestnost>([&](TDMiestnost* d) {
    ClickTimes(d->UDDlzka()->UpArrow(), 3);
    ClickTimes(d->UDSirka()->DownArrow(), 3);
    // The arrows take the Up and Down keys while they have the focus.
    d->UDVyska()->setFocus();
    QTest::keyClick(d->UDVyska(), Qt::Key_Up);
    shown << d->EDlzka()->text() << d->ESirka()->text() << d->EVyska()->text();
    d->BNastav()->click();
  });
  Action("Rozmerymiestnosti1")->trigger();
  QCOMPARE(shown, (QStringList{"50", "1", "11"}));
  QCOMPARE(world().RoomX, 50);
  QCOMPARE(world().RoomY, 1);
  QCOMPARE(world().RoomH, 11);
}

void RoomDialogsTest::threeClicksUpMovePicture30PixelsUp() {
  const QImage before = Picture();
  const TPoint o = view().O;
  bool changedAfterFirst = false;
  QImage during;
  test::AnswerNext<TDRoomMove>([&](TDRoomMove* d) {
    QCOMPARE(d->width(), 110);
    d->BUp()->click();
    changedAfterFirst = changed();
    ClickTimes(d->BUp(), 2);
    during = Picture();
    d->BOK()->click();
  });
  Action("Posunmiestnosti1")->trigger();
  QVERIFY(changedAfterFirst);
  QCOMPARE(view().O, (TPoint{o.X, o.Y - 30}));
  QVERIFY(Shifted(before, during, QPoint(0, -30)));
}

void RoomDialogsTest::moveButtonsAndClosing_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("key");
  QTest::addColumn<QPoint>("offset");
  QTest::newRow("right, OK") << "BRight" << 0 << QPoint(10, 0);
  QTest::newRow("left, Enter") << "BLeft" << int(Qt::Key_Return) << QPoint(-10, 0);
  QTest::newRow("down, Esc") << "BDown" << int(Qt::Key_Escape) << QPoint(0, 10);
  QTest::newRow("arrow key right, Esc") << "" << int(Qt::Key_Escape) << QPoint(10, 0);
}

void RoomDialogsTest::moveButtonsAndClosing() {
  QFETCH(QString, button);
  QFETCH(int, key);
  QFETCH(QPoint, offset);
  view().SetZoom(7);
  const TPoint o = view().O;
  test::AnswerNext<TDRoomMove>([&](TDRoomMove* d) {
    // The arrow keys act on the arrows while OK has the focus.
    QCOMPARE(QApplication::focusWidget(), d->BOK());
    if (button.isEmpty())
      QTest::keyClick(d->BOK(), Qt::Key_Right);
    else
      d->findChild<QToolButton*>(button)->click();
    if (key)
      QTest::keyClick(d->BOK(), Qt::Key(key));
    else
      d->BOK()->click();
  });
  window_->findChild<QAction*>("TBMove")->trigger();
  QVERIFY(!QApplication::activeModalWidget());
  // The step is the same at every zoom.
  QCOMPARE(view().O, (TPoint{o.X + offset.x(), o.Y + offset.y()}));
}

void RoomDialogsTest::climbButtons() {
  world().Current.Zumlo.Limits.Up = 2;
  world().Request.Zumlo.Limits.Up = 7;
  world().Orig.Zumlo.Limits.Up = 7;
  QStringList shown;
  test::AnswerNext<TDLimitZumlo>([&](TDLimitZumlo* d) {
    shown << d->EUp()->text();
    ClickTimes(d->BMinus(), 2);
    shown << d->EUp()->text();
    // A typed 0 cannot be stepped below into a negative limit.
    d->EUp()->setText("0");
    d->BMinus()->click();
    shown << d->EUp()->text();
    ClickTimes(d->BPlus(), 3);
    shown << d->EUp()->text();
    QVERIFY(d->LNote()->isHidden());
    d->BNastav()->click();
  });
  Action("ObmedzenieZumla1")->trigger();
  QCOMPARE(shown, (QStringList{"2", "1", "0", "3"}));
  QCOMPARE(world().Current.Zumlo.Limits.Up, 3);
  QCOMPARE(world().Request.Zumlo.Limits.Up, 7);
  QCOMPARE(world().Orig.Zumlo.Limits.Up, 7);
  QVERIFY(changed());
  QCOMPARE(Timer()->interval(), 10);
}

void RoomDialogsTest::limitsCancelChangesNothing_data() {
  QTest::addColumn<bool>("esc");
  QTest::newRow("Cancel") << false;
  QTest::newRow("Esc") << true;
}

void RoomDialogsTest::limitsCancelChangesNothing() {
  QFETCH(bool, esc);
  test::AnswerNext<TDLimitZumlo>([&](TDLimitZumlo* d) {
    QCOMPARE(d->SBTimer()->value(), 10);
    d->BPlus()->click();
    d->SBTimer()->setValue(2);
    if (esc)
      QTest::keyClick(d->EUp(), Qt::Key_Escape);
    else
      d->BNenastav()->click();
  });
  window_->findChild<QAction*>("TBZumloLimit")->trigger();
  QVERIFY(!QApplication::activeModalWidget());
  QCOMPARE(world().Current.Zumlo.Limits.Up, 1);
  QCOMPARE(Timer()->interval(), 10);
  QVERIFY(!changed());
}

void RoomDialogsTest::speedPositionAndIntervalBothWays() {
  const int intervals[] = {100, 50, 33, 25, 20, 16, 14, 12, 11, 10};
  for (int position = 1; position <= 10; ++position) {
    QCOMPARE(SpeedInterval(position), intervals[position - 1]);
    QCOMPARE(SpeedPosition(intervals[position - 1]), position);
  }
  // Intervals that no position gives still show within the scroll bar.
  QCOMPARE(SpeedPosition(0), 10);
  QCOMPARE(SpeedPosition(5), 10);
  QCOMPARE(SpeedPosition(5000), 1);
}

void RoomDialogsTest::speedThreeIs33MsAndShowsAgain() {
  test::AnswerNext<TDLimitZumlo>([](TDLimitZumlo* d) {
    d->SBTimer()->setValue(3);
    QTest::keyClick(d->EUp(), Qt::Key_Return);
  });
  Action("ObmedzenieZumla1")->trigger();
  QCOMPARE(Timer()->interval(), 33);
  QVERIFY(changed());
  int shown = 0;
  test::AnswerNext<TDLimitZumlo>([&](TDLimitZumlo* d) {
    shown = d->SBTimer()->value();
    d->BNenastav()->click();
  });
  Action("ObmedzenieZumla1")->trigger();
  QCOMPARE(shown, 3);
  QCOMPARE(Timer()->interval(), 33);
}

void RoomDialogsTest::emptyClimbFieldKeepsLimitAndSaysSo() {
  world().Current.Zumlo.Limits.Up = 4;
  bool stayed = false;
  QString note, field;
  test::AnswerNext<TDLimitZumlo>([&](TDLimitZumlo* d) {
    d->EUp()->clear();
    d->SBTimer()->setValue(5);
    d->BNastav()->click();
    stayed = d->isVisible();
    note = d->LNote()->isVisible() ? d->LNote()->text() : QString();
    field = d->EUp()->text();
    d->BNastav()->click();
  });
  Action("ObmedzenieZumla1")->trigger();
  QVERIFY(stayed);
  QCOMPARE(note, QString::fromStdString(LLimitsEmpty));
  QCOMPARE(field, QString("4"));
  QCOMPARE(world().Current.Zumlo.Limits.Up, 4);
  QCOMPARE(Timer()->interval(), 20);
}

void RoomDialogsTest::tooLargeClimbNumberRefused() {
  QStringList notes;
  QStringList fields;
  bool stayed = false;
  test::AnswerNext<TDLimitZumlo>([&](TDLimitZumlo* d) {
    auto note = [d] { return d->LNote()->isVisible() ? d->LNote()->text() : QString(); };
    d->EUp()->clear();
    QTest::keyClicks(d->EUp(), "2147483648");
    d->BNastav()->click();
    stayed = d->isVisible();
    notes << note();
    d->BMinus()->click();
    fields << d->EUp()->text();
    // Typing puts the note away; plus at the largest limit is refused.
    d->EUp()->clear();
    QTest::keyClicks(d->EUp(), "2147483647");
    notes << note();
    d->BPlus()->click();
    notes << note();
    fields << d->EUp()->text();
    d->BNastav()->click();
  });
  Action("ObmedzenieZumla1")->trigger();
  QVERIFY(stayed);
  const QString tooLarge = QString::fromStdString(LLimitsTooLarge);
  QCOMPARE(notes, (QStringList{tooLarge, QString(), tooLarge}));
  QCOMPARE(fields, (QStringList{"2147483648", "2147483647"}));
  QCOMPARE(world().Current.Zumlo.Limits.Up, 2147483647);
}

void RoomDialogsTest::zoomRedrawsAtOnceAndStays() {
  (*world().Current.Bricks)[1][0] = {kRed};
  window_->RedrawRoom();
  QCOMPARE(CellWidth(), 30);
  int shown = 0;
  bool changedBefore = true;
  int widthDuring = 0;
  test::AnswerNext<TDZoom>([&](TDZoom* d) {
    shown = d->SBSize()->value();
    changedBefore = changed();
    QTest::keyClick(d->SBSize(), Qt::Key_Right);
    QTest::keyClick(d->SBSize(), Qt::Key_Right);
    widthDuring = CellWidth();
    QTest::keyClick(d, Qt::Key_Escape);
  });
  Action("Lupa1")->trigger();
  QCOMPARE(shown, 3);
  QVERIFY(!changedBefore);
  QCOMPARE(widthDuring, 50);
  QCOMPARE(view().Zoom, 5);
  QCOMPARE(view().UX, (TPoint{50, 0}));
  QCOMPARE(view().UY, (TPoint{-25, -25}));
  QCOMPARE(view().UZ, (TPoint{0, 25}));
  QVERIFY(changed());
}

void RoomDialogsTest::zoomClosesWithEnter() {
  bool closed = false;
  test::AnswerNext<TDZoom>([&](TDZoom* d) {
    QTest::keyClick(d->SBSize(), Qt::Key_Right);
    QTest::keyClick(d->SBSize(), Qt::Key_Return);
    closed = !d->isVisible();
    if (!closed) d->reject();
  });
  Action("Lupa1")->trigger();
  QVERIFY(closed);
  QCOMPARE(view().Zoom, 4);
}

void RoomDialogsTest::wheelZooms_data() {
  QTest::addColumn<int>("zoom");
  QTest::addColumn<QList<int>>("angles");
  QTest::addColumn<int>("expected");
  QTest::newRow("one notch in") << 3 << QList<int>{120} << 4;
  QTest::newRow("two notches out") << 3 << QList<int>{-120, -120} << 1;
  QTest::newRow("half notches add up") << 3 << QList<int>{60, 60} << 4;
  QTest::newRow("half notch alone") << 3 << QList<int>{60} << 3;
  QTest::newRow("largest stays") << 10 << QList<int>{120} << 10;
  QTest::newRow("smallest stays") << 1 << QList<int>{-120} << 1;
  QTest::newRow("from a file's 15, out") << 15 << QList<int>{-120} << 10;
  QTest::newRow("from a file's 15, in") << 15 << QList<int>{120} << 15;
}

void RoomDialogsTest::wheelZooms() {
  QFETCH(int, zoom);
  QFETCH(QList<int>, angles);
  QFETCH(int, expected);
  (*world().Current.Bricks)[1][0] = {kRed};
  view().SetZoom(zoom);
  window_->RedrawRoom();
  for (int angle : angles) Wheel(angle);
  QCOMPARE(view().Zoom, expected);
  QCOMPARE(view().UX, (TPoint{10 * expected, 0}));
  QCOMPARE(changed(), expected != zoom);
  if (expected <= 5) QCOMPARE(CellWidth(), 10 * expected);
}

void RoomDialogsTest::dragMovesRoomAsItGoes() {
  const QImage before = Picture();
  const TPoint o = view().O;
  QTest::mousePress(Img(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  QTest::mouseMove(Img(), QPoint(301, 300));
  // A shake of a pixel is not yet a drag.
  QCOMPARE(view().O, o);
  QVERIFY(!changed());
  QTest::mouseMove(Img(), QPoint(320, 290));
  QCOMPARE(view().O, (TPoint{o.X + 20, o.Y - 10}));
  QVERIFY(Shifted(before, Picture(), QPoint(20, -10)));
  QTest::mouseMove(Img(), QPoint(340, 280));
  QTest::mouseRelease(Img(), Qt::LeftButton, Qt::NoModifier, QPoint(340, 280));
  QCOMPARE(view().O, (TPoint{o.X + 40, o.Y - 20}));
  QVERIFY(Shifted(before, Picture(), QPoint(40, -20)));
  QVERIFY(changed());
  // Moving without the button changes nothing more.
  QTest::mouseMove(Img(), QPoint(400, 400));
  QCOMPARE(view().O, (TPoint{o.X + 40, o.Y - 20}));
}

void RoomDialogsTest::clickWithoutMovementChangesNothing() {
  const QImage before = Picture();
  const TPoint o = view().O;
  QTest::mouseClick(Img(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  QTest::mousePress(Img(), Qt::RightButton, Qt::NoModifier, QPoint(300, 300));
  QTest::mouseMove(Img(), QPoint(350, 350));
  QTest::mouseRelease(Img(), Qt::RightButton, Qt::NoModifier, QPoint(350, 350));
  QCOMPARE(view().O, o);
  QVERIFY(!changed());
  QCOMPARE(Picture(), before);
}

// Dragged far off in any direction, the room keeps a cell in the picture and follows the mouse
// along the edge.
void RoomDialogsTest::dragKeepsACellInView() {
  const QPoint press(300, 300);
  const QPoint ways[] = {{5000, 0}, {-5000, 0}, {0, 5000}, {0, -5000}, {-5000, -5000}};
  for (const QPoint way : ways) {
    view().O = DefaultOrigin(Img()->height());
    window_->RedrawRoom();
    QTest::mousePress(Img(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(Img(), press + QPoint(10, 10));
    QTest::mouseMove(Img(), press + way);
    QTest::mouseRelease(Img(), Qt::LeftButton, Qt::NoModifier, press + way);
    // The middle of some floor cell is still inside the picture.
    bool seen = false;
    for (int y = 0; y < world().RoomY && !seen; ++y)
      for (int x = 0; x < world().RoomX && !seen; ++x) {
        const double left = view().O.X + (x + 0.5) * view().UX.X + (y + 0.5) * view().UY.X;
        const double top = view().O.Y - (y + 0.5) * view().UY.Y;
        seen = Img()->rect().contains(int(left), int(top));
      }
    QVERIFY2(seen, qPrintable(QStringLiteral("dragged by %1, %2").arg(way.x()).arg(way.y())));
    // Along the edge it still follows: the way across stays as the mouse went.
    if (way.y() == 0) QCOMPARE(view().O.Y, DefaultOrigin(Img()->height()).Y);
  }
  // A room out of view from the start can be dragged back.
  view().O = {-5000, -5000};
  window_->RedrawRoom();
  QTest::mousePress(Img(), Qt::LeftButton, Qt::NoModifier, press);
  QTest::mouseMove(Img(), press + QPoint(10, 10));
  QTest::mouseRelease(Img(), Qt::LeftButton, Qt::NoModifier, press + QPoint(10, 10));
  QCOMPARE(view().O, (TPoint{-4990, -4990}));
}

void RoomDialogsTest::nothingDuringRun() {
  const char* names[] = {"Rozmerymiestnosti1", "Posunmiestnosti1", "ObmedzenieZumla1", "Lupa1",
                         "TBResize",           "TBMove",           "TBZumloLimit",     "TBZoom"};
  for (const char* name : names) QVERIFY2(Action(name)->isEnabled(), name);
  QVERIFY(window_->findChild<QMenu*>("Nastavenia1")->menuAction()->isEnabled());

  test::TypeLine(*window_, "opakuj 1000 krat vlavo *opakuj");
  QVERIFY(Timer()->isActive());
  for (const char* name : names) QVERIFY2(!Action(name)->isEnabled(), name);
  QVERIFY(!window_->findChild<QMenu*>("Nastavenia1")->menuAction()->isEnabled());
  const TPoint o = view().O;
  Wheel(120);
  QTest::mousePress(Img(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  QTest::mouseMove(Img(), QPoint(340, 340));
  QTest::mouseRelease(Img(), Qt::LeftButton, Qt::NoModifier, QPoint(340, 340));
  QCOMPARE(view().Zoom, 3);
  QCOMPARE(view().O, o);

  window_->findChild<StopWindow*>("DStop")->BStop()->click();
  QTRY_VERIFY(!Timer()->isActive());
  for (const char* name : names) QVERIFY2(Action(name)->isEnabled(), name);
  Wheel(120);
  QCOMPARE(view().Zoom, 4);
}

QTEST_MAIN(RoomDialogsTest)
#include "room_dialogs_test.moc"
