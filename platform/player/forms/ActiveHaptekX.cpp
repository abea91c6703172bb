// The player's widget.
#include "platform/player/forms/ActiveHaptekX.h"

#include <QPainter>

#include "platform/speech/TextToSpeech.h"

namespace player {

namespace {

QImage pictureOf(const std::filesystem::path& file) {
  return QImage(QString::fromStdString(file.string()));
}

}  // namespace

// The order of the members matters: m_tts is built before m_player, which takes its pointer and
// registers callbacks on it, and m_mouth comes after both.
ActiveHaptekX::ActiveHaptekX(QWidget* parent)
    : QWidget(parent),
      m_tts(std::make_unique<speech::TextToSpeech>()),
      m_player(*this, m_tts.get()),
      m_mouth([this] { update(); }) {
  setObjectName("ActiveHaptekX1");
  // The widget promises to paint every pixel itself, which paintEvent keeps by first filling the
  // whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&m_clipTimer, &QTimer::timeout, this, [this] { nextFrame(); });
  // Speech events are drained by the player, which calls speakingChanged back on this widget when
  // the state flips.
  connect(m_tts.get(), &speech::TextToSpeech::HasEvent, this, [this] { m_player.takeSpeechEvents(); });
}

ActiveHaptekX::~ActiveHaptekX() {
  // The clip timer is stopped before the members it drives are torn down.
  m_clipTimer.stop();
}

void ActiveHaptekX::showPackage(const CharacterPackage& package) {
  m_characterSize = QSize(package.width, package.height);
  // A package without a mouth leaves a null image, so painting skips the mouth.
  m_mouthPicture = package.mouth.empty() ? QImage() : pictureOf(package.mouth);
  m_mouthAt = QPoint(package.mouthX, package.mouthY);
  update();
}

void ActiveHaptekX::playClip(const Clip& clip) {
  m_frames.clear();
  // A picture that fails to load becomes a null image; the character is not drawn while that frame
  // is on show.
  for (const auto& file : clip.pictures) m_frames.push_back(pictureOf(file));
  m_frame = 0;
  // At 6 frames a second the interval is 1000 / 6 = 166 ms.
  m_clipTimer.start(1000 / std::max(1, clip.framesPerSecond));
  update();
}

void ActiveHaptekX::showBackground(const std::filesystem::path& picture) {
  m_background = pictureOf(picture);
  update();
}

void ActiveHaptekX::speakingChanged(bool speaking) {
  m_mouth.setSpeaking(speaking);
}

void ActiveHaptekX::nextFrame() {
  // A clip of one picture stays still, and an empty one stays empty.
  if (m_frames.size() < 2) return;
  m_frame = (m_frame + 1) % static_cast<int>(m_frames.size());
  update();
}

// The background covers the widget; the character stands on its lower edge, as tall as fits.
void ActiveHaptekX::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.fillRect(rect(), QColor(40, 48, 64));
  if (!m_background.isNull()) {
    // The background is scaled to cover: an 800×600 picture in a 400×400 widget becomes 533×400,
    // centred, with its sides cut off.
    const QSizeF cover = QSizeF(m_background.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    p.drawImage(QRectF(QPointF((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover),
                m_background);
  }
  if (m_frames.empty() || m_frames[size_t(m_frame)].isNull()) return;
  const QImage& picture = m_frames[size_t(m_frame)];
  // The package's size is used when valid, otherwise the frame's own size.
  const QSizeF natural = m_characterSize.isValid() ? QSizeF(m_characterSize) : QSizeF(picture.size());
  // Fitting into 96% of the widget keeps the aspect ratio: 240×300 in 500×500 gives 384×480,
  // placed at x = 58 and y = 20 on the lower edge.
  const QSizeF fitted = natural.scaled(QSizeF(size()) * 0.96, Qt::KeepAspectRatio);
  const QRectF target(QPointF((width() - fitted.width()) / 2, height() - fitted.height()), fitted);
  p.drawImage(target, picture);
  if (m_mouth.open() && !m_mouthPicture.isNull()) {
    // With a picture 240 wide drawn 384 wide the scale is 1.6, so a mouth at (96, 190) is drawn at
    // (153.6, 304) from the character's top left, and enlarged by the same factor.
    const double scale = fitted.width() / picture.width();  // the mouth is placed in picture pixels
    p.drawImage(QRectF(target.topLeft() + QPointF(m_mouthAt) * scale, QSizeF(m_mouthPicture.size()) * scale),
                m_mouthPicture);
  }
}

}  // namespace player
