// A window whose background differs from pixel to pixel: a part of a face picture drawn out of
// place, or over an old copy of what lies beneath it, shows against it.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace faces_test {

class Backdrop : public QWidget {
 public:
  int step = 7;  // change it and update() for another background

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage pattern(size(), QImage::Format_RGB32);
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x)
        pattern.setPixel(x, y, qRgb(x * step % 256, y * 5 % 256, x * y % 256));
    QPainter(this).drawImage(0, 0, pattern);
  }
};

}  // namespace faces_test
