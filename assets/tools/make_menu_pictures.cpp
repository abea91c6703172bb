// Draws the pictures beside the main menu's items (pictures/menu/, 16, 24, 32 and 48 pixels),
// named after the picture each item shows. Run by hand after a change:
// `make_menu_pictures <source folder>`; the build uses the committed output.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>
#include <functional>

#include "Palette.h"

namespace {

using namespace palette;

// Used only by the phone picture, as the base colour of its handset gradient.
const QColor kGreen(0x3a, 0xa8, 0x5c);

// Every picture is drawn on a 32-unit square and scaled to its size.
constexpr double kUnits = 32;

// Sets this file's default stroke width to 1.6 units of the 32-unit square; the pen itself comes
// from palette::outline.
QPen outline(double width = 1.6) {
  return palette::outline(width);
}

// A soft light from the upper left, the fill of the round shapes.
QRadialGradient glow(QPointF light, double radius, QColor bright, QColor deep) {
  // The gradient is centred on the light point, so the brightest spot sits there. Past the radius,
  // Qt's default pad spread keeps the deep colour.
  QRadialGradient gradient(light, radius);
  gradient.setColorAt(0.0, bright);
  gradient.setColorAt(1.0, deep);
  return gradient;
}

// A top-to-bottom gradient over r, from the colour made 35 percent lighter at the top edge to the
// colour itself at the bottom. Callers pass the rectangle of the shape they fill, so the shading
// spans exactly that shape.
QLinearGradient shade(QRectF r, QColor colour) {
  QLinearGradient gradient(r.topLeft(), r.bottomLeft());
  gradient.setColorAt(0.0, colour.lighter(135));
  gradient.setColorAt(1.0, colour);
  return gradient;
}

// A round badge with a glossy top, the base of the help, about and exit pictures.
void badge(QPainter& p, QColor colour) {
  // The disc spans 2.5 to 29.5 on both axes, centred on (16, 16). The highlight ellipse below, 18
  // wide from x = 7, is centred on the same x.
  const QRectF disc(2.5, 2.5, 27, 27);
  const QRadialGradient fill = glow(QPointF(13, 9), 22, colour.lighter(150), colour);
  p.setPen(outline());
  p.setBrush(fill);
  p.drawEllipse(disc);
  p.setPen(Qt::NoPen);
  // Alpha 70 of 255 lets the disc's colour show through, so the same gloss suits any badge colour.
  p.setBrush(QColor(255, 255, 255, 70));
  p.drawEllipse(QRectF(7, 4.5, 18, 9));
}

void glyph(QPainter& p, const QString& text, QRectF box, int pixelSize) {
  // setPixelSize replaces the point size given to the constructor. The text is centred in box, so
  // callers place the glyph by choosing the box.
  QFont font("DejaVu Sans", 10, QFont::Bold);
  font.setPixelSize(pixelSize);
  p.setFont(font);
  p.setPen(kWhite);
  p.drawText(box, Qt::AlignCenter, text);
}

void drawHappy(QPainter& p) {
  const QRadialGradient fill = glow(QPointF(12, 10), 22, kAmber.lighter(135), kAmber);
  p.setPen(outline());
  p.setBrush(fill);
  p.drawEllipse(QRectF(3, 3, 26, 26));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QRectF(10, 10.5, 3.4, 4.4));
  p.drawEllipse(QRectF(18.6, 10.5, 3.4, 4.4));
  p.setPen(QPen(kInk, 2.0, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock. The arc starts
  // at 200 degrees, just below nine o'clock, and sweeps 140 degrees through six o'clock to 340,
  // giving a smile under the eyes.
  p.drawArc(QRectF(9, 11, 14, 11), 200 * 16, 140 * 16);
}

void drawBook(QPainter& p) {
  // Pages behind the cover, then the cover with its spine and label.
  p.setPen(outline());
  // The pages are the cover's size, shifted 3 right and 2 down. They are drawn first so the cover
  // hides all but their right and bottom edges.
  p.setBrush(kPaper);
  p.drawRoundedRect(QRectF(8, 5, 19, 24), 1.5, 1.5);
  p.setBrush(shade(QRectF(5, 3, 19, 24), kDeepBlue));
  p.drawRoundedRect(QRectF(5, 3, 19, 24), 2, 2);
  p.setPen(QPen(kSky, 1.4));
  p.drawLine(QPointF(8.5, 4.5), QPointF(8.5, 25.5));
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawRoundedRect(QRectF(11.5, 8, 10, 5), 1, 1);
  p.setPen(QPen(kAmber, 2.2, Qt::SolidLine, Qt::FlatCap));
  // A flat-capped ribbon from y = 27, the cover's bottom edge, to 30.5, so it hangs out below the
  // book.
  p.drawLine(QPointF(19, 27), QPointF(19, 30.5));
}

void drawPhone(QPainter& p) {
  QPainterPath handset;
  handset.moveTo(7, 5);
  handset.cubicTo(3, 6, 3, 13, 8, 20);
  handset.cubicTo(13, 27, 20, 30, 25, 27);
  handset.lineTo(27.5, 24.5);
  handset.lineTo(22, 19);
  handset.lineTo(18.5, 21);
  handset.cubicTo(15.5, 19.5, 12.5, 16.5, 11, 13.5);
  handset.lineTo(13, 10);
  handset.lineTo(8, 4);
  handset.closeSubpath();
  p.setPen(outline());
  p.setBrush(shade(QRectF(3, 4, 25, 26), kGreen));
  p.drawPath(handset);
  p.setPen(QPen(kBlue, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Both arcs share the centre (22, 10), with radii 6 and 2.5, and cover 0 to 90 degrees. They are
  // the upper-right quarter circles that read as sound waves.
  p.drawArc(QRectF(16, 4, 12, 12), 0, 90 * 16);
  p.drawArc(QRectF(19.5, 7.5, 5, 5), 0, 90 * 16);
}

void bubble(QPainter& p, QRectF r, bool tailLeft, QColor colour) {
  QPainterPath path;
  path.addRoundedRect(r, 5, 5);
  QPainterPath tail;
  // The tail's base is 5 wide, centred 5 units in from the chosen side and 1 unit above the bottom
  // so it overlaps the body. Its tip leans 3 further outward, 5 below the bottom. For r = (3, 3,
  // 19, 13) with a left tail, x = 8, the base runs 5.5 to 10.5 at y = 15, and the tip is (5, 21).
  const double x = tailLeft ? r.left() + 5 : r.right() - 5;
  tail.moveTo(x - 2.5, r.bottom() - 1);
  tail.lineTo(tailLeft ? x - 3 : x + 3, r.bottom() + 5);
  tail.lineTo(x + 2.5, r.bottom() - 1);
  tail.closeSubpath();
  p.setPen(outline());
  p.setBrush(shade(r, colour));
  // Uniting the paths first strokes one outline around body and tail, with no seam where they
  // overlap.
  p.drawPath(path.united(tail));
}

void drawAim(QPainter& p) {
  bubble(p, QRectF(3, 3, 19, 13), true, kBlue);
  // Drawn second so it covers the first bubble's lower right. The three dots at x = 14.5, 19.5 and
  // 24.5 lie inside it.
  bubble(p, QRectF(10, 13, 19, 12), false, kSky);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(14.5 + i * 5, 19), 1.4, 1.4);
}

void drawDict(QPainter& p) {
  // An open book, its two pages bent down towards the spine, with a letter on the left page.
  QPainterPath left, right;
  left.moveTo(16, 9);
  left.cubicTo(12, 6, 7, 6, 3, 7.5);
  left.lineTo(3, 26);
  left.cubicTo(7, 24.5, 12, 24.5, 16, 27.5);
  left.closeSubpath();
  // Mirrors the left page across x = 16, turning each x into 32 − x. The spine at 16 stays put,
  // and the outer edge at 3 moves to 29.
  right = QTransform(-1, 0, 0, 1, 32, 0).map(left);
  p.setPen(outline());
  p.setBrush(kDeepBlue);
  // The cover goes first and reaches past the pages at the sides and bottom, so its rim shows
  // around them.
  p.drawRoundedRect(QRectF(1.5, 9, 29, 20.5), 2, 2);
  p.setBrush(kPaper);
  p.drawPath(left);
  p.drawPath(right);
  QFont font("DejaVu Serif", 10, QFont::Bold);
  font.setPixelSize(12);
  p.setFont(font);
  p.setPen(kDeepBlue);
  p.drawText(QRectF(3.5, 8, 12, 16), Qt::AlignCenter, "A");
  p.setPen(QPen(kBlue, 1.4, Qt::SolidLine, Qt::RoundCap));
  // Each line runs from x = 19 to 26.5 and rises half a unit, following the right page's tilt.
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(19, 13 + i * 4), QPointF(26.5, 12.5 + i * 4));
}

void person(QPainter& p, QPointF head, double scale, QColor colour) {
  p.setPen(outline());
  // The gradient rectangle roughly matches the body's bounds, so the shading scales with the
  // figure.
  p.setBrush(shade(QRectF(head.x() - 8 * scale, head.y() + 5 * scale, 16 * scale, 12 * scale), colour));
  QPainterPath body;
  // The body is a dome, curving from one shoulder to the other over control points 10·scale above
  // the base. closeSubpath adds the straight base. The head, drawn after, sits over the dome's
  // top.
  body.moveTo(head.x() - 8.5 * scale, head.y() + 17 * scale);
  body.cubicTo(head.x() - 8.5 * scale, head.y() + 7 * scale, head.x() + 8.5 * scale, head.y() + 7 * scale,
               head.x() + 8.5 * scale, head.y() + 17 * scale);
  body.closeSubpath();
  p.drawPath(body);
  p.setBrush(kAmber.lighter(125));
  p.drawEllipse(head, 4.6 * scale, 4.6 * scale);
}

void drawPeople(QPainter& p) {
  // The back figure is drawn first and slightly smaller, so the front one overlaps it.
  person(p, QPointF(20.5, 9), 0.95, kDeepBlue);
  person(p, QPointF(11.5, 12.5), 1.0, kBlue);
}

void drawSave(QPainter& p) {
  QPainterPath disk;
  // A square with its top-right corner cut off between (24, 4) and (28, 8).
  disk.moveTo(4, 4);
  disk.lineTo(24, 4);
  disk.lineTo(28, 8);
  disk.lineTo(28, 28);
  disk.lineTo(4, 28);
  disk.closeSubpath();
  p.setPen(outline());
  p.setBrush(shade(QRectF(4, 4, 24, 24), kDeepBlue));
  p.drawPath(disk);
  p.setBrush(kSky.lighter(115));
  p.drawRect(QRectF(9, 4, 13, 8.5));
  p.setPen(Qt::NoPen);
  p.setBrush(kDeepBlue);
  p.drawRect(QRectF(17.5, 5.5, 3, 5.5));
  p.setPen(outline(1.2));
  p.setBrush(kPaper);
  p.drawRoundedRect(QRectF(8, 16.5, 16, 11.5), 1, 1);
  p.setPen(QPen(kBlue, 1.2, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 2; ++i) p.drawLine(QPointF(11, 20.5 + i * 3.5), QPointF(21, 20.5 + i * 3.5));
}

void drawOptions(QPainter& p) {
  QPainterPath gear;
  const QPointF c(16, 16);
  constexpr int teeth = 8;
  // 32 points, four per tooth, stepping π/16 (11.25 degrees): two at the outer radius 13.5, then
  // two at the root radius 10.2. That gives 8 teeth of 45 degrees each. The −1.5 turns the whole
  // pattern by one and a half steps.
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = (i - 1.5) * M_PI / (teeth * 2);
    const double radius = (i % 4 < 2) ? 13.5 : 10.2;
    const QPointF pt(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
    i ? gear.lineTo(pt) : gear.moveTo(pt);
  }
  gear.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(c, 4.2, 4.2);
  const QRadialGradient fill = glow(QPointF(12, 10), 22, QColor(0xc9, 0xd3, 0xe0), QColor(0x6d, 0x7a, 0x8c));
  p.setPen(outline());
  p.setBrush(fill);
  // Subtracting the hole leaves a ring, so the outline is stroked around both teeth and hole, and
  // the hole stays transparent.
  p.drawPath(gear.subtracted(hole));
  p.setPen(QPen(kBlue, 1.6));
  p.setBrush(Qt::NoBrush);
  // Radius 7 puts this ring between the hole (4.2) and the tooth roots (10.2).
  p.drawEllipse(c, 7, 7);
}

void drawElec(QPainter& p) {
  // The brain editor: a brain's outline crossed by a bolt.
  QPainterPath brain;
  // The outline is symmetric about x = 16: each left control point has its mirror at 32 − x.
  brain.moveTo(16, 6);
  brain.cubicTo(12, 2.5, 5.5, 4.5, 6, 9.5);
  brain.cubicTo(1.5, 11, 1.5, 18, 5.5, 19.5);
  brain.cubicTo(5, 24.5, 11, 27.5, 16, 25);
  brain.cubicTo(21, 27.5, 27, 24.5, 26.5, 19.5);
  brain.cubicTo(30.5, 18, 30.5, 11, 26, 9.5);
  brain.cubicTo(26.5, 4.5, 20, 2.5, 16, 6);
  brain.closeSubpath();
  const QRadialGradient fill = glow(QPointF(12, 9), 22, QColor(0xf6, 0xc6, 0xd6), QColor(0xd8, 0x86, 0xa6));
  p.setPen(outline());
  p.setBrush(fill);
  p.drawPath(brain);
  p.setPen(QPen(kInk, 1.1, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(16, 6.5), QPointF(16, 24.5));
  p.drawArc(QRectF(7, 10, 7, 6), 30 * 16, 200 * 16);
  p.drawArc(QRectF(19, 15, 7, 6), 210 * 16, 200 * 16);
  QPainterPath bolt;
  bolt.moveTo(19, 8);
  bolt.lineTo(12, 18);
  bolt.lineTo(16.5, 18);
  bolt.lineTo(13.5, 29);
  bolt.lineTo(22, 16);
  bolt.lineTo(17.5, 16);
  bolt.lineTo(20.5, 8);
  bolt.closeSubpath();
  p.setPen(outline(1.3));
  p.setBrush(kAmber);
  // Drawn last so the bolt crosses over the brain, its midline and folds.
  p.drawPath(bolt);
}

void drawNote(QPainter& p) {
  p.setPen(outline());
  p.setBrush(kPaper);
  p.drawRoundedRect(QRectF(4, 3, 20, 26), 1.5, 1.5);
  p.setPen(QPen(kBlue, 1.4, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 5; ++i) p.drawLine(QPointF(8, 9 + i * 4), QPointF(i == 4 ? 14 : 20, 9 + i * 4));
  // A pencil across the corner.
  p.save();
  p.translate(22, 19);
  // Positive rotation turns clockwise on screen, so the pencil's local +y, where its tip is,
  // points down and left. The tip point (0, 9) lands near (15.6, 25.4), on the page.
  p.rotate(45);
  p.setPen(outline(1.3));
  p.setBrush(kAmber);
  p.drawRect(QRectF(-2.5, -11, 5, 15));
  p.setBrush(kRed.lighter(120));
  p.drawRect(QRectF(-2.5, -13.5, 5, 2.5));
  QPainterPath tip;
  tip.moveTo(-2.5, 4);
  tip.lineTo(0, 9);
  tip.lineTo(2.5, 4);
  tip.closeSubpath();
  p.setBrush(QColor(0xf3, 0xdc, 0xb0));
  p.drawPath(tip);
  p.restore();
}

void drawQuestion(QPainter& p) {
  badge(p, kBlue);
  glyph(p, "?", QRectF(2.5, 3, 27, 27), 20);
}

void drawBulb(QPainter& p) {
  QPainterPath glass;
  // Runs from the neck's left side round the globe to its right side at (20, 21). closeSubpath
  // adds the straight edge across the neck.
  glass.moveTo(12, 21);
  glass.cubicTo(12, 17, 6.5, 15, 6.5, 11);
  glass.cubicTo(6.5, 5.5, 11, 2.5, 16, 2.5);
  glass.cubicTo(21, 2.5, 25.5, 5.5, 25.5, 11);
  glass.cubicTo(25.5, 15, 20, 17, 20, 21);
  glass.closeSubpath();
  const QRadialGradient fill = glow(QPointF(13.5, 8), 16, QColor(0xff, 0xf6, 0xc8), kAmber);
  p.setPen(outline());
  p.setBrush(fill);
  p.drawPath(glass);
  p.setPen(QPen(kInk, 1.1, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath filament;
  filament.moveTo(13.5, 20);
  filament.lineTo(13.5, 13);
  filament.cubicTo(13.5, 10.5, 18.5, 10.5, 18.5, 13);
  filament.lineTo(18.5, 20);
  p.drawPath(filament);
  p.setPen(outline(1.3));
  p.setBrush(QColor(0xa8, 0xb3, 0xc2));
  // Two screw bands from y = 21 to 28, then the dark contact below, to y = 30.
  p.drawRoundedRect(QRectF(11.5, 21, 9, 3.5), 1, 1);
  p.drawRoundedRect(QRectF(11.5, 24.5, 9, 3.5), 1, 1);
  p.setBrush(kInk);
  p.drawRoundedRect(QRectF(13.5, 28, 5, 2), 1, 1);
}

void drawInfo(QPainter& p) {
  badge(p, kDeepBlue.lighter(125));
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawEllipse(QPointF(16, 9.5), 2.3, 2.3);
  p.drawRoundedRect(QRectF(13.8, 13.5, 4.4, 11.5), 1.2, 1.2);
}

void drawClose(QPainter& p) {
  badge(p, kRed);
  p.setPen(QPen(kWhite, 3.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(11, 11), QPointF(21, 21));
  p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

bool save(const QString& folder, const char* name, const std::function<void(QPainter&)>& draw, int size) {
  const QImage image = painted(size, kUnits, draw);
  // Files are named name-size.png, for example picHappy-16.png.
  const QString file = QString("%1/%2-%3.png").arg(folder).arg(name).arg(size);
  if (image.save(file)) return true;
  // On failure the full path goes to stderr, and main folds the false into its exit code.
  std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QGuiApplication is built, so the tool runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_menu_pictures SOURCE_FOLDER\n");
    return 2;
  }
  // The folder is not created here, so every write fails if it does not exist.
  const QString folder = QString::fromLocal8Bit(argv[1]) + "/assets/pictures/menu";
  // Each entry pairs a file-name stem, used exactly as written, with its drawing function. 14
  // pictures at 4 sizes give 56 files.
  const struct {
    const char* name;
    void (*draw)(QPainter&);
  } pictures[] = {
      {"picHappy", drawHappy}, {"picBook", drawBook},         {"picPhone", drawPhone},
      {"picAim", drawAim},     {"picDict", drawDict},         {"picPeople", drawPeople},
      {"picSave", drawSave},   {"PicOptions", drawOptions},   {"picElec", drawElec},
      {"picNote", drawNote},   {"picQuestion", drawQuestion}, {"picBulb", drawBulb},
      {"picInfo", drawInfo},   {"picClose", drawClose},
  };
  bool ok = true;
  for (const auto& picture : pictures)
    for (int size : {16, 24, 32, 48}) ok = save(folder, picture.name, picture.draw, size) && ok;
  return ok ? 0 : 1;
}
