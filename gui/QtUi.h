// The user interface over real windows: message boxes and questions as Qt dialogs, named windows
// built from the window directory, one instance a name (a window is "loaded" while it exists).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "base/Ui.h"
#include "gui/WindowDirectory.h"

namespace gui {

class QtUi : public vel::Ui {
 public:
  explicit QtUi(WindowDirectory directory);
  // Unloads every window still loaded.
  ~QtUi() override;
  QtUi(const QtUi&) = delete;
  QtUi& operator=(const QtUi&) = delete;

  // The application object the windows are built for; windows are loaded only once it is set.
  void attach(core::App& app) { m_app = &app; }

  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                            vel::MsgIcon icon) override;
  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                            vel::MsgIcon icon, vel::MsgDefault defaultButton) override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  // Loads the window when it is not loaded, then shows it and brings it to the front. An unknown
  // name is reported on the log and nothing is shown.
  void showWindow(const std::string& name) override;
  void unloadWindow(const std::string& name) override { unload(name); }
  void showNewWindow(const std::string& name) override;
  // Loads the window, runs it modally (a dialog through exec(), another window until it hides),
  // then unloads it.
  void showModal(const std::string& name) override;
  void beep() override;
  void appendDebugText(const std::string& text) override;
  // Dictation goes to `dictationTarget` when the program sets it (the pad's entry point).
  bool appendDictation(const std::string& text) override { return dictationTarget && dictationTarget(text); }
  std::function<bool(const std::string&)> dictationTarget;

  // The loaded window of that name, created hidden when it is not loaded; null for an unknown
  // name or before attach().
  QWidget* load(const std::string& name);
  // The loaded window of that name, or null.
  QWidget* window(const std::string& name) const;
  // Closes and destroys the window of that name when it is loaded.
  void unload(const std::string& name);
  // Lets go of the window of that name: the next load makes a new one. The window itself is hidden
  // and destroyed once the current event has been handled (it may be the one that closed it).
  void release(const std::string& name);
  void unloadAll();

 private:
  // A box's caption: its own title, or the program's title when it has none.
  QString caption(const std::string& title) const;

  WindowDirectory m_directory;
  core::App* m_app = nullptr;
  std::map<std::string, QPointer<QWidget>> m_loaded;
};

}  // namespace gui
