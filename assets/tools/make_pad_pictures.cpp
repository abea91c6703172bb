// Draws the word pad's toolbar pictures (pictures/pad/, 48 pixels, shown at 24) and the seven
// frames of the learning window's searching face (pictures/searchface/, 144 pixels). Run by hand
// after a change: `make_pad_pictures <source folder>`; the build uses the committed output.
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

// The icons are laid out on this 48-unit square, and saveIcon passes it as both arguments of
// painted. letter also uses it for its text box.
constexpr int kSize = 48;

// Default stroke width of 2.2 units for these 48-unit drawings.
QPen outline(double width = 2.2) {
  return palette::outline(width);
}

// A page with its top-right corner cut off by fold units and a folded flap drawn in the gap. For r
// = (10, 5, 26, 36) with fold 9, the cut runs from (27, 5) to (36, 14).
void page(QPainter& p, QRectF r, double fold = 9) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(outline());
  p.setBrush(kPaper);
  p.drawPath(path);
  // The flap path is left open. Filling treats it as closed, while only its two legs are stroked,
  // since the diagonal is already the page's edge.
  QPainterPath corner;
  corner.moveTo(r.right() - fold, r.top());
  corner.lineTo(r.right() - fold, r.top() + fold);
  corner.lineTo(r.right(), r.top() + fold);
  p.setBrush(kSky);
  p.drawPath(corner);
}

// place maps each index to a rectangle whose top edge becomes the line; its height is ignored. The
// blue pen stays set on p afterwards.
void textLines(QPainter& p, QRectF r, int count, const std::function<QRectF(QRectF, int)>& place) {
  p.setPen(QPen(kBlue, 3.2, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < count; ++i) {
    const QRectF line = place(r, i);
    p.drawLine(QPointF(line.left(), line.top()), QPointF(line.right(), line.top()));
  }
}

void drawNew(QPainter& p) {
  page(p, QRectF(10, 5, 26, 36));
  textLines(p, {}, 3, [](QRectF, int i) { return QRectF(16, 20 + i * 6, 14, 0); });
  p.setPen(Qt::NoPen);
  p.setBrush(kAmber);
  QPainterPath star;
  // Ten points alternate between radius 9 and 4, stepping 36 degrees from straight up. They give a
  // five-pointed star centred on (36, 34), over the page's lower-right corner.
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5, radius = i % 2 ? 4.0 : 9.0;
    const QPointF pt(36 + radius * std::cos(a), 34 + radius * std::sin(a));
    i ? star.lineTo(pt) : star.moveTo(pt);
  }
  star.closeSubpath();
  p.setPen(QPen(kInk, 1.4));
  p.drawPath(star);
}

void drawOpen(QPainter& p) {
  p.setPen(outline());
  p.setBrush(kDeepBlue);
  QPainterPath back;
  back.moveTo(5, 12);
  back.lineTo(17, 12);
  back.lineTo(21, 16);
  back.lineTo(39, 16);
  back.lineTo(39, 38);
  back.lineTo(5, 38);
  back.closeSubpath();
  p.drawPath(back);
  QLinearGradient front(0, 20, 0, 40);
  front.setColorAt(0, kSky);
  front.setColorAt(1, kBlue);
  p.setBrush(front);
  QPainterPath lid;
  // The lid's top edge, 11 to 44, sits right of its bottom edge, 5 to 39, so it looks tilted open
  // in front of the back drawn before it.
  lid.moveTo(11, 22);
  lid.lineTo(44, 22);
  lid.lineTo(39, 38);
  lid.lineTo(5, 38);
  lid.closeSubpath();
  p.drawPath(lid);
}

void drawSave(QPainter& p) {
  QLinearGradient body(0, 6, 0, 42);
  body.setColorAt(0, kBlue);
  body.setColorAt(1, kDeepBlue);
  p.setPen(outline());
  p.setBrush(body);
  p.drawRoundedRect(QRectF(7, 6, 34, 36), 4, 4);
  p.setBrush(kWhite);
  // A white shutter at the top edge, with the sky-blue slot drawn inside it.
  p.drawRect(QRectF(13, 6, 20, 12));
  p.setBrush(kSky);
  p.drawRect(QRectF(26, 8, 5, 8));
  p.setBrush(kPaper);
  p.drawRoundedRect(QRectF(12, 25, 24, 17), 2, 2);
  textLines(p, {}, 2, [](QRectF, int i) { return QRectF(16, 31 + i * 5, 16, 0); });
}

void drawPrint(QPainter& p) {
  // The sheet is drawn before the printer body, which covers it from y = 17 down.
  page(p, QRectF(14, 4, 20, 18), 5);
  QLinearGradient body(0, 18, 0, 36);
  body.setColorAt(0, kSky);
  body.setColorAt(1, kBlue);
  p.setPen(outline());
  p.setBrush(body);
  p.drawRoundedRect(QRectF(5, 17, 38, 18), 4, 4);
  p.setBrush(kPaper);
  // The printed sheet comes out below the body, which ends at y = 35.
  p.drawRect(QRectF(13, 29, 22, 14));
  textLines(p, {}, 2, [](QRectF, int i) { return QRectF(17, 34 + i * 5, 14, 0); });
  p.setPen(Qt::NoPen);
  p.setBrush(kAmber);
  p.drawEllipse(QPointF(37, 23), 2, 2);
}

void drawCut(QPainter& p) {
  p.setPen(QPen(kInk, 3.2, Qt::SolidLine, Qt::RoundCap));
  // The blades cross at (24, 21): the lines run x = 14 + 16t and x = 34 − 16t, which meet at t =
  // 0.625.
  p.drawLine(QPointF(14, 6), QPointF(30, 30));
  p.drawLine(QPointF(34, 6), QPointF(18, 30));
  p.setPen(QPen(kDeepBlue, 3.4));
  p.setBrush(kSky);
  p.drawEllipse(QPointF(15, 36), 6.5, 6.5);
  p.drawEllipse(QPointF(33, 36), 6.5, 6.5);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(24, 22), 2, 2);
}

void drawCopy(QPainter& p) {
  page(p, QRectF(6, 5, 22, 28), 7);
  // The second page, drawn later, covers the first one's lower right, and the text lines go on it.
  page(p, QRectF(19, 15, 22, 28), 7);
  textLines(p, {}, 3, [](QRectF, int i) { return QRectF(24, 27 + i * 5, 12, 0); });
}

void drawPaste(QPainter& p) {
  p.setPen(outline());
  p.setBrush(kAmber);
  p.drawRoundedRect(QRectF(7, 8, 28, 34), 3, 3);
  p.setBrush(kDeepBlue);
  p.drawRoundedRect(QRectF(14, 4, 14, 8), 2, 2);
  // The page is drawn over the clipboard and its clip.
  page(p, QRectF(20, 17, 22, 27), 7);
  textLines(p, {}, 3, [](QRectF, int i) { return QRectF(25, 28 + i * 5, 12, 0); });
}

void letter(QPainter& p, const QString& text, bool bold, bool italic, bool underline) {
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPixelSize(34);
  font.setBold(bold);
  font.setItalic(italic);
  p.setFont(font);
  p.setPen(kInk);
  // With an underline the text box shrinks to 40 high. That lifts the letter and leaves room for
  // the line at y = 42.
  p.drawText(QRectF(0, 0, kSize, underline ? 40 : kSize), Qt::AlignCenter, text);
  if (underline) {
    p.setPen(QPen(kBlue, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 42), QPointF(36, 42));
  }
}

void alignLines(QPainter& p, Qt::Alignment align) {
  const double widths[] = {34, 24, 34, 20, 30};
  p.setPen(QPen(kDeepBlue, 3.6, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 5; ++i) {
    const double w = widths[i];
    // Left lines start at 7 and right ones end at 41. Any other alignment centres them on 24. For
    // w = 24, the left end is 7, 17 or 12.
    const double left = align == Qt::AlignLeft ? 7 : align == Qt::AlignRight ? 41 - w : 24 - w / 2;
    p.drawLine(QPointF(left, 8 + i * 8), QPointF(left + w, 8 + i * 8));
  }
}

void speaker(QPainter& p, int waves) {
  QPainterPath cone;
  cone.moveTo(6, 18);
  cone.lineTo(14, 18);
  cone.lineTo(24, 9);
  cone.lineTo(24, 39);
  cone.lineTo(14, 30);
  cone.lineTo(6, 30);
  cone.closeSubpath();
  QLinearGradient fill(0, 9, 0, 39);
  fill.setColorAt(0, kBlue);
  fill.setColorAt(1, kDeepBlue);
  p.setPen(outline());
  p.setBrush(fill);
  p.drawPath(cone);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kBlue, 3.2, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < waves; ++i) {
    const double r = 8 + i * 7;
    // The arcs share the centre (24, 24), the middle of the cone's mouth, with radii 8, 15 and 22.
    // Each spans −45 to 45 degrees, facing right, and waves sets how many are drawn.
    p.drawArc(QRectF(24 - r, 24 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
  }
}

void drawStop(QPainter& p) {
  QPainterPath octagon;
  for (int i = 0; i < 8; ++i) {
    // Starting 22.5 degrees off the axis puts flat edges at the top, bottom and sides, at radius
    // 19 round (24, 24).
    const double a = M_PI / 8 + i * M_PI / 4;
    const QPointF pt(24 + 19 * std::cos(a), 24 + 19 * std::sin(a));
    i ? octagon.lineTo(pt) : octagon.moveTo(pt);
  }
  octagon.closeSubpath();
  QRadialGradient fill(QPointF(20, 18), 26);
  fill.setColorAt(0, kRed.lighter(130));
  fill.setColorAt(1, kRed);
  p.setPen(outline());
  p.setBrush(fill);
  p.drawPath(octagon);
  p.setPen(QPen(kWhite, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15, 24), QPointF(33, 24));
}

void drawMic(QPainter& p) {
  QLinearGradient head(14, 0, 34, 0);
  head.setColorAt(0, kSky);
  head.setColorAt(1, kBlue);
  p.setPen(outline());
  p.setBrush(head);
  // A corner radius of 7, half the width, makes both ends fully round.
  p.drawRoundedRect(QRectF(17, 4, 14, 24), 7, 7);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
  // The lower half circle, from 180 to 360 degrees, forms the holder under the head.
  p.drawArc(QRectF(11, 12, 26, 22), 180 * 16, 180 * 16);
  p.drawLine(QPointF(24, 34), QPointF(24, 41));
  p.drawLine(QPointF(16, 42), QPointF(32, 42));
}

void drawEar(QPainter& p) {
  QPainterPath ear;
  ear.moveTo(16, 20);
  ear.cubicTo(14, 6, 38, 2, 36, 20);
  ear.cubicTo(35, 28, 27, 28, 27, 36);
  ear.cubicTo(27, 44, 16, 44, 16, 37);
  // The outer path is left open. Its fill closes it with a straight line back to (16, 20), while
  // the stroke follows only the curves.
  QLinearGradient fill(0, 4, 0, 44);
  fill.setColorAt(0, kSky);
  fill.setColorAt(1, kBlue);
  p.setPen(outline());
  p.setBrush(fill);
  p.drawPath(ear);
  // The inner fold keeps the outline pen but is stroked without a fill.
  p.setBrush(Qt::NoBrush);
  QPainterPath inner;
  inner.moveTo(21, 20);
  inner.cubicTo(21, 12, 31, 12, 30, 20);
  inner.cubicTo(29, 24, 25, 24, 25, 28);
  p.drawPath(inner);
}

void drawFace(QPainter& p) {
  QRadialGradient fill(QPointF(19, 17), 26);
  fill.setColorAt(0, kSky);
  fill.setColorAt(1, kBlue);
  p.setPen(outline());
  p.setBrush(fill);
  p.drawEllipse(QPointF(24, 24), 19, 19);
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawEllipse(QPointF(17, 20), 4, 5);
  p.drawEllipse(QPointF(31, 20), 4, 5);
  p.setBrush(kInk);
  // The pupils sit 1 unit below the centres of the eye whites.
  p.drawEllipse(QPointF(17, 21), 2, 2.4);
  p.drawEllipse(QPointF(31, 21), 2, 2.4);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kWhite, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(15, 22, 18, 12), 200 * 16, 140 * 16);
}

bool saveIcon(const QString& folder, const char* name, const std::function<void(QPainter&)>& draw) {
  // Files are named name.png in folder. A failed write prints nothing and shows only in main's
  // exit code.
  return painted(kSize, kSize, draw).save(folder + "/" + name + ".png");
}

// The searching face: the character's round head looking about, a magnifying glass sweeping
// in front of it. Frame `n` of seven.
QImage searchFace(int n) {
  constexpr int size = 144;
  QImage image = canvas(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The frame is drawn on a 96-unit square, and scaling by 1.5 fills the 144-pixel image.
  p.scale(size / 96.0, size / 96.0);
  // 0.3 radians per frame: frame 0 gives −0.9, frame 3 gives 0 and frame 6 gives 0.9.
  const double angle = -0.9 + n * 0.3;  // the gaze sweeps from left to right
  QRadialGradient head(QPointF(38, 34), 52);
  head.setColorAt(0, kSky);
  head.setColorAt(0.55, kBlue);
  head.setColorAt(1, kDeepBlue);
  p.setPen(QPen(kInk, 2.4));
  p.setBrush(head);
  p.drawEllipse(QPointF(46, 46), 38, 38);
  // The pupils shift sideways by 5·sin(angle) and up by 1.5·cos(angle). At frame 3 they are
  // centred and raised 1.5; at frame 0 they are about 3.9 left and 0.9 up.
  const QPointF gaze(5 * std::sin(angle), -1.5 * std::cos(angle));
  for (double x : {33.0, 59.0}) {
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(x, 40), 9, 11);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(x, 41) + gaze, 4.2, 4.8);
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(x - 1.4, 39) + gaze, 1.3, 1.3);
  }
  p.setPen(QPen(kWhite, 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(36, 56, 20, 10), 200 * 16, 140 * 16);
  // The glass.
  const QPointF centre(46 + 32 * std::sin(angle), 75 - 4 * std::cos(angle * 2));
  p.setPen(QPen(kInk, 5, Qt::SolidLine, Qt::RoundCap));
  // The handle is drawn before the lens, so the lens covers its inner end. A wide ink stroke under
  // a narrower amber one gives the handle a border.
  p.drawLine(centre + QPointF(8, 8), centre + QPointF(19, 19));
  p.setPen(QPen(kAmber, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre + QPointF(9, 9), centre + QPointF(18, 18));
  QRadialGradient lens(centre - QPointF(3, 3), 14);
  lens.setColorAt(0, QColor(255, 255, 255, 230));
  // Both gradient stops are partly transparent, so the face shows through the lens.
  lens.setColorAt(1, QColor(0x8c, 0xc8, 0xff, 150));
  p.setPen(QPen(kInk, 3));
  p.setBrush(lens);
  p.drawEllipse(centre, 11, 11);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QGuiApplication is built, so the tool runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pad_pictures SOURCE_FOLDER\n");
    return 2;
  }
  const QString pictures = QString::fromLocal8Bit(argv[1]) + "/assets/pictures";
  const QString pad = pictures + "/pad";
  // std::function lets lambdas that bind a letter, alignment or wave count sit beside plain
  // drawing functions. Each name becomes the file stem exactly as written.
  const struct {
    const char* name;
    std::function<void(QPainter&)> draw;
  } icons[] = {
      {"new", drawNew},
      {"open", drawOpen},
      {"save", drawSave},
      {"print", drawPrint},
      {"cut", drawCut},
      {"copy", drawCopy},
      {"paste", drawPaste},
      {"bold", [](QPainter& p) { letter(p, QStringLiteral("B"), true, false, false); }},
      {"italic", [](QPainter& p) { letter(p, QStringLiteral("I"), false, true, false); }},
      {"underline", [](QPainter& p) { letter(p, QStringLiteral("U"), false, false, true); }},
      {"alignleft", [](QPainter& p) { alignLines(p, Qt::AlignLeft); }},
      {"center", [](QPainter& p) { alignLines(p, Qt::AlignHCenter); }},
      {"alignright", [](QPainter& p) { alignLines(p, Qt::AlignRight); }},
      {"face051", drawFace},
      {"trffc14", drawStop},
      {"ear", drawEar},
      {"mic", drawMic},
      {"vol", [](QPainter& p) { speaker(p, 3); }},
      {"vollow", [](QPainter& p) { speaker(p, 1); }},
  };
  bool ok = true;
  // saveIcon runs before the &&, so a failure does not stop the remaining writes.
  for (const auto& icon : icons) ok = saveIcon(pad, icon.name, icon.draw) && ok;
  // Frames 0 to 6 are saved as 0.png to 6.png in searchface, beside the pad folder; any failed
  // write makes the exit code 1.
  for (int n = 0; n < 7; ++n)
    ok = searchFace(n).save(pictures + QStringLiteral("/searchface/%1.png").arg(n)) && ok;
  return ok ? 0 : 1;
}
