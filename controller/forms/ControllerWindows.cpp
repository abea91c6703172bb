// The controller's windows in the window directory.
#include "controller/forms/ControllerWindows.h"

#include <QCoreApplication>

#include "base/WindowNames.h"
#include "controller/forms/ProgramWindows.h"
#include "controller/forms/frmDebug.h"
#include "controller/forms/frmMenuMode.h"
#include "controller/logic/TrayMenuCommands.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "platform/win/Launcher.h"

namespace {

// What the compact menu window uses when the controller form does not hand it its own: the
// program's windows without a controller form; the character window is the program service's.
struct MenuModeParts {
  explicit MenuModeParts(core::App& app)
      : windows(app.ui(), noForm),
        commands(app, windows, launcher, QCoreApplication::applicationDirPath().toStdString()) {}
  win::SystemLauncher launcher;
  frmRightClick* noForm = nullptr;
  ProgramWindows windows;
  controller::TrayMenuCommands commands;
};

class StandaloneMenuMode : private MenuModeParts, public frmMenuMode {
 public:
  explicit StandaloneMenuMode(core::App& app) : MenuModeParts(app), frmMenuMode(app, commands, windows) {}
};

}  // namespace

void addControllerWindows(gui::WindowDirectory& directory) {
  directory.addPlain<frmDebug>(vel::window::kFrmDebug);
  directory.add(vel::window::kFrmMenuMode, [](const gui::WindowContext& context) {
    return std::make_unique<StandaloneMenuMode>(context.app);
  });
}
