// Draws the assistant program's own pictures: the tray icon in its three poses (eyes ahead, left,
// right) at the sizes desktops ask for, and the compact menu window's background. Run by hand
// after a change (see assets/README.md); the build uses the committed output.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cstdio>

namespace {

// One palette for every picture.
const QColor kDeepBlue(0x16, 0x3f, 0x8c);
const QColor kBlue(0x2f, 0x7c, 0xe0);
const QColor kSky(0x8c, 0xc8, 0xff);
const QColor kInk(0x10, 0x1a, 0x2e);
const QColor kWhite(0xfb, 0xfd, 0xff);

enum class Gaze { Ahead, Left, Right };

// Eyes for the small sizes, laid on whole pixels: the left eye's left edge, the eyes' top, an eye's
// width and height and the pupil's side, all in pixels.
struct PixelEyes {
  int left, top, width, height, pupil, gap;
};

PixelEyes pixelEyes(int size) {
  if (size <= 16) return {3, 3, 4, 5, 2, 2};
  if (size <= 22) return {5, 4, 5, 7, 3, 2};
  return {6, 5, 5, 7, 3, 2};
}

void drawSmile(QPainter& p, double centre, double y, double half, double depth, double width) {
  QPainterPath smile;
  smile.moveTo(centre - half, y);
  smile.quadTo(centre, y + depth, centre + half, y);
  p.setPen(QPen(kWhite, width, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(smile);
}

// The face of the small sizes: square-cut eyes whose pupils move a whole pixel with the gaze.
void drawSmallFace(QPainter& p, int size, Gaze gaze) {
  const PixelEyes e = pixelEyes(size);
  const int shift = gaze == Gaze::Left ? 0 : gaze == Gaze::Right ? 2 : 1;
  for (int x : {e.left, e.left + e.width + e.gap}) {
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(x, e.top, e.width, e.height), 1.6, 1.6);
    int pupilX = x + (e.width - e.pupil) * shift / 2;
    if (e.width - e.pupil == 2 && shift == 1) pupilX = x + 1;
    int pupilY = e.top + e.height - e.pupil - 1;
    p.setBrush(kInk);
    p.drawRect(QRect(pupilX, pupilY, e.pupil, e.pupil));
  }
  double centre = size / 2.0 + (gaze == Gaze::Left ? -0.5 : gaze == Gaze::Right ? 0.5 : 0);
  drawSmile(p, centre, size * 0.66, size * 0.22, size * 0.20, size <= 16 ? 1.5 : 1.9);
}

// The face of the large sizes on a 64-unit square: outlined oval eyes with a glint.
void drawLargeFace(QPainter& p, int size, Gaze gaze) {
  const double s = size / 64.0;
  const double eyeW = 13 * s, eyeH = 17 * s, eyeY = 17 * s, gap = 6 * s;
  const double centre = size / 2.0;
  const double shift = gaze == Gaze::Left ? -1 : gaze == Gaze::Right ? 1 : 0;
  for (int side : {-1, 1}) {
    double x = side < 0 ? centre - gap / 2 - eyeW : centre + gap / 2;
    QRectF eye(x, eyeY, eyeW, eyeH);
    p.setPen(QPen(kInk, 1.2 * s));
    p.setBrush(kWhite);
    p.drawEllipse(eye);
    double pupil = eyeW * 0.55;
    double px = eye.center().x() - pupil / 2 + shift * (eyeW - pupil) * 0.5;
    double py = eye.center().y() - pupil / 2 + eyeH * 0.1;
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QRectF(px, py, pupil, pupil));
    p.setBrush(kWhite);
    p.drawEllipse(QRectF(px + pupil * 0.55, py + pupil * 0.18, pupil * 0.28, pupil * 0.28));
  }
  drawSmile(p, centre + shift * 2 * s, 44 * s, 12 * s, 10 * s, 3.2 * s);
}

// The character's head: a blue disc with a dark rim and a soft light from the upper left, eyes
// that follow the gaze and a smile.
void drawHead(QPainter& p, int size, Gaze gaze) {
  const bool small = size <= 24;
  p.setRenderHint(QPainter::Antialiasing);
  QRectF disc = small ? QRectF(0.5, 0.5, size - 1.0, size - 1.0)
                      : QRectF(size / 32.0, size / 32.0, size * 30 / 32.0, size * 30 / 32.0);
  QRadialGradient fill(disc.center().x() - disc.width() * 0.2, disc.center().y() - disc.height() * 0.25,
                       disc.width() * 0.8);
  fill.setColorAt(0.0, kSky);
  fill.setColorAt(0.4, kBlue);
  fill.setColorAt(1.0, kDeepBlue);
  p.setPen(QPen(kInk, small ? 1.0 : size / 32.0));
  p.setBrush(fill);
  p.drawEllipse(disc);
  if (small)
    drawSmallFace(p, size, gaze);
  else
    drawLargeFace(p, size, gaze);
}

bool saveHead(const QString& folder, const QString& name, Gaze gaze, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  drawHead(p, size, gaze);
  p.end();
  return image.save(QString("%1/%2-%3.png").arg(folder, name).arg(size));
}

// Brushed metal: a grey gradient crossed by fine horizontal streaks.
void brushedMetal(QPainter& p, const QRectF& area) {
  QLinearGradient metal(area.topLeft(), area.bottomRight());
  metal.setColorAt(0.0, QColor(0xd9, 0xdd, 0xe2));
  metal.setColorAt(0.5, QColor(0xa9, 0xb0, 0xb8));
  metal.setColorAt(1.0, QColor(0xc8, 0xcd, 0xd3));
  p.fillRect(area, metal);
  QRandomGenerator random(20240611);
  for (int y = int(area.top()); y < int(area.bottom()); ++y) {
    int shade = random.bounded(-14, 15);
    QColor streak = shade > 0 ? QColor(255, 255, 255, shade * 3) : QColor(0, 0, 0, -shade * 3);
    p.setPen(QPen(streak, 1));
    p.drawLine(QPointF(area.left(), y + 0.5), QPointF(area.right(), y + 0.5));
  }
}

// The compact menu window: a brushed-metal frame round a dark blue striped panel that carries the
// buttons, the product name lettered beneath it.
QImage menuModeBackground() {
  const QSize size(316, 400);
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  brushedMetal(p, QRectF(QPointF(0, 0), size));
  p.setPen(QPen(QColor(0x5c, 0x63, 0x6c), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));

  QRectF panel(44, 52, 228, 240);
  QPainterPath rounded;
  rounded.addRoundedRect(panel, 10, 10);
  p.setPen(QPen(QColor(0xee, 0xf1, 0xf4), 2));  // light bevel below, dark above
  p.drawPath(rounded.translated(0, 1.5));
  p.save();
  p.setClipPath(rounded);
  QLinearGradient deep(panel.topLeft(), panel.bottomLeft());
  deep.setColorAt(0.0, QColor(0x1d, 0x3a, 0x78));
  deep.setColorAt(1.0, QColor(0x0b, 0x17, 0x36));
  p.fillRect(panel, deep);
  for (double y = panel.top(); y < panel.bottom(); y += 6)
    p.fillRect(QRectF(panel.left(), y, panel.width(), 2), QColor(255, 255, 255, 14));
  QRadialGradient glow(panel.center().x(), panel.top(), panel.width() * 0.8);
  glow.setColorAt(0.0, QColor(0x8c, 0xc8, 0xff, 70));
  glow.setColorAt(1.0, QColor(0x8c, 0xc8, 0xff, 0));
  p.fillRect(panel, glow);
  p.restore();
  p.setPen(QPen(QColor(0x3a, 0x40, 0x48), 2));
  p.drawPath(rounded);

  // The head emblem above the panel, then the name beneath it.
  p.save();
  p.translate(size.width() / 2.0 - 18, 10);
  drawHead(p, 36, Gaze::Ahead);
  p.restore();
  QFont font("DejaVu Sans", 15, QFont::Bold);
  font.setLetterSpacing(QFont::PercentageSpacing, 104);
  p.setFont(font);
  p.setPen(QColor(0xf4, 0xf6, 0xf8));
  QRectF name(0, 326, size.width(), 32);
  p.drawText(name.translated(0, 1), Qt::AlignCenter, "Brivo Vel Assistant");
  p.setPen(kInk);
  p.drawText(name, Qt::AlignCenter, "Brivo Vel Assistant");
  p.end();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_tray_icons SOURCE_FOLDER\n");
    return 2;
  }
  const QString assets = QString::fromLocal8Bit(argv[1]) + "/assets";
  const struct {
    const char* name;
    Gaze gaze;
  } poses[] = {{"velasst", Gaze::Ahead}, {"icoLeft", Gaze::Left}, {"icoRight", Gaze::Right}};
  bool ok = true;
  for (const auto& pose : poses)
    for (int size : {16, 22, 24, 32, 48, 64})
      ok = saveHead(assets + "/icons", pose.name, pose.gaze, size) && ok;
  ok = menuModeBackground().save(assets + "/pictures/menumode.png") && ok;
  return ok ? 0 : 1;
}
