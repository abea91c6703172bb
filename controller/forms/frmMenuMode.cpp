// The compact menu window.
#include "controller/forms/frmMenuMode.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "base/ErrorTrap.h"
#include "base/WindowNames.h"
#include "controller/forms/TrayIcon.h"
#include "controller/logic/MenuModeWindow.h"
#include "controller/logic/TrayMenuCommands.h"
#include "controller/logic/TrayWindows.h"
#include "core/App.h"

namespace {

// The window's size in pixels (4740 x 6000 twips at 15 twips a pixel) and its buttons' places.
constexpr QSize kWindowSize(316, 400);
// The buttons are placed at fixed positions, 32 pixels apart. Each is 25 high, which leaves 7
// pixels between them; the sixth starts at 80 + 5 × 32 = 240 and ends at 265.
constexpr int kButtonLeft = 100, kButtonWidth = 121, kButtonHeight = 25, kFirstButtonTop = 80,
              kButtonStep = 32;
// Checks fall on multiples of this interval, counted from Form_Load (see scheduleCheck).
constexpr int kCheckWindowsMs = 555;
const char* const kPicture = ":/controller/pictures/menumode.png";

// Runs a button's handler; a failure is logged and the window goes on.
void guarded(const char* place, const std::function<void()>& handler) {
  controller::runHandler(std::string("frmMenuMode.") + place, handler);
}

}  // namespace

// Form_Load runs last, because it sizes Image1 and starts tmrCheckWindows, both made by
// createControls. connectSignals must come before the timer starts.
frmMenuMode::frmMenuMode(core::App& app, controller::TrayMenuCommands& commands,
                         controller::TrayWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool),
      m_app(app),
      m_commands(commands),
      m_windows(windows) {
  setObjectName(vel::window::kFrmMenuMode);
  setWindowTitle("Vel");
  setWindowIcon(controller::TrayIcon::formIcon());
  setFixedSize(kWindowSize);
  createControls();
  createLayout();
  connectSignals();
  Form_Load();
}

// The pixmap is made and dropped at once. This puts the file into Qt's picture cache, so that
// createControls finds it there later.
void frmMenuMode::preloadPicture() {
  QPixmap{QString(kPicture)};
}

void frmMenuMode::createControls() {
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(QPixmap(kPicture));
  Image1->setScaledContents(true);
  // The window filters Image1's events, so a press on the picture can start a window move (see
  // eventFilter).
  Image1->installEventFilter(this);
  const char* captions[] = {"Chat with Vel", "Options", "Help", "Tutorial", "About Vel", "Exit Vel"};
  QPushButton** buttons[] = {&Command1, &Command2, &Command3, &Command4, &Command5, &Command6};
  // captions[i] and buttons[i] pair up, so the i-th caption goes to Command<i+1>.
  for (int i = 0; i < 6; ++i) {
    *buttons[i] = new QPushButton(captions[i], this);
    (*buttons[i])->setObjectName(QString("Command%1").arg(i + 1));
    (*buttons[i])->setAutoDefault(false);
  }
  tmrCheckWindows = new QTimer(this);
  tmrCheckWindows->setInterval(kCheckWindowsMs);
}

void frmMenuMode::createLayout() {
  QPushButton* buttons[] = {Command1, Command2, Command3, Command4, Command5, Command6};
  for (int i = 0; i < 6; ++i)
    buttons[i]->setGeometry(kButtonLeft, kFirstButtonTop + i * kButtonStep, kButtonWidth, kButtonHeight);
  // The tab order runs from the bottom button up, so "Exit Vel" comes first.
  for (int i = 5; i > 0; --i) setTabOrder(buttons[i], buttons[i - 1]);
}

void frmMenuMode::connectSignals() {
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(tmrCheckWindows, &QTimer::timeout, this, [this] { tmrCheckWindows_Timer(); });
}

// The image covers the whole window. The window is centred on the primary screen's free area: with
// 1920 × 1040 free, the centre (960, 520) minus (158, 200) puts it at (802, 320).
void frmMenuMode::Form_Load() {
  Image1->setGeometry(0, 0, width(), height());
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  m_loaded.start();
  tmrCheckWindows->start();
  // Windows of the program that are shown or hidden bring the check back.
  qApp->installEventFilter(this);
}

// Nothing happens after unload, or while a check is already pending. Otherwise the next check
// keeps to the grid set at load: 1200 ms after load, 1200 % 555 = 90, so the timer fires in 465
// ms, at 1665 = 3 × 555.
void frmMenuMode::scheduleCheck() {
  if (m_unloaded || tmrCheckWindows->isActive()) return;
  tmrCheckWindows->start(kCheckWindowsMs - static_cast<int>(m_loaded.elapsed() % kCheckWindowsMs));
}

void frmMenuMode::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Image1->setGeometry(0, 0, width(), height());
  // Focus goes to "Exit Vel" only the first time the window is shown; later shows leave the focus
  // alone.
  if (!m_activatedOnce) {
    m_activatedOnce = true;
    Command6->setFocus(Qt::ActiveWindowFocusReason);
  }
}

// Closing the window unloads it: its timer stops, so it does not come back.
void frmMenuMode::closeEvent(QCloseEvent* event) {
  // m_unloaded is set first, so a show or hide that arrives during the close cannot start the
  // timer again through scheduleCheck.
  m_unloaded = true;
  qApp->removeEventFilter(this);
  tmrCheckWindows->stop();
  QWidget::closeEvent(event);
}

// A press on the picture hands the window to the desktop's move loop, as a caption press would.
bool frmMenuMode::eventFilter(QObject* watched, QEvent* event) {
  // Any top-level window of the program that is shown or hidden schedules a check, this window
  // included.
  if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow())
    scheduleCheck();
  if (watched == Image1 && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    guarded("Image1_Click", [&] {
      if (QWindow* window = windowHandle()) window->startSystemMove();
    });
    // The press is consumed, so the label never receives it.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmMenuMode::Command1_Click() {
  guarded("Command1_Click", [&] {
    // The ErrorTrap reports a failure to show the character window through the program's Ui, under
    // the application's title.
    vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmMenuMode.Command1_Click");
    trap.run([&] { m_app.ui().showWindow(vel::window::kFrmAss); });
  });
}

void frmMenuMode::Command2_Click() {
  guarded("Command2_Click", [&] { m_app.ui().showWindow(vel::window::kFrmOptions1); });
}

void frmMenuMode::Command3_Click() {
  m_commands.mnuHelp2_Click();
}

void frmMenuMode::Command4_Click() {
  m_commands.Tutorial(false);
}

void frmMenuMode::Command5_Click() {
  guarded("Command5_Click", [&] { m_app.ui().showWindow(vel::window::kFrmAbout); });
}

void frmMenuMode::Command6_Click() {
  guarded("Command6_Click", [&] {
    vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmMenuMode.Command6_Click");
    // When trap.run reports false for the close, the controller is left loaded.
    if (!trap.run([&] { close(); })) return;
    trap.run([&] { m_windows.unloadController(); });
  });
}

void frmMenuMode::tmrCheckWindows_Timer() {
  guarded("tmrCheckWindows_Timer", [&] {
    // The decision uses four facts: whether this window is visible, whether the options window is
    // shown, the shared CharWindowLoaded flag, and whether the character window is shown.
    // tmrCheckWindowsChange turns them into Show, Hide or None.
    controller::MenuModeSight sight{isVisible(), m_windows.isShown(vel::window::kFrmOptions1),
                                    m_app.shared.CharWindowLoaded, m_windows.isShown(vel::window::kFrmAss)};
    switch (controller::tmrCheckWindowsChange(sight)) {
      case controller::MenuModeChange::Show:
        show();
        break;
      case controller::MenuModeChange::Hide:
        hide();
        break;
      case controller::MenuModeChange::None:
        break;
    }
  });
  // The windows are as they should be until one is shown or hidden again.
  tmrCheckWindows->stop();
}
