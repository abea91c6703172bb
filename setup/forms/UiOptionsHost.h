// The options dialog's host over the program's windows alone: the character window and other
// windows are unloaded and shown modally through the window layer; the voice and recognition parts
// are left to a host that knows the controller.
#pragma once

#include "setup/logic/OptionsHost.h"

namespace core {
class App;
}

namespace setup {

class UiOptionsHost : public OptionsHost {
 public:
  explicit UiOptionsHost(core::App& app) : m_app(app) {}

  void unloadCharWindow() override;
  void showModal(const std::string& name) override;
  void unloadWindow(const std::string& name) override;
  void launchBrainEditor() override;

 protected:
  core::App& m_app;
};

// Shows a window of the program modally: a dialog runs its own loop, any other window is shown
// application-modal and waited for until it is hidden or gone. Does nothing for an unknown name.
void showWindowModal(core::App& app, const std::string& name);

}  // namespace setup
