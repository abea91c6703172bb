// The reference for the start-up benchmark: a Qt Widgets program that shows one window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(320, 240);
  window.show();
  return QApplication::exec();
}
