// Draws the assistant's skins: the built-in skin's pictures (compiled into the character window)
// and the pictures and descriptions of the skins shipped in the program folder. Every picture is
// drawn at twice the skin's size, so the window stays sharp when it is shown enlarged.
// Usage: make_skins <source folder>   (run by hand after editing, never by the build)
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "skin/SkinData.h"

namespace {

// canvas multiplies the skin's size by kDetail and begin scales the painter by it, so all drawing
// code works in skin pixels. A 600 x 400 skin gives a 1200 x 800 picture.
constexpr int kDetail = 2;  // picture pixels per skin pixel
const char kFont[] = "DejaVu Sans";

// Most colours only tint the pictures. boxBack, boxText, strip, stripText, meterBar and meterBack
// are also written into the descriptions as numbers.
struct Palette {
  QColor bodyTop, bodyBottom, edge;    // the window's body
  QColor barTop, barBottom, barText;   // the title bar
  QColor button, buttonText, pressed;  // painted buttons and their pressed state
  QColor panel, panelEdge, well;       // frames around the boxes and the face
  QColor strip, stripEdge, stripText;  // the status line's bar and its text
  QColor accent, caption;              // microphone light, small captions
  QColor boxBack, boxText;             // reply and input boxes
  QColor meterBack, meterBar, groove;
};

// Every rectangle is in skin pixels. The same values both place the drawing and fill the
// description's keys, so the pictures and the layout always agree.
struct Skin {
  QString name, prefix, about;
  int width, height;
  int radius;               // rounded window corners, cut by the description's see-through rectangles
  bool statusBand = false;  // the status line runs in a band across the whole window
  // A vol rectangle with zero width or height means the skin has no level meter, and no groove or
  // caption is drawn for it.
  QRect face, menu, mic, minimize, close, vel, user, talk, vol;
  Palette colours;
};

struct Skin;
bool micTab(const Skin& k);

// Grows all four sides by `by`. grow({10, 10, 20, 20}, 3) gives {7, 7, 26, 26}.
QRectF grow(const QRectF& r, qreal by) {
  return r.adjusted(-by, -by, by, by);
}

QFont font(qreal pixels, int weight = QFont::Normal) {
  QFont f(kFont);
  // The size is rounded to whole pixels and kept at 1 or more. The 8.5 used for captions becomes
  // 9.
  f.setPixelSize(std::max(1, int(std::lround(pixels))));
  f.setWeight(QFont::Weight(weight));
  return f;
}

QImage canvas(QSize skinSize) {
  QImage image(skinSize * kDetail, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void begin(QPainter& p) {
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  // Scaling comes after the hints and must happen before any drawing, or shapes would cover only a
  // quarter of the picture.
  p.scale(kDetail, kDetail);
}

QPainterPath rounded(const QRectF& r, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

// A soft shadow under a rounded shape.
void shadow(QPainter& p, const QRectF& r, qreal radius, int strength = 28) {
  // Four layers are stacked from the widest and faintest (i = 4) to the tightest (i = 1). With
  // integer division, strength 28 gives alphas 7, 9, 14 and 28. Each layer grows more downward
  // (1.0) than upward (0.6), and the whole shadow is shifted 1.5 down.
  for (int i = 4; i >= 1; --i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, strength / i));
    p.drawPath(rounded(r.translated(0, 1.5).adjusted(-i * 0.8, -i * 0.6, i * 0.8, i * 1.0), radius + i));
  }
}

// The three painted title-bar buttons in their resting or pressed look, drawn into `r`.
void drawButtonFace(QPainter& p, const QRectF& r, const Palette& c, bool pressed, bool tab = false) {
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  // A pressed button is darker at the top, and a resting one is lighter at the top, which reads as
  // sunk or raised.
  QColor top = pressed ? c.pressed.darker(115) : c.button.lighter(112);
  QColor bottom = pressed ? c.pressed : c.button;
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  p.setPen(QPen(pressed ? c.pressed.darker(140) : c.button.darker(135), 0.8));
  p.setBrush(fill);
  if (!tab) {
    // The corner radius is half the height, so the ordinary button is a pill shape.
    p.drawPath(rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), r.height() / 2 - 0.5));
    return;
  }
  // A tab standing on the window's bottom edge: round above, flat below.
  QPainterPath path = rounded(r.adjusted(0.5, 0.5, -0.5, r.height()), 11);
  p.drawPath(path.intersected(rounded(r.adjusted(-1, -1, 1, 0), 0)));
}

enum class Glyph { Menu, Minimize, Close };

void drawGlyph(QPainter& p, const QRectF& r, Glyph glyph, const QColor& colour, bool pressed) {
  // The glyph moves 0.6 skin pixels down when pressed, which matches the sunk look of the face.
  const QPointF shift = pressed ? QPointF(0, 0.6) : QPointF(0, 0);
  p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const QPointF m = r.center() + shift;
  switch (glyph) {
    case Glyph::Menu: {
      // Three bars, spaced 1.6·s apart, sit 0.55 of the height from the left edge.
      const qreal s = r.height() * 0.16;
      for (int i = -1; i <= 1; ++i)
        p.drawLine(QPointF(r.left() + r.height() * 0.55, m.y() + i * s * 1.6),
                   QPointF(r.left() + r.height() * 0.55 + s * 4.2, m.y() + i * s * 1.6));
      // The caption, as large as the room beside the bars allows.
      const QRectF room = r.adjusted(r.height() * 1.45, 0, -r.height() * 0.3, 0);
      // The size starts at 56% of the height and shrinks in steps of 0.25 until "Menu" fits the
      // room or the size reaches 6. For the built-in 62 x 18 menu button, it starts at 10.08.
      qreal size = r.height() * 0.56;
      while (size > 6 && QFontMetricsF(font(size, QFont::DemiBold)).horizontalAdvance("Menu") > room.width())
        size -= 0.25;
      p.setFont(font(size, QFont::DemiBold));
      p.setPen(colour);
      p.drawText(r.adjusted(r.height() * 1.45, 0, 0, 0).translated(shift), Qt::AlignVCenter | Qt::AlignLeft,
                 "Menu");
      break;
    }
    case Glyph::Minimize:
      // The Minimize and Close glyphs use fixed offsets in skin pixels, whatever the size of their
      // buttons.
      p.drawLine(QPointF(m.x() - 5, m.y() + 2), QPointF(m.x() + 5, m.y() + 2));
      break;
    case Glyph::Close:
      p.drawLine(QPointF(m.x() - 4, m.y() - 4), QPointF(m.x() + 4, m.y() + 4));
      p.drawLine(QPointF(m.x() + 4, m.y() - 4), QPointF(m.x() - 4, m.y() + 4));
      break;
  }
}

void drawButton(QPainter& p, const QRectF& r, Glyph glyph, const Palette& c, bool pressed) {
  drawButtonFace(p, r, c, pressed);
  drawGlyph(p, r, glyph, c.buttonText, pressed);
}

// A microphone symbol standing in `r`.
void drawMicSymbol(QPainter& p, const QRectF& r, const QColor& colour) {
  // The capsule is 42% of the symbol's height wide and 62% tall. The cup, stem and foot are placed
  // by fractions of the height.
  const qreal h = r.height(), w = h * 0.42;
  const QPointF c = r.center();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(c.x() - w / 2, r.top(), w, h * 0.62), w / 2, w / 2);
  p.setPen(QPen(colour, h * 0.09, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QRectF cup(c.x() - w * 0.95, r.top() + h * 0.18, w * 1.9, h * 0.62);
  // Qt arc angles are in sixteenths of a degree. The arc starts at 200° and sweeps 140° through
  // the bottom, which forms the cup under the capsule.
  p.drawArc(cup, 200 * 16, 140 * 16);
  p.drawLine(QPointF(c.x(), r.top() + h * 0.81), QPointF(c.x(), r.bottom()));
  p.drawLine(QPointF(c.x() - w * 0.6, r.bottom()), QPointF(c.x() + w * 0.6, r.bottom()));
}

// The microphone button: resting (in the background) or lit (the picture shown while it is on).
void drawMicButton(QPainter& p, const QRectF& r, const Palette& c, bool on, bool tab) {
  drawButtonFace(p, r, c, on, tab);
  const qreal h = r.height();
  // The symbol sits at the left of the button, and the caption's room starts one button height
  // from the left edge.
  const QRectF symbol(r.left() + h * 0.38, r.top() + h * 0.22, h * 0.5, h * 0.56);
  if (on) {
    // The green-or-blue glow is drawn only for the lit picture and goes under the symbol.
    QRadialGradient glow(symbol.center(), h * 0.55);
    glow.setColorAt(0, QColor(c.accent.red(), c.accent.green(), c.accent.blue(), 150));
    glow.setColorAt(1, QColor(c.accent.red(), c.accent.green(), c.accent.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(symbol.center(), h * 0.55, h * 0.55);
  }
  drawMicSymbol(p, symbol, on ? c.accent.lighter(125) : c.buttonText);
  // The caption keeps its size where it fits beside the symbol, and is made smaller where not.
  const QString caption = on ? "Listening" : "Speak";
  const QRectF room = r.adjusted(h * 1.0, 0, -h * 0.25, 0);
  QFont captionFont = font(h * 0.36, QFont::DemiBold);
  const qreal wide = QFontMetricsF(captionFont).horizontalAdvance(caption);
  if (wide > room.width())
    captionFont.setPixelSize(std::max(1, int(captionFont.pixelSize() * room.width() / wide)));
  p.setPen(c.buttonText);
  p.setFont(captionFont);
  p.drawText(room, Qt::AlignVCenter | Qt::AlignHCenter, caption);
}

// A framed panel around a box or the face area.
void drawPanel(QPainter& p, const QRectF& inner, const Palette& c, qreal margin, qreal radius) {
  const QRectF outer = grow(inner, margin);
  shadow(p, outer, radius, 22);
  p.setPen(QPen(c.panelEdge, 1));
  p.setBrush(c.panel);
  p.drawPath(rounded(outer, radius));
}

// The reply box's frame: a speech bubble whose tail points at the face.
void drawBubble(QPainter& p, const QRectF& inner, const QRectF& face, const Palette& c, qreal margin) {
  const QRectF outer = grow(inner, margin);
  QPainterPath bubble = rounded(outer, 9);
  // The tail goes on whichever side of the box faces the face. For the built-in skin, the face's
  // centre x of 130.5 lies left of the bubble's, so the tail points left.
  const bool faceLeft = face.center().x() < outer.center().x();
  // The tail's top is set 30 above the face's centre and kept 18 below the bubble's top and 26
  // above its bottom. std::clamp needs that range to be non-empty, so the framed box must be at
  // least 44 tall. For the built-in skin, 122.5 is raised to 129.5.
  const qreal y = std::clamp(face.center().y() - 30, outer.top() + 18, outer.bottom() - 26);
  QPainterPath tail;
  if (faceLeft) {
    tail.moveTo(outer.left() + 1, y);
    tail.lineTo(outer.left() - 11, y + 6);
    tail.lineTo(outer.left() + 1, y + 14);
  } else {
    tail.moveTo(outer.right() - 1, y);
    tail.lineTo(outer.right() + 11, y + 6);
    tail.lineTo(outer.right() - 1, y + 14);
  }
  // Uniting the tail with the body gives one outline, so no seam is drawn where they meet.
  bubble = bubble.united(tail);
  // The shadow follows only the rounded body, not the tail.
  shadow(p, outer, 9, 22);
  p.setPen(QPen(c.panelEdge, 1));
  p.setBrush(c.boxBack);
  p.drawPath(bubble);
}

void drawCaption(QPainter& p, const QPointF& at, const QString& text, const QColor& colour) {
  p.setFont(font(8.5, QFont::Bold));
  p.setPen(colour);
  // Letter spacing is set on a copy of the painter's font, which is then applied again.
  QFont f = p.font();
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  p.setFont(f);
  p.drawText(at, text);
}

// A microphone button on the window's bottom edge is drawn as a tab standing on a rail.
bool micTab(const Skin& k) {
  // The built-in mic ends at 363 + 37 = 400, the window's height, so it is a tab. Midnight's ends
  // at 382 of 400 and Pebble's at 358 of 380, so theirs are ordinary buttons.
  return k.mic.y() + k.mic.height() >= k.height;
}

QImage drawBackground(const Skin& k) {
  const Palette& c = k.colours;
  QImage image = canvas(QSize(k.width, k.height));
  QPainter p(&image);
  begin(p);
  const QRectF body(0, 0, k.width, k.height);
  // The shape is inset by half a pixel so its 1-pixel outline, drawn last, lands fully inside the
  // picture.
  const QPainterPath shape = rounded(body.adjusted(0.5, 0.5, -0.5, -0.5), k.radius);
  QLinearGradient fill(0, 0, 0, k.height);
  fill.setColorAt(0, c.bodyTop);
  fill.setColorAt(1, c.bodyBottom);
  p.fillPath(shape, fill);

  // Title bar across the top, as deep as the buttons need.
  const qreal barHeight = std::max({k.menu.bottom(), k.close.bottom(), k.minimize.bottom()}) + 9;
  p.save();
  // Clipping to the window's shape keeps the bar out of rounded corners.
  p.setClipPath(shape);
  QLinearGradient bar(0, 0, 0, barHeight);
  bar.setColorAt(0, c.barTop);
  bar.setColorAt(1, c.barBottom);
  p.fillRect(QRectF(0, 0, k.width, barHeight), bar);
  p.setPen(QPen(c.barBottom.darker(130), 1));
  p.drawLine(QPointF(0, barHeight), QPointF(k.width, barHeight));
  p.setPen(QPen(QColor(255, 255, 255, 40), 1));
  p.drawLine(QPointF(0, barHeight + 1), QPointF(k.width, barHeight + 1));
  p.restore();
  p.setPen(c.barText);
  p.setFont(font(12.5, QFont::DemiBold));
  // The title is centred between the menu and minimize buttons, 12 skin pixels clear of each.
  const QRectF titleArea(k.menu.right() + 12, 0, k.minimize.left() - k.menu.right() - 24, barHeight);
  p.drawText(titleArea, Qt::AlignCenter, "Brivo Vel Assistant");

  drawButton(p, k.menu, Glyph::Menu, c, false);
  drawButton(p, k.minimize, Glyph::Minimize, c, false);
  drawButton(p, k.close, Glyph::Close, c, false);

  // The face area sits in a well; the face plug-in draws over its inside.
  drawPanel(p, k.face, c, k.statusBand ? 3 : 5, 11);
  // The QRectF conversion gives the exact fractional centre, where QRect::center() would round it.
  QRadialGradient well(QRectF(k.face).center(), k.face.width() * 0.7);
  well.setColorAt(0, c.well.lighter(112));
  well.setColorAt(1, c.well);
  p.setPen(Qt::NoPen);
  p.setBrush(well);
  p.drawPath(rounded(k.face, 8));

  drawPanel(p, k.user, c, 4, 8);
  // The input box's own fill reaches 1 pixel past its rectangle, under the edge of the text field.
  p.fillPath(rounded(grow(k.user, 1), 5), c.boxBack);
  drawBubble(p, k.vel, k.face, c, k.statusBand ? 3.5 : 5);
  drawCaption(p, QPointF(k.user.left() + 2, k.user.top() - 7), "YOU", c.caption);

  // The status line's bar; its upper three quarters are the label, drawn in its own colours.
  if (k.statusBand) {
    // The band runs the full width, 1 pixel beyond the talk rectangle above and below, with a
    // 1-pixel edge line outside each side.
    const QRectF band(0, k.talk.top() - 1, k.width, k.talk.height() + 2);
    p.fillRect(band, c.strip);
    p.fillRect(QRectF(0, band.top() - 1, k.width, 1), c.stripEdge);
    p.fillRect(QRectF(0, band.bottom(), k.width, 1), c.stripEdge);
  } else {
    shadow(p, grow(k.talk, 3), 8, 18);
    p.setPen(QPen(c.stripEdge, 1));
    p.setBrush(c.strip);
    p.drawPath(rounded(grow(k.talk, 3), 8));
  }

  // Pebble has a zero vol rectangle, so it gets neither the caption nor the groove.
  if (k.vol.width() > 0 && k.vol.height() > 0) {
    drawCaption(p, QPointF(k.vol.left() + 2, k.vol.top() - 6), "VOICE LEVEL", c.caption);
    p.setPen(QPen(c.panelEdge, 1));
    p.setBrush(c.groove);
    p.drawPath(rounded(grow(k.vol, 2), 6));
  }
  // The rail is the bottom 3 pixels. It is drawn before the mic button so the tab stands on it.
  if (micTab(k)) p.fillRect(QRectF(0, k.height - 3, k.width, 3), c.button.darker(125));
  drawMicButton(p, k.mic, c, false, micTab(k));
  p.setPen(QPen(c.edge, 1));
  p.setBrush(Qt::NoBrush);
  // The outline is drawn last, over everything else, so no part covers the window's edge.
  p.drawPath(shape);
  return image;
}

// Used for pictures that are not cut from a background. Their canvas stays transparent around the
// shape.
QImage drawPart(QSize size, const std::function<void(QPainter&, const QRectF&)>& draw) {
  QImage image = canvas(size);
  QPainter p(&image);
  begin(p);
  draw(p, QRectF(QPointF(0, 0), size));
  return image;
}

// The pressed pictures cover exactly the button they stand for, over the background's pixels.
QImage pressedPart(const QImage& background, const QRect& r,
                   const std::function<void(QPainter&, const QRectF&)>& draw) {
  // The copy takes the button's area from the background at full detail, so the pressed button's
  // anti-aliased edges blend into the same pixels as in the window. The result drops the alpha
  // channel.
  QImage image = background.copy(QRect(r.topLeft() * kDetail, r.size() * kDetail));
  QPainter p(&image);
  begin(p);
  draw(p, QRectF(QPointF(0, 0), r.size()));
  return image.convertToFormat(QImage::Format_RGB32);
}

// The agent-size button: two diagonal arrows on a small round plate.
QImage drawSizeButton(const Palette& c, bool pressed) {
  // 20 x 20 skin pixels give a 40 x 40 picture. The plate is inset by 1 on each side.
  return drawPart(QSize(20, 20), [&](QPainter& p, const QRectF& r) {
    drawButtonFace(p, r.adjusted(1, 1, -1, -1), c, pressed);
    p.setPen(QPen(c.buttonText, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF a(6.5, 13.5), b(13.5, 6.5);
    p.drawLine(a, b);
    p.drawPolyline(QPolygonF({QPointF(6.5, 10), a, QPointF(10, 13.5)}));
    p.drawPolyline(QPolygonF({QPointF(10, 6.5), b, QPointF(13.5, 10)}));
  });
}

bool save(const QImage& image, const QString& path) {
  if (!image.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// A Windows colour value: red in the lowest byte.
QString colour(const QColor& c) {
  // QColor(1, 2, 3) gives 1 + 2 × 256 + 3 × 65536 = 197121.
  return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// See-through rectangles that round the window's four corners, one skin row each.
QString cornerCuts(const Skin& k) {
  // In each of the top r rows, the inset is where a circle of radius r crosses the row's centre
  // line, rounded down. With r = 22 and row 0, dy = 21.5, so the inset is floor(22 − √21.75) = 17.
  // Rows with no inset add nothing, for example row 21. Each other row adds four one-row
  // rectangles, one per corner, and the bottom rows mirror the top rows.
  QStringList cuts;
  const int r = k.radius;
  for (int y = 0; y < r; ++y) {
    const double dy = r - y - 0.5;
    const int inset = int(std::floor(r - std::sqrt(double(r) * r - dy * dy)));
    if (inset <= 0) continue;
    const int bottomRow = k.height - 1 - y;
    for (const auto& [left, top, right, bottom] :
         {std::array<int, 4>{0, y, inset, y}, std::array<int, 4>{k.width - inset, y, k.width, y},
          std::array<int, 4>{0, bottomRow, inset, bottomRow},
          std::array<int, 4>{k.width - inset, bottomRow, k.width, bottomRow}})
      cuts << QString("%1,%2,%3,%4").arg(left).arg(top).arg(right).arg(bottom);
  }
  // The result is one flat comma-separated list, four numbers per rectangle.
  return cuts.join(',');
}

QString rectKeys(const QString& part, const QRect& r, bool lowerSize = false) {
  // rectKeys("Face", r) gives SkinFaceX, SkinFaceY, SkinFaceWidth and SkinFaceHeight. With
  // lowerSize, as for Vel, the size keys become skinvelWidth and skinvelHeight.
  const QString size = lowerSize ? part.toLower() : part;
  return QString("Skin%1X=%2\r\nSkin%1Y=%3\r\n%4Width=%5\r\n%4Height=%6\r\n")
      .arg(part)
      .arg(r.x())
      .arg(r.y())
      .arg(lowerSize ? "skin" + size : "Skin" + part)
      .arg(r.width())
      .arg(r.height());
}

// The picture file names come from the prefix and must match the names main gives
// writeSkinPictures. Lines end in CRLF.
QString description(const Skin& k) {
  const Palette& c = k.colours;
  const QString pic = k.prefix;
  QString text;
  text += "Type=Skin\r\nName=" + k.name + "\r\nAuthor=Brivo\r\nAbout=" + k.about + "\r\n";
  text += "SkinPic=" + pic + "_back.png\r\n";
  text += QString("SkinWidth=%1\r\nSkinHeight=%2\r\nSkinFontSize=11\r\n").arg(k.width).arg(k.height);
  text += rectKeys("Face", k.face);
  text += "SkinMenuPic=" + pic + "_menu.png\r\n" + rectKeys("Menu", k.menu);
  text += "SkinMicPic=" + pic + "_mic.png\r\n" + rectKeys("Mic", k.mic);
  text += "SkinMinimizePic=" + pic + "_min.png\r\n" + rectKeys("Minimize", k.minimize);
  text += "SkinClosePic=" + pic + "_close.png\r\n" + rectKeys("Close", k.close);
  text += "SkinVelBGColor=" + colour(c.boxBack) + "\r\nSkinVelFGColor=" + colour(c.boxText) +
          "\r\nSkinVelFontName=" + kFont + "\r\n" + rectKeys("Vel", k.vel, true);
  text += "SkinUserBGColor=" + colour(c.boxBack) + "\r\nSkinUserFGColor=" + colour(c.boxText) +
          "\r\nSkinUserFontName=" + kFont + "\r\n" + rectKeys("User", k.user, true);
  text += "SkinTalkBGColor=" + colour(c.strip) + "\r\nSkinTalkFGColor=" + colour(c.stripText) +
          "\r\nSkinTalkFontName=" + kFont + "\r\nSkinTalkAlign=Left\r\nSkinTalkFontSize=10\r\n";
  text += "SkinVolFGColor=" + colour(c.meterBar) + "\r\nSkinVolBGColor=" + colour(c.meterBack) + "\r\n";
  text += rectKeys("Vol", k.vol) + "SkinVolMode=4\r\n" + rectKeys("Talk", k.talk);
  // A skin with square corners writes FALSE. Otherwise it writes the corner rectangles from
  // cornerCuts.
  text += "Transparency=" + (k.radius > 0 ? cornerCuts(k) : QString("FALSE")) + "\r\n";
  return text;
}

// The built-in skin's description: the built-in set of values, written out so that the status line
// and the level meter get the colours of the built-in pictures (the built-in set itself leaves them
// as they were, black at the first load).
QString builtInDescription(const Skin& k) {
  const Palette& c = k.colours;
  // A default-constructed SkinData holds the built-in values, which are copied into the text as
  // they stand.
  const skin::SkinData d;  // the built-in set
  const auto text = [](const std::string& value) { return QString::fromStdString(value); };
  const auto number = [](auto value) { return QString::number(value); };
  QString out =
      "Type=Skin\r\nName=Brivo Default\r\nAuthor=Brivo\r\n"
      "About=The built-in skin: light and clear, the face on the left.\r\nSkinPic=" +
      text(d.SkinPic) + "\r\n";
  out += "SkinWidth=" + number(d.SkinWidth) + "\r\nSkinHeight=" + number(d.SkinHeight) +
         "\r\nSkinFontSize=" + number(d.SkinFontSize) + "\r\n";
  out += rectKeys("Face", QRect(d.SkinFaceX, d.SkinFaceY, d.SkinFaceWidth, d.SkinFaceHeight));
  out += "SkinMenuPic=" + text(d.SkinMenuPic) + "\r\n" +
         rectKeys("Menu", QRect(d.SkinMenuX, d.SkinMenuY, d.SkinMenuWidth, d.SkinMenuHeight));
  out += "SkinMicPic=" + text(d.SkinMicPic) + "\r\n" +
         rectKeys("Mic", QRect(d.SkinMicX, d.SkinMicY, d.SkinMicWidth, d.SkinMicHeight));
  out += "SkinMinimizePic=" + text(d.SkinMinimizePic) + "\r\n" +
         rectKeys("Minimize",
                  QRect(d.SkinMinimizeX, d.SkinMinimizeY, d.SkinMinimizeWidth, d.SkinMinimizeHeight));
  out += "SkinClosePic=" + text(d.SkinClosePic) + "\r\n" +
         rectKeys("Close", QRect(d.SkinCloseX, d.SkinCloseY, d.SkinCloseWidth, d.SkinCloseHeight));
  out += "SkinVelBGColor=" + number(d.SkinVelBGColor) + "\r\nSkinVelFGColor=" + number(d.SkinVelFGColor) +
         "\r\nSkinVelFontName=" + text(d.SkinVelFontName) + "\r\n" +
         rectKeys("Vel", QRect(d.SkinVelX, d.SkinVelY, d.SkinVelWidth, d.SkinVelHeight), true);
  out += "SkinUserBGColor=" + number(d.SkinUserBGColor) + "\r\nSkinUserFGColor=" + number(d.SkinUserFGColor) +
         "\r\nSkinUserFontName=" + text(d.SkinUserFontName) + "\r\n" +
         rectKeys("User", QRect(d.SkinUserX, d.SkinUserY, d.SkinUserWidth, d.SkinUserHeight), true);
  // The two colours the built-in set leaves as they were: those of the built-in pictures.
  out += "SkinTalkBGColor=" + colour(c.strip) + "\r\nSkinTalkFGColor=" + number(d.SkinTalkFGColor) +
         "\r\nSkinTalkFontName=" + text(d.SkinTalkFontName) + "\r\nSkinTalkAlign=" + text(d.SkinTalkAlign) +
         "\r\nSkinTalkFontSize=" + number(d.SkinTalkFontSize) + "\r\n";
  out += "SkinVolFGColor=" + colour(c.meterBar) + "\r\nSkinVolBGColor=" + number(d.SkinVolBGColor) + "\r\n";
  out += rectKeys("Vol", QRect(d.SkinVolX, d.SkinVolY, d.SkinVolWidth, d.SkinVolHeight)) +
         "SkinVolMode=" + number(d.SkinVolMode) + "\r\n" +
         rectKeys("Talk", QRect(d.SkinTalkX, d.SkinTalkY, d.SkinTalkWidth, d.SkinTalkHeight));
  // The transparency setting is copied as text from the built-in set, unlike the shipped skins,
  // where cornerCuts builds it.
  out += "Transparency=" + text(d.Transparency) + "\r\n";
  return out;
}

bool writeText(const QString& path, const QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The text is stored as Latin-1. It succeeds only if every byte was written. Opening with
  // WriteOnly empties any existing file.
  return file.write(text.toLatin1()) == text.toLatin1().size();
}

bool writeSkinPictures(const Skin& k, const QString& folder, const QString& names) {
  const Palette& c = k.colours;
  const QImage back = drawBackground(k);
  // `names` must hold five comma-separated file names, in the order background, menu, mic,
  // minimize, close.
  const QStringList n = names.split(',');
  auto button = [&](Glyph g) {
    // The inner lambda keeps g by value but c by reference, which stays valid while
    // writeSkinPictures is running.
    return [&, g](QPainter& p, const QRectF& r) { drawButton(p, r, g, c, true); };
  };
  // The background is saved without its alpha channel. The && chain stops at the first picture
  // that fails to save.
  return save(back.convertToFormat(QImage::Format_RGB32), folder + n[0]) &&
         save(pressedPart(back, k.menu, button(Glyph::Menu)), folder + n[1]) &&
         save(pressedPart(back, k.mic,
                          [&](QPainter& p, const QRectF& r) { drawMicButton(p, r, c, true, micTab(k)); }),
              folder + n[2]) &&
         save(pressedPart(back, k.minimize, button(Glyph::Minimize)), folder + n[3]) &&
         save(pressedPart(back, k.close, button(Glyph::Close)), folder + n[4]);
}

// The built-in skin has no prefix or about text, because main names its files and
// builtInDescription writes its text. Its radius of 0 means no corner cuts, and statusBand selects
// the full-width status band.
Skin builtInSkin() {
  Skin k;
  k.name = "Brivo Default";
  k.width = 600, k.height = 400, k.radius = 0, k.statusBand = true;
  k.face = {33, 56, 195, 193}, k.menu = {9, 8, 62, 18}, k.mic = {443, 363, 104, 37};
  k.minimize = {495, 8, 43, 18}, k.close = {544, 8, 43, 18};
  k.vel = {265, 115, 320, 134}, k.user = {265, 57, 319, 47}, k.talk = {30, 255, 498, 30};
  k.vol = {25, 330, 300, 25};
  Palette& c = k.colours;
  c.bodyTop = QColor("#eef2f8"), c.bodyBottom = QColor("#d3dcea"), c.edge = QColor("#8a9ab3");
  c.barTop = QColor("#2a3a52"), c.barBottom = QColor("#1b2638"), c.barText = QColor("#ffffff");
  c.button = QColor("#4f82c4"), c.buttonText = QColor("#ffffff"), c.pressed = QColor("#1c3f70");
  c.panel = QColor("#f8fafd"), c.panelEdge = QColor("#aebbd0"), c.well = QColor("#dfe7f3");
  c.strip = QColor("#1b2638"), c.stripEdge = QColor("#8796ad"), c.stripText = QColor("#ffffff");
  c.accent = QColor("#3ddc84"), c.caption = QColor("#5b6b85");
  c.boxBack = QColor("#ffffff"), c.boxText = QColor("#000000");
  c.meterBack = QColor("#afafaf"), c.meterBar = QColor("#3a6db0"), c.groove = QColor("#c9d3e2");
  return k;
}

Skin midnightSkin() {
  Skin k;
  k.name = "Midnight", k.prefix = "midnight";
  k.about = "A dark skin: the face on the right, soft blue light on deep slate.";
  k.width = 600, k.height = 400, k.radius = 0;
  // The face is on the right, so drawBubble points the reply box's tail right.
  k.face = {378, 60, 196, 196}, k.menu = {12, 9, 64, 20}, k.mic = {456, 344, 118, 38};
  k.minimize = {500, 9, 40, 20}, k.close = {546, 9, 40, 20};
  k.user = {28, 64, 318, 46}, k.vel = {28, 124, 318, 132}, k.talk = {28, 276, 546, 36};
  k.vol = {28, 354, 300, 20};
  Palette& c = k.colours;
  c.bodyTop = QColor("#222a38"), c.bodyBottom = QColor("#141922"), c.edge = QColor("#05070a");
  c.barTop = QColor("#2c3647"), c.barBottom = QColor("#1d2531"), c.barText = QColor("#dfe8f5");
  c.button = QColor("#364357"), c.buttonText = QColor("#e4ecf7"), c.pressed = QColor("#4f7fc7");
  c.panel = QColor("#1a202b"), c.panelEdge = QColor("#3a465a"), c.well = QColor("#10151d");
  c.strip = QColor("#0c1016"), c.stripEdge = QColor("#323d4f"), c.stripText = QColor("#cfe3ff");
  c.accent = QColor("#58a6ff"), c.caption = QColor("#7f8ea6");
  c.boxBack = QColor("#1e2634"), c.boxText = QColor("#e6edf7");
  c.meterBack = QColor("#0f141b"), c.meterBar = QColor("#58a6ff"), c.groove = QColor("#0f141b");
  return k;
}

Skin pebbleSkin() {
  Skin k;
  k.name = "Pebble", k.prefix = "pebble";
  k.about = "A warm, round-cornered skin; the voice level runs along the status line.";
  // A radius of 22 makes cornerCuts produce see-through rectangles for the rounded corners.
  k.width = 560, k.height = 380, k.radius = 22;
  k.face = {30, 62, 180, 180}, k.menu = {26, 14, 64, 20}, k.mic = {418, 320, 116, 38};
  k.minimize = {450, 14, 38, 20}, k.close = {496, 14, 38, 20};
  k.user = {238, 62, 296, 46}, k.vel = {238, 122, 296, 120}, k.talk = {30, 264, 504, 40};
  // A zero rectangle leaves out the meter's drawing. The description still writes its zero keys.
  k.vol = {0, 0, 0, 0};
  Palette& c = k.colours;
  c.bodyTop = QColor("#fbf3ea"), c.bodyBottom = QColor("#f1dfcc"), c.edge = QColor("#b98f6c");
  c.barTop = QColor("#fbf3ea"), c.barBottom = QColor("#f5e7d8"), c.barText = QColor("#5a3b28");
  c.button = QColor("#e98a5d"), c.buttonText = QColor("#ffffff"), c.pressed = QColor("#b85a31");
  c.panel = QColor("#fffaf4"), c.panelEdge = QColor("#dcc0a4"), c.well = QColor("#f6e6d4");
  c.strip = QColor("#5a3b28"), c.stripEdge = QColor("#3f291b"), c.stripText = QColor("#fff1e0");
  c.accent = QColor("#ffe07a"), c.caption = QColor("#a07456");
  c.boxBack = QColor("#fffdf9"), c.boxText = QColor("#3b2a1e");
  c.meterBack = QColor("#4a3020"), c.meterBar = QColor("#f2a65a"), c.groove = QColor("#4a3020");
  return k;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_skins <source folder>\n");
    return 2;
  }
  const QDir root(argv[1]);
  const QString builtIn = root.filePath("skin/defaultskin/");
  const QString skins = root.filePath("assets/skins/");
  // mkpath creates any missing folders along the path.
  QDir().mkpath(builtIn);
  QDir().mkpath(skins);
  const Skin standard = builtInSkin();
  // Only the built-in skin gets the two size-button pictures, and its files have fixed names.
  bool ok =
      writeSkinPictures(standard, builtIn, "imgSkin.png,imgMenu.png,imgMic.png,imgMin.png,imgClose.png") &&
      save(drawSizeButton(standard.colours, false), builtIn + "imgSizeUp.png") &&
      save(drawSizeButton(standard.colours, true), builtIn + "imgSizeDown.png");
  ok = ok && writeText(root.filePath("assets/default.bvp"), builtInDescription(standard));
  // Each shipped skin writes its pictures into assets/skins, named from its prefix, and its
  // description into assets, named after the skin's name.
  for (const Skin& k : {midnightSkin(), pebbleSkin()}) {
    const QString p = k.prefix;
    // Once ok is false, the later skins are skipped.
    ok = ok &&
         writeSkinPictures(
             k, skins,
             p + "_back.png," + p + "_menu.png," + p + "_mic.png," + p + "_min.png," + p + "_close.png") &&
         writeText(root.filePath("assets/" + k.name + ".bvp"), description(k));
  }
  // Exit code 0 means every file was written, and 1 means one of them failed. Wrong usage returned
  // 2 above.
  return ok ? 0 : 1;
}
