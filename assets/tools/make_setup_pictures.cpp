// Draws the set-up windows' pictures: the splash picture (480 x 360), the first-run wizard's
// welcome picture (500 x 400) and the background of the about box's credits (345 x 364). The
// character is the 2-D face's first frame. Run by hand after editing:
//   make_setup_pictures <face frame 101@2x.png> <pictures folder>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

#include "Palette.h"

namespace {

// The palette of the program's other pictures, and the face's hair colour.
using namespace palette;
// Used only by aboutBackground, for the thin divider under the face, at 35% opacity.
const QColor kHair(0x5b, 0x4b, 0xb7);

// Sizes are set in pixels, not points, so text keeps the same size in the picture's own pixels
// whatever the screen's resolution.
QFont titleFont(int pixels, bool bold = true) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The sky: a deep blue gradient with soft light discs.
void drawBackground(QPainter& p, QSizeF size) {
  // The gradient runs from the top-left corner to a point 30% across the bottom edge, so it
  // darkens slightly on a slant. For the 480 x 360 splash, it ends at (144, 360).
  QLinearGradient sky(0, 0, size.width() * 0.3, size.height());
  sky.setColorAt(0, kBlue);
  sky.setColorAt(1, kDeepBlue);
  p.fillRect(QRectF(QPointF(0, 0), size), sky);
  // Each disc is given as fractions of the picture: x and y of its width and height, the radius of
  // its width, and alpha as the opacity at the centre. On the splash, the first disc is centred at
  // (57.6, 64.8) with a radius of 105.6.
  const struct {
    double x, y, r, alpha;
  } discs[] = {
      {0.12, 0.18, 0.22, 0.16}, {0.88, 0.12, 0.16, 0.12}, {0.82, 0.78, 0.30, 0.10}, {0.20, 0.92, 0.18, 0.10}};
  p.setPen(Qt::NoPen);
  for (const auto& d : discs) {
    const QPointF centre(d.x * size.width(), d.y * size.height());
    const double radius = d.r * size.width();
    QRadialGradient glow(centre, radius);
    // The glow fades from d.alpha at the centre to fully transparent at the rim, so no disc shows
    // a hard edge.
    QColor light = kSky;
    light.setAlphaF(d.alpha);
    glow.setColorAt(0, light);
    light.setAlphaF(0);
    glow.setColorAt(1, light);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
  }
}

// The character in a white disc with a soft shadow and a blue ring.
void drawFace(QPainter& p, const QImage& face, QPointF centre, double radius) {
  // Drawing order matters: shadow, white disc, clipped face, then the ring last, so the ring
  // covers the face's cut edge.
  p.setPen(Qt::NoPen);
  QColor shadow = kInk;
  shadow.setAlphaF(0.25);
  p.setBrush(shadow);
  // The shadow sits 6% of the radius lower and is 2% wider, so it shows mostly below the disc.
  p.drawEllipse(centre + QPointF(0, radius * 0.06), radius * 1.02, radius * 1.02);
  p.setBrush(kWhite);
  p.drawEllipse(centre, radius, radius);
  QPainterPath disc;
  // The clip at 94% keeps the face inside the ring. The ring's stroke is 5% of the radius wide and
  // centred on the rim, so its inner edge is at 97.5%.
  disc.addEllipse(centre, radius * 0.94, radius * 0.94);
  // save and restore limit the clip to the face, so the ring drawn afterwards is not clipped.
  p.save();
  p.setClipPath(disc);
  // The face is 1.75 times the radius wide, and its height keeps the image's aspect ratio. With
  // radius 100, the width is 175.
  const double width = radius * 1.75, height = width * face.height() / face.width();
  p.drawImage(QRectF(centre.x() - width / 2, centre.y() - height / 2 + radius * 0.04, width, height), face);
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kSky, radius * 0.05));
  p.drawEllipse(centre, radius, radius);
}

// A copy of the text in translucent ink is drawn 2 pixels lower first, which gives every caption a
// drop shadow.
void drawText(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
              int flags = Qt::AlignHCenter | Qt::AlignVCenter) {
  p.setFont(font);
  QColor shade = kInk;
  shade.setAlphaF(0.45);
  p.setPen(shade);
  p.drawText(box.translated(0, 2), flags, text);
  p.setPen(colour);
  p.drawText(box, flags, text);
}

QImage canvas(int width, int height) {
  // The canvas starts fully transparent. Only aboutBackground leaves parts of it uncovered,
  // outside its rounded card.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

QImage splash(const QImage& face) {
  QImage image = canvas(480, 360);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  drawBackground(p, image.size());
  // The face disc spans y 38 to 238, so it clears the title box, which starts at 246.
  drawFace(p, face, QPointF(240, 138), 100);
  drawText(p, QRectF(0, 246, 480, 44), "Brivo Vel Assistant", titleFont(32), kWhite);
  drawText(p, QRectF(0, 288, 480, 24), "your assistant is getting ready", titleFont(15, false), kSky);
  // A darker band along the bottom edge, where the status line sits.
  QLinearGradient band(0, 324, 0, 360);
  // The band fades from transparent at y 324 to 55% ink at the bottom edge, y 360.
  QColor top = kInk;
  top.setAlphaF(0);
  band.setColorAt(0, top);
  top.setAlphaF(0.55);
  band.setColorAt(1, top);
  p.fillRect(QRectF(0, 324, 480, 36), band);
  return image;
}

QImage welcome(const QImage& face) {
  QImage image = canvas(500, 400);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  drawBackground(p, image.size());
  // The face sits in the left part of the picture, and all text goes in a column from x 240 to its
  // right.
  drawFace(p, face, QPointF(130, 170), 92);
  drawText(p, QRectF(240, 92, 240, 50), "Welcome!", titleFont(38), kWhite, Qt::AlignLeft | Qt::AlignVCenter);
  drawText(p, QRectF(242, 146, 236, 90),
           "Let's get Brivo Vel Assistant ready for you: a character, a voice, a skin and a few names.",
           titleFont(15, false), kWhite, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
  drawText(p, QRectF(242, 236, 236, 30), "Click Next to begin.", titleFont(15), kSky,
           Qt::AlignLeft | Qt::AlignVCenter);
  // The strip that carries the wizard's buttons.
  QColor strip = kInk;
  strip.setAlphaF(0.35);
  // The strip is the bottom 48 pixels, from y 352 to 400.
  p.fillRect(QRectF(0, 352, 500, 48), strip);
  return image;
}

QImage aboutBackground(const QImage& face) {
  QImage image = canvas(345, 364);
  QPainter p(&image);
  // Text antialiasing is left out because this picture draws no text.
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  QPainterPath card;
  card.addRoundedRect(QRectF(6, 6, 333, 352), 18, 18);
  // The clip keeps the sky and the face inside a card inset by 6 pixels with rounded corners.
  // Outside the card, the canvas stays transparent.
  p.setClipPath(card);
  drawBackground(p, image.size());
  drawFace(p, face, QPointF(172, 150), 96);
  QColor hair = kHair;
  hair.setAlphaF(0.35);
  p.setPen(QPen(hair, 3));
  // The line is 225 pixels wide and centred at x 172.5, the same x as the face, below the face
  // disc.
  p.drawLine(QPointF(60, 272), QPointF(285, 272));
  return image;
}

bool save(const QImage& image, const QString& path) {
  // QImage::save picks the file format from the path's suffix, here PNG.
  if (image.save(path)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The application object is created before the argument check because painting text needs a
  // QGuiApplication.
  QGuiApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_setup_pictures <face frame 101@2x.png> <pictures folder>\n");
    // Exit code 2 means wrong usage. Exit code 1 means a file could not be read or written.
    return 2;
  }
  const QImage face(QString::fromLocal8Bit(argv[1]));
  if (face.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const QString out = QString::fromLocal8Bit(argv[2]);
  // The && chain stops at the first failed save, so the pictures after it are not written.
  const bool ok = save(splash(face), out + "/splash.png") && save(welcome(face), out + "/welcome.png") &&
                  save(aboutBackground(face), out + "/about.png");
  return ok ? 0 : 1;
}
