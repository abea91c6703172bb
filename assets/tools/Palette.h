// The program's one palette, shared by the generators of its small pictures (menu, toolbar, setup),
// and the transparent square they are painted on.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <functional>

namespace palette {

inline const QColor kDeepBlue(0x16, 0x3f, 0x8c);
inline const QColor kBlue(0x2f, 0x7c, 0xe0);
inline const QColor kSky(0x8c, 0xc8, 0xff);
inline const QColor kInk(0x10, 0x1a, 0x2e);
inline const QColor kWhite(0xfb, 0xfd, 0xff);
inline const QColor kPaper(0xf4, 0xf7, 0xfc);
inline const QColor kRed(0xd9, 0x3a, 0x3a);
inline const QColor kAmber(0xf2, 0xb2, 0x3a);

// The ink outline every shape gets.
inline QPen outline(double width) {
  return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A transparent square of `size` pixels.
inline QImage canvas(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A picture of `size` pixels painted, antialiased, by `draw` on a square of `units` units.
inline QImage painted(int size, double units, const std::function<void(QPainter&)>& draw) {
  QImage image = canvas(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(size / units, size / units);
  draw(p);
  p.end();
  return image;
}

}  // namespace palette
