// The splash window.
#include "setup/forms/frmStartUp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"
#include "gui/NestedWait.h"
#include "gui/Text.h"
#include "setup/logic/Greeting.h"
#include "skills/HelpAPI.h"

namespace {

// Writes the line to the assistant's debug log through vel::skipFailure, so a failing log write
// does not interrupt the splash's steps.
void log(std::string_view line) {
  vel::skipFailure([&] { Assistant::DebugLog(line); });
}

// Lets pending window events run, as the splash does between its steps.
void yieldToEvents() {
  gui::doEvents();
}

}  // namespace

// Form_Load runs last because it sets the picture on, and places, the labels that createControls
// has just made. The voice and menus are taken from the app's program services and either may be
// null; speakGreeting and timingRule check them before use.
frmStartUp::frmStartUp(core::App& app, SplashLink link, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_app(app),
      m_link(std::move(link)),
      m_voice(app.services.voice),
      m_menus(app.services.menus) {
  setObjectName(vel::window::kFrmStartUp);
  setWindowTitle(kCaption);
  createControls();
  connectSignals();
  Form_Load();
}

// A blank or all-whitespace introBmp skips the file lookup. Otherwise the name is resolved inside
// charactersFolder without regard to case. If that file fails to load, the built-in resource
// picture is used instead, so the result is never left empty by a bad setting.
QPixmap frmStartUp::splashPicture(const std::string& charactersFolder, const std::string& introBmp) {
  QPixmap picture;
  if (!vel::trim(introBmp).empty()) {
    const auto file =
        vel::resolveCaseBlind(vel::fromStoredPath(charactersFolder), vel::fromStoredPath(introBmp));
    picture.load(QString::fromStdString(file.string()));
  }
  if (picture.isNull()) picture.load(":/setup/splash.png");
  return picture;
}

void frmStartUp::createControls() {
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(grey);
  // The grey palette only shows because the window fills its own background.
  setAutoFillBackground(true);
  Image1 = new QLabel(this);
  Label2 = new QLabel(kUpdating, this);
  Label1 = new QLabel(kUpdating, this);
  QFont font = QApplication::font();  // the one font of every window
  font.setPointSize(10);
  // Both labels get the same font, plain-text format and margins, so the status text is drawn
  // literally and the white copy lines up with the black one. For a font 16 pixels high, the
  // margin is 8.
  for (auto [label, colour] : {std::pair{Label2, Qt::black}, std::pair{Label1, Qt::white}}) {
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    // The text keeps clear of the picture's left, right and bottom edges.
    const int margin = label->fontMetrics().height() / 2;
    label->setContentsMargins(margin, 0, margin, margin);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
  }
  Image1->setObjectName("Image1");
  Label1->setObjectName("Label1");
  Label2->setObjectName("Label2");
  // Timer1 fires once, 6 seconds after Form_Activate starts it. WinTimer1 repeats and keeps
  // polling until the window closes.
  Timer1.setInterval(6000);
  Timer1.setSingleShot(true);
  WinTimer1.setInterval(211);
}

void frmStartUp::connectSignals() {
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(&WinTimer1, &QTimer::timeout, this, [this] { WinTimer1_Timer(); });
}

void frmStartUp::Form_Load() {
  std::error_code ec;
  // Keeps the working directory as it was at load, so Form_Unload can set it back after the scan;
  // on failure the path stays empty.
  m_programFolder = std::filesystem::current_path(ec);
  Image1->setPixmap(splashPicture(m_app.shared.CharactersFolder, m_app.options.IntroBMP));
  placeControls();
  log("Splash screen loaded");
}

// The window takes the picture's size, centred on the screen, with the status line along the
// picture's bottom edge (its text held off the edges by the labels' margins).
void frmStartUp::placeControls() {
  // The window is sized to the picture. Label1 sits one pixel right of and below Label2 and is
  // raised above it. Centring uses the screen's full size: a 400×300 picture on a 1920×1080 screen
  // goes to (760, 390).
  const QSize size = Image1->pixmap().size();
  setFixedSize(size);
  Image1->setGeometry(0, 0, size.width(), size.height());
  const int height = Label2->sizeHint().height();
  Label2->setGeometry(0, size.height() - height, size.width(), height);
  Label1->setGeometry(1, size.height() - height + 1, size.width(), height);
  Label1->raise();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.width() / 2 - size.width() / 2, area.height() / 2 - size.height() / 2);
  }
}

void frmStartUp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show activates the splash. The single-shot timer with no delay defers
  // Form_Activate until the show event has returned to the event loop.
  if (m_activated) return;
  m_activated = true;
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmStartUp::Form_Activate() {
  log("Splash screen activated");
  m_app.shared.Face3D = vel::containsNoCase(m_app.options.FaceClass, ".htr");
  // timingRule may clear LayeredAvailable, in which case the fade on the next lines is skipped.
  if (m_app.shared.LayeredAvailable) timingRule();
  placeControls();
  if (m_app.shared.LayeredAvailable) fade(15, 255);
  speakGreeting();
  Timer1.start();
  log("About to start program search. ");
  // The wait cursor covers the scan and is restored only after the final status has had a chance
  // to paint.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  scan();
  setStatus(kLoading);
  yieldToEvents();
  QApplication::restoreOverrideCursor();
  // The close poller starts only after the scan, so the splash cannot close while scanning.
  WinTimer1.start();
}

// Two opacity changes that take 0.2 s or more mean fading is too slow here: it stays off until
// the program ends, the character window's included.
void frmStartUp::timingRule() {
  // Each opacity change is followed by a yield so it actually reaches the screen before the clock
  // is read. When the two changes are fast, the window is left nearly transparent for the fade-in
  // that follows.
  QElapsedTimer clock;
  clock.start();
  setWindowOpacity(0);
  yieldToEvents();
  setWindowOpacity(1 / 255.0);
  yieldToEvents();
  if (clock.elapsed() < 200) return;
  m_app.shared.LayeredAvailable = false;
  setWindowOpacity(1);
  if (!m_app.shared.Face3D && m_menus) m_menus->setTransparencyMenuVisible(false);
}

// Opacity from `from` to `to` in 25 steps of 10 (out of 255), without pauses.
void frmStartUp::fade(int from, int to) {
  // The loop stops only when alpha equals `to` exactly, so the two ends must differ by a multiple
  // of 10. From 15 to 255 that is 15, 25, …, 255.
  const int step = from < to ? 10 : -10;
  for (int alpha = from;; alpha += step) {
    setWindowOpacity(alpha / 255.0);
    if (alpha == to) break;
  }
}

void frmStartUp::setStatus(const QString& text) {
  Label1->setText(text);
  Label2->setText(text);
}

void frmStartUp::speakGreeting() {
  log("Preparing message to speak");
  std::string text;
  // The greeting is composed and logged even when SayGreeting is off; if composing fails, the text
  // stays empty.
  vel::skipFailure([&] { text = setup::composeGreeting(m_app.options, m_app.localNow()); });
  log("Splash screen about to speak");
  if (!m_app.options.SayGreeting) return;
  if (m_app.shared.DebugMode)
    vel::skipFailure([&] {
      m_app.ui().messageBox(kDebugSpeak + text, m_app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
    });
  if (m_voice) vel::skipFailure([&] { m_voice->SpeakVel(text); });
}

void frmStartUp::scan() {
  setup::ScanHooks hooks;
  // The scan gets ways to let events run, to update both status labels, and to report running out
  // of memory in a message box.
  hooks.yield = yieldToEvents;
  hooks.status = [this](const std::string& text) { setStatus(gui::toQString(text)); };
  hooks.outOfMemory = [this](const std::string& text) {
    m_app.ui().messageBox(text, m_app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
  };
  // A makeDataBase given in the link replaces the help skill's own database builder.
  hooks.makeDataBase =
      m_link.makeDataBase ? m_link.makeDataBase : [](std::string& folder, std::string& list) {
        HelpAPI::MakeDataBase(folder, list);
      };
  // Any failure while choosing the sources or scanning is skipped, so the splash still goes on to
  // close.
  vel::skipFailure([&] {
    const setup::ShortcutSources sources =
        m_link.sources ? m_link.sources() : setup::desktopShortcutSources();
    setup::ShortcutScan(hooks).ScanShortcuts(m_programFolder, sources);
  });
}

void frmStartUp::Timer1_Timer() {
  // Once stopped, Timer1 reports inactive, which is the first condition WinTimer1_Timer waits for.
  Timer1.stop();
}

void frmStartUp::WinTimer1_Timer() {
  // The splash closes only after the minimum display time has passed and the greeting has finished
  // being spoken.
  if (!Timer1.isActive() && !m_app.shared.Speaking) accept();
}

void frmStartUp::done(int result) {
  // Every way of closing passes through done, so the timers stop and the folder is restored
  // whichever path closes the window.
  Form_Unload();
  QDialog::done(result);
}

void frmStartUp::Form_Unload() {
  // The guard keeps a second close from restoring the folder again or fading twice.
  if (m_unloaded) return;
  m_unloaded = true;
  Timer1.stop();
  WinTimer1.stop();
  std::error_code ec;
  std::filesystem::current_path(m_programFolder, ec);
  if (m_app.shared.LayeredAvailable) fade(255, 15);
}
