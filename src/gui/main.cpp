#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Zumlo");
  window.resize(1168, 693);
  window.show();
  return app.exec();
}
