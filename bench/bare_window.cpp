// The start-up floor: a bare Qt window with the same title, place and size as
// the program's, and an empty child where the picture area would be.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Form1");
  window.move(301, 150);
  window.resize(411, 426);
  QWidget picture(&window);
  picture.setGeometry(16, 20, 372, 350);
  window.show();
  return QApplication::exec();
}
