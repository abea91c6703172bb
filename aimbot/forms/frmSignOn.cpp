// The sign-on window.
#include "aimbot/forms/frmSignOn.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "aimbot/forms/BotApp.h"
#include "aimbot/logic/BotSettings.h"
#include "aimbot/logic/SignOn.h"
#include "base/Paths.h"
#include "base/Ui.h"
#include "gui/Text.h"
#include "ui_frmSignOn.h"

namespace {

// The bot's smiling face, a circle of `radius` around `centre`.
void paintFace(QPainter& painter, QPointF centre, qreal radius) {
  // The face is laid out in units of radius/18, with eyes of radius 3 placed 6 units left and
  // right of centre and 5 above it. For example, a radius of 18 gives one pixel per unit.
  const qreal u = radius / 18;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 204, 0));
  painter.drawEllipse(centre, radius, radius);
  painter.setBrush(QColor(22, 63, 140));
  painter.drawEllipse(centre + QPointF(-6 * u, -5 * u), 3 * u, 3 * u);
  painter.drawEllipse(centre + QPointF(6 * u, -5 * u), 3 * u, 3 * u);
  painter.setPen(QPen(QColor(22, 63, 140), 2.5 * u, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // Qt angles are in sixteenths of a degree: the arc starts at 200 degrees and runs 140
  // counterclockwise to 340, the lower part of the ellipse, which draws the smile.
  painter.drawArc(QRectF(centre.x() - 9 * u, centre.y() - 6 * u, 18 * u, 14 * u), 200 * 16, 140 * 16);
}

// The banner at the top of the window: the program's name on a blue band.
QPixmap banner() {
  QPixmap picture(360, 64);
  // The transparent fill keeps the area outside the rounded corners see-through.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient band(0, 0, 360, 64);
  band.setColorAt(0, QColor(22, 63, 140));
  band.setColorAt(1, QColor(60, 120, 200));
  painter.setBrush(band);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(0, 0, 360, 64), 10, 10);
  // The face spans x 16 to 52, so the text starts at 66, clear of it.
  paintFace(painter, QPointF(34, 32), 18);
  painter.setPen(Qt::white);
  QFont title = QApplication::font();
  title.setPointSizeF(title.pointSizeF() * 1.6);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRectF(66, 6, 290, 32), Qt::AlignLeft | Qt::AlignVCenter, "Brivo Vel AIM Bot");
  QFont small = QApplication::font();
  painter.setFont(small);
  painter.drawText(QRectF(66, 36, 290, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   "Your brain, on instant messages");
  return picture;
}

}  // namespace

QIcon aimbot::botIcon() {
  QIcon icon;
  // One pixmap per size lets the icon use a drawn image, not a scaled one, at each of these sizes.
  for (int size : {16, 22, 24, 32, 48, 64}) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off the radius so the antialiased edge stays inside the pixmap; for
    // example, size 16 gives centre 8 and radius 7.5.
    paintFace(painter, QPointF(size / 2.0, size / 2.0), size / 2.0 - 0.5);
    // The painter is ended before addPixmap so the drawing is complete when the icon takes the
    // pixmap.
    painter.end();
    icon.addPixmap(picture);
  }
  return icon;
}

frmSignOn::frmSignOn(aimbot::BotApp& app, QWidget* parent)
    : QWidget(parent), m_form(std::make_unique<Ui::frmSignOn>()), m_app(app) {
  m_form->setupUi(this);
  picLogo = m_form->picLogo;
  fraSignOn = m_form->fraSignOn;
  Combo1 = m_form->Combo1;
  txtSN = m_form->txtSN;
  txtPassword = m_form->txtPassword;
  chkRemember = m_form->chkRemember;
  Command1 = m_form->Command1;
  Command2 = m_form->Command2;
  cmdSignOn = m_form->cmdSignOn;
  fraRetry = m_form->fraRetry;
  lblMessage = m_form->lblMessage;
  lblRetry = m_form->lblRetry;
  Command3 = m_form->Command3;
  picLogo->setPixmap(banner());
  setWindowIcon(aimbot::botIcon());
  Combo1->setToolTip(aimbot::kBrainTrustText);
  Combo1->setWhatsThis(aimbot::kBrainTrustText);
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // One tick per second drives the countdown.
  tmrRetry.setInterval(1000);
  connect(cmdSignOn, &QPushButton::clicked, this, [this] { cmdSignOn_Click(); });
  // activated fires only on a user's choice, not on the setCurrentIndex call in Form_Load, so the
  // script file loadSignOn chose stays until the user picks another.
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(&tmrRetry, &QTimer::timeout, this, [this] { tmrRetry_Timer(); });
  txtPassword->installEventFilter(this);
  txtSN->installEventFilter(this);
  Form_Load();
  // Set after Form_Load, so the fixed size fits the loaded list and texts.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

frmSignOn::~frmSignOn() = default;

void frmSignOn::Form_Load() {
  const std::string stored = aimbot::settings::recallPassword(m_app.passwords(), m_app.ui());
  m_storedPassword = stored;
  const aimbot::SignOnForm form = aimbot::loadSignOn(m_app.commandLine(), m_app.programFolder(), stored);
  txtSN->setText(gui::toQString(form.screenName));
  txtPassword->setText(gui::toQString(form.password));
  chkRemember->setChecked(form.remember);
  if (m_app.commandLine().has("-warnlogger")) {
    // The ignore file is looked for in the current working folder, not in the program folder.
    m_app.bot().warnings().setLoggerMode(true, std::filesystem::current_path() / "VelIgnore.dat");
    m_app.bot().warnings().loadIgnoreFile();
  }
  m_brains = form.brains;
  m_scriptFile = form.scriptFile;
  Combo1->clear();
  // The message shows before the list is filled, and Sign On is enabled or disabled as loadSignOn
  // decided.
  if (form.noBrainMessage)
    m_app.ui().messageBox(form.kNoBrainText, aimbot::kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::None);
  cmdSignOn->setEnabled(form.signOnEnabled);
  for (const auto& brain : m_brains) Combo1->addItem(gui::toQString(brain.name));
  Combo1->setCurrentIndex(form.selected);
  // The path is built here as well, because Combo1_Click may never run.
  m_scriptPath = (m_app.programFolder() / m_scriptFile).string();
  if (!form.debugMessage.empty())
    m_app.ui().messageBox(form.debugMessage, aimbot::kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::None);
  if (form.signOnNow) {
    show();
    // After the constructor, so that the window exists as the bot's host sees it.
    QTimer::singleShot(0, this, [this] { cmdSignOn_Click(); });
  }
}

void frmSignOn::Combo1_Click() {
  const int index = Combo1->currentIndex();
  // An index outside the brain list, such as -1 for an empty combo box, changes nothing.
  if (index < 0 || index >= static_cast<int>(m_brains.size())) return;
  m_scriptFile = m_brains[static_cast<size_t>(index)].file;
  m_scriptPath = (m_app.programFolder() / m_scriptFile).string();
}

void frmSignOn::cmdSignOn_Click() {
  const std::string screenName = gui::fromQString(txtSN->text());
  const std::string password = gui::fromQString(txtPassword->text());
  // signOnCheck returns a message when the screen name or password is refused; the box shows it
  // and no sign-on starts.
  if (auto message = aimbot::signOnCheck(screenName, password)) {
    m_app.ui().messageBox(*message, aimbot::kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::None);
    return;
  }
  // The chosen script's path is stored both here and in the bot's context before signing on, and a
  // note from chooseScript goes to the activity log.
  const aimbot::ScriptChoice script = aimbot::chooseScript(m_app.programFolder(), m_scriptFile, m_brains);
  m_scriptPath = script.path;
  m_app.bot().context().scriptPath = script.path;
  m_app.bot().context().workingFolder = vel::withTrailingSeparator(m_app.programFolder().string());
  if (!script.note.empty()) m_app.bot().LogStatus(script.note);
  m_app.signOn(screenName, password);
}

void frmSignOn::Command1_Click() {
  m_app.showOptions(this);
}

void frmSignOn::Command2_Click() {
  m_app.showAbout(this);
}

void frmSignOn::showRetryFrame(bool shown) {
  m_form->stack->setCurrentWidget(shown ? fraRetry : fraSignOn);
}

void frmSignOn::showCountdown() {
  // A refused sign-on shows why, and no countdown runs.
  if (m_app.bot().countdown().running())
    tmrRetry.start();
  else
    tmrRetry.stop();
  // The label starts at the countdown's current text, and tmrRetry_Timer updates it each second.
  showRetryFrame(true);
  lblMessage->setText(gui::toQString(m_app.bot().countdown().message()));
  lblRetry->setText(gui::toQString(m_app.bot().countdown().label()));
}

void frmSignOn::tmrRetry_Timer() {
  // The label is updated before the due check, so its last value also shows. Once tick reports the
  // countdown due, the sign-on controls return and a new sign-on starts with the boxes' current
  // contents.
  const bool due = m_app.bot().countdown().tick();
  lblRetry->setText(gui::toQString(m_app.bot().countdown().label()));
  if (!due) return;
  tmrRetry.stop();
  showRetryFrame(false);
  cmdSignOn_Click();
}

void frmSignOn::Command3_Click() {
  // OK ends the countdown without signing on again.
  m_app.bot().countdown().ok();
  tmrRetry.stop();
  showRetryFrame(false);
}

bool frmSignOn::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the screen-name or password box signs on (the window is no dialog, so it has no
  // default button to press).
  if (watched == txtPassword || watched == txtSN) {
    if (event->type() == QEvent::FocusIn && watched == txtPassword) {
      // Posted, so the selection is made after the line edit has handled the focus event itself.
      QTimer::singleShot(0, txtPassword, [this] { txtPassword->selectAll(); });
    } else if (event->type() == QEvent::KeyPress) {
      const auto key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        cmdSignOn_Click();
        // Returning true consumes the key, so the line edit does not see it.
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmSignOn::Form_Unload() {
  // Form_Unload is reached from closeEvent and from BotApp::finishEnd; the flag keeps the settings
  // from being saved twice.
  if (m_unloaded) return;
  m_unloaded = true;
  namespace settings = aimbot::settings;
  settings::save("SN", gui::fromQString(txtSN->text()));
  // Without Remember checked, the password to keep is empty.
  const std::string password =
      chkRemember->isChecked() ? gui::fromQString(txtPassword->text()) : std::string();
  settings::save("Rem", chkRemember->isChecked() ? "True" : "False");
  const int index = Combo1->currentIndex();
  // Script receives the chosen brain's file, or an empty text when the list is empty or nothing is
  // selected.
  settings::save("Script", index >= 0 && index < static_cast<int>(m_brains.size())
                               ? m_brains[static_cast<size_t>(index)].file
                               : std::string());
  tmrRetry.stop();
  // Unloading the bot window ends in BotApp::buddyListClosed, which shows this window again, so
  // hide comes after it to leave the window hidden.
  if (m_app.buddyList()) m_app.unloadBotWindow();
  // The windows go at once: the store may take its time, and the desktop may first ask the user
  // something (a password for a new keyring); the program ends once the store has answered.
  hide();
  // The program ends with this window: a password the store does not keep is lost.
  m_app.passwords().closing();
  // The password is written only when it differs from the one loaded or when the Password setting
  // holds text. For example, an unchanged password with an empty Password setting writes nothing.
  if (password != m_storedPassword || !settings::get("Password").empty())
    settings::rememberPassword(m_app.passwords(), m_app.ui(), password);
}

void frmSignOn::showEvent(QShowEvent* event) {
  // Wherever the window manager would find room (beside the assistant's window, it is the
  // screen's corner), the window opens in the middle of the screen, at the size it is shown in.
  if (!m_placed && !event->spontaneous()) {
    m_placed = true;
    // adjustSize runs first, so width and height are the size actually shown when centring.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  QWidget::showEvent(event);
}

void frmSignOn::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
  // Closing this window ends the program once its settings are saved.
  QApplication::quit();
}

void frmSignOn::GetRemaining(int32_t seconds) {
  constexpr int32_t kDay = 86400;
  // For example, 90061 seconds give 1 day and a rest of 3661, which is 1 hour, 1 minute and 1
  // second. A negative count gives parts of zero or below, because division truncates toward zero.
  const int32_t rest = seconds % kDay;
  RemainingDays = std::to_string(seconds / kDay);
  RemainingHours = std::to_string(rest / 3600);
  RemainingMinutes = std::to_string(rest % 3600 / 60);
  RemainingSeconds = std::to_string(rest % 60);
}
