// Draws the brain editor's pictures: the splash (480 x 300), the welcome menu's picture
// (220 x 260), the creator wizard's picture (125 x 115), the program icon (64 x 64) and the
// toolbar's twelve pictures in one strip (12 x 24 by 24). Run by hand after editing:
//   make_braineditor_pictures <pictures/braineditor folder>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

#include "Palette.h"

namespace {

using namespace palette;

// Sets the size in pixels rather than points, so every text keeps the same height in the finished
// picture whatever the screen's resolution.
QFont font(int pixels, bool bold) {
  QFont f("DejaVu Sans");
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

void drawSky(QPainter& p, QRectF area) {
  QLinearGradient sky(area.topLeft(), QPointF(area.left() + area.width() * 0.3, area.bottom()));
  sky.setColorAt(0, kBlue);
  sky.setColorAt(1, kDeepBlue);
  p.fillRect(area, sky);
  // With no pen, the glow discs have no outline, so only their gradients show.
  p.setPen(Qt::NoPen);
  const struct { double x, y, r, alpha; } discs[] = {{0.15, 0.2, 0.25, 0.16}, {0.85, 0.8, 0.3, 0.1}};
  for (const auto& d : discs) {
    const QPointF c(area.left() + d.x * area.width(), area.top() + d.y * area.height());
    const double r = d.r * area.width();
    QRadialGradient glow(c, r);
    QColor light = kSky;
    // The glow fades from this opacity at its centre to fully transparent at its rim, so the
    // disc's edge cannot be seen.
    light.setAlphaF(d.alpha);
    glow.setColorAt(0, light);
    light.setAlphaF(0);
    glow.setColorAt(1, light);
    p.setBrush(glow);
    p.drawEllipse(c, r, r);
  }
}

// The brain: two white lobes with folds, and a network of amber nodes over them; on a square of
// 100 units centred at `centre` with `scale` pixels a unit.
void drawBrain(QPainter& p, QPointF centre, double scale) {
  // The translate and scale are undone by restore at the end, which leaves the caller's transform,
  // pen and brush as they were before the call.
  p.save();
  p.translate(centre);
  p.scale(scale, scale);
  QColor shadow = kInk;
  shadow.setAlphaF(0.25);
  p.setPen(Qt::NoPen);
  p.setBrush(shadow);
  // The shadow is drawn first and sits 3 units low, so the lobes cover it except for a dark rim
  // under the brain.
  p.drawEllipse(QPointF(0, 3), 44, 36);
  // Side -1 draws the left lobe, and side 1 mirrors every x coordinate to draw the right one. Each
  // lobe starts at (0, -34) and closes at (0, 24), so the two lobes meet on the centre line.
  for (int side : {-1, 1}) {
    QPainterPath lobe;
    lobe.moveTo(0, -34);
    lobe.cubicTo(side * 26, -40, side * 46, -24, side * 44, -2);
    lobe.cubicTo(side * 46, 20, side * 30, 36, side * 10, 32);
    lobe.cubicTo(side * 4, 31, 0, 28, 0, 24);
    lobe.closeSubpath();
    // The gradient's end point is mirrored with `side`, so both lobes are lit the same way
    // relative to the centre line.
    QLinearGradient fill(0, -36, side * 30, 30);
    fill.setColorAt(0, kWhite);
    fill.setColorAt(1, kSky);
    p.setBrush(fill);
    p.setPen(outline(2.4));
    p.drawPath(lobe);
    p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath folds;
    folds.moveTo(side * 8, -22);
    folds.cubicTo(side * 20, -26, side * 26, -14, side * 18, -8);
    folds.moveTo(side * 30, -16);
    folds.cubicTo(side * 38, -8, side * 34, 4, side * 26, 4);
    folds.moveTo(side * 10, 0);
    folds.cubicTo(side * 16, 10, side * 28, 10, side * 32, 18);
    folds.moveTo(side * 8, 20);
    folds.cubicTo(side * 14, 24, side * 20, 26, side * 22, 30);
    p.drawPath(folds);
  }
  // The links index into `nodes` (0 to 5), so a new node needs its index added to the links. Lines
  // are drawn before the node circles so the circles cover the ends of the lines.
  const QPointF nodes[] = {{-24, -14}, {-8, 8}, {14, -10}, {28, 12}, {-30, 14}, {6, 24}};
  p.setPen(QPen(kAmber, 2.4, Qt::SolidLine, Qt::RoundCap));
  const int links[][2] = {{0, 1}, {1, 2}, {2, 3}, {1, 4}, {1, 5}, {3, 5}};
  for (const auto& l : links) p.drawLine(nodes[l[0]], nodes[l[1]]);
  p.setPen(outline(1.6));
  p.setBrush(kAmber);
  for (const QPointF& n : nodes) p.drawEllipse(n, 4.2, 4.2);
  p.restore();
}

// The image is opaque (RGB32) and starts out uninitialised; drawSky paints every pixel first. At a
// scale of 1.9, the lobes reach about 46 x 1.9 ≈ 87 pixels either side of x 120, ending near x
// 207, which leaves room for the text from x 230.
QImage splash() {
  QImage image(480, 300, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawSky(p, image.rect());
  drawBrain(p, QPointF(120, 150), 1.9);
  p.setPen(kWhite);
  p.setFont(font(20, false));
  p.drawText(QRectF(230, 90, 240, 30), Qt::AlignLeft | Qt::AlignVCenter, "Brivo Vel");
  p.setFont(font(34, true));
  p.drawText(QRectF(230, 118, 250, 44), Qt::AlignLeft | Qt::AlignVCenter, "Brain Editor");
  p.setPen(kSky);
  p.setFont(font(14, false));
  p.drawText(QRectF(232, 166, 240, 24), Qt::AlignLeft | Qt::AlignVCenter, "Create, edit and test brains");
  p.setPen(QPen(kAmber, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(232, 200), QPointF(300, 200));
  return image;
}

// This is the same sky and brain as the splash, on a narrower frame, with the two lines of text
// centred below the brain instead of beside it.
QImage welcome() {
  QImage image(220, 260, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawSky(p, image.rect());
  drawBrain(p, QPointF(110, 110), 1.6);
  p.setPen(kWhite);
  p.setFont(font(18, true));
  p.drawText(QRectF(0, 196, 220, 30), Qt::AlignCenter, "Brain Editor");
  p.setPen(kSky);
  p.setFont(font(12, false));
  p.drawText(QRectF(0, 224, 220, 20), Qt::AlignCenter, "Brivo Vel");
  return image;
}

// There is no text here, so only shape antialiasing is turned on.
QImage wizard() {
  QImage image(125, 115, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  drawSky(p, image.rect());
  drawBrain(p, QPointF(62, 54), 1.05);
  // A sparkle: something new is made.
  p.setPen(Qt::NoPen);
  p.setBrush(kAmber);
  QPainterPath star;
  const QPointF c(104, 96);
  // The loop builds a four-pointed star from eight points 45° apart, starting straight up. Even
  // points reach radius 10 and odd points radius 3.5. For example, i = 0 gives the tip (104, 86),
  // and i = 1 gives an inner corner at -45°, about (106.5, 93.5).
  for (int i = 0; i < 8; ++i) {
    const double r = i % 2 ? 3.5 : 10, a = i * M_PI / 4 - M_PI / 2;
    const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    // The first point starts the path and each later point extends it; closeSubpath joins the last
    // point back to the tip.
    i ? star.lineTo(point) : star.moveTo(point);
  }
  star.closeSubpath();
  p.drawPath(star);
  return image;
}

QImage icon() {
  return painted(64, 100, [](QPainter& p) {
    QLinearGradient back(0, 0, 0, 100);
    back.setColorAt(0, kBlue);
    back.setColorAt(1, kDeepBlue);
    p.setPen(outline(3));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
    drawBrain(p, QPointF(50, 52), 0.9);
  });
}

// One toolbar picture on 24 units.
void drawTool(QPainter& p, int index) {
  // This outline is the default for every case below. `page` draws a white sheet whose top-right
  // corner is cut off 5 units each way.
  p.setPen(outline(1.3));
  auto page = [&](QRectF r) {
    p.setBrush(kWhite);
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
  };
  // `s` mirrors the arrow about x = 12. Redo (s = 1) curves from (4, 14) to the right with its
  // head at x 22. Undo (s = -1) curves from (20, 14) to the left with its head at x 2.
  auto arrow = [&](bool back) {
    QPainterPath path;
    const double s = back ? -1 : 1;
    path.moveTo(12 - s * 8, 14);
    path.cubicTo(12 - s * 7, 6, 12 + s * 4, 5, 12 + s * 7, 10);
    p.setPen(QPen(kBlue, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(outline(1.1));
    p.setBrush(kBlue);
    QPolygonF head;
    head << QPointF(12 + s * 10, 6) << QPointF(12 + s * 10, 14) << QPointF(12 + s * 3, 12);
    p.drawPolygon(head);
  };
  // The cases follow the order of the toolbar strip. Any index outside 0 to 11 leaves an empty
  // picture.
  switch (index) {
    case 0:  // New
      page(QRectF(5, 3, 13, 18));
      p.setPen(Qt::NoPen);
      p.setBrush(kAmber);
      p.drawEllipse(QPointF(17, 17), 4.5, 4.5);
      break;
    case 1: {  // Open
      p.setBrush(kAmber);
      p.drawRoundedRect(QRectF(2, 6, 18, 14), 2, 2);
      p.setBrush(kWhite);
      QPolygonF flap;
      flap << QPointF(5, 11) << QPointF(22, 11) << QPointF(19, 20) << QPointF(2, 20);
      p.drawPolygon(flap);
      break;
    }
    case 2:  // Save
      p.setBrush(kBlue);
      p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
      p.setBrush(kWhite);
      p.drawRect(QRectF(7, 3, 10, 6));
      p.drawRect(QRectF(6, 13, 12, 8));
      break;
    case 3:  // Cut
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(kInk, 1.6));
      p.drawLine(QPointF(8, 3), QPointF(15, 15));
      p.drawLine(QPointF(16, 3), QPointF(9, 15));
      p.setPen(outline(1.3));
      p.setBrush(kRed);
      p.drawEllipse(QPointF(7.5, 18), 3.5, 3.5);
      p.drawEllipse(QPointF(16.5, 18), 3.5, 3.5);
      break;
    case 4:  // Copy
      page(QRectF(3, 3, 12, 15));
      page(QRectF(9, 7, 12, 15));
      break;
    case 5:  // Paste
      p.setBrush(kAmber);
      p.drawRoundedRect(QRectF(3, 4, 15, 18), 2, 2);
      p.setBrush(kInk);
      p.drawRect(QRectF(7, 2, 7, 4));
      page(QRectF(10, 9, 11, 13));
      break;
    case 6:
      arrow(true);
      break;  // Undo
    case 7:
      arrow(false);
      break;  // Redo
    case 8:   // Find
      p.setBrush(kSky);
      p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
      p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(15, 15), QPointF(21, 21));
      break;
    case 9: {  // Run
      p.setBrush(QColor(0x3a, 0xa8, 0x5c));
      QPolygonF play;
      play << QPointF(6, 3) << QPointF(21, 12) << QPointF(6, 21);
      p.drawPolygon(play);
      break;
    }
    case 10:  // Script
      page(QRectF(4, 2, 16, 20));
      p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::RoundCap));
      for (int line = 0; line < 4; ++line)
        p.drawLine(QPointF(7 + (line % 2) * 3, 8 + line * 3.5), QPointF(16, 8 + line * 3.5));
      break;
    case 11:  // Help
      p.setBrush(kBlue);
      p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
      p.setPen(kWhite);
      p.setFont(font(14, true));
      p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, "?");
      break;
  }
}

// Each tool is painted on its own transparent 24-pixel square and copied to x = 24 x index. For
// example, Cut (3) fills pixels 72 to 95 of the 288-pixel strip.
QImage toolbar() {
  QImage strip(24 * 12, 24, QImage::Format_ARGB32_Premultiplied);
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  for (int i = 0; i < 12; ++i) p.drawImage(24 * i, 0, painted(24, 24, [i](QPainter& q) { drawTool(q, i); }));
  return strip;
}

}  // namespace

// QGuiApplication is created before any painting because drawing text with QFont needs a GUI
// application. The program returns 2 for a wrong argument count, 1 if any picture cannot be saved,
// and 0 otherwise.
int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_braineditor_pictures <pictures/braineditor folder>\n");
    return 2;
  }
  // The trailing slash lets each file name be appended directly to the folder.
  const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
  // The && chain stops at the first picture that cannot be saved, so the pictures after it are not
  // written.
  bool ok = splash().save(folder + "splash.png") && welcome().save(folder + "welcome.png") &&
            wizard().save(folder + "wizard.png") && icon().save(folder + "icon.png") &&
            toolbar().save(folder + "toolbar.png");
  return ok ? 0 : 1;
}
