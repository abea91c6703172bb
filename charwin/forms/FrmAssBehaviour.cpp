// The character window's behaviour on its real widgets.
#include "charwin/forms/FrmAssBehaviour.h"

#include <QPointer>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "charwin/forms/FrmAss.h"
#include "charwin/forms/SkinWidgets.h"
#include "charwin/forms/frmSR.h"
#include "charwin/logic/Tutorial.h"
#include "core/App.h"
#include "gui/NestedWait.h"
#include "gui/Text.h"
#include "skin/SkinLoader.h"

namespace charwin {
namespace {

// Interval and state at load of each timer of the window.
struct TimerSpec {
  Timer timer;
  const char* name;
  int interval;
  bool enabled;
};
constexpr TimerSpec kTimers[] = {
    {Timer::Face, "Face", 100, true},           {Timer::KeepAnimating, "KeepAnimating", 999, true},
    {Timer::RunProg, "RunProg", 9000, false},   {Timer::WriteOn, "WriteOn", 8500, false},
    {Timer::LearnOn, "LearnOn", 7000, false},   {Timer::Timer1, "Timer1", 500, true},
    {Timer::Unloader, "Unloader", 4000, false}, {Timer::Demo, "Demo", kTutorialFirst, false},
};

// The beat of a timer that keeps it from the window's load when it stops and starts again; 0 for
// the others.
int beatOf(Timer timer) {
  if (timer != Timer::Face && timer != Timer::KeepAnimating) return 0;
  for (const TimerSpec& spec : kTimers)
    if (spec.timer == timer) return spec.interval;
  return 0;
}

}  // namespace

FrmAssBehaviour::FrmAssBehaviour(FrmAss& window, skin::SkinData& skin, core::App& app, Responder& responder,
                                 FaceFactory& faces)
    : QObject(&window),
      m_window(window),
      m_skin(skin),
      m_app(app),
      m_faces(faces),
      m_logic(app, *this, responder) {
  createTimers();
  connectSignals();
  auto* container = new QVBoxLayout(m_window.VelFace);
  container->setContentsMargins(0, 0, 0, 0);
  m_window.Command1->setDefault(true);
  m_window.behaviour = this;
  m_voice = app.services.voice;
  if (m_voice) m_voice->setCharWindow(this);
}

FrmAssBehaviour::~FrmAssBehaviour() {
  released();
  for (auto& [which, timer] : m_timers) timer->stop();
  m_face = {};
  m_sr.reset();
  // A window released without its unload still lets its character go.
  if (m_agent && m_agent->loaded()) m_agent->KillAgent();
}

void FrmAssBehaviour::released() {
  if (m_voice) m_voice->setCharWindow(nullptr);
  m_voice.reset();
}

void FrmAssBehaviour::createTimers() {
  m_loaded.start();
  for (const TimerSpec& spec : kTimers) {
    auto* timer = new QTimer(this);
    timer->setObjectName(spec.name);
    timer->setInterval(spec.interval);
    if (spec.enabled) timer->start();
    m_timers[spec.timer] = timer;
  }
}

void FrmAssBehaviour::connectSignals() {
  ExpressionLogic& expression = m_logic.expression();
  const std::pair<Timer, std::function<void()>> handlers[] = {
      {Timer::Face, [&expression] { expression.Face_Timer(); }},
      {Timer::KeepAnimating, [&expression] { expression.KeepAnimating_Timer(); }},
      {Timer::RunProg, [&expression] { expression.RunProg_Timer(); }},
      {Timer::WriteOn, [&expression] { expression.WriteOn_Timer(); }},
      {Timer::LearnOn, [&expression] { expression.LearnOn_Timer(); }},
      {Timer::Unloader, [this] { m_logic.Unloader_Timer(); }},
      {Timer::Timer1, [this] { m_logic.speech().Timer1_Timer(); }},
      {Timer::Demo, [this] { m_logic.Demo_Timer(); }},
  };
  for (const auto& [which, handler] : handlers) {
    QTimer* timer = m_timers[which];
    const int beat = beatOf(which);
    connect(timer, &QTimer::timeout, this, [this, timer, beat, handler = handler] {
      // Started part-way through its beat: on from here at the whole beat.
      if (beat && timer->interval() != beat) timer->setInterval(beat);
      handler();
    });
  }
  connect(m_window.Command1, &QPushButton::clicked, this, [this] { m_logic.turn().Command1_Click(); });
  connect(m_window.skinUser, &QLineEdit::textChanged, this, [this] { m_logic.turn().skinUser_Change(); });
  m_window.installEventFilter(this);
  m_window.skinUser->installEventFilter(this);
  // The window's own destruction sends events no longer meant for the character window.
  m_window.onDestroying = [self = QPointer<FrmAssBehaviour>(this), &window = m_window] {
    if (!self) return;
    window.removeEventFilter(self);
    window.skinUser->removeEventFilter(self);
  };
}

// Activation, deactivation, the focus, the close request and the keys of the input box.
bool FrmAssBehaviour::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window.skinUser) {
    if (event->type() == QEvent::KeyPress) m_logic.turn().skinUser_KeyDown();
    return false;
  }
  if (watched != &m_window) return false;
  switch (event->type()) {
    case QEvent::WindowActivate:
      m_logic.Form_Activate();
      break;
    case QEvent::WindowDeactivate:
      m_logic.Form_Deactivate();
      break;
    case QEvent::FocusIn:
      m_logic.Form_GotFocus();
      break;
    case QEvent::Close:
      // A handler waiting below (a turn of conversation waiting for the desktop, a box it shows)
      // goes on with the window when it returns: the window closes after that, unless it is shown
      // again meanwhile.
      if (!m_closing && gui::insideNestedWait()) {
        event->ignore();
        m_putOffClose.ask(this, [this] { unloadWindow(); });
        return true;
      }
      if (!m_closing) {
        m_closing = true;
        m_logic.Form_QueryUnload();
        m_logic.Form_Unload();
        for (auto& [which, timer] : m_timers) timer->stop();
      }
      break;
    default:
      break;
  }
  return false;
}

QRect FrmAssBehaviour::windowGeometry() const {
  return m_window.geometry();
}
// A placement without a size (none was saved yet) moves the window and keeps its size, as the
// desktop keeps a window from shrinking to nothing.
void FrmAssBehaviour::moveWindow(const QRect& rect) {
  if (rect.width() <= 0 || rect.height() <= 0)
    m_window.move(rect.topLeft());
  else
    m_window.setGeometry(rect);
}

QSize FrmAssBehaviour::screenSize() const {
  const QScreen* display = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
  return display ? display->geometry().size() : QSize(1024, 768);
}

bool FrmAssBehaviour::isVisible() const {
  return m_window.isVisible();
}

int FrmAssBehaviour::windowState() const {
  if (m_window.isMinimized()) return 1;
  return m_window.isMaximized() ? 2 : 0;
}

void FrmAssBehaviour::setWindowState(int state) {
  m_window.setWindowState(state == 1   ? Qt::WindowMinimized
                          : state == 2 ? Qt::WindowMaximized
                                       : Qt::WindowNoState);
}

void FrmAssBehaviour::setCaption(const std::string& text) {
  m_window.setWindowTitle(gui::toQString(text));
}

void FrmAssBehaviour::setHourglass(bool on) {
  if (on == m_hourglass) return;
  m_hourglass = on;
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void FrmAssBehaviour::setTopmost() {
  m_window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  m_window.show();
}

void FrmAssBehaviour::setOpacity(int alpha) {
  if (!m_window.WindowAlpha) m_window.WindowAlpha = std::make_unique<clsAlpha>();
  m_window.WindowAlpha->SetTransparency(m_window.layeredWindow(), true, static_cast<uint8_t>(alpha));
}

// The window closes as every character window closes, through the program's character-window
// service: unloaded, then released. A window the service does not hold closes by itself.
void FrmAssBehaviour::unloadWindow() {
  if (const auto& service = m_app.services.charWindow) service->close();
  if (!m_closing) m_window.close();
}

std::string FrmAssBehaviour::userText() const {
  return gui::fromQString(m_window.skinUser->text());
}
void FrmAssBehaviour::setUserText(const std::string& text) {
  m_window.skinUser->setText(gui::toQString(text));
}
std::string FrmAssBehaviour::replyText() const {
  return gui::fromQString(m_window.skinVel->toPlainText());
}
void FrmAssBehaviour::setReplyText(const std::string& text) {
  m_window.skinVel->setPlainText(gui::toDisplayText(text));
}
void FrmAssBehaviour::setStatusText(const std::string& text) {
  m_window.skinTalk->setText(gui::toQString(text));
}

std::string FrmAssBehaviour::talkCaption() const {
  return gui::fromQString(m_window.skinTalk->text());
}

QRect FrmAssBehaviour::faceArea() const {
  return m_window.skinFace->geometry();
}

void FrmAssBehaviour::setFaceBackground(int red, int green, int blue) {
  for (QWidget* area : {static_cast<QWidget*>(m_window.skinFace), m_window.VelFace}) {
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, QColor(red, green, blue));
    area->setPalette(palette);
    area->setAutoFillBackground(true);
  }
}

bool FrmAssBehaviour::timerEnabled(Timer which) const {
  return m_timers.at(which)->isActive();
}

void FrmAssBehaviour::setTimerEnabled(Timer which, bool on) {
  QTimer* timer = m_timers.at(which);
  if (!on) {
    timer->stop();
  } else if (!timer->isActive()) {
    const int beat = beatOf(which);
    if (beat)
      timer->start(beat - static_cast<int>(m_loaded.elapsed() % beat));
    else
      timer->start();
  }
}

namespace {
int tutorialPace = 0;  // 0: each step at its own interval
}  // namespace

void FrmAssBehaviour::setTutorialPace(int ms) {
  tutorialPace = ms > 0 ? ms : 0;
}

void FrmAssBehaviour::setTimerInterval(Timer which, int ms) {
  if (which == Timer::Demo && tutorialPace) ms = tutorialPace;
  m_timers.at(which)->setInterval(ms);
}

// A face of a registered face class fills the container; any other class leaves it empty.
bool FrmAssBehaviour::embedFace(const std::string& progId) {
  deleteFace();
  m_face = m_faces.create(progId);
  if (!m_face) return false;
  m_face->face().InitProperties();
  // A face whose animation was stopped by name is started again on the KeepAnimating beat.
  m_face->animationStopped = [this] { setTimerEnabled(Timer::KeepAnimating, true); };
  setTimerEnabled(Timer::KeepAnimating, true);
  if (auto* surface = qobject_cast<QWidget*>(m_face->face().surface())) {
    m_window.VelFace->layout()->addWidget(surface);
    surface->show();
  }
  return true;
}

faces::FacePlugin* FrmAssBehaviour::face() {
  return m_face ? &m_face->face() : nullptr;
}

void FrmAssBehaviour::deleteFace() {
  m_face = {};
}

void FrmAssBehaviour::LoadSkinData() {
  SkinLoader::LoadSkinData(m_app, m_skin);
}
void FrmAssBehaviour::LoadSkinImages() {
  m_window.LoadSkinImages();
}
void FrmAssBehaviour::ReDrawSkin() {
  m_window.ReDrawSkin();
}
QSize FrmAssBehaviour::skinBaseSize() const {
  return QSize(m_skin.SkinWidth, m_skin.SkinHeight);
}
std::string FrmAssBehaviour::skinTransparencyList() const {
  return m_skin.Transparency;
}

// The recognition form lives as long as the window's recogniser set-up, and its events come here.
void FrmAssBehaviour::LoadSR() {
  if (m_sr) return;
  m_sr = std::make_unique<frmSR>(m_app);
  m_sr->XChantSR1_HasEvent = [this] { m_logic.speech().XChantSR1_HasEvent(); };
  m_sr->XChantSR1_HasFailed = [this](const std::string& reason) {
    m_logic.speech().recognitionFailed(reason);
  };
}

void FrmAssBehaviour::unloadSR() {
  m_sr.reset();
}

speech::SrControl* FrmAssBehaviour::XChantSR1() {
  return m_sr ? &m_sr->XChantSR1 : nullptr;
}

bool FrmAssBehaviour::micShown() const {
  return !m_window.skinMic->isHidden();
}
void FrmAssBehaviour::setMicShown(bool on) {
  m_window.skinMic->setVisible(on);
}
std::string FrmAssBehaviour::speechInfo() const {
  return gui::fromQString(m_window.SpchInfo->text());
}
void FrmAssBehaviour::setSpeechInfo(const std::string& text) {
  m_window.SpchInfo->setText(gui::toQString(text));
}
bool FrmAssBehaviour::userEnabled() const {
  return m_window.skinUser->isEnabled();
}
void FrmAssBehaviour::repaintUser() {
  m_window.skinUser->repaint();
}

QSize FrmAssBehaviour::meterTwips() const {
  const QSize pixels = m_window.ProgressBar1->size();
  return QSize(int(pixels.width() * kTwipsPerPixel), int(pixels.height() * kTwipsPerPixel));
}

void FrmAssBehaviour::drawMeter(const std::vector<MeterBox>& boxes) {
  m_window.ProgressBar1->setBoxes(boxes);
}

void FrmAssBehaviour::doEvents() {
  gui::doEvents();
}

}  // namespace charwin

namespace charwin {

FrmAssBehaviour* FrmAssBehaviour::of(FrmAss* window) {
  if (!window) return nullptr;
  for (QObject* child : window->children())
    if (auto* behaviour = dynamic_cast<FrmAssBehaviour*>(child)) return behaviour;
  return nullptr;
}

AgentCharacter* FrmAssBehaviour::agent() {
  return m_agent && m_agent->loaded() ? m_agent.get() : nullptr;
}

// The window's own flag, which its mouse handlers keep.
bool FrmAssBehaviour::dragging() const {
  return m_window.Dragging;
}

void FrmAssBehaviour::CreateAgent() {
  if (!m_agent) m_agent = std::make_unique<FrmAssAgent>(m_app, *this, m_agentControl);
  m_agent->CreateAgent();
}

void FrmAssBehaviour::KillAgent() {
  if (m_agent) m_agent->KillAgent();
}

void FrmAssBehaviour::AgentSpeak(const std::string& text) {
  if (m_agent) m_agent->AgentSpeak(text);
}

void FrmAssBehaviour::ResizeAgent(int16_t percent) {
  if (!m_agent) throw vel::VelError(91, "Object variable or With block variable not set");
  m_agent->ResizeAgent(percent);
}

void FrmAssBehaviour::showSizeButton() {
  m_window.picSize->setPicture(m_window.imgSizeUp->picture());
  m_window.picSize->show();
  m_window.picSize->raise();
}

void FrmAssBehaviour::setUserEnabled(bool on) {
  m_window.skinUser->setEnabled(on);
}

// The caller has put its own starting words into the reply box.
void FrmAssBehaviour::startDemo() {
  m_logic.speech().wake();
  if (tutorialPace && !timer(Timer::Demo).isActive()) timer(Timer::Demo).setInterval(tutorialPace);
  setTimerEnabled(Timer::Demo, true);
  setHourglass(true);
  setUserEnabled(false);
}

}  // namespace charwin
