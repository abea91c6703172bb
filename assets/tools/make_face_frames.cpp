// Draws the 70 frames of the 2-D face (ten clips of seven) with QPainter and writes them as PNG
// pictures: "<n>.png" at 125 x 115 and "<n>@2x.png" at 250 x 230, n = 101 to 170. With
// --sheet it also writes one contact sheet of every frame for a look at the whole set; with
// --characters it writes the pictures of the characters folder: the face's preview "Vel2D.png",
// its start-up picture "velstrt.jpg" and the stand-in "nopreview.jpg" for a character without one.
// Run by hand after editing:
//   make_face_frames <output folder> [--sheet <sheet.png>] [--characters <characters folder>]
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRadialGradient>
#include <QString>
#include <QTransform>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Frame size in logical pixels; every coordinate below is drawn in this 125 x 115 space, and
// render() multiplies it by its scale, so scale 2 gives 250 x 230.
constexpr int kWidth = 125;
constexpr int kHeight = 115;

// One palette for the whole character.
const QColor kOutline(0x4a, 0x35, 0x48);
// kSkin also fills the eyelid patch in drawEye, so the lid blends into the face only while both
// use this colour; kSkinShade is shared by the ear insides, the nose and the chin shade.
const QColor kSkin(0xff, 0xd9, 0xb8);
const QColor kSkinShade(0xf3, 0xbb, 0x94);
const QColor kHair(0x5b, 0x4b, 0xb7);
const QColor kHairLight(0x7f, 0x70, 0xd8);
const QColor kEye(0x2e, 0x24, 0x40);
const QColor kBlush(0xff, 0x86, 0x9c);
const QColor kMouth(0x8e, 0x2f, 0x45);
const QColor kTongue(0xff, 0x7c, 0x8f);
const QColor kPaper(0xff, 0xfb, 0xf2);
const QColor kInk(0x6f, 0x8f, 0xd6);
const QColor kPencil(0xff, 0xc9, 0x4a);
const QColor kTeal(0x3f, 0xa3, 0xa5);
const QColor kTealDark(0x2b, 0x7b, 0x7d);
const QColor kBlue(0x3f, 0x7c, 0xc9);
const QColor kGreen(0x5b, 0xd1, 0x9a);
const QColor kSteel(0x8a, 0x97, 0xb3);
const QColor kCloud(0xa9, 0xb3, 0xc4);
const QColor kRain(0x6f, 0xb7, 0xf0);
const QColor kGold(0xff, 0xd3, 0x4d);

// Half and Narrow are drawn as the Open eye with a skin-coloured lid painted over it; Wide is the
// Open eye with both radii one pixel larger.
enum class Eyes { Open, Half, Closed, Happy, Wide, Narrow };
enum class Brows { Calm, Raised, Knit, Worried };
enum class Mouth { Smile, Grin, Frown, Pout, Open, SmileOpen, FrownOpen, Snore, Focus };
// drawFrame paints Cloud before the face, so the head covers it; every other prop is painted over
// the face, and None paints nothing.
enum class Prop { None, Sparkles, Cloud, Notepad, Book, Program, Sleep };

// Everything that changes from frame to frame.
struct Pose {
  // A default-constructed Pose is the idle face: open eyes, calm brows, a small smile and no prop,
  // as used by clipNormal and facePreview.
  Eyes eyes = Eyes::Open;
  Brows brows = Brows::Calm;
  Mouth mouth = Mouth::Smile;
  double mouthW = 18;  // mouth width
  double mouthH = 6;   // opening (or curve depth for a closed mouth)
  QPointF look{0, 0};  // pupils' offset
  // Positive values move the head down and negative values move it up, since y grows downwards.
  double bob = 0;      // head moved down by this much
  // Passed to QPainter::rotate, so positive degrees turn the head clockwise on screen.
  double tilt = 0;     // head turned by this many degrees
  // Used as the alpha of the cheek ovals: 0.7 gives 70 % opacity, values above 1 are clamped, and
  // zero or less draws no blush.
  double blush = 0.45;
  Prop prop = Prop::None;
  int phase = 0;  // 0..6 within the clip, for the props
};

// Round caps and joins give every stroke soft ends; the colour defaults to the outline colour.
QPen outlinePen(double w, QColor c = kOutline) {
  QPen pen(c, w);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// ---- head ------------------------------------------------------------------------------------

const QPointF kCentre(62.5, 60);
// With the centre at (62.5, 60), the head spans x 19.5 to 105.5 and y 19 to 101.
constexpr double kHeadRx = 43;
constexpr double kHeadRy = 41;

// Ears are painted before the head, so the head's fill covers their inner halves; each ear sits 41
// px either side of the centre (x 21.5 and 103.5) and 6 px below it.
void drawEars(QPainter& p) {
  p.setPen(outlinePen(2));
  p.setBrush(kSkin);
  for (int side : {-1, 1}) {
    QPointF c(kCentre.x() + side * (kHeadRx - 2), kCentre.y() + 6);
    p.drawEllipse(c, 8.5, 9.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kSkinShade);
    // The inner shade is nudged 1.5 px towards the outside of each ear, and the pen and brush are
    // reset for the next ear.
    p.drawEllipse(c + QPointF(side * 1.5, 0.5), 4, 5);
    p.setPen(outlinePen(2));
    p.setBrush(kSkin);
  }
}

// drawFace uses this ellipse three times: to fill the head, to clip the chin shade and to stroke
// the outline again.
QPainterPath headPath() {
  QPainterPath path;
  path.addEllipse(kCentre, kHeadRx, kHeadRy);
  return path;
}

void drawHair(QPainter& p) {
  const double cx = kCentre.x();
  const double top = kCentre.y() - kHeadRy;
  // The fringe: a cap over the top of the head with a soft swoop across the forehead.
  // The hair is the top of the head above a fringe line that swoops across the forehead.
  QPainterPath above;
  // The region starts 4 px outside the head on each side, follows the fringe across the forehead
  // and is closed 8 px above the crown, so it is wider than the head and the intersection below
  // trims it.
  above.moveTo(cx - kHeadRx - 4, kCentre.y() + 8);
  above.cubicTo(cx - kHeadRx + 2, kCentre.y() - 2, cx - 36, kCentre.y() - 12, cx - 26, kCentre.y() - 14);
  above.cubicTo(cx - 18, kCentre.y() - 16, cx - 4, kCentre.y() - 14, cx + 6, kCentre.y() - 22);
  above.cubicTo(cx + 10, kCentre.y() - 16, cx + 16, kCentre.y() - 13, cx + 24, kCentre.y() - 17);
  above.cubicTo(cx + 34, kCentre.y() - 14, cx + kHeadRx - 2, kCentre.y() - 2, cx + kHeadRx + 4,
                kCentre.y() + 8);
  above.lineTo(cx + kHeadRx + 4, top - 8);
  above.lineTo(cx - kHeadRx - 4, top - 8);
  above.closeSubpath();
  QPainterPath cap;
  // The cap is 1.5 px larger than the head, so the hair's edge sits just outside the head's
  // outline and covers it.
  cap.addEllipse(kCentre, kHeadRx + 1.5, kHeadRy + 1.5);
  const QPainterPath hair = cap.intersected(above);
  p.setPen(outlinePen(2));
  p.setBrush(kHair);
  p.drawPath(hair);
  // A shine on the fringe.
  QPainterPath shine;
  // The shine is stroked only, in the lighter hair colour, over the left side of the fringe.
  shine.moveTo(cx - 27, top + 12);
  shine.cubicTo(cx - 22, top + 6, cx - 14, top + 3, cx - 7, top + 2.5);
  p.setPen(outlinePen(3, kHairLight));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shine);
  // The curl on top.
  QPainterPath curl;
  // The curl is a stroke in the hair colour that rises above the top of the head, with no outline
  // of its own.
  curl.moveTo(cx + 2, top + 1);
  curl.cubicTo(cx + 2, top - 10, cx + 16, top - 12, cx + 15, top - 4);
  curl.cubicTo(cx + 14, top + 1, cx + 8, top, cx + 9, top - 4);
  p.setPen(outlinePen(2.4, kHair));
  p.drawPath(curl);
}

// ---- face parts ------------------------------------------------------------------------------

void drawBlush(QPainter& p, double amount) {
  if (amount <= 0) return;
  QColor c = kBlush;
  c.setAlphaF(std::min(1.0, amount));
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  // The cheeks are centred at x 35.5 and 89.5, 14 px below the head centre.
  for (int side : {-1, 1}) p.drawEllipse(QPointF(kCentre.x() + side * 27, kCentre.y() + 14), 7.5, 4.2);
}

void drawEye(QPainter& p, QPointF c, const Pose& pose, int side) {
  // The look offset moves the whole eye, dark oval and highlights alike, while the lid below stays
  // at the unshifted centre `c`.
  const QPointF look = pose.look;
  switch (pose.eyes) {
    case Eyes::Open:
    case Eyes::Half:
    case Eyes::Narrow:
    case Eyes::Wide: {
      const bool wide = pose.eyes == Eyes::Wide;
      const double rx = wide ? 7.5 : 6.5;
      const double ry = wide ? 9.5 : 8.5;
      QPointF pc = c + look;
      p.setPen(Qt::NoPen);
      p.setBrush(kEye);
      p.drawEllipse(pc, rx, ry);
      p.setBrush(Qt::white);
      // Two white highlights: a large one up and to the left and a small one down and to the
      // right, both moving with the eye.
      p.drawEllipse(pc + QPointF(-2.3, -3.2), 2.6, 2.6);
      p.drawEllipse(pc + QPointF(2.4, 3.0), 1.2, 1.2);
      if (pose.eyes == Eyes::Half || pose.eyes == Eyes::Narrow) {
        // The upper lid comes down; for a narrowed (cross) eye it slopes towards the nose.
        const double drop = pose.eyes == Eyes::Half ? 0.5 : 0.25;
        const double slope = pose.eyes == Eyes::Narrow ? side * -3.5 : 0;
        // The lid's lower edge sits `drop` of the eye's height below its top. With c.y() = 61 and
        // ry = 8.5, Half gives y = 61 and Narrow gives y = 56.75.
        const double y = c.y() - ry + 2 * ry * drop;
        QPainterPath lid;
        // The patch runs from 14 px above the eye centre, beyond the top of an 8.5 px eye, down to
        // the lid line, and it is 22 px wide to cover the 6.5 px radius with room to spare. It is
        // filled with the pen still unset from the eye.
        lid.moveTo(c.x() - 11, c.y() - 14);
        lid.lineTo(c.x() + 11, c.y() - 14);
        // The ends are offset by plus and minus `slope`, with the sign flipped by `side`. For the
        // viewer's left eye (side -1), the end nearer the nose is 3.5 px above y and the outer end
        // is 3.5 px below.
        lid.lineTo(c.x() + 11, y - slope);
        lid.lineTo(c.x() - 11, y + slope);
        lid.closeSubpath();
        p.setBrush(kSkin);
        p.drawPath(lid);
        p.setPen(outlinePen(2.2));
        // The lid line reaches 1.5 px past the eye on each side, and its ends are offset 1.2 times
        // as far as the patch edge's, so it is slightly steeper.
        p.drawLine(QPointF(c.x() - rx - 1.5, y + slope * 1.2), QPointF(c.x() + rx + 1.5, y - slope * 1.2));
      }
      break;
    }
    case Eyes::Closed: {
      QPainterPath arc;
      arc.moveTo(c.x() - 7, c.y() + 1);
      // The control point lies below the ends, so the closed eye sags downwards; the lash is drawn
      // at the outer end, x - 7 for the left eye and x + 7 for the right.
      arc.quadTo(c.x(), c.y() + 7, c.x() + 7, c.y() + 1);
      p.setPen(outlinePen(2.6, kEye));
      p.setBrush(Qt::NoBrush);
      p.drawPath(arc);
      // Lashes at the outer corner.
      p.setPen(outlinePen(1.8, kEye));
      p.drawLine(QPointF(c.x() + side * 7, c.y() + 1), QPointF(c.x() + side * 9.5, c.y() - 1.5));
      break;
    }
    case Eyes::Happy: {
      QPainterPath arc;
      arc.moveTo(c.x() - 7, c.y() + 3);
      // The control point lies above the ends, so the happy eye is an upward arch.
      arc.quadTo(c.x(), c.y() - 8, c.x() + 7, c.y() + 3);
      p.setPen(outlinePen(2.8, kEye));
      p.setBrush(Qt::NoBrush);
      p.drawPath(arc);
      break;
    }
  }
}

void drawBrow(QPainter& p, QPointF c, Brows brows, int side) {
  // `side` -1 is the viewer's left eye; the inner end of each brow is towards the nose.
  double inner = 0, outer = 0, lift = 0;
  // `inner` and `outer` are added to the y of each end, so positive values lower that end, and a
  // negative `lift` raises the whole brow. For Knit, the brow line sits at c.y() - 13, with the
  // inner end 4.5 px lower and the outer end 2.5 px higher, so it slants down towards the nose.
  switch (brows) {
    case Brows::Calm:
      inner = 0;
      outer = 0.5;
      break;
    case Brows::Raised:
      lift = -4;
      inner = -1;
      outer = 0;
      break;
    case Brows::Knit:
      inner = 4.5;
      outer = -2.5;
      lift = 1;
      break;
    case Brows::Worried:
      inner = -3.5;
      outer = 2;
      break;
  }
  const double y = c.y() - 14 + lift;
  // For the left eye (side -1), c.x() + 6 is the end towards the nose; the right eye mirrors it.
  QPointF a(c.x() - side * 6, y + inner);  // inner end
  QPointF b(c.x() + side * 6, y + outer);  // outer end
  QPainterPath brow;
  brow.moveTo(a);
  // The control point 2 px above the midpoint bows every brow slightly upwards.
  brow.quadTo((a + b) / 2 + QPointF(0, -2), b);
  p.setPen(outlinePen(2.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(brow);
}

// A filled mouth opening of the given width and height, its top edge curved by `curve`
// (positive: a smile).
void drawOpenMouth(QPainter& p, QPointF c, double w, double h, double curve) {
  QPainterPath m;
  // The corners sit curve * 0.5 above `c` and the top edge dips through a control point curve *
  // 0.6 below it. A positive curve therefore lifts the corners into a smile; with curve 4, the
  // corners are 2 px up and the control point is 2.4 px down.
  m.moveTo(c.x() - w / 2, c.y() - curve * 0.5);
  m.quadTo(c.x(), c.y() + curve * 0.6, c.x() + w / 2, c.y() - curve * 0.5);
  m.cubicTo(c.x() + w / 2, c.y() + h * 0.9, c.x() - w / 2, c.y() + h * 0.9, c.x() - w / 2,
            c.y() - curve * 0.5);
  // Convert the last curve so the bottom is rounded by the opening's height.
  m = QPainterPath();
  m.moveTo(c.x() - w / 2, c.y() - curve * 0.5);
  m.quadTo(c.x(), c.y() + curve * 0.6, c.x() + w / 2, c.y() - curve * 0.5);
  // The two bottom cubics meet at the lowest point (c.x(), c.y() + h), and their controls bulge
  // 0.5 px past the corners at 75 % of the height to round the sides.
  m.cubicTo(c.x() + w / 2 + 0.5, c.y() + h * 0.75, c.x() + w * 0.2, c.y() + h, c.x(), c.y() + h);
  m.cubicTo(c.x() - w * 0.2, c.y() + h, c.x() - w / 2 - 0.5, c.y() + h * 0.75, c.x() - w / 2,
            c.y() - curve * 0.5);
  m.closeSubpath();
  p.setPen(outlinePen(2));
  p.setBrush(kMouth);
  p.drawPath(m);
  // Openings lower than 5 px stay a plain dark fill. Taller ones get a tongue clipped to the
  // opening, and then the outline is stroked again, because the tongue and teeth paint over the
  // inner half of the first stroke.
  if (h >= 5) {
    p.save();
    p.setClipPath(m);
    p.setPen(Qt::NoPen);
    p.setBrush(kTongue);
    // The tongue is centred 1 px below the bottom edge, so only its upper part shows through the
    // clip.
    p.drawEllipse(QPointF(c.x() + 1, c.y() + h + 1), w * 0.32, h * 0.42);
    // With curve 4 (Grin), the band starts 4 px above `c` and is 4.8 px tall. Only Grin (4) and
    // SmileOpen (3) pass `curve > 1`, and only when h is 7 or more; Open (0.5) and FrownOpen
    // (-2.5) never show teeth.
    if (curve > 1 && h >= 7) {  // a line of teeth under the top lip of a wide smile
      p.setBrush(Qt::white);
      p.drawRect(QRectF(c.x() - w / 2, c.y() - curve, w, curve * 0.9 + 1.2));
    }
    p.restore();
    p.setPen(outlinePen(2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(m);
  }
}

void drawMouth(QPainter& p, const Pose& pose) {
  // The mouth is centred 21 px below the head centre, at (62.5, 81).
  const QPointF c(kCentre.x(), kCentre.y() + 21);
  const double w = pose.mouthW;
  const double h = pose.mouthH;
  p.setBrush(Qt::NoBrush);
  switch (pose.mouth) {
    case Mouth::Smile: {
      QPainterPath m;
      m.moveTo(c.x() - w / 2, c.y() - 1);
      // For h = 5, the control point is 8 px below the centre and the corners are 1 px above it,
      // so the curve's lowest point is 3.5 px below the centre.
      m.quadTo(c.x(), c.y() + h * 1.6, c.x() + w / 2, c.y() - 1);
      p.setPen(outlinePen(2.6));
      p.drawPath(m);
      break;
    }
    case Mouth::Frown: {
      QPainterPath m;
      m.moveTo(c.x() - w / 2, c.y() + 4);
      // This mirrors the smile: the corners sit 4 px low and the control point is h * 1.6 above
      // them.
      m.quadTo(c.x(), c.y() + 4 - h * 1.6, c.x() + w / 2, c.y() + 4);
      p.setPen(outlinePen(2.6));
      p.drawPath(m);
      break;
    }
    case Mouth::Pout: {
      QPainterPath m;
      m.moveTo(c.x() - w / 2, c.y() + 3);
      // Pout ignores mouthH; its small arch is fixed, and only its width follows mouthW.
      m.cubicTo(c.x() - w / 4, c.y() - 1, c.x() + w / 4, c.y() - 1, c.x() + w / 2, c.y() + 3);
      p.setPen(outlinePen(2.6));
      p.drawPath(m);
      break;
    }
    case Mouth::Grin:
      // Each open mouth shifts its centre and passes its own curve: Open is raised by 0.3 * h, so
      // a taller opening grows both up and down, and FrownOpen's negative curve drops the corners.
      drawOpenMouth(p, c + QPointF(0, -2), w, h, 4);
      break;
    case Mouth::Open:
      drawOpenMouth(p, c + QPointF(0, -h * 0.3), w, h, 0.5);
      break;
    case Mouth::SmileOpen:
      drawOpenMouth(p, c + QPointF(0, -1.5), w, h, 3);
      break;
    case Mouth::FrownOpen:
      drawOpenMouth(p, c + QPointF(0, 1), w, h, -2.5);
      break;
    case Mouth::Snore: {
      p.setPen(outlinePen(2));
      p.setBrush(kMouth);
      // The radii are half the width and height; breath 7 gives a 3.5 by 4 px snore.
      p.drawEllipse(c + QPointF(0, 2), w / 2, h / 2);
      break;
    }
    case Mouth::Focus: {  // pressed lips with the tongue poking out at one side
      QPainterPath tongue;
      // Focus ignores mouthH. The tongue is painted first, on the right, so the lip line then
      // crosses over it.
      tongue.addEllipse(QPointF(c.x() + 5, c.y() + 3.5), 3.2, 3.6);
      p.setPen(outlinePen(1.8));
      p.setBrush(kTongue);
      p.drawPath(tongue);
      QPainterPath m;
      m.moveTo(c.x() - w / 2, c.y() + 1);
      // The right end of the lip sits 1 px higher than the left, a slight tilt.
      m.quadTo(c.x(), c.y() + 3, c.x() + w / 2, c.y());
      p.setPen(outlinePen(2.6));
      p.setBrush(Qt::NoBrush);
      p.drawPath(m);
      break;
    }
  }
}

void drawNose(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kSkinShade);
  p.drawEllipse(QPointF(kCentre.x(), kCentre.y() + 11), 3.2, 2.3);
}

// ---- props -----------------------------------------------------------------------------------

void drawStar(QPainter& p, QPointF c, double r, QColor colour) {
  QPainterPath star;
  // Eight vertices alternate between r and 0.32 r, starting straight up at -pi/2, which gives a
  // four-pointed twinkle.
  for (int i = 0; i < 8; ++i) {
    const double a = M_PI / 4 * i - M_PI / 2;
    const double rr = i % 2 == 0 ? r : r * 0.32;
    QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    if (i == 0)
      star.moveTo(pt);
    else
      star.lineTo(pt);
  }
  star.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(star);
}

void drawSparkles(QPainter& p, int phase) {
  // Three twinkles, each growing and fading on its own beat.
  const std::array<QPointF, 3> at{QPointF(14, 20), QPointF(111, 16), QPointF(114, 64)};
  for (int i = 0; i < 3; ++i) {
    // The stars are 2.3 phases apart in their cycles, and fmod wraps each one back into 0..1. For
    // star 1 at phase 0, t = 0.329 and r is about 6.4; at t = 0 a star is at its smallest, 2.5.
    const double t = std::fmod((phase + i * 2.3) / 7.0, 1.0);
    const double r = 2.5 + 4.5 * std::sin(t * M_PI);
    drawStar(p, at[static_cast<size_t>(i)], r, kGold);
  }
}

void drawCloud(QPainter& p, int phase) {
  const QPointF c(103, 17);
  QPainterPath cloud;
  cloud.addEllipse(c + QPointF(-9, 2), 8, 6.5);
  cloud.addEllipse(c + QPointF(0, -3), 9, 8.5);
  cloud.addEllipse(c + QPointF(9, 2), 8, 6.5);
  // Three ellipses and a rounded base are joined with WindingFill and simplified() into one
  // outline, so the overlaps leave no inner strokes.
  cloud.addRoundedRect(QRectF(c.x() - 16, c.y() - 1, 32, 10), 5, 5);
  cloud.setFillRule(Qt::WindingFill);
  cloud = cloud.simplified();
  // Rain falls in three lanes; a little bolt flashes on two of the frames.
  for (int lane = 0; lane < 3; ++lane) {
    const double x = c.x() - 9 + lane * 9;
    // Each drop starts 13 px below the cloud centre, falls 4 px per phase, and wraps every 18 px,
    // with the lanes 6 px apart. Lane 1 at phase 3 gives fmod(18, 18) = 0, so y = 30.
    const double y = c.y() + 13 + std::fmod(phase * 4.0 + lane * 6.0, 18.0);
    QPainterPath drop;
    drop.moveTo(x, y - 3.5);
    drop.quadTo(x + 2.6, y + 0.5, x, y + 1.6);
    drop.quadTo(x - 2.6, y + 0.5, x, y - 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kRain);
    p.drawPath(drop);
  }
  // The drops and the bolt are painted before the cloud, so their tops are hidden beneath it.
  if (phase == 2 || phase == 5) {
    QPainterPath bolt;
    bolt.moveTo(c.x() + 2, c.y() + 6);
    bolt.lineTo(c.x() - 3, c.y() + 16);
    bolt.lineTo(c.x() + 1, c.y() + 16);
    bolt.lineTo(c.x() - 2, c.y() + 25);
    bolt.lineTo(c.x() + 6, c.y() + 12);
    bolt.lineTo(c.x() + 2, c.y() + 12);
    bolt.closeSubpath();
    p.setPen(outlinePen(1.2, QColor(0xc9, 0x97, 0x10)));
    p.setBrush(kGold);
    p.drawPath(bolt);
  }
  p.setPen(outlinePen(1.8, QColor(0x7a, 0x84, 0x98)));
  p.setBrush(kCloud);
  p.drawPath(cloud);
}

void drawPencil(QPainter& p, QPointF tip, double angle) {
  // The pencil is drawn in its own frame around the tip and then restored, so the caller's
  // transform is unchanged. From the tip it runs through a graphite dot, a 7 px cone, a 20 px
  // body, a 3 px ferrule and a 5 px eraser, 35 px in all.
  p.save();
  p.translate(tip);
  p.rotate(angle);
  // Drawn pointing down the x axis from the tip.
  QPainterPath wood;
  wood.moveTo(0, 0);
  wood.lineTo(7, -3);
  wood.lineTo(7, 3);
  wood.closeSubpath();
  p.setPen(outlinePen(1.4));
  p.setBrush(QColor(0xf6, 0xd7, 0xa8));
  p.drawPath(wood);
  p.setBrush(kOutline);
  p.drawEllipse(QPointF(1.2, 0), 1.1, 0.8);
  p.setBrush(kPencil);
  p.drawRect(QRectF(7, -3, 20, 6));
  p.setBrush(kSteel);
  p.drawRect(QRectF(27, -3, 3, 6));
  p.setBrush(kBlush);
  p.drawRoundedRect(QRectF(30, -3, 5, 6), 2, 2);
  p.restore();
}

void drawNotepad(QPainter& p, int phase) {
  p.save();
  // The page has its own frame at (84, 92), turned 8 degrees anticlockwise; the margin rule is at
  // x = -17.
  p.translate(84, 92);
  p.rotate(-8);
  const QRectF page(-24, -14, 48, 32);
  p.setPen(outlinePen(1.8));
  p.setBrush(kPaper);
  p.drawRoundedRect(page, 3, 3);
  p.setPen(outlinePen(1.2, QColor(0xe0, 0x8a, 0x9a)));
  p.drawLine(QPointF(-17, -14), QPointF(-17, 18));
  // Lines of writing grow as the pencil moves along them.
  p.setPen(outlinePen(1.6, kInk));
  const double fullLine = 34;
  const int line = std::min(phase / 3, 2);
  for (int i = 0; i <= line; ++i) {
    const double y = -7 + i * 7;
    const double len = i < line ? fullLine : fullLine * ((phase % 3) + 1) / 3.0;
    QPainterPath scribble;
    scribble.moveTo(-14, y);
    // Each 3 px step adds one hump 1.6 px up and one 1.6 px down, and the last step can overshoot
    // `len`. For len 34, twelve steps end at x = 22, a 36 px scribble.
    for (double x = -14; x < -14 + len; x += 3)
      scribble.quadTo(x + 0.75, y - 1.6, x + 1.5, y), scribble.quadTo(x + 2.25, y + 1.6, x + 3, y);
    p.drawPath(scribble);
  }
  const double tipX = -14 + (phase == 6 ? fullLine : fullLine * ((phase % 3) + 1) / 3.0);
  const double tipY = -7 + line * 7;
  p.restore();
  // The pencil is drawn upright over the page, in the page's frame.
  p.save();
  // The restore above dropped the page frame, so it is applied again; tipX and tipY are in page
  // coordinates and the pencil's -55 degrees is relative to the page.
  p.translate(84, 92);
  p.rotate(-8);
  drawPencil(p, QPointF(tipX, tipY - 0.5), -55);
  p.restore();
}

void drawBook(QPainter& p, int phase) {
  // The book is centred at y 100, over the chin, which is why clipLearn raises the head by 4 px.
  const QPointF c(62.5, 100);
  // Cover.
  QPainterPath cover;
  cover.moveTo(c.x() - 38, c.y() - 10);
  cover.lineTo(c.x() + 38, c.y() - 10);
  cover.lineTo(c.x() + 40, c.y() + 14);
  cover.lineTo(c.x() - 40, c.y() + 14);
  cover.closeSubpath();
  p.setPen(outlinePen(1.8));
  p.setBrush(kTeal);
  p.drawPath(cover);
  // Two pages bowing from the spine.
  for (int side : {-1, 1}) {
    QPainterPath page;
    page.moveTo(c.x(), c.y() - 9);
    page.cubicTo(c.x() + side * 12, c.y() - 15, c.x() + side * 26, c.y() - 15, c.x() + side * 35, c.y() - 11);
    page.lineTo(c.x() + side * 36, c.y() + 10);
    page.cubicTo(c.x() + side * 26, c.y() + 6, c.x() + side * 12, c.y() + 6, c.x(), c.y() + 11);
    page.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(page);
    // Each page's rules use a pale pen, and the outline pen is restored for the next page's
    // outline.
    p.setPen(outlinePen(1.3, QColor(0xb9, 0xc3, 0xd6)));
    for (int row = 0; row < 3; ++row) {
      const double y = c.y() - 6 + row * 5;
      p.drawLine(QPointF(c.x() + side * 6, y), QPointF(c.x() + side * 29, y - 1));
    }
    p.setPen(outlinePen(1.8));
  }
  p.setPen(outlinePen(1.8, kTealDark));
  p.drawLine(QPointF(c.x(), c.y() - 9), QPointF(c.x(), c.y() + 11));
  // An idea lights up at the end of the page.
  if (phase >= 5) {
    const QPointF bulb(108, 18);
    QColor glow = kGold;
    glow.setAlphaF(phase == 5 ? 0.25 : 0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(bulb, 14, 14);
    p.setPen(outlinePen(1.8));
    p.setBrush(kGold);
    p.drawEllipse(bulb, 7, 7.5);
    p.setBrush(kSteel);
    p.drawRoundedRect(QRectF(bulb.x() - 4, bulb.y() + 6, 8, 6), 1.5, 1.5);
    p.setPen(outlinePen(1.6, QColor(0xe2, 0xa9, 0x18)));
    for (int ray = 0; ray < 5; ++ray) {
      // The angles run from 1.1 pi to 1.9 pi, where the sine is negative, so in y-down coordinates
      // the five rays fan over the top of the bulb, from 10 to 14 px out.
      const double a = M_PI * (1.1 + 0.2 * ray);
      p.drawLine(bulb + QPointF(10 * std::cos(a), 10 * std::sin(a)),
                 bulb + QPointF(14 * std::cos(a), 14 * std::sin(a)));
    }
  }
}

void drawGear(QPainter& p, QPointF c, double r, double turn, QColor colour) {
  QPainterPath gear;
  const int teeth = 8;
  // Sixteen segments, each pi/8 wide, alternate between r and 0.74 r, and each one contributes
  // both of its end points, giving eight teeth with flat tops. `turn` rotates the gear in radians.
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = (M_PI / teeth) * i + turn;
    const double a1 = a0 + M_PI / teeth;
    const double rr = i % 2 == 0 ? r : r * 0.74;
    QPointF p0(c.x() + rr * std::cos(a0), c.y() + rr * std::sin(a0));
    QPointF p1(c.x() + rr * std::cos(a1), c.y() + rr * std::sin(a1));
    if (i == 0)
      gear.moveTo(p0);
    else
      gear.lineTo(p0);
    gear.lineTo(p1);
  }
  gear.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(c, r * 0.32, r * 0.32);
  p.setPen(outlinePen(1.4));
  p.setBrush(colour);
  // Subtracting the hole leaves the centre open, so whatever lies beneath shows through.
  p.drawPath(gear.subtracted(hole));
}

void drawProgram(QPainter& p, int phase) {
  // A little program window with a spinning gear and a filling progress bar.
  const QRectF win(84, 4, 37, 30);
  p.setPen(outlinePen(1.8));
  p.setBrush(Qt::white);
  p.drawRoundedRect(win, 4, 4);
  QPainterPath title;
  // A rounded rectangle plus a plain rectangle over its lower half, once simplified, gives the
  // title bar rounded top corners and a square bottom. The window outline is stroked again
  // afterwards because the bar covers it.
  title.addRoundedRect(QRectF(win.x(), win.y(), win.width(), 8), 4, 4);
  title.addRect(QRectF(win.x(), win.y() + 4, win.width(), 4));
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawPath(title.simplified());
  p.setBrush(Qt::white);
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(win.x() + 5 + i * 4.5, win.y() + 4), 1.3, 1.3);
  p.setPen(outlinePen(1.8));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(win, 4, 4);
  // The gears turn in opposite directions at different rates: the steel one by pi/14 per phase and
  // the gold one by pi/9.
  drawGear(p, QPointF(win.x() + 12, win.y() + 17), 6.5, phase * (M_PI / 14), kSteel);
  drawGear(p, QPointF(win.x() + 23.5, win.y() + 14.5), 4.2, -phase * (M_PI / 9) + 0.3, kGold);
  const QRectF bar(win.x() + 4, win.y() + 24, win.width() - 8, 3.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xdd, 0xe3, 0xef));
  p.drawRoundedRect(bar, 1.7, 1.7);
  p.setBrush(kGreen);
  // The fill is (phase + 1)/7 of the 29 px bar: about 4.1 px at phase 0 and full at phase 6.
  p.drawRoundedRect(QRectF(bar.x(), bar.y(), bar.width() * (phase + 1) / 7.0, bar.height()), 1.7, 1.7);
}

void drawSleep(QPainter& p, int phase) {
  // Three letters Z drift up and grow, one after another.
  QFont font("DejaVu Sans");
  font.setBold(true);
  for (int i = 0; i < 3; ++i) {
    // The three letters are a third of a cycle (7/3 phases) apart. Over t = 0..1, each one drifts
    // from (92, 40) to 14 px right and 36 px up, and grows from 7 to 16 px.
    const double t = std::fmod((phase + i * 7.0 / 3) / 7.0, 1.0);
    const double size = 7 + 9 * t;
    QColor c = kHairLight;
    // A letter is opaque until t = 0.8 and then fades linearly to nothing at t = 1; t = 0.9 gives
    // alpha 0.5.
    c.setAlphaF(t < 0.8 ? 1.0 : (1.0 - t) * 5);
    const QPointF at(92 + 14 * t, 40 - 36 * t);
    QPainterPath z;
    z.moveTo(at);
    z.lineTo(at + QPointF(size * 0.7, 0));
    z.lineTo(at + QPointF(0, size * 0.7));
    // Each Z is one stroked path: the top bar, the diagonal back to the left and the bottom bar.
    // Its pen thickens with its size.
    z.lineTo(at + QPointF(size * 0.7, size * 0.7));
    p.setPen(outlinePen(1.6 + size * 0.12, c));
    p.setBrush(Qt::NoBrush);
    p.drawPath(z);
  }
  (void)font;
}

// ---- one frame -------------------------------------------------------------------------------

void drawFace(QPainter& p, const Pose& pose) {
  p.save();
  // The painter moves to the bobbed centre, rotates and moves back, so the head turns about its
  // own centre and every part below draws in untransformed coordinates. The later calls paint over
  // the earlier ones.
  p.translate(kCentre + QPointF(0, pose.bob));
  p.rotate(pose.tilt);
  p.translate(-kCentre);
  drawEars(p);
  p.setPen(outlinePen(2.2));
  p.setBrush(kSkin);
  p.drawPath(headPath());
  // A soft shade under the chin side of the head.
  p.save();
  p.setClipPath(headPath());
  QColor shade = kSkinShade;
  shade.setAlphaF(0.45);
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  // The shade is centred 44 px below the head centre, just past the chin, and is clipped to the
  // head. The head is then stroked again because the shade covers the inner half of the outline.
  p.drawEllipse(QPointF(kCentre.x() + 6, kCentre.y() + 44), kHeadRx * 0.95, 14);
  p.restore();
  p.setPen(outlinePen(2.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(headPath());
  drawHair(p);
  drawBlush(p, pose.blush);
  for (int side : {-1, 1}) {
    // The eyes sit 16 px either side of the centre, at x 46.5 and 78.5, and 1 px below it.
    QPointF eye(kCentre.x() + side * 16, kCentre.y() + 1);
    drawEye(p, eye, pose, side);
    drawBrow(p, eye, pose.brows, side);
  }
  drawNose(p);
  drawMouth(p, pose);
  p.restore();
}

void drawFrame(QPainter& p, const Pose& pose) {
  // The hints are set here because each frame is painted with a fresh painter from render() or the
  // preview builders.
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Props that sit behind the head first, the rest in front.
  if (pose.prop == Prop::Cloud) drawCloud(p, pose.phase);
  drawFace(p, pose);
  switch (pose.prop) {
    case Prop::Sparkles:
      drawSparkles(p, pose.phase);
      break;
    case Prop::Notepad:
      drawNotepad(p, pose.phase);
      break;
    case Prop::Book:
      drawBook(p, pose.phase);
      break;
    case Prop::Program:
      drawProgram(p, pose.phase);
      break;
    case Prop::Sleep:
      drawSleep(p, pose.phase);
      break;
    // This also covers Cloud, which was already painted behind the face.
    default:
      break;
  }
}

// ---- the ten clips ---------------------------------------------------------------------------

struct MouthShape {
  // One frame's mouth kind and size, copied into the Pose by clipTalk.
  Mouth mouth;
  double w, h;
};

// The talking mouth's cycle of shapes (closed, half open, open wide, round, wide, ...).
std::array<MouthShape, 7> talkShapes(Mouth open, Mouth closed) {
  // Only index 3 uses the closed mouth; the other six vary the open shape's width from 10 to 19
  // and its height from 5 to 12.
  return {{{open, 13, 6},
           {open, 16, 11},
           {open, 10, 9},
           {closed, 15, 3},
           {open, 19, 5},
           {open, 15, 12},
           {open, 12, 7}}};
}

// Each frame is a copy of `base` with only the mouth, its size, the bob and the phase replaced, so
// the eyes, brows, blush, tilt and prop come from the caller. The bob rises 1 px and dips 0.5 px.
std::vector<Pose> clipTalk(Pose base, Mouth open, Mouth closed) {
  std::vector<Pose> out;
  const auto shapes = talkShapes(open, closed);
  const std::array<double, 7> bob{0, -0.5, -1, -0.5, 0, 0.5, 0};
  for (int i = 0; i < 7; ++i) {
    Pose q = base;
    q.mouth = shapes[static_cast<size_t>(i)].mouth;
    q.mouthW = shapes[static_cast<size_t>(i)].w;
    q.mouthH = shapes[static_cast<size_t>(i)].h;
    q.bob = bob[static_cast<size_t>(i)];
    q.phase = i;
    out.push_back(q);
  }
  return out;
}

std::vector<Pose> clipHappyTalk() {
  Pose base;
  base.eyes = Eyes::Happy;
  base.brows = Brows::Raised;
  base.blush = 0.7;
  base.prop = Prop::Sparkles;
  auto frames = clipTalk(base, Mouth::SmileOpen, Mouth::Smile);
  // Frames 1, 2 and 5, the three with the tallest openings (11, 9 and 12), open the eyes out of
  // the happy arch.
  frames[1].eyes = Eyes::Open;
  frames[2].eyes = Eyes::Open;
  frames[5].eyes = Eyes::Open;
  return frames;
}

std::vector<Pose> clipHappy() {
  std::vector<Pose> out;
  const std::array<double, 7> bob{0, -1.5, -2.5, -1.5, 0, 0.5, 0};
  for (int i = 0; i < 7; ++i) {
    Pose q;
    // The eyes squeeze shut into the happy arch in frames 2-4. The head tilts 3 degrees in frames
    // 1-3 and rises to its highest, 2.5 px, at frame 2.
    q.eyes = (i >= 2 && i <= 4) ? Eyes::Happy : Eyes::Open;
    q.brows = Brows::Raised;
    q.mouth = Mouth::Grin;
    q.mouthW = 22;
    // This gives 11.5 px in frames 1-3 and 10 px otherwise. Both are 7 or more, so the grin shows
    // teeth in every frame.
    q.mouthH = 10 + (i >= 1 && i <= 3 ? 1.5 : 0);
    q.blush = 0.75;
    q.bob = bob[static_cast<size_t>(i)];
    q.tilt = i >= 1 && i <= 3 ? 3 : 0;
    q.prop = Prop::Sparkles;
    q.phase = i;
    out.push_back(q);
  }
  return out;
}

std::vector<Pose> clipNormalTalk() {
  Pose base;
  // The open shape is Mouth::Open, with a curve of 0.5, so no teeth appear; only frames 3 and 4
  // raise the brows.
  auto frames = clipTalk(base, Mouth::Open, Mouth::Smile);
  frames[3].brows = Brows::Raised;
  frames[4].brows = Brows::Raised;
  return frames;
}

std::vector<Pose> clipNormal() {
  std::vector<Pose> out;
  const std::array<double, 7> bob{0, 0, -0.5, -1, -1, -0.5, 0};
  for (int i = 0; i < 7; ++i) {
    Pose q;
    q.mouthW = 18;
    q.mouthH = 5;
    q.bob = bob[static_cast<size_t>(i)];
    q.phase = i;
    // The eyes glance 1.5 px to the right in frames 2 and 3, and frame 5 blinks.
    q.look = QPointF(i == 2 || i == 3 ? 1.5 : 0, 0);
    if (i == 5) q.eyes = Eyes::Closed;  // a blink
    out.push_back(q);
  }
  return out;
}

std::vector<Pose> clipLearn() {
  std::vector<Pose> out;
  // The eyes read along the lines, then look up when the idea comes.
  const std::array<double, 7> lookX{-3, -1, 1, 3, -3, 1, 0};
  for (int i = 0; i < 7; ++i) {
    Pose q;
    q.bob = -4;
    // Frames 0-4 look down (y + 3) and sweep across the page; frames 5 and 6 look up and to the
    // right, towards the bulb at (108, 18).
    q.look = i < 5 ? QPointF(lookX[static_cast<size_t>(i)], 3) : QPointF(2, -2);
    q.eyes = i < 5 ? Eyes::Open : Eyes::Wide;
    q.brows = i < 5 ? Brows::Calm : Brows::Raised;
    q.mouth = i < 5 ? Mouth::Smile : Mouth::Open;
    q.mouthW = i < 5 ? 10 : 9;
    // The 8 px opening in frames 5 and 6 is tall enough for a tongue, and the 0.5 curve of Open
    // gives no teeth.
    q.mouthH = i < 5 ? 2.5 : 8;
    q.prop = Prop::Book;
    q.phase = i;
    out.push_back(q);
  }
  return out;
}

std::vector<Pose> clipUpsetTalk() {
  Pose base;
  base.eyes = Eyes::Narrow;
  base.brows = Brows::Knit;
  base.blush = 0.2;
  base.prop = Prop::Cloud;
  // FrownOpen's negative curve never shows teeth, but every talk shape except the closed one
  // (height 3) is tall enough for a tongue.
  return clipTalk(base, Mouth::FrownOpen, Mouth::Frown);
}

std::vector<Pose> clipUpset() {
  std::vector<Pose> out;
  const std::array<double, 7> tilt{0, -2, -3, -2, 0, 2, 0};
  for (int i = 0; i < 7; ++i) {
    Pose q;
    // The eyes close once, at frame 4, while the head sways from 3 degrees anticlockwise to 2
    // degrees clockwise and looks down 1.5 px.
    q.eyes = i == 4 ? Eyes::Closed : Eyes::Narrow;
    q.brows = Brows::Knit;
    q.mouth = Mouth::Frown;
    q.mouthW = 17;
    q.mouthH = 4.5;
    q.blush = 0.15;
    q.look = QPointF(0, 1.5);
    q.tilt = tilt[static_cast<size_t>(i)];
    q.bob = 1;
    q.prop = Prop::Cloud;
    q.phase = i;
    out.push_back(q);
  }
  return out;
}

std::vector<Pose> clipRunProgram() {
  std::vector<Pose> out;
  for (int i = 0; i < 7; ++i) {
    Pose q;
    // The gaze goes up and to the right, towards the program window at the top right. Frame 6
    // reacts with wide eyes and a 9 px grin, tall enough for teeth.
    q.look = QPointF(3, -3);
    q.eyes = i == 6 ? Eyes::Wide : Eyes::Open;
    q.brows = Brows::Raised;
    q.mouth = i == 6 ? Mouth::Grin : Mouth::Smile;
    q.mouthW = i == 6 ? 20 : 16;
    q.mouthH = i == 6 ? 9 : 5;
    q.tilt = 4;
    q.bob = 1;
    q.prop = Prop::Program;
    q.phase = i;
    out.push_back(q);
  }
  return out;
}

std::vector<Pose> clipSnooze() {
  std::vector<Pose> out;
  const std::array<double, 7> breath{4, 5, 6, 7, 6, 5, 4};
  for (int i = 0; i < 7; ++i) {
    Pose q;
    q.eyes = Eyes::Closed;
    q.brows = Brows::Calm;
    q.mouth = Mouth::Snore;
    // The snore grows from 4 to 7 px wide and back, always 1 px taller than it is wide.
    q.mouthW = breath[static_cast<size_t>(i)];
    q.mouthH = breath[static_cast<size_t>(i)] + 1;
    q.blush = 0.55;
    // The head leans 7 degrees anticlockwise and sways by up to 1.5 degrees; frame 2 gives about
    // -5.5. It sinks 1 px further in frames 2-4.
    q.tilt = -7 + std::sin(i / 7.0 * 2 * M_PI) * 1.5;
    q.bob = 2 + (i >= 2 && i <= 4 ? 1 : 0);
    q.prop = Prop::Sleep;
    q.phase = i;
    out.push_back(q);
  }
  return out;
}

std::vector<Pose> clipWrite() {
  std::vector<Pose> out;
  for (int i = 0; i < 7; ++i) {
    Pose q;
    q.bob = -5;
    q.tilt = 5;
    // The head rises 5 px and tilts towards the notepad at the lower right, and the gaze steps 2,
    // 3, 4 px across in a three-frame cycle. mouthH keeps its default, which Focus does not use.
    q.look = QPointF(2 + (i % 3), 3.5);
    q.mouth = Mouth::Focus;
    q.mouthW = 12;
    q.prop = Prop::Notepad;
    q.phase = i;
    out.push_back(q);
  }
  return out;
}

// Frames 1 to 70 in order: the clips as the face's frame groups number them.
std::vector<Pose> allFrames() {
  std::vector<Pose> frames;
  // The order of this list sets the numbering: clip k (from 0) becomes frames 101+7k to 107+7k, so
  // clipLearn is 129-135. Every clip returns seven poses, for 70 in all.
  for (auto clip : {clipHappyTalk(), clipHappy(), clipNormalTalk(), clipNormal(), clipLearn(),
                    clipUpsetTalk(), clipUpset(), clipRunProgram(), clipSnooze(), clipWrite()})
    frames.insert(frames.end(), clip.begin(), clip.end());
  return frames;
}

QImage render(const Pose& pose, int scale) {
  // The image starts fully transparent and the painter is scaled, so one set of drawing code
  // yields both sizes. end() is called before the image is returned.
  QImage img(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.scale(scale, scale);
  drawFrame(p, pose);
  p.end();
  return img;
}

// Every frame at twice its size on the face's default background, seven to a row.
QImage contactSheet(const std::vector<Pose>& frames) {
  const int cell = 2;
  const int pad = 6;
  // Seven 250 x 230 cells per row and ten rows, with 6 px gaps, give a 1798 x 2366 sheet; frame i
  // lands in column i % 7 and row i / 7, so each row is one clip.
  QImage sheet((kWidth * cell + pad) * 7 + pad, (kHeight * cell + pad) * 10 + pad, QImage::Format_RGB32);
  sheet.fill(QColor(0x30, 0x30, 0x30));
  QPainter p(&sheet);
  for (size_t i = 0; i < frames.size(); ++i) {
    const int col = static_cast<int>(i % 7);
    const int row = static_cast<int>(i / 7);
    const QPoint at(pad + col * (kWidth * cell + pad), pad + row * (kHeight * cell + pad));
    // The frames are transparent and the sheet has no alpha, so each cell gets a solid background
    // first, alternating by row.
    p.fillRect(QRect(at, QSize(kWidth * cell, kHeight * cell)),
               row % 2 ? QColor(0xe8, 0xee, 0xf6) : QColor(0xff, 0xff, 0xff));
    p.drawImage(at, render(frames[i], cell));
  }
  return sheet;
}

// ---- the characters folder's pictures --------------------------------------------------------

// A soft round backdrop in the face's teal, lighter towards the top left.
void drawBackdrop(QPainter& p, const QRectF& area) {
  // The gradient is centred at 30 % across and 25 % down the area, with a radius of 0.9 times its
  // width; the corners are rounded by 8 % of the width.
  QRadialGradient light(area.topLeft() + QPointF(area.width() * 0.3, area.height() * 0.25),
                        area.width() * 0.9);
  light.setColorAt(0, QColor(0xe9, 0xf6, 0xf5));
  light.setColorAt(1, QColor(0xb7, 0xdd, 0xdb));
  p.setPen(Qt::NoPen);
  p.setBrush(light);
  p.drawRoundedRect(area, area.width() * 0.08, area.width() * 0.08);
}

// The idle face centred in a square preview of `side` pixels.
QImage facePreview(int side) {
  QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawBackdrop(p, QRectF(0, 0, side, side));
  // The face fills 90 % of the width. For side 161 the scale is about 1.16, giving a 144.9 x 133.3
  // face offset by about 8 px horizontally and, after the extra 3 % nudge downwards, about 18.7 px
  // vertically.
  const double scale = side * 0.9 / kWidth;
  p.translate((side - kWidth * scale) / 2, (side - kHeight * scale) / 2 + side * 0.03);
  p.scale(scale, scale);
  drawFrame(p, Pose{});
  return img;
}

// The start-up picture: the smiling face beside the product's name on the backdrop.
QImage startupPicture() {
  QImage img(480, 300, QImage::Format_RGB32);
  // The image has no alpha, so it is filled white first, and white shows at the backdrop's rounded
  // corners.
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawBackdrop(p, QRectF(0, 0, 480, 300));
  p.save();
  p.translate(18, 50);
  // At 1.7x the face is 212.5 x 195.5 px, placed on the left half so the text can sit in the right
  // half from x 240.
  p.scale(1.7, 1.7);
  Pose happy;
  happy.eyes = Eyes::Happy;
  happy.blush = 0.7;
  happy.prop = Prop::Sparkles;
  drawFrame(p, happy);
  p.restore();
  QFont title("DejaVu Sans", 30, QFont::Bold);
  p.setFont(title);
  p.setPen(kTealDark);
  p.drawText(QRectF(240, 95, 230, 50), Qt::AlignLeft | Qt::AlignVCenter, "Brivo Vel");
  QFont line("DejaVu Sans", 15);
  p.setFont(line);
  p.setPen(kOutline);
  p.drawText(QRectF(242, 145, 230, 30), Qt::AlignLeft | Qt::AlignVCenter, "Assistant");
  return img;
}

// A character without a preview: a quiet head-and-shoulders outline with a question mark.
QImage noPreview(int side) {
  QImage img(side, side, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawBackdrop(p, QRectF(0, 0, side, side));
  QColor figure = kTeal;
  figure.setAlphaF(0.35);
  p.setBrush(figure);
  p.setPen(Qt::NoPen);
  // The head circle has a radius of 20 % of the side and sits at 40 % height. The shoulders start
  // at 64 % and extend past the bottom edge, so they are cut off.
  p.drawEllipse(QPointF(side * 0.5, side * 0.4), side * 0.2, side * 0.2);
  p.drawRoundedRect(QRectF(side * 0.22, side * 0.64, side * 0.56, side * 0.5), side * 0.2, side * 0.2);
  // The size is side / 6 in integer points (26 for 161), and the mark is centred in the band from
  // 20 % to 60 % of the height.
  QFont mark("DejaVu Sans", side / 6, QFont::Bold);
  p.setFont(mark);
  p.setPen(kTealDark);
  p.drawText(QRectF(0, side * 0.2, side, side * 0.4), Qt::AlignCenter, "?");
  return img;
}

bool writeCharacterPictures(const QString& folder) {
  QDir out(folder);
  // The && chain stops at the first failure and returns false, so later pictures are not written;
  // the PNG format follows from the file suffix, while the JPEGs are saved at quality 92.
  return out.mkpath(".") && facePreview(161).save(out.filePath("Vel2D.png")) &&
         startupPicture().save(out.filePath("velstrt.jpg"), "JPG", 92) &&
         noPreview(161).save(out.filePath("nopreview.jpg"), "JPG", 92);
}

}  // namespace

int main(int argc, char** argv) {
  // A QGuiApplication is created, rather than a core one, because QFont and text drawing need it.
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  // args[0] is the program itself, so at least the output folder must follow it.
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: make_face_frames <output folder> [--sheet <file.png>]\n");
    return 2;
  }
  QDir out(args[1]);
  if (!out.mkpath(".")) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(args[1]));
    return 1;
  }
  const std::vector<Pose> frames = allFrames();
  // If either size of any frame fails to save, the program stops with exit code 1, and the frames
  // already written stay on disk.
  for (size_t i = 0; i < frames.size(); ++i) {
    const int resource = 101 + static_cast<int>(i);
    if (!render(frames[i], 1).save(out.filePath(QString("%1.png").arg(resource))) ||
        !render(frames[i], 2).save(out.filePath(QString("%1@2x.png").arg(resource)))) {
      std::fprintf(stderr, "cannot write frame %d\n", resource);
      return 1;
    }
  }
  // Index 0 is the program, so a flag is only honoured after it and only when a value follows; the
  // contact sheet's save result is not checked.
  const qsizetype sheetAt = args.indexOf("--sheet");
  if (sheetAt > 0 && sheetAt + 1 < args.size()) contactSheet(frames).save(args[sheetAt + 1]);
  const qsizetype charactersAt = args.indexOf("--characters");
  // The character pictures are written last, so a failure here returns 1 after all the frames and
  // the sheet are already on disk.
  if (charactersAt > 0 && charactersAt + 1 < args.size() && !writeCharacterPictures(args[charactersAt + 1])) {
    std::fprintf(stderr, "cannot write the characters folder's pictures\n");
    return 1;
  }
  return 0;
}
