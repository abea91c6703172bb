// The about box of the brain editor and the chat bot.
#include "gui/ProgramAbout.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <filesystem>
#include <iterator>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Paths.h"
#include "base/Ui.h"
#include "gui/Text.h"
#include "platform/win/Launcher.h"

namespace gui {

namespace {

constexpr int kWidth = 460;
constexpr int kMargin = 14;
constexpr int kIconSize = 48;

// Where the system-information tool is registered: its own key names the program, the shared
// tools' key names the folder that holds it.
constexpr const char* kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kToolValue = "PATH";
constexpr const char* kToolsFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* kToolsFolderValue = "MSINFO";
constexpr const char* kToolFile = "\\MSINFO32.EXE";

// The desktop's system-information programs, by the names Debian installs them under, in the order
// they are tried: the system-information viewers first, then the system monitors.
constexpr const char* kDesktopTools[] = {"hardinfo", "kinfocenter", "gnome-system-monitor",
                                         "mate-system-monitor"};

constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";

}  // namespace

// versionText(5, 0, 2) gives "Version 5.0.2".
std::string versionText(int major, int minor, int revision) {
  return "Version " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

// Keeps the label's own font family and changes only its size and weight.
void styleAboutTitle(QLabel& label) {
  QFont font = label.font();
  font.setPointSize(15);
  font.setBold(true);
  label.setFont(font);
}

bool GetKeyValue(const win::RegistryStore& registry, win::RegistryRoot KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal) {
  // Cleared first, so a failed lookup leaves the caller an empty text.
  KeyVal.clear();
  std::optional<win::RegistryValue> value;
  vel::skipFailure([&] {
    if (std::optional<win::RegistryKey> key = registry.openKey(KeyRoot, KeyName))
      value = registry.queryValue(*key, SubKeyRef);
  });
  // Either the key could not be opened or the value was not there, including when the lookup
  // failed inside skipFailure.
  if (!value) return false;
  if (value->type == win::RegistryType::Number) {
    KeyVal = value->data;
  } else {
    // A text value is cut at its first NUL: "C:\x" followed by two NULs gives "C:\x". A value
    // without a NUL is kept whole, since find then returns npos.
    KeyVal = value->data.substr(0, value->data.find('\0'));
  }
  return true;
}

frmAbout::frmAbout(vel::Ui& ui, win::Launcher& launcher, win::RegistryStore registry, ProgramAboutInfo info,
                   QWidget* parent)
    : QDialog(parent),
      m_ui(ui),
      m_launcher(launcher),
      m_registry(std::move(registry)),
      m_info(std::move(info)) {
  setObjectName("frmAbout");
  setWindowTitle(toQString(m_info.caption));
  setModal(true);
  // The controls come first, the layout measures their texts, and Form_Load then fills in the
  // title and version, whose labels have fixed heights that do not depend on their text.
  createControls();
  createLayout();
  connectSignals();
  Form_Load();
}

void frmAbout::createControls() {
  picIcon = new QLabel(this);
  lblTitle = new QLabel(this);
  styleAboutTitle(*lblTitle);
  lblVersion = new QLabel(this);
  // The texts are in place before the layout measures them.
  lblDescription = new QLabel(toQString(m_info.description), this);
  lblDescription->setWordWrap(true);
  // The note label, like the extra button below, is created only when it has text; the layout and
  // the button loop test these pointers.
  if (!m_info.note.empty()) {
    lblNote = new QLabel(toQString(m_info.note), this);
    lblNote->setWordWrap(true);
    lblNote->setObjectName("lblNote");
  }
  cmdOK = new QPushButton("OK", this);
  cmdOK->setDefault(true);
  cmdSysInfo = new QPushButton("&System Info...", this);
  if (!m_info.extraCaption.empty()) {
    Command1 = new QPushButton(toQString(m_info.extraCaption), this);
    Command1->setObjectName("Command1");
  }
  picIcon->setObjectName("picIcon");
  lblTitle->setObjectName("lblTitle");
  lblVersion->setObjectName("lblVersion");
  lblDescription->setObjectName("lblDescription");
  cmdOK->setObjectName("cmdOK");
  cmdSysInfo->setObjectName("cmdSysInfo");
}

// The icon at the top left; title, version and the texts beside it; a rule; the buttons at the
// bottom right, "OK" above "System Info..." and the extra button.
void frmAbout::createLayout() {
  // With the constants this gives x = 14·2 + 48 = 76 and width = 460 − 76 − 14 = 370 for every
  // text beside the icon.
  const int x = kMargin * 2 + kIconSize, width = kWidth - x - kMargin;
  picIcon->setGeometry(kMargin, kMargin, kIconSize, kIconSize);
  lblTitle->setGeometry(x, kMargin, width, 30);
  lblVersion->setGeometry(x, kMargin + 32, width, 20);
  int y = kMargin + 60;
  // Each text label takes the height its word-wrapped text needs at that width, at least 20,
  // followed by a 10-pixel gap.
  auto place = [&](QLabel* label) {
    const int height = label->heightForWidth(width);
    label->setGeometry(x, y, width, std::max(height, 20));
    y += std::max(height, 20) + 10;
  };
  place(lblDescription);
  if (lblNote) place(lblNote);
  y = std::max(y, kMargin + kIconSize + 10);
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  rule->setGeometry(kMargin, y, kWidth - 2 * kMargin, 2);
  y += 12;
  constexpr int kButtonWidth = 120, kButtonHeight = 28;
  int left = kWidth - kMargin - kButtonWidth;
  // Placed from right to left: OK at x 326, System Info at 198, the extra button at 70. A button
  // that was not created leaves no gap.
  for (QPushButton* button : {cmdOK, cmdSysInfo, Command1}) {
    if (!button) continue;
    button->setGeometry(left, y, kButtonWidth, kButtonHeight);
    left -= kButtonWidth + 8;
  }
  // The dialog cannot be resized; its height ends 14 below the buttons.
  setFixedSize(kWidth, y + kButtonHeight + kMargin);
}

void frmAbout::connectSignals() {
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
  // The extra button's action may be empty; then a click does nothing.
  if (Command1)
    connect(Command1, &QPushButton::clicked, this, [this] {
      if (m_info.extraAction) vel::skipFailure([&] { m_info.extraAction(); });
    });
}

void frmAbout::Form_Load() {
  lblTitle->setText(toQString(m_info.title));
  lblVersion->setText(toQString(versionText(m_info.major, m_info.minor, m_info.revision)));
  QPixmap icon = m_info.icon;
  // Without an icon of its own the box shows the application's window icon. If both are null, the
  // null pixmap leaves the label blank, because only a real picture is scaled. Scaling keeps the
  // aspect ratio, so 96×64 becomes 48×32.
  if (icon.isNull()) icon = QApplication::windowIcon().pixmap(kIconSize, kIconSize);
  picIcon->setPixmap(icon.isNull()
                         ? icon
                         : icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void frmAbout::cmdOK_Click() {
  accept();
}

void frmAbout::cmdSysInfo_Click() {
  StartSysInfo();
}

// The first name found on PATH, tried in kDesktopTools order; empty when none is installed.
std::string desktopSystemInfoProgram() {
  for (const char* name : kDesktopTools) {
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty()) return found.toStdString();
  }
  return {};
}

std::string noSystemInfoProgramMessage() {
  std::string names;
  // Joins the names as "hardinfo, kinfocenter, gnome-system-monitor or mate-system-monitor": no
  // separator before the first, " or " before the last.
  for (size_t i = 0; i < std::size(kDesktopTools); ++i)
    names += std::string(i == 0 ? "" : i + 1 == std::size(kDesktopTools) ? " or " : ", ") + kDesktopTools[i];
  return std::string(kUnavailable) + ": no system information program is installed. Install one of " + names +
         " (Debian packages of the same names) to see it from here.";
}

void frmAbout::StartSysInfo() {
  std::string program;
  std::string folder;
  // The tool key's PATH is used as it stands. The shared tools folder is used only when the folder
  // followed by "\MSINFO32.EXE" exists as a file.
  if (GetKeyValue(m_registry, win::HKEY_LOCAL_MACHINE, kToolKey, kToolValue, program)) {
    // The tool's own key names it.
  } else if (GetKeyValue(m_registry, win::HKEY_LOCAL_MACHINE, kToolsFolderKey, kToolsFolderValue, folder) &&
             std::filesystem::exists(vel::fromStoredPath(vel::cp1252ToUtf8(folder + kToolFile)))) {
    program = folder + kToolFile;
  }
  std::string path = program.empty() ? std::string() : vel::fromStoredPath(vel::cp1252ToUtf8(program));
  // Nothing registered: the desktop's own program.
  if (path.empty()) path = desktopSystemInfoProgram();
  bool started = false;
  // `started` stays false when the launch reports failure or fails inside skipFailure.
  if (!path.empty()) vel::skipFailure([&] { started = m_launcher.startProgram(path, {}, ""); });
  // The user sees the longer message naming the packages only when no program was found; a program
  // that was found but did not start gives the short one.
  if (!started)
    vel::skipFailure([&] {
      m_ui.messageBox(path.empty() ? noSystemInfoProgramMessage() : kUnavailable, m_info.title,
                      vel::MsgButtons::Ok, vel::MsgIcon::None);
    });
}

}  // namespace gui
