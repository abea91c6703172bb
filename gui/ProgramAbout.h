// The about box of the brain editor and the chat bot: the program's icon, title, version and
// description, "OK" and "System Info...", and whatever one program adds (a second note, one more
// button). The assistant's own about box with its credits roll shares the version line and the
// title's look from here.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <functional>
#include <string>

#include "platform/win/RegistryStore.h"

class QLabel;
class QPushButton;

namespace vel {
class Ui;
}
namespace win {
class Launcher;
}

namespace gui {

// "Version " and the three numbers joined by ".".
std::string versionText(int major, int minor, int revision);
// The look of an about box's title label: larger and bold.
void styleAboutTitle(QLabel& label);

// What one program's about box shows. Texts are Windows-1252.
struct ProgramAboutInfo {
  std::string caption;  // the window caption
  std::string title;    // the program title: the title label and every message's title
  int major = 1, minor = 0, revision = 0;
  std::string description;  // lblDescription
  std::string note;         // a second paragraph under the description; none when empty
  QPixmap icon;             // picIcon; the application's window icon when null
  // One more button beside "System Info..." (caption with its access key); none when empty.
  std::string extraCaption;
  std::function<void()> extraAction;
};

// Reads the value `SubKeyRef` of the key `KeyName` under `KeyRoot` into `KeyVal`: a text value
// unchanged up to its first NUL, a number as its decimal digits. False, with `KeyVal` empty, when
// the key or the value is missing.
bool GetKeyValue(const win::RegistryStore& registry, win::RegistryRoot KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

// The desktop's system-information program found on the search path; "" when none is installed.
std::string desktopSystemInfoProgram();
// What the about box says when neither a registered tool nor a desktop program is there.
std::string noSystemInfoProgramMessage();

class frmAbout : public QDialog {
 public:
  // `registry` is where the system-information tool is looked up; `launcher` starts it.
  frmAbout(vel::Ui& ui, win::Launcher& launcher, win::RegistryStore registry, ProgramAboutInfo info,
           QWidget* parent = nullptr);

  void cmdOK_Click();
  void cmdSysInfo_Click();
  // Starts the system-information tool that the registry names, else the desktop's own
  // system-information program, or says that there is none.
  void StartSysInfo();

  QLabel* picIcon = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblDescription = nullptr;
  QLabel* lblNote = nullptr;  // null without a note
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdSysInfo = nullptr;
  QPushButton* Command1 = nullptr;  // the extra button; null without one

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  void Form_Load();

  vel::Ui& m_ui;
  win::Launcher& m_launcher;
  win::RegistryStore m_registry;
  ProgramAboutInfo m_info;
};

}  // namespace gui
