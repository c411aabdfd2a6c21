// The room to share from the window: the room picture's words for screen readers follow every
// statement of a slow run, the end of a run and the language, and the project menu exports the
// picture as PNG or SVG.

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "app/texts.h"
#include "debug_window.h"
#include "main_window.h"
#include "modal.h"
#include "render/recording_canvas.h"
#include "room_view.h"
#include "test_window.h"

using namespace zumlo;
using namespace zumlo::gui;

namespace {

using test::AnswerNextFileDialog;

const QString kVeza = QStringLiteral(ZUMLO_SOURCE_DIR "/tests/data/project/veza.zpf");

// Presses OK in the next message box and keeps its text in `text`.
void AnswerNextMessage(QString& text) {
  test::AnswerNext<QMessageBox>([&text](QMessageBox* box) {
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
}

}  // namespace

class RoomShareTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void wordsFollowEveryStatementOfASlowRun();
  void wordsFollowAFastRunAtItsEndAndTheLanguage();
  void exportedPngIsThePictureShown();
  void exportedSvgDrawsEveryPolygonOfTheScene();
  void exportRefusesOtherTypesAndTellsWhatCannotBeWritten();

 private:
  RoomView* Img() { return window_->findChild<RoomView*>("Img"); }
  QString Description() { return Img()->accessibleDescription(); }
  // The description's sentences about Zumlo, before its lines of the rows, in one paragraph.
  QString Sentences() { return Description().section('\n', 0, 2).replace('\n', ' '); }
  DebugWindow* Debug() { return window_->findChild<DebugWindow*>("DDebugWin"); }
  void Export(const QString& file) {
    AnswerNextFileDialog(file);
    window_->findChild<QAction*>("MIExportPicture")->trigger();
  }

  std::unique_ptr<MainWindow> window_;
  QTemporaryDir dir_;
};

void RoomShareTest::init() {
  window_ = test::OpenTestWindow();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void RoomShareTest::cleanup() {
  test::CloseTestWindow(window_);
}

void RoomShareTest::wordsFollowEveryStatementOfASlowRun() {
  QCOMPARE(Img()->accessibleName(), QString::fromUtf8("Miestnosť: dĺžka 20, šírka 10, výška 10."));
  QCOMPARE(Sentences(),
           QString::fromUtf8("Zumlo stojí na políčku (0, 0) vo výške 0 a je otočený doprava (+x). "
                             "Pred ním je políčko (1, 0): bez tehál, bez značky. "
                             "Pod ním: bez tehál, bez značky."));
  // What a screen reader gets: the picture is a graphic with these texts.
  QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(Img());
  QVERIFY(picture);
  QCOMPARE(picture->role(), QAccessible::Graphic);
  QCOMPARE(picture->text(QAccessible::Description), Description());
  QCOMPARE(picture->text(QAccessible::Name), Img()->accessibleName());

  test::TypeLine(*window_, "poloz pozastav krok vlavo oznac");
  QTRY_VERIFY(Debug()->isVisible());
  QVERIFY2(Sentences().contains(
               QString::fromUtf8("Pred ním je políčko (1, 0): výška 1, vrchná tehla #FFFF00")),
           qPrintable(Sentences()));
  QVERIFY(!window_->findChild<QAction*>("MIExportPicture")->isEnabled());
  Debug()->BStep()->click();
  QVERIFY2(Sentences().startsWith(
               QString::fromUtf8("Zumlo stojí na políčku (1, 0) vo výške 1 a je otočený doprava")),
           qPrintable(Sentences()));
  Debug()->BStep()->click();
  QVERIFY2(Sentences().contains(QString::fromUtf8("otočený dozadu (-y). Pred ním je stena.")),
           qPrintable(Sentences()));
  Debug()->BStep()->click();
  QCOMPARE(Sentences(),
           QString::fromUtf8("Zumlo stojí na políčku (1, 0) vo výške 1 a je otočený dozadu (-y). "
                             "Pred ním je stena. Pod ním: výška 1, vrchná tehla #FFFF00, so "
                             "značkou."));
  QVERIFY(window_->findChild<QAction*>("MIExportPicture")->isEnabled());
}

void RoomShareTest::wordsFollowAFastRunAtItsEndAndTheLanguage() {
  window_->OpenAtStart(kVeza);
  test::TypeLine(*window_, "rychlo presun 2 3 opakuj 3 krat vlavo *opakuj");
  QTRY_VERIFY(window_->findChild<QLineEdit*>("EInput")->isEnabled());
  QCOMPARE(Sentences(),
           QString::fromUtf8("Zumlo stojí na políčku (2, 3) vo výške 0 a je otočený dopredu (+y). "
                             "Pred ním je políčko (2, 4): výška 2, vrchná tehla cervena, bez "
                             "značky. Pod ním: bez tehál, bez značky."));
  window_->findChild<QAction*>("LEng1")->trigger();
  QCOMPARE(Img()->accessibleName(), QString("Room of 20 by 10 cells, height 10."));
  QCOMPARE(Sentences(),
           QString("Zumlo stands on cell (2, 3) at height 0, facing to the front (+y). In front "
                   "of him is cell (2, 4): height 2, top brick cervena, not marked. Under him: no "
                   "bricks, not marked."));
  QCOMPARE(window_->findChild<QAction*>("MIExportPicture")->text(), QString("&Export picture…"));
}

void RoomShareTest::exportedPngIsThePictureShown() {
  window_->OpenAtStart(kVeza);
  test::TypeLine(*window_, "krok poloz");
  QTRY_VERIFY(window_->findChild<QLineEdit*>("EInput")->isEnabled());
  const bool changed = window_->session().globals.WasChanged;
  const QString file = dir_.filePath("room.png");
  Export(file);
  const QImage shown = Img()->Shown();
  QCOMPARE(QImage(file).convertToFormat(shown.format()), shown);
  QCOMPARE(window_->session().globals.WasChanged, changed);
  // A name without an extension is a PNG picture.
  Export(dir_.filePath("plain"));
  QCOMPARE(QImage(dir_.filePath("plain.png")).convertToFormat(shown.format()), shown);
}

void RoomShareTest::exportedSvgDrawsEveryPolygonOfTheScene() {
  window_->OpenAtStart(kVeza);
  RoomScene& scene = window_->session().scene;
  Canvas* windowCanvas = scene.GetCanvas();
  testing_support::RecordingCanvas recorded(Img()->width(), Img()->height());
  scene.SetCanvas(&recorded);
  scene.Draw(window_->session().world.Current);
  scene.SetCanvas(windowCanvas);
  int polygons = 0;
  for (const testing_support::Drawn& d : recorded.drawn)
    polygons += d.kind == testing_support::Drawn::Kind::Polygon;
  QVERIFY(polygons > 6);

  const QImage before = Img()->Shown();
  const QString file = dir_.filePath("room.svg");
  Export(file);
  QFile svg(file);
  QVERIFY(svg.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&svg);
  QVERIFY(xml.readNextStartElement());
  QCOMPARE(xml.name().toString(), QString("svg"));
  QCOMPARE(xml.attributes().value("viewBox").toString(),
           QString("0 0 %1 %2").arg(Img()->width()).arg(Img()->height()));
  int paths = 0;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QString("path")) ++paths;
  QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
  QCOMPARE(paths, polygons);
  QCOMPARE(scene.GetCanvas(), windowCanvas);
  QCOMPARE(Img()->Shown(), before);

  // With the SVG file type chosen, a name without an extension is an SVG drawing.
  test::AnswerNext<QFileDialog>([this](QFileDialog* dialog) {
    // As a user chooses it: Down in the file type list.
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    QTest::keyClick(types, Qt::Key_Down);
    QCOMPARE(types->currentIndex(), 1);
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(dir_.filePath("drawing"));
    static_cast<QDialog*>(dialog)->accept();
  });
  window_->findChild<QAction*>("MIExportPicture")->trigger();
  QFile drawing(dir_.filePath("drawing.svg"));
  QVERIFY(drawing.open(QIODevice::ReadOnly));
  QVERIFY(drawing.readAll().contains("<svg"));
}

void RoomShareTest::exportRefusesOtherTypesAndTellsWhatCannotBeWritten() {
  QString text;
  AnswerNextMessage(text);
  Export(dir_.filePath("room.jpg"));
  QCOMPARE(text, QString::fromStdString(LExportWrongType));
  QVERIFY(!QFile::exists(dir_.filePath("room.jpg")));

  const QString unwritable = dir_.filePath("no-such-folder/room.svg");
  AnswerNextMessage(text);
  Export(unwritable);
  QCOMPARE(text, QString::fromUtf8("Obrázok %1 sa nepodarilo zapísať.\nPriečinok neexistuje.")
                     .arg(QDir::toNativeSeparators(unwritable)));

#ifndef _WIN32
  // A folder that is there but takes no file is not called missing: the system says why.
  AnswerNextMessage(text);
  Export("/proc/x.png");
  QCOMPARE(text, QString::fromUtf8("Obrázok /proc/x.png sa nepodarilo zapísať.\nSystém ohlásil "
                                   "chybu: No such file or directory."));
#endif
}

QTEST_MAIN(RoomShareTest)
#include "room_share_test.moc"
