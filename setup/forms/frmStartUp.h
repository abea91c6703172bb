// The splash window: greets the user aloud over a picture of the character, refreshes the
// shortcut list and the help database, and closes itself once the greeting has been heard.
#pragma once

#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/ProgramServices.h"
#include "setup/logic/ShortcutScan.h"

class QLabel;

namespace core {
class App;
}

// What the splash reaches beyond itself; a missing part is skipped.
struct SplashLink {
  // Where the shortcut scan looks, and how it rebuilds the help database; the desktop's folders
  // and the help skill's database when not given.
  std::function<setup::ShortcutSources()> sources;
  std::function<void(std::string&, std::string&)> makeDataBase;
};

class frmStartUp : public QDialog {
 public:
  static constexpr const char* kCaption = "Brivo Vel Assistant 2.0   (Loading... Please be Patient)";
  static constexpr const char* kUpdating = "Updating Shortcut Database...";
  static constexpr const char* kLoading = "Loading Animated Character & Speech Recognition...";
  static constexpr const char* kDebugSpeak = "Vel is about to call the SpeakVel routine to say: ";

  // The greeting is said with the program's voice, and a slow fade hides the menus' transparency
  // item: both are program services of `app`, skipped when missing.
  explicit frmStartUp(core::App& app, SplashLink link = {}, QWidget* parent = nullptr);

  // The handlers, as the window's events and timers run them.
  void Form_Activate();
  void Timer1_Timer();
  void WinTimer1_Timer();
  void Form_Unload();

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;  // white copy of the status line, one pixel right of and below Label2
  QLabel* Label2 = nullptr;  // the status line
  QTimer Timer1;             // the greeting's minimum display time
  QTimer WinTimer1;          // close poller

  // The picture shown: the character's splash picture, or the built-in one.
  static QPixmap splashPicture(const std::string& charactersFolder, const std::string& introBmp);

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  // The splash closes itself; Escape does not close it.
  void reject() override {}

 private:
  void createControls();
  void connectSignals();
  void Form_Load();
  void timingRule();
  void placeControls();
  void fade(int from, int to);
  void setStatus(const QString& text);
  void speakGreeting();
  void scan();

  core::App& m_app;
  SplashLink m_link;
  std::shared_ptr<core::Voice> m_voice;
  std::shared_ptr<core::ProgramMenus> m_menus;
  std::filesystem::path m_programFolder;
  bool m_activated = false;
  bool m_unloaded = false;
};
