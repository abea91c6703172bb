// The desktop agent over real windows.
#include "platform/agent/forms/DesktopAgent.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "base/Encoding.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "platform/speech/TextToSpeech.h"

namespace agent {

namespace {

// Frameless tool windows that stay on top but never take focus, so the character and its balloon
// float over other programs without taking their keyboard input.
constexpr Qt::WindowFlags kFloating = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                      Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;
constexpr int kBalloonWidth = 240;
constexpr int kTail = 18;
const QColor kBalloonFill(255, 252, 236);
const QColor kBalloonEdge(70, 80, 110);

// A frame file that fails to load gives a null image, and reshape and paintEvent skip null images.
std::vector<QImage> picturesOf(const player::Clip& clip) {
  std::vector<QImage> pictures;
  for (const auto& file : clip.pictures) pictures.emplace_back(QString::fromStdString(file.string()));
  return pictures;
}

}  // namespace

BalloonWindow::BalloonWindow() : QWidget(nullptr, kFloating) {
  setObjectName("AgentBalloon");
  setAttribute(Qt::WA_ShowWithoutActivating);
  QFont f = font();
  f.setPointSizeF(10);
  setFont(f);
}

QPainterPath BalloonWindow::outline() const {
  QPainterPath path;
  // The body leaves kTail pixels at the bottom for the tail. The 1.5-pixel inset keeps the 2-pixel
  // pen inside the window.
  const QRectF body(1.5, 1.5, width() - 3, height() - kTail - 3);
  path.addRoundedRect(body, 12, 12);
  if (!m_thought) {
    QPainterPath tail;
    const double x = width() / 2.0;
    tail.moveTo(x - 12, body.bottom() - 1);
    tail.lineTo(x + 2, height() - 2);
    tail.lineTo(x + 10, body.bottom() - 1);
    tail.closeSubpath();
    // The tail is united with the body so the outline has no seam between them. The thought
    // bubbles below stay separate shapes.
    path = path.united(tail);
  } else {
    path.addEllipse(QPointF(width() / 2.0 - 4, body.bottom() + 6), 5, 4);
    path.addEllipse(QPointF(width() / 2.0 + 2, body.bottom() + 14), 3, 2.5);
  }
  return path;
}

void BalloonWindow::showText(const QString& text, bool thought, const QRect& character) {
  m_text = text;
  m_thought = thought;
  const QFontMetrics metrics(font());
  // Text is wrapped to 216 pixels (240 less 24 of margins), and its height is capped at 200. A
  // text 40 pixels high gives a window 40 + 18 + 18 = 76 high.
  const QRect bounds = metrics.boundingRect(QRect(0, 0, kBalloonWidth - 24, 2000), Qt::TextWordWrap, text);
  m_textRect = QRect(12, 9, kBalloonWidth - 24, std::min(bounds.height(), 200));
  QWidget::resize(kBalloonWidth, m_textRect.height() + 18 + kTail);
  // Centred over the character and overlapping it by 6 pixels, then kept inside the screen's
  // available area. If no screen lies under the character's centre, no clamping is done.
  int x = character.center().x() - width() / 2;
  int y = character.top() - height() + 6;
  if (const QScreen* screen = QGuiApplication::screenAt(character.center())) {
    const QRect area = screen->availableGeometry();
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() - width()));
    y = std::max(y, area.top());
  }
  move(x, y);
  QBitmap mask(size());
  // In the mask, color0 is hidden and color1 is kept. The outline is drawn unsmoothed with the
  // same 2-pixel pen as the painting, so the mask covers the whole painted edge.
  mask.fill(Qt::color0);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::color1);
  p.setPen(QPen(Qt::color1, 2));
  p.drawPath(outline());
  p.end();
  setMask(mask);
  update();
  show();
  raise();
}

void BalloonWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The whole rectangle is first filled in the edge colour, so mask pixels just outside the
  // smoothed outline show as edge rather than as a stray background.
  p.fillRect(rect(), kBalloonEdge);
  p.setPen(QPen(kBalloonEdge, 2));
  p.setBrush(kBalloonFill);
  p.drawPath(outline());
  p.setPen(QColor(30, 34, 48));
  p.drawText(m_textRect, Qt::TextWordWrap | (m_thought ? Qt::AlignHCenter : Qt::AlignLeft), m_text);
}

// The mouth beat's callback repaints so the mouth opens and closes. The clip timer steps frames,
// and the single-shot balloon timer hides the balloon.
AgentWindow::AgentWindow() : QWidget(nullptr, kFloating), m_mouth([this] { update(); }) {
  setObjectName("AgentCharacter");
  setAttribute(Qt::WA_ShowWithoutActivating);
  connect(&m_clipTimer, &QTimer::timeout, this, [this] { nextFrame(); });
  m_balloonTimer.setSingleShot(true);
  connect(&m_balloonTimer, &QTimer::timeout, &m_balloon, &QWidget::hide);
}

AgentWindow::~AgentWindow() = default;

void AgentWindow::setPackage(const player::CharacterPackage& package) {
  // Without a mouth picture the image is null, and paintEvent then draws no mouth.
  m_mouthPicture = package.mouth.empty() ? QImage() : QImage(QString::fromStdString(package.mouth.string()));
  m_mouthAt = QPoint(package.mouthX, package.mouthY);
  const player::Clip* rest = package.clip(PackageCharacter::kRestPose);
  const player::Clip& clip = rest ? *rest : package.clips.front();
  m_restFrames = picturesOf(clip);
  // The interval in milliseconds comes from the frame rate: 10 fps gives 100 ms. A rate of 0 or
  // below counts as 1, which gives 1000 ms.
  m_restInterval = 1000 / std::max(1, clip.framesPerSecond);
}

void AgentWindow::setShown(bool shown) {
  // The balloon is a top-level window of its own, so hiding the character must hide it explicitly.
  setVisible(shown);
  if (shown)
    raise();
  else
    m_balloon.hide();
}

void AgentWindow::moveTo(int x, int y) {
  move(x, y);
}

void AgentWindow::resize(int width, int height) {
  QWidget::resize(width, height);
  // The mask is rebuilt because it must match the new size.
  reshape();
}

void AgentWindow::play(const player::Clip& clip, bool loop) {
  m_frames = picturesOf(clip);
  m_frame = 0;
  m_loop = loop;
  // Restarting the timer gives the new clip's first frame a full interval.
  m_clipTimer.start(1000 / std::max(1, clip.framesPerSecond));
  reshape();
}

void AgentWindow::nextFrame() {
  if (m_frames.empty()) return;
  // A one-shot clip that passes its last frame switches to the rest frames at the rest interval
  // and loops them.
  if (m_frame + 1 < m_frames.size()) {
    ++m_frame;
  } else if (m_loop) {
    m_frame = 0;
  } else {
    // Played once: back to the rest pose.
    m_frames = m_restFrames;
    m_frame = 0;
    m_loop = true;
    m_clipTimer.start(m_restInterval);
  }
  reshape();
}

// The window takes the outline of the picture on show.
void AgentWindow::reshape() {
  // With no usable frame or an empty window, the previous mask and picture stay.
  if (m_frames.empty() || m_frames[m_frame].isNull() || width() < 1 || height() < 1) return;
  const QImage scaled = m_frames[m_frame]
                            .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
  // The window takes the outline of the scaled frame's alpha, so transparent pixels are not part
  // of the window.
  setMask(QBitmap::fromImage(scaled.createAlphaMask()));
  update();
}

void AgentWindow::paintEvent(QPaintEvent*) {
  if (m_frames.empty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(rect(), m_frames[m_frame]);
  const QImage& frame = m_frames[m_frame];
  if (m_mouth.open() && !m_mouthPicture.isNull() && !frame.isNull()) {
    // The mouth is placed in the picture's own pixels.
    const double sx = double(width()) / frame.width(), sy = double(height()) / frame.height();
    p.drawImage(QRectF(m_mouthAt.x() * sx, m_mouthAt.y() * sy, m_mouthPicture.width() * sx,
                       m_mouthPicture.height() * sy),
                m_mouthPicture);
  }
}

void AgentWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Moving the character drags a visible balloon along with it.
  placeBalloon();
}

void AgentWindow::placeBalloon() {
  // The balloon is re-laid out with its own text against the new geometry, and only while it is
  // visible, so a hidden balloon is not brought back.
  if (m_balloon.isVisible()) m_balloon.showText(m_balloon.text(), m_balloon.thought(), geometry());
}

void AgentWindow::balloon(const std::string& text, bool thought) {
  // A hidden character shows no balloon, and an empty text removes it.
  if (text.empty() || !isVisible()) {
    m_balloon.hide();
    return;
  }
  // The timer is stopped so that an earlier thought's timer cannot hide the new text.
  m_balloonTimer.stop();
  m_balloon.showText(QString::fromStdString(vel::cp1252ToUtf8(text)), thought, geometry());
  // A thought stays as long as one reads it; a said text goes when the voice ends.
  if (thought) m_balloonTimer.start(std::clamp(int(text.size()) * 70, 3000, 15000));
}

void AgentWindow::speakingChanged(bool speaking) {
  m_mouth.setSpeaking(speaking);
  // A said balloon goes 1.2 seconds after the voice stops.
  if (!speaking && m_balloon.isVisible() && !m_balloon.thought()) m_balloonTimer.start(1200);
}

// The window is declared before the character, so it is destroyed after the character that holds a
// reference to it.
struct DesktopAgent::Loaded {
  std::unique_ptr<AgentWindow> window;
  std::unique_ptr<PackageCharacter> character;
};

DesktopAgent::DesktopAgent(std::function<std::filesystem::path()> charactersFolder)
    : m_folder(std::move(charactersFolder)) {}

DesktopAgent::~DesktopAgent() = default;

void DesktopAgent::setConnected(bool on) {
  m_connected = on;
  // One control is made on the first connect and kept when disconnecting. Every character loaded
  // afterwards is given this same control, and each event signal runs takeSpeechEvents on every
  // character in id order.
  if (on && !m_tts) {
    m_tts = std::make_unique<speech::TextToSpeech>();
    QObject::connect(m_tts.get(), &speech::TextToSpeech::HasEvent, [this] {
      for (auto& [id, loaded] : m_characters) loaded->character->takeSpeechEvents();
    });
  }
}

void DesktopAgent::Load(const std::string& id, const std::string& file) {
  // Loading needs a connection, which also guarantees the control exists.
  if (!m_connected) throw vel::VelError(-2147418113, "The agent is not connected");
  const std::optional<std::filesystem::path> path =
      vel::bareFileIn(m_folder(), vel::cp1252ToUtf8(file), "[]");
  if (!path) throw vel::VelError(vel::kErrBadFileName, "Bad file name or number");
  std::optional<player::CharacterPackage> package = player::readCharacterPackage(*path);
  if (!package) throw vel::VelError(-2147213311, "The character \"" + file + "\" could not be loaded");
  auto loaded = std::make_unique<Loaded>();
  loaded->window = std::make_unique<AgentWindow>();
  // The window and its title are set up from the package before the package is moved into the
  // character on the next line.
  loaded->window->setPackage(*package);
  loaded->window->setWindowTitle(QString::fromStdString(vel::cp1252ToUtf8(package->name)));
  loaded->character = std::make_unique<PackageCharacter>(std::move(*package), *loaded->window, m_tts.get());
  // Ids are case-blind, so "Merlin" and "MERLIN" share a slot. Loading under a used id destroys
  // the old character and its window.
  m_characters[vel::toUpper(id)] = std::move(loaded);
}

void DesktopAgent::Unload(const std::string& id) {
  // An unknown id is ignored.
  m_characters.erase(vel::toUpper(id));
}

AgentCharacter& DesktopAgent::Characters(const std::string& id) {
  auto it = m_characters.find(vel::toUpper(id));
  if (it == m_characters.end()) throw vel::VelError(-2147213312, "No character \"" + id + "\" is loaded");
  return *it->second->character;
}

AgentWindow* DesktopAgent::window(const std::string& id) {
  auto it = m_characters.find(vel::toUpper(id));
  return it == m_characters.end() ? nullptr : it->second->window.get();
}

}  // namespace agent
