// The window on a high-DPI screen (device pixel ratio 2): the room and the show-task picture are
// drawn with twice the pixels each way in the same layout, and the tool bar's disabled icons
// have the size of the enabled ones; an exported picture has the fine pixels too.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "main_window.h"
#include "modal.h"
#include "room_view.h"
#include "test_window.h"

using namespace zumlo;
using namespace zumlo::gui;

class HiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void roomDrawnAtScreenRatio();
  void showTaskPictureAtScreenRatio();
  void disabledIconsHaveTheirSize();
  void exportedPngHasThePicturesPixels();

 private:
  RoomView* Img() { return window_->findChild<RoomView*>("Img"); }

  std::unique_ptr<MainWindow> window_;
};

void HiDpiTest::init() {
  window_ = test::OpenTestWindow();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  QCOMPARE(window_->devicePixelRatioF(), 2.0);
}

void HiDpiTest::cleanup() {
  test::CloseTestWindow(window_);
}

void HiDpiTest::roomDrawnAtScreenRatio() {
  // The layout in logical pixels is that of any screen.
  const QSize client = window_->centralWidget()->size();
  QCOMPARE(Img()->geometry(),
           QRect(0, 0, client.width() - MainWindow::kRightBar, client.height() - 121 - 28));
  QCOMPARE(Img()->BitmapSize(), client);
  QCOMPARE(Img()->Bitmap().size(), 2 * Img()->BitmapSize());
  QCOMPARE(Img()->Bitmap().devicePixelRatio(), 2.0);
  const QImage shown = Img()->Shown();
  QCOMPARE(shown.size(), 2 * Img()->size());
  QCOMPARE(shown.deviceIndependentSize().toSize(), Img()->size());

  // A step is drawn: the picture changes where Zumlo stands, in the fine pixels.
  test::TypeLine(*window_, "krok");
  QVERIFY(Img()->Shown() != shown);
  // The widget shows the bitmap at its ratio: grabbed, it has the fine pixels of the bitmap.
  const QImage grabbed = Img()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(grabbed.size(), 2 * Img()->size());
  QCOMPARE(grabbed.pixel(300, 300), Img()->Shown().pixel(300, 300));
}

void HiDpiTest::showTaskPictureAtScreenRatio() {
  QSize label, pixels;
  qreal ratio = 0;
  test::AnswerNextModal([&](QWidget* modal) {
    auto* picture = modal->findChild<QLabel*>("RequestImg");
    label = picture->size();
    pixels = picture->pixmap().size();
    ratio = picture->pixmap().devicePixelRatio();
    qobject_cast<QDialog*>(modal)->accept();
  });
  window_->findChild<QToolButton*>("SBRequest")->click();
  QCOMPARE(label, Img()->size());
  QCOMPARE(pixels, 2 * Img()->size());
  QCOMPARE(ratio, 2.0);
}

// The button paints its picture as large when disabled as when enabled.
void HiDpiTest::disabledIconsHaveTheirSize() {
  auto* bar = window_->findChild<QToolBar*>("ToolBar1");
  // The box of the pixels that differ from the button's corner, in device pixels.
  auto picture = [](QWidget* button) {
    const QImage image = button->grab().toImage();
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != image.pixel(0, 0)) box |= QRect(x, y, 1, 1);
    return box;
  };
  for (const char* name : {"TBSave", "TBResize"}) {
    auto* action = window_->findChild<QAction*>(name);
    QWidget* button = bar->widgetForAction(action);
    action->setEnabled(true);
    const QRect enabled = picture(button);
    QVERIFY(enabled.width() > bar->iconSize().width());
    action->setEnabled(false);
    QCOMPARE(picture(button), enabled);
  }
}

// The exported picture is the one shown, in the fine pixels.
void HiDpiTest::exportedPngHasThePicturesPixels() {
  QTemporaryDir dir;
  const QString file = dir.filePath("room.png");
  test::AnswerNext<QFileDialog>([file](QFileDialog* dialog) {
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file);
    static_cast<QDialog*>(dialog)->accept();
  });
  window_->findChild<QAction*>("MIExportPicture")->trigger();
  const QImage shown = Img()->Shown();
  QImage exported = QImage(file).convertToFormat(shown.format());
  QCOMPARE(exported.size(), 2 * Img()->size());
  exported.setDevicePixelRatio(2);
  QCOMPARE(exported, shown);
}

int main(int argc, char* argv[]) {
  // Every window of the test on a screen of device pixel ratio 2.
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  HiDpiTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"
