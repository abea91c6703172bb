// Draws the two characters shipped with the assistant and writes their packages:
//   characters/Pico.acs with characters/Pico/ : the desktop agent character, a small round robot
//   characters/Vela.htr with characters/Vela/, Vela.psn, default.psn, Velaback.jpg, hapback.jpg,
//   and its preview and start-up pictures Vela.jpg and Velastart.jpg :
//     the 3-D character, a shaded head and shoulders on two backgrounds
// Run by hand after editing: make_characters <assets folder>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

// One palette, shared with the 2-D face.
const QColor kOutline(0x4a, 0x35, 0x48);
const QColor kSkin(0xff, 0xd9, 0xb8);
const QColor kSkinShade(0xe8, 0xaa, 0x86);
const QColor kHair(0x5b, 0x4b, 0xb7);
const QColor kHairLight(0x8f, 0x80, 0xe8);
const QColor kEye(0x2e, 0x24, 0x40);
const QColor kBlush(0xff, 0x86, 0x9c);
const QColor kMouth(0x8e, 0x2f, 0x45);
const QColor kTongue(0xff, 0x7c, 0x8f);
const QColor kPaper(0xff, 0xfb, 0xf2);
const QColor kInk(0x6f, 0x8f, 0xd6);
const QColor kTeal(0x3f, 0xa3, 0xa5);
const QColor kTealDark(0x2b, 0x7b, 0x7d);
const QColor kTealLight(0x7f, 0xd6, 0xd2);
const QColor kBlue(0x3f, 0x7c, 0xc9);
const QColor kGreen(0x5b, 0xd1, 0x9a);
const QColor kGold(0xff, 0xd3, 0x4d);
const QColor kSteel(0x8a, 0x97, 0xb3);

// This is the assets folder that every save and writeText path is relative to. main sets it before
// either make function runs.
QString g_root;

// Creates the parent folders of the file first, so nested paths such as characters/Pico/ work on a
// fresh folder. A failed save only prints a message and the run continues. A quality of -1 leaves
// Qt's default.
void save(const QImage& image, const QString& name, const char* format = "PNG", int quality = -1) {
  const QString path = g_root + "/" + name;
  QDir().mkpath(QFileInfo(path).path());
  if (!image.save(path, format, quality)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Converts the text to Latin-1 and writes each newline as CR LF. If the file cannot be opened,
// nothing is written and no message is printed.
void writeText(const QString& name, const QString& text) {
  QFile file(g_root + "/" + name);
  if (!file.open(QIODevice::WriteOnly)) return;
  QByteArray bytes = text.toLatin1();
  bytes.replace("\n", "\r\n");
  file.write(bytes);
}

// Characters are drawn on a transparent background so they can be placed over any backdrop.
QImage canvas(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

QPen outline(double width) {
  return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Two meshed gears, turned a sixteenth of a turn each phase, the small one the other way.
void drawGears(QPainter& p, QPointF big, double bigRadius, QPointF small, double smallRadius, int phase,
               double pen) {
  // Gear 0 (steel, at `big`) turns 22.5° a phase, and gear 1 (gold, at `small`) turns the same
  // amount the other way. Each gear has eight teeth 45° apart. Each tooth is a 7 x 8 block running
  // from 5 units outside the rim to 3 units inside it, so the tooth overlaps the disc. Because the
  // teeth repeat every 45°, phases 0 and 2 show the same tooth pattern.
  for (int g = 0; g < 2; ++g) {
    p.save();
    p.translate(g ? small : big);
    p.rotate((g ? -1 : 1) * phase * 22.5);
    const double r = g ? smallRadius : bigRadius;
    QPainterPath teeth;
    for (int t = 0; t < 8; ++t) {
      QTransform rot;
      rot.rotate(t * 45);
      teeth.addPolygon(rot.map(QPolygonF(QRectF(-3.5, -r - 5, 7, 8))));
    }
    teeth.addEllipse(QPointF(0, 0), r, r);
    p.setPen(outline(pen));
    p.setBrush(g ? kGold : kSteel);
    // simplified() merges the teeth and the disc into one outline, so the pen draws no seams where
    // a tooth meets the rim.
    p.drawPath(teeth.simplified());
    p.setBrush(kPaper);
    // The paper-coloured hub is drawn on top of the gear.
    p.drawEllipse(QPointF(0, 0), r * 0.35, r * 0.35);
    p.restore();
  }
}

// ---------------------------------------------------------------------------------------------
// Pico, the desktop agent: drawn at 256 x 256, shown at 128 x 128.

enum class PicoEyes { Open, Closed, Happy, Sad, Wide, Left, Right };
enum class PicoProp { None, Notepad, Gears, Bulb, Confetti, Wand, Question, Sleep, Tear };

struct PicoPose {
  PicoEyes eyes = PicoEyes::Open;
  double leftArm = 20, rightArm = 20;  // degrees up from hanging
  double tilt = 0;                     // body tilt in degrees
  double bob = 0;                      // vertical offset
  int mouth = 0;                       // 0 smile, 1 grin, 2 frown, 3 o
  PicoProp prop = PicoProp::None;
  int phase = 0;  // frame of the prop's motion
};

// The arm is drawn in its own frame at the shoulder. The left arm turns by +angle and the right by
// -angle, which mirrors them, so the same angle raises both arms alike. The curve is stroked
// twice, 13 wide in the outline colour and then 8 wide in teal, leaving a 2.5-unit border on each
// side. The hand sits just past the curve's end.
void drawArm(QPainter& p, QPointF shoulder, double angle, bool left) {
  p.save();
  p.translate(shoulder);
  p.rotate(left ? angle : -angle);
  QPainterPath arm;
  const double d = left ? -1 : 1;
  arm.moveTo(0, 0);
  arm.cubicTo(d * 14, 10, d * 22, 28, d * 20, 44);
  p.setPen(QPen(kOutline, 13, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(arm);
  p.setPen(QPen(kTealDark, 8, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(arm);
  p.setPen(outline(3));
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(d * 20, 48), 9, 9);
  p.restore();
}

// Closed and Happy eyes are single arcs; Qt angles are in sixteenths of a degree. Closed draws
// 200° to 340°, the lower half, and Happy draws 20° to 160°, the upper half. Both return before
// any eye white is drawn.
void drawPicoEye(QPainter& p, QPointF c, PicoEyes eyes, bool left) {
  switch (eyes) {
    case PicoEyes::Closed:
      p.setPen(outline(4.5));
      p.drawArc(QRectF(c.x() - 11, c.y() - 6, 22, 12), 200 * 16, 140 * 16);
      return;
    case PicoEyes::Happy:
      p.setPen(outline(5));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(c.x() - 11, c.y() - 6, 22, 16), 20 * 16, 140 * 16);
      return;
    default:
      break;
  }
  // A Wide eye has a larger white (15 instead of 12.5) but a smaller pupil (6.5 instead of 8),
  // which makes it look startled.
  const double r = eyes == PicoEyes::Wide ? 15 : 12.5;
  p.setPen(outline(3));
  p.setBrush(Qt::white);
  p.drawEllipse(c, r, r * 1.12);
  // `look` moves the pupil inside the white. By default it sits 2 units low; Left and Right shift
  // it 5 units sideways and Sad drops it 5 units.
  QPointF look(0, 2);
  if (eyes == PicoEyes::Left) look = QPointF(-5, 1);
  if (eyes == PicoEyes::Right) look = QPointF(5, 1);
  if (eyes == PicoEyes::Sad) look = QPointF(0, 5);
  p.setPen(Qt::NoPen);
  p.setBrush(kEye);
  const double pr = eyes == PicoEyes::Wide ? 6.5 : 8;
  p.drawEllipse(c + look, pr, pr * 1.1);
  p.setBrush(Qt::white);
  p.drawEllipse(c + look + QPointF(-2.5, -3.5), 2.6, 2.6);
  if (eyes == PicoEyes::Sad) {
    p.setPen(outline(4));
    // `d` mirrors the brow, so on both eyes its inner end is the higher one: for the left eye it
    // rises from (-10, -17) to (8, -22).
    const double d = left ? 1 : -1;
    p.drawLine(c + QPointF(-10 * d, -17), c + QPointF(8 * d, -22));
  }
}

// Everything is drawn around an origin at (128, 140 + bob), and `tilt` rotates the whole figure
// about that point. The painter draws in order, so the arms go under the body, which covers their
// roots, and the props go last, over everything.
QImage drawPico(const PicoPose& pose) {
  QImage image = canvas(256, 256);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(128, 140 + pose.bob);
  p.rotate(pose.tilt);

  // Feet and shadowless body.
  p.setPen(outline(4));
  p.setBrush(kTealDark);
  p.drawRoundedRect(QRectF(-42, 64, 30, 18), 9, 9);
  p.drawRoundedRect(QRectF(12, 64, 30, 18), 9, 9);
  drawArm(p, QPointF(-58, 18), pose.leftArm, true);
  drawArm(p, QPointF(58, 18), pose.rightArm, false);

  QRadialGradient body(QPointF(-22, -30), 120);
  body.setColorAt(0, kTealLight);
  body.setColorAt(0.55, kTeal);
  body.setColorAt(1, kTealDark);
  p.setPen(outline(5));
  p.setBrush(body);
  p.drawEllipse(QPointF(0, 10), 70, 66);

  // Antenna.
  p.setPen(QPen(kOutline, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, -56), QPointF(0, -80));
  QRadialGradient bulb(QPointF(-3, -88), 12);
  bulb.setColorAt(0, QColor(0xff, 0xf3, 0xb0));
  bulb.setColorAt(1, kGold);
  p.setPen(outline(3.5));
  p.setBrush(bulb);
  p.drawEllipse(QPointF(0, -86), 9, 9);

  // Face plate.
  QLinearGradient plate(0, -30, 0, 40);
  plate.setColorAt(0, kPaper);
  plate.setColorAt(1, QColor(0xe6, 0xee, 0xf2));
  p.setPen(outline(4));
  p.setBrush(plate);
  p.drawRoundedRect(QRectF(-50, -30, 100, 70), 30, 30);
  drawPicoEye(p, QPointF(-21, -2), pose.eyes, true);
  drawPicoEye(p, QPointF(21, -2), pose.eyes, false);
  p.setPen(Qt::NoPen);
  // The blush uses kBlush at about half opacity (120 of 255), so the face plate shows through.
  p.setBrush(QColor(kBlush.red(), kBlush.green(), kBlush.blue(), 120));
  p.drawEllipse(QPointF(-36, 20), 8, 5);
  p.drawEllipse(QPointF(36, 20), 8, 5);
  // Mouth.
  p.setPen(outline(4));
  p.setBrush(Qt::NoBrush);
  // Mouth codes other than 0 to 2 all draw the round 'o'.
  switch (pose.mouth) {
    case 0:
      p.drawArc(QRectF(-10, 12, 20, 12), 200 * 16, 140 * 16);
      break;
    case 1: {
      QPainterPath grin;
      grin.moveTo(-12, 18);
      grin.cubicTo(-8, 32, 8, 32, 12, 18);
      grin.closeSubpath();
      p.setBrush(kMouth);
      p.drawPath(grin);
      break;
    }
    case 2:
      p.drawArc(QRectF(-9, 22, 18, 10), 20 * 16, 140 * 16);
      break;
    default:
      p.setBrush(kMouth);
      p.drawEllipse(QPointF(0, 24), 6, 7);
  }

  // Props, in body coordinates.
  const int f = pose.phase;
  switch (pose.prop) {
    case PicoProp::Notepad: {
      p.save();
      p.translate(34, 46);
      p.rotate(-12);
      p.setPen(outline(3));
      p.setBrush(kPaper);
      p.drawRoundedRect(QRectF(-26, -18, 52, 40), 4, 4);
      p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
      for (int line = 0; line < 3; ++line)
        p.drawLine(QPointF(-18, -6 + line * 10), QPointF(-18 + (line < f % 4 + 1 ? 34 : 12), -6 + line * 10));
      p.restore();
      break;
    }
    case PicoProp::Gears:
      // The gears sit above the antenna, about 120 units over the body's origin.
      drawGears(p, QPointF(-14, -120), 15, QPointF(26, -112), 11, f, 3);
      break;
    case PicoProp::Bulb: {
      // The halo's radius alternates between 14 and 20 on even and odd phases, so the bulb seems
      // to pulse.
      const double glow = 14 + (f % 2) * 6;
      QRadialGradient halo(QPointF(0, -122), glow + 16);
      halo.setColorAt(0, QColor(255, 240, 150, 200));
      halo.setColorAt(1, QColor(255, 240, 150, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(halo);
      p.drawEllipse(QPointF(0, -122), glow + 16, glow + 16);
      p.setPen(outline(3));
      p.setBrush(kGold);
      p.drawEllipse(QPointF(0, -124), 13, 13);
      p.setBrush(kSteel);
      p.drawRoundedRect(QRectF(-7, -112, 14, 9), 2, 2);
      break;
    }
    case PicoProp::Confetti: {
      const QColor colours[] = {kGold, kBlush, kGreen, kBlue, kTealLight};
      p.setPen(Qt::NoPen);
      for (int i = 0; i < 14; ++i) {
        // Fourteen pieces are spread across x -90 to 89 by stepping 37 modulo 180.
        const double x = -90 + (i * 37 % 180);
        // Each phase moves every piece 14 units down, wrapping within a 70-unit band. For example,
        // piece 1 is at y -95 in phase 0 and y -81 in phase 1.
        const double y = -118 + ((i * 23 + f * 14) % 70);
        p.save();
        p.translate(x, y);
        p.rotate(i * 40 + f * 30);
        p.setBrush(colours[i % 5]);
        p.drawRoundedRect(QRectF(-4, -2, 8, 4), 1.5, 1.5);
        p.restore();
      }
      break;
    }
    case PicoProp::Wand: {
      p.setPen(QPen(kOutline, 5, Qt::SolidLine, Qt::RoundCap));
      // The wand tip lifts 8 units on odd phases. The number of stars is 3 + phase. Star s sits at
      // an angle of s x 2.1 + phase radians and a distance of 10 + 5s from the tip.
      const QPointF tip(96, -52 - (f % 2) * 8);
      p.drawLine(QPointF(78, 2), tip);
      p.setPen(Qt::NoPen);
      p.setBrush(kGold);
      for (int s = 0; s < 3 + f; ++s) {
        const QPointF c =
            tip + QPointF(std::cos(s * 2.1 + f) * (10 + s * 5), std::sin(s * 2.1 + f) * (10 + s * 5));
        QPainterPath star;
        for (int k = 0; k < 8; ++k) {
          const double r = k % 2 ? 2 : 6;
          const QPointF q = c + QPointF(std::cos(k * M_PI / 4) * r, std::sin(k * M_PI / 4) * r);
          k ? star.lineTo(q) : star.moveTo(q);
        }
        star.closeSubpath();
        p.drawPath(star);
      }
      break;
    }
    case PicoProp::Question: {
      // The question mark is added as a path so it can be filled gold and outlined. It moves 3
      // units right each phase.
      QFont font("DejaVu Sans", 40, QFont::Bold);
      p.setFont(font);
      p.setPen(outline(2));
      QPainterPath mark;
      mark.addText(QPointF(48 + f * 3, -70), font, "?");
      p.setBrush(kGold);
      p.drawPath(mark);
      break;
    }
    case PicoProp::Sleep: {
      // The first z grows 2 points and rises 8 units each phase. The second z keeps its size and
      // drifts less.
      QFont font("DejaVu Sans", 18 + f * 2, QFont::Bold);
      QPainterPath z;
      z.addText(QPointF(44 + f * 6, -70 - f * 8), font, "z");
      z.addText(QPointF(66 + f * 4, -96 - f * 6), QFont("DejaVu Sans", 13, QFont::Bold), "z");
      p.setPen(outline(1.5));
      p.setBrush(kInk);
      p.drawPath(z);
      break;
    }
    case PicoProp::Tear: {
      p.setPen(outline(2));
      p.setBrush(QColor(0x9c, 0xd4, 0xff));
      QPainterPath tear;
      // The tear drops 5 units each phase. A pointed curve and a circle are merged by simplified()
      // into one drop shape.
      const double y = 10 + f * 5;
      tear.moveTo(-30, y);
      tear.cubicTo(-36, y + 10, -24, y + 10, -30, y);
      tear.addEllipse(QPointF(-30, y + 9), 5, 5);
      p.drawPath(tear.simplified());
      break;
    }
    case PicoProp::None:
      break;
  }
  return image;
}

void makePico() {
  struct Animation {
    const char* name;
    int fps;
    std::vector<PicoPose> frames;
  };
  // The fields are set in argument order: eyes, left arm, right arm, tilt, bob, mouth, then the
  // optional prop and phase.
  auto pose = [](PicoEyes eyes, double la, double ra, double tilt, double bob, int mouth,
                 PicoProp prop = PicoProp::None, int phase = 0) {
    PicoPose p;
    p.eyes = eyes, p.leftArm = la, p.rightArm = ra, p.tilt = tilt, p.bob = bob, p.mouth = mouth,
    p.prop = prop, p.phase = phase;
    return p;
  };
  using E = PicoEyes;
  using P = PicoProp;
  // Each animation is a name, a frame rate and its frames in play order.
  std::vector<Animation> animations = {
      {"RestPose",
       3,
       {pose(E::Open, 20, 20, 0, 0, 0), pose(E::Open, 22, 22, 0, -2, 0), pose(E::Open, 20, 20, 0, 0, 0),
        pose(E::Closed, 20, 20, 0, 0, 0), pose(E::Open, 18, 18, 0, 1, 0), pose(E::Open, 20, 20, 0, 0, 0)}},
      {"Show",
       8,
       {pose(E::Closed, 10, 10, 0, 12, 0), pose(E::Open, 40, 40, 0, -6, 1), pose(E::Happy, 30, 30, 0, 0, 1)}},
      {"Pleased",
       6,
       {pose(E::Happy, 70, 70, -4, -4, 1), pose(E::Happy, 110, 110, 0, -10, 1),
        pose(E::Happy, 70, 70, 4, -4, 1), pose(E::Happy, 110, 110, 0, -10, 1),
        pose(E::Happy, 40, 40, 0, 0, 1)}},
      {"Sad",
       4,
       {pose(E::Sad, 5, 5, -3, 4, 2, P::Tear, 0), pose(E::Sad, 5, 5, -3, 5, 2, P::Tear, 1),
        pose(E::Sad, 5, 5, -3, 5, 2, P::Tear, 2), pose(E::Sad, 5, 5, -3, 4, 2)}},
      {"Writing",
       5,
       {pose(E::Left, 20, 60, 0, 0, 0, P::Notepad, 0), pose(E::Left, 20, 70, 0, 0, 0, P::Notepad, 1),
        pose(E::Left, 20, 60, 0, 0, 0, P::Notepad, 2), pose(E::Left, 20, 70, 0, 0, 0, P::Notepad, 3)}},
      {"Processing",
       6,
       {pose(E::Open, 20, 20, 0, 0, 3, P::Gears, 0), pose(E::Right, 20, 20, 0, -1, 3, P::Gears, 1),
        pose(E::Open, 20, 20, 0, 0, 3, P::Gears, 2), pose(E::Left, 20, 20, 0, -1, 3, P::Gears, 3)}},
      {"Suggest",
       4,
       {pose(E::Wide, 20, 120, 0, -2, 1, P::Bulb, 0), pose(E::Wide, 20, 130, 0, -4, 1, P::Bulb, 1),
        pose(E::Happy, 20, 120, 0, -2, 1, P::Bulb, 0), pose(E::Wide, 20, 130, 0, -4, 1, P::Bulb, 1)}},
      {"Surprised",
       6,
       {pose(E::Wide, 60, 60, 0, -8, 3), pose(E::Wide, 80, 80, 0, -12, 3), pose(E::Wide, 60, 60, 0, -6, 3)}},
      {"Congratulate",
       6,
       {pose(E::Happy, 120, 120, 0, -10, 1, P::Confetti, 0),
        pose(E::Happy, 140, 140, 0, -14, 1, P::Confetti, 1),
        pose(E::Happy, 120, 120, 0, -10, 1, P::Confetti, 2),
        pose(E::Happy, 140, 140, 0, -14, 1, P::Confetti, 3)}},
      {"Congratulate_2",
       6,
       {pose(E::Happy, 140, 40, -6, -8, 1, P::Confetti, 1), pose(E::Happy, 40, 140, 6, -8, 1, P::Confetti, 2),
        pose(E::Happy, 140, 40, -6, -8, 1, P::Confetti, 3),
        pose(E::Happy, 40, 140, 6, -8, 1, P::Confetti, 4)}},
      {"DoMagic1",
       5,
       {pose(E::Open, 20, 60, 0, 0, 0, P::Wand, 0), pose(E::Wide, 20, 80, 0, -2, 3, P::Wand, 1),
        pose(E::Happy, 20, 70, 0, -2, 1, P::Wand, 2), pose(E::Happy, 20, 80, 0, 0, 1, P::Wand, 3)}},
      {"DoMagic2",
       5,
       {pose(E::Happy, 30, 80, 0, -2, 1, P::Wand, 3), pose(E::Wide, 30, 60, 0, 0, 3, P::Wand, 2),
        pose(E::Happy, 30, 80, 0, -4, 1, P::Wand, 1), pose(E::Open, 30, 60, 0, 0, 0, P::Wand, 0)}},
      {"DontRecognize",
       3,
       {pose(E::Left, 20, 60, -8, 0, 2, P::Question, 0), pose(E::Right, 20, 70, -10, 0, 2, P::Question, 1),
        pose(E::Left, 20, 60, -8, 0, 2, P::Question, 2)}},
      {"GetAttention",
       6,
       {pose(E::Wide, 20, 130, 0, -4, 1), pose(E::Wide, 20, 160, 0, -6, 3), pose(E::Wide, 20, 130, 0, -4, 1),
        pose(E::Wide, 20, 160, 0, -6, 3)}},
      {"Idle3_1",
       2,
       {pose(E::Left, 20, 20, -3, 0, 0), pose(E::Open, 20, 20, 0, 0, 0), pose(E::Right, 20, 20, 3, 0, 0),
        pose(E::Open, 20, 20, 0, 0, 0)}},
      {"Idle3_2",
       2,
       {pose(E::Closed, 10, 10, 4, 3, 3, P::Sleep, 0), pose(E::Closed, 10, 10, 4, 4, 3, P::Sleep, 1),
        pose(E::Closed, 10, 10, 4, 3, 3, P::Sleep, 2), pose(E::Closed, 10, 10, 4, 4, 3, P::Sleep, 3)}},
  };
  QString acs =
      "; Pico, a desktop agent character of Brivo Vel Assistant. Drawn by assets/tools/make_characters.cpp.\n"
      "[Character]\nName=Pico\nSize=128,128\nMouth=mouth.png,112,156\n[Animations]\n";
  // Each animation becomes one line of the form name=fps,file,... and its frames are saved as the
  // line is built. For example, RestPose gives "RestPose=3,restpose_1.png,...,restpose_6.png".
  for (const Animation& animation : animations) {
    acs += QString("%1=%2").arg(animation.name).arg(animation.fps);
    for (size_t i = 0; i < animation.frames.size(); ++i) {
      // File names are the lower-cased animation name plus a 1-based frame number, so
      // Congratulate_2's first frame is congratulate_2_1.png.
      const QString name = QString("%1_%2.png").arg(QString(animation.name).toLower()).arg(i + 1);
      save(drawPico(animation.frames[i]), "characters/Pico/" + name);
      acs += "," + name;
    }
    acs += "\n";
  }
  writeText("characters/Pico.acs", acs);
  // The open mouth laid over the face while Pico speaks (picture pixels of a 256 x 256 frame).
  QImage mouth = canvas(32, 26);
  QPainter p(&mouth);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The opaque plate-coloured square covers whatever mouth the current frame shows under the
  // overlay.
  p.setBrush(QColor(0xf0, 0xf5, 0xf7));
  p.drawRect(QRectF(0, 0, 32, 26));
  p.setPen(outline(3.5));
  p.setBrush(kMouth);
  p.drawEllipse(QRectF(6, 3, 20, 19));
  p.setPen(Qt::NoPen);
  p.setBrush(kTongue);
  p.drawEllipse(QRectF(10, 13, 12, 7));
  // Painting is ended before the picture is saved.
  p.end();
  save(mouth, "characters/Pico/mouth.png");
}

// ---------------------------------------------------------------------------------------------
// Vela, the 3-D character: head and shoulders at 240 x 300, shaded as if lit from the upper left.

enum class VelaEyes { Open, Closed, Happy, Sad, Angry, Wide, Left, Right, Down };
enum class VelaMouth { Smile, Grin, Frown, Flat, O, Focus };
enum class VelaProp { None, Gears, Notepad, Book, Sleep };

struct VelaPose {
  VelaEyes eyes = VelaEyes::Open;
  VelaMouth mouth = VelaMouth::Smile;
  double tilt = 0;
  double nod = 0;
  bool blush = false;
  VelaProp prop = VelaProp::None;
  int phase = 0;
};

// `d` mirrors the brow between the eyes through the x values of b1 and b2. Sad lifts the inner end
// 8 units and the outer end 2. Angry lifts the outer end 6 and lowers the inner end 6, which
// slants the brows down toward the nose. Wide lifts both ends 7.
void drawVelaEye(QPainter& p, QPointF c, const VelaPose& pose, bool left) {
  const double d = left ? 1 : -1;
  // Brows.
  p.setPen(QPen(kHair.darker(120), 4.5, Qt::SolidLine, Qt::RoundCap));
  QPointF b1(-14 * d, -22), b2(12 * d, -25);
  if (pose.eyes == VelaEyes::Sad) b1 += QPointF(0, -2), b2 += QPointF(0, -8);
  if (pose.eyes == VelaEyes::Angry) b1 += QPointF(0, -6), b2 += QPointF(0, 6);
  if (pose.eyes == VelaEyes::Wide) b1 += QPointF(0, -7), b2 += QPointF(0, -7);
  p.drawLine(c + QPointF(b1.x() * d * d, b1.y()), c + QPointF(b2.x() * d * d, b2.y()));
  // Closed and Happy eyes are lid arcs only and return before the eye white, iris and lid line are
  // drawn.
  if (pose.eyes == VelaEyes::Closed || pose.eyes == VelaEyes::Happy) {
    p.setPen(QPen(kEye, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (pose.eyes == VelaEyes::Closed)
      p.drawArc(QRectF(c.x() - 12, c.y() - 6, 24, 12), 200 * 16, 140 * 16);
    else
      p.drawArc(QRectF(c.x() - 12, c.y() - 5, 24, 16), 20 * 16, 140 * 16);
    return;
  }
  // The eye is always 13 units wide; its height is 13 for Wide, 8 for Angry and 11 otherwise.
  const double h = pose.eyes == VelaEyes::Wide ? 13 : pose.eyes == VelaEyes::Angry ? 8 : 11;
  QRadialGradient white(c + QPointF(-3, -4), 16);
  white.setColorAt(0, Qt::white);
  white.setColorAt(1, QColor(0xe4, 0xe6, 0xf0));
  p.setPen(QPen(kOutline, 2));
  p.setBrush(white);
  p.drawEllipse(c, 13, h);
  QPointF look(0, 1);
  if (pose.eyes == VelaEyes::Left) look = QPointF(-5, 1);
  if (pose.eyes == VelaEyes::Right) look = QPointF(5, 1);
  if (pose.eyes == VelaEyes::Down || pose.eyes == VelaEyes::Sad) look = QPointF(0, 4);
  // The iris is clipped to the eye white so a pupil moved by `look` never spills past it. restore
  // removes the clip before the lid line is drawn.
  p.save();
  QPainterPath clip;
  clip.addEllipse(c, 13, h);
  p.setClipPath(clip);
  QRadialGradient iris(c + look + QPointF(-2, -2), 10);
  iris.setColorAt(0, QColor(0x8e, 0x7c, 0xf0));
  iris.setColorAt(0.6, kHair);
  iris.setColorAt(1, kEye);
  p.setPen(Qt::NoPen);
  p.setBrush(iris);
  p.drawEllipse(c + look, 8.5, 8.5);
  p.setBrush(kEye);
  p.drawEllipse(c + look, 4, 4);
  p.setBrush(Qt::white);
  p.drawEllipse(c + look + QPointF(-3, -3.5), 2.6, 2.6);
  p.restore();
  // Upper lid line.
  p.setPen(QPen(kEye, 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(c.x() - 13, c.y() - h, 26, 2 * h), 20 * 16, 140 * 16);
}

// The shoulders and neck are drawn in picture coordinates before the head's transform is set, so
// tilt and nod move only the head.
QImage drawVela(const VelaPose& pose) {
  QImage image = canvas(240, 300);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  // Shoulders and top.
  QLinearGradient top(0, 220, 0, 300);
  top.setColorAt(0, kTeal);
  top.setColorAt(1, kTealDark);
  QPainterPath shoulders;
  shoulders.moveTo(20, 300);
  shoulders.cubicTo(24, 248, 70, 228, 120, 228);
  shoulders.cubicTo(170, 228, 216, 248, 220, 300);
  shoulders.closeSubpath();
  p.setPen(QPen(kOutline, 3));
  p.setBrush(top);
  p.drawPath(shoulders);
  p.setBrush(kSkinShade);
  p.drawRoundedRect(QRectF(102, 196, 36, 42), 12, 12);
  p.setPen(QPen(kTealLight, 5, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(92, 216, 56, 30), 200 * 16, 140 * 16);

  // From here on, the origin is the head's centre at (120, 120 + nod), rotated by tilt.
  p.translate(120, 120 + pose.nod);
  p.rotate(pose.tilt);

  // Hair behind.
  QRadialGradient hairBack(QPointF(-30, -60), 150);
  hairBack.setColorAt(0, kHairLight);
  hairBack.setColorAt(1, kHair.darker(130));
  p.setPen(QPen(kOutline, 3));
  p.setBrush(hairBack);
  QPainterPath back;
  back.moveTo(-78, 70);
  back.cubicTo(-100, -20, -70, -100, 0, -100);
  back.cubicTo(70, -100, 100, -20, 78, 70);
  back.cubicTo(40, 84, -40, 84, -78, 70);
  p.drawPath(back);

  // Head, lit from the upper left.
  QRadialGradient skin(QPointF(-24, -30), 110);
  skin.setColorAt(0, QColor(0xff, 0xec, 0xda));
  skin.setColorAt(0.55, kSkin);
  skin.setColorAt(1, kSkinShade);
  p.setBrush(skin);
  QPainterPath head;
  head.moveTo(-64, -20);
  head.cubicTo(-66, -90, 66, -90, 64, -20);
  head.cubicTo(62, 40, 30, 82, 0, 82);
  head.cubicTo(-30, 82, -62, 40, -64, -20);
  p.drawPath(head);
  // Ears.
  p.drawEllipse(QPointF(-64, 4), 9, 15);
  p.drawEllipse(QPointF(64, 4), 9, 15);

  // Fringe with a highlight.
  QLinearGradient fringeFill(-40, -90, 40, -20);
  fringeFill.setColorAt(0, kHairLight);
  fringeFill.setColorAt(1, kHair);
  p.setBrush(fringeFill);
  QPainterPath fringe;
  fringe.moveTo(-68, -8);
  fringe.cubicTo(-76, -80, -20, -104, 10, -96);
  fringe.cubicTo(56, -92, 78, -56, 68, -8);
  fringe.cubicTo(54, -40, 30, -52, 8, -50);
  fringe.cubicTo(-10, -36, -40, -40, -68, -8);
  p.drawPath(fringe);
  p.setPen(QPen(QColor(255, 255, 255, 110), 5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // A translucent white arc gives the fringe a shine on its upper left, matching the light.
  p.drawArc(QRectF(-50, -88, 70, 60), 100 * 16, 50 * 16);

  drawVelaEye(p, QPointF(-27, 4), pose, true);
  drawVelaEye(p, QPointF(27, 4), pose, false);

  // Nose shade and cheeks.
  p.setPen(QPen(kSkinShade.darker(110), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(-6, 18, 12, 14), 240 * 16, 110 * 16);
  p.setPen(Qt::NoPen);
  // The blush opacity is 150 of 255 when `blush` is set and 80 otherwise.
  p.setBrush(QColor(kBlush.red(), kBlush.green(), kBlush.blue(), pose.blush ? 150 : 80));
  p.drawEllipse(QPointF(-40, 32), 12, 7);
  p.drawEllipse(QPointF(40, 32), 12, 7);

  // Mouth, around (0, 50).
  p.setPen(QPen(kMouth, 3.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  switch (pose.mouth) {
    case VelaMouth::Smile:
      p.drawArc(QRectF(-14, 38, 28, 16), 200 * 16, 140 * 16);
      break;
    case VelaMouth::Grin: {
      QPainterPath grin;
      grin.moveTo(-17, 46);
      grin.cubicTo(-12, 64, 12, 64, 17, 46);
      grin.closeSubpath();
      p.setPen(QPen(kOutline, 2.5));
      p.setBrush(kMouth);
      p.drawPath(grin);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(-12, 46, 24, 4));
      break;
    }
    case VelaMouth::Frown:
      p.drawArc(QRectF(-12, 50, 24, 14), 20 * 16, 140 * 16);
      break;
    case VelaMouth::Flat:
      p.drawLine(QPointF(-11, 53), QPointF(11, 51));
      break;
    case VelaMouth::O:
      p.setPen(QPen(kOutline, 2.5));
      p.setBrush(kMouth);
      p.drawEllipse(QPointF(0, 54), 7, 9);
      break;
    case VelaMouth::Focus:
      p.drawLine(QPointF(-8, 52), QPointF(8, 52));
      break;
  }
  // The head transform is cleared, so the props below are placed in picture coordinates and stay
  // put when the head tilts or nods.
  p.resetTransform();

  // Props around the head.
  const int f = pose.phase;
  switch (pose.prop) {
    case VelaProp::Gears:
      drawGears(p, QPointF(184, 52), 14, QPointF(206, 30), 10, f, 2.5);
      break;
    case VelaProp::Notepad: {
      p.save();
      p.translate(178, 250);
      p.rotate(-10);
      p.setPen(outline(2.5));
      p.setBrush(kPaper);
      p.drawRoundedRect(QRectF(-30, -24, 60, 46), 4, 4);
      p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
      for (int line = 0; line < 3; ++line)
        p.drawLine(QPointF(-22, -12 + line * 11), QPointF(-22 + (line <= f % 3 ? 42 : 14), -12 + line * 11));
      p.setPen(outline(2));
      p.setBrush(kGold);
      p.drawRect(QRectF(8 + (f % 3) * 6, -30, 6, 26));
      p.restore();
      break;
    }
    case VelaProp::Book: {
      p.save();
      p.translate(120, 272);
      p.setPen(outline(2.5));
      p.setBrush(kBlue);
      QPainterPath cover;
      cover.moveTo(-50, -8);
      cover.lineTo(0, 0);
      cover.lineTo(50, -8);
      cover.lineTo(50, 22);
      cover.lineTo(0, 30);
      cover.lineTo(-50, 22);
      cover.closeSubpath();
      p.drawPath(cover);
      p.setBrush(kPaper);
      QPainterPath pages;
      pages.moveTo(-44, -12);
      // On odd phases the middle of the pages dips 2 units, which reads as a page turning.
      pages.lineTo(0, -4 - (f % 2) * 2);
      pages.lineTo(44, -12);
      pages.lineTo(44, 16);
      pages.lineTo(0, 24);
      pages.lineTo(-44, 16);
      pages.closeSubpath();
      p.drawPath(pages);
      p.drawLine(QPointF(0, -4), QPointF(0, 24));
      p.restore();
      break;
    }
    case VelaProp::Sleep: {
      QPainterPath z;
      // The z's are placed in picture coordinates beside the head. Each phase, the first z grows 2
      // points and rises 6 pixels.
      z.addText(QPointF(176 + f * 4, 60 - f * 6), QFont("DejaVu Sans", 20 + f * 2, QFont::Bold), "z");
      z.addText(QPointF(200 + f * 3, 34 - f * 4), QFont("DejaVu Sans", 14, QFont::Bold), "z");
      p.setPen(outline(1.5));
      p.setBrush(kInk);
      p.drawPath(z);
      break;
    }
    case VelaProp::None:
      break;
  }
  return image;
}

// `studio` chooses between two backgrounds. true gives a purple gradient with light spots and a
// teal floor glow; false gives a sky-to-gold gradient with a sun and three hills.
QImage drawBackground(bool studio) {
  QImage image(480, 360, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 360);
  if (studio) {
    sky.setColorAt(0, QColor(0x2c, 0x2f, 0x6b));
    sky.setColorAt(0.6, QColor(0x4b, 0x4f, 0xa8));
    sky.setColorAt(1, QColor(0x7f, 0x70, 0xd8));
  } else {
    sky.setColorAt(0, QColor(0x3f, 0x7c, 0xc9));
    sky.setColorAt(0.55, QColor(0xff, 0xb8, 0x8c));
    sky.setColorAt(1, QColor(0xff, 0xd3, 0x4d));
  }
  p.fillRect(image.rect(), sky);
  if (studio) {
    // Soft light spots.
    const QPointF spots[] = {{60, 70}, {410, 50}, {330, 150}, {120, 220}, {440, 260}, {240, 40}};
    int i = 0;
    for (QPointF c : spots) {
      // The spot radii cycle through 30 + (17i mod 40): 30, 47, 64, 41, 58 and 35.
      const double r = 30 + (i++ * 17) % 40;
      QRadialGradient g(c, r);
      g.setColorAt(0, QColor(255, 255, 255, 70));
      g.setColorAt(1, QColor(255, 255, 255, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawEllipse(c, r, r);
    }
    QRadialGradient floor(QPointF(240, 380), 260);
    floor.setColorAt(0, QColor(0x7f, 0xd6, 0xd2, 150));
    floor.setColorAt(1, QColor(0x7f, 0xd6, 0xd2, 0));
    p.setBrush(floor);
    // The floor glow's centre is below the picture's bottom edge (380 > 360), so only its upper
    // arc shows.
    p.drawEllipse(QPointF(240, 380), 260, 120);
  } else {
    QRadialGradient sun(QPointF(360, 190), 70);
    sun.setColorAt(0, QColor(255, 250, 220));
    sun.setColorAt(0.4, QColor(255, 236, 170, 230));
    sun.setColorAt(1, QColor(255, 236, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(360, 190), 70, 70);
    const QColor hills[] = {QColor(0x5b, 0xd1, 0x9a), QColor(0x3f, 0xa3, 0xa5), QColor(0x2b, 0x7b, 0x7d)};
    for (int h = 0; h < 3; ++h) {
      QPainterPath hill;
      // The hill bases are 250, 285 and 320. The hills are drawn back to front, each closed down
      // to the bottom edge so it hides the hill behind it.
      const double base = 250 + h * 35;
      hill.moveTo(0, base);
      hill.cubicTo(120, base - 60 + h * 10, 260, base + 30, 480, base - 40 + h * 15);
      hill.lineTo(480, 360);
      hill.lineTo(0, 360);
      hill.closeSubpath();
      p.setBrush(hills[h]);
      p.drawPath(hill);
    }
  }
  return image;
}

// The pictures the character lists show for Vela: its preview (161 pixels square) and its start-up
// picture, the smiling character on its own background.
void saveVelaPictures(const VelaPose& smiling) {
  // Both pictures use the studio background and the same smiling figure.
  const QImage back = drawBackground(true);
  const QImage figure = drawVela(smiling);
  QImage preview(161, 161, QImage::Format_RGB32);
  QPainter p(&preview);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(preview.rect()), back);
  // The figure is scaled to 157 pixels high, a factor of about 0.523, which makes it about 125.6
  // wide. It is centred at x ≈ 17.7 and starts 4 pixels down, so its shoulders reach the bottom
  // edge. The 480 x 360 background is squeezed into the 161-pixel square.
  const double scale = 157.0 / figure.height();
  p.drawImage(QRectF((161 - figure.width() * scale) / 2, 4, figure.width() * scale, 157), figure);
  p.end();
  save(preview, "characters/Vela.jpg", "JPG", 92);
  QImage start(480, 300, QImage::Format_RGB32);
  QPainter q(&start);
  q.setRenderHint(QPainter::SmoothPixmapTransform);
  q.setRenderHint(QPainter::Antialiasing);
  q.drawImage(QRectF(start.rect()), back);
  // The 480 x 360 background is stretched into 480 x 300. The figure is drawn unscaled at the
  // left, and the title sits to its right.
  q.drawImage(QRectF(24, 0, 240, 300), figure);
  q.setPen(Qt::white);
  q.setFont(QFont("DejaVu Sans", 32, QFont::Bold));
  q.drawText(QRectF(270, 100, 200, 56), Qt::AlignLeft | Qt::AlignVCenter, "Vela");
  q.setFont(QFont("DejaVu Sans", 14));
  q.drawText(QRectF(272, 156, 200, 30), Qt::AlignLeft | Qt::AlignVCenter, "Brivo Vel Assistant");
  q.end();
  save(start, "characters/Velastart.jpg", "JPG", 92);
}

void makeVela() {
  using E = VelaEyes;
  using M = VelaMouth;
  using P = VelaProp;
  // Only eyes and mouth are required; the other pose fields default to no tilt, nod, blush or
  // prop.
  auto pose = [](E eyes, M mouth, double tilt = 0, double nod = 0, bool blush = false, P prop = P::None,
                 int phase = 0) {
    VelaPose v;
    v.eyes = eyes, v.mouth = mouth, v.tilt = tilt, v.nod = nod, v.blush = blush, v.prop = prop,
    v.phase = phase;
    return v;
  };
  // Distinct pictures, then clips made of them.
  std::map<QString, VelaPose> pictures = {
      {"normal_a", pose(E::Open, M::Smile)},
      {"normal_blink", pose(E::Closed, M::Smile)},
      {"normal_left", pose(E::Left, M::Smile, -3)},
      {"normal_right", pose(E::Right, M::Smile, 3)},
      {"normal_nod", pose(E::Open, M::Smile, 0, 4)},
      {"happy_a", pose(E::Happy, M::Grin, -4, 0, true)},
      {"happy_b", pose(E::Happy, M::Grin, 4, -2, true)},
      {"happy_c", pose(E::Open, M::Grin, 0, 0, true)},
      {"sad_a", pose(E::Sad, M::Frown, -5, 4)},
      {"sad_b", pose(E::Down, M::Frown, -6, 6)},
      {"sad_c", pose(E::Closed, M::Frown, -4, 5)},
      {"angry_a", pose(E::Angry, M::Flat)},
      {"angry_b", pose(E::Angry, M::Frown, 3)},
      {"angry_c", pose(E::Angry, M::Flat, -3, 2)},
      {"surprised_a", pose(E::Wide, M::O, 0, -3)},
      {"surprised_b", pose(E::Wide, M::O, 4, -4, true)},
      {"runprog_1", pose(E::Right, M::Focus, 0, 0, false, P::Gears, 0)},
      {"runprog_2", pose(E::Open, M::Focus, 0, 0, false, P::Gears, 1)},
      {"runprog_3", pose(E::Right, M::Focus, 0, 0, false, P::Gears, 2)},
      {"runprog_4", pose(E::Open, M::Focus, 0, 0, false, P::Gears, 3)},
      {"snooze_1", pose(E::Closed, M::O, 6, 6, false, P::Sleep, 0)},
      {"snooze_2", pose(E::Closed, M::O, 7, 7, false, P::Sleep, 1)},
      {"snooze_3", pose(E::Closed, M::O, 6, 6, false, P::Sleep, 2)},
      {"write_1", pose(E::Down, M::Focus, 4, 4, false, P::Notepad, 0)},
      {"write_2", pose(E::Down, M::Focus, 4, 4, false, P::Notepad, 1)},
      {"write_3", pose(E::Down, M::Focus, 4, 4, false, P::Notepad, 2)},
      {"learn_1", pose(E::Down, M::Smile, 0, 5, false, P::Book, 0)},
      {"learn_2", pose(E::Down, M::Smile, 0, 5, false, P::Book, 1)},
  };
  // The map is saved in key order, which is alphabetical.
  for (const auto& [name, p] : pictures) save(drawVela(p), "characters/Vela/" + name + ".png");
  // `key` goes to the .psn files. `file`, `fps` and `frames` make up the clip's line in the .htr
  // file.
  struct Clip {
    const char* key;
    const char* file;
    int fps;
    const char* frames;
  } clips[] = {
      {"NORMAL1", "vela_normal1.hap", 3, "normal_a,normal_a,normal_a,normal_a,normal_blink,normal_a"},
      {"NORMAL2", "vela_normal2.hap", 2, "normal_a,normal_left,normal_a,normal_right,normal_a,normal_blink"},
      {"NORMAL3", "vela_normal3.hap", 3, "normal_a,normal_nod,normal_a,normal_a,normal_blink,normal_a"},
      {"HAPPY1", "vela_happy1.hap", 3, "happy_a,happy_c,happy_b,happy_c"},
      {"HAPPY2", "vela_happy2.hap", 2, "happy_c,happy_a,happy_c,happy_b"},
      {"SAD1", "vela_sad1.hap", 2, "sad_a,sad_b,sad_a,sad_c"},
      {"SAD2", "vela_sad2.hap", 2, "sad_b,sad_c,sad_b,sad_a"},
      {"SAD3", "vela_sad3.hap", 2, "sad_c,sad_a,sad_b"},
      {"ANGRY1", "vela_angry1.hap", 3, "angry_a,angry_b,angry_a,angry_c"},
      {"ANGRY2", "vela_angry2.hap", 3, "angry_b,angry_a,angry_c,angry_a"},
      {"ANGRY3", "vela_angry3.hap", 2, "angry_c,angry_a,angry_b"},
      {"SURPRISED1", "vela_surprised1.hap", 3, "surprised_a,surprised_b,surprised_a,normal_blink"},
      {"SURPRISED2", "vela_surprised2.hap", 3, "surprised_b,surprised_a,surprised_b"},
      {"RUNPROG", "vela_runprog.hap", 6, "runprog_1,runprog_2,runprog_3,runprog_4"},
      {"SNOOZE", "vela_snooze.hap", 2, "snooze_1,snooze_2,snooze_3,snooze_2"},
      {"WRITE", "vela_write.hap", 4, "write_1,write_2,write_3,write_2"},
      {"LEARN", "vela_learn.hap", 2, "learn_1,learn_1,learn_2,learn_1"},
  };
  QString htr =
      "; Vela, a 3-D character of Brivo Vel Assistant. Drawn by assets/tools/make_characters.cpp.\n"
      "[Character]\nName=Vela\nSize=240,300\nMouth=mouth.png,101,160\n[Clips]\n";
  QString psn;
  for (const Clip& clip : clips) {
    // The frame names get ".png" added. For example, SAD3 gives
    // "vela_sad3.hap=2,sad_c.png,sad_a.png,sad_b.png" in the .htr file and "SAD3,vela_sad3.hap" in
    // the .psn files.
    QStringList frames = QString(clip.frames).split(',');
    for (QString& frame : frames) frame += ".png";
    htr += QString("%1=%2,%3\n").arg(clip.file).arg(clip.fps).arg(frames.join(','));
    psn += QString("%1,%2\n").arg(clip.key, clip.file);
  }
  writeText("characters/Vela.htr", htr);
  writeText("characters/Vela.psn", psn);
  // default.psn is written with the same lines as Vela.psn.
  writeText("characters/default.psn", psn);
  QImage mouth = canvas(38, 30);
  QPainter p(&mouth);
  p.setRenderHint(QPainter::Antialiasing);
  // Skin that fades out at its edge, so the patch over the closed mouth does not show.
  QRadialGradient skin(QPointF(19, 15), 19);
  skin.setColorAt(0, kSkin);
  skin.setColorAt(0.7, kSkin);
  skin.setColorAt(1, QColor(kSkin.red(), kSkin.green(), kSkin.blue(), 0));
  p.setPen(Qt::NoPen);
  p.setBrush(skin);
  p.drawEllipse(QRectF(0, 0, 38, 30));
  p.setPen(QPen(kOutline, 2.5));
  p.setBrush(kMouth);
  p.drawEllipse(QRectF(9, 7, 20, 16));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(13, 8, 12, 3));
  p.setBrush(kTongue);
  p.drawEllipse(QRectF(13, 16, 12, 6));
  p.end();
  save(mouth, "characters/Vela/mouth.png");
  save(drawBackground(true), "characters/Velaback.jpg", "JPG", 90);
  save(drawBackground(false), "characters/hapback.jpg", "JPG", 90);
  // at() needs "happy_a" to stay a key of `pictures`; if it is missing, at() throws.
  saveVelaPictures(pictures.at("happy_a"));
}

}  // namespace

// Only the first argument is used. Pico is made before Vela, and the program returns 0 even when a
// file could not be written, because save only reports failures.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_characters <assets folder>\n");
    return 2;
  }
  // g_root must be set here before any picture or text file is written.
  g_root = QString::fromLocal8Bit(argv[1]);
  makePico();
  makeVela();
  return 0;
}
