// The word pad, the dictionary and the learning window in the window directory.
#include "organizer/forms/PadWindows.h"

#include "base/Encoding.h"
#include "base/Paths.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/SettingsFiles.h"
#include "gui/QtUi.h"
#include "gui/Text.h"
#include "organizer/forms/frmLearn.h"
#include "organizer/forms/frmMain.h"
#include "organizer/forms/frmWordNet.h"
#include "organizer/logic/OrganizerHost.h"

void addPadWindows(gui::WindowDirectory& directory, std::shared_ptr<organizer::OrganizerHost> host) {
  // Each factory holds its own copy of the shared pointer, so the host lives while any of the
  // three factories is kept; each window gets only a reference to it.
  directory.add(vel::window::kFrmMain, [host](const gui::WindowContext& context) {
    return std::make_unique<frmMain>(context.app, *host);
  });
  directory.add(vel::window::kFrmWordNet, [host](const gui::WindowContext& context) {
    return std::make_unique<frmWordNet>(context.app, *host);
  });
  directory.add(vel::window::kFrmLearn, [host](const gui::WindowContext& context) {
    return std::make_unique<frmLearn>(context.app, *host);
  });
}

void takeDictation(gui::QtUi& ui) {
  // The lambda keeps ui by reference and looks the pad window up on every phrase, so dictation
  // follows whichever pad window is loaded at that moment.
  ui.dictationTarget = [&ui](const std::string& text) {
    return appendDictation(ui.window(vel::window::kFrmMain), gui::toQString(text));
  };
}

void showPad(gui::QtUi& ui, core::App& app, bool closePrevious, const std::string& file) {
  if (closePrevious) {
    ui.showNewWindow(vel::window::kFrmMain);
  } else {
    auto* open = qobject_cast<frmMain*>(ui.window(vel::window::kFrmMain));
    // A new document is prepared only when a pad window already exists and the PadPreload setting
    // is on.
    if (open && app.shared.PadPreload) open->LoadNewDoc();
    ui.showWindow(vel::window::kFrmMain);
  }
  // The window is looked up again after showing, as showNewWindow may have replaced it.
  // qobject_cast gives null when there is no window or it is not a frmMain.
  auto* pad = qobject_cast<frmMain*>(ui.window(vel::window::kFrmMain));
  if (!pad || file.empty()) return;
  const std::filesystem::path stored = vel::fromStoredPath(vel::cp1252ToUtf8(file));
  // The stored bytes are turned from Windows-1252 into UTF-8 before fromStoredPath handles the
  // separators; a relative path is resolved under the program folder through resolveCaseBlind.
  const std::filesystem::path path =
      stored.is_absolute() ? stored : vel::resolveCaseBlind(core::programFolder(app), stored.string());
  pad->openFile(QString::fromStdString(path.string()));
}
