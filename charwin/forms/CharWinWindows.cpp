// The character window in the window directory.
#include "charwin/forms/CharWinWindows.h"

#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"

namespace {

// Stands in for the controller where there is none: its menus and the recogniser do nothing.
class NoWindowServices : public charwin::WindowServices {
 public:
  void popUpMainMenu(QPoint) override {}
  void popUpAgentSizeMenu(QPoint) override {}
  void setTransparencyMenuVisible(bool) override {}
  void checkMaxSizeMenu() override {}
  void PauseRec() override {}
  void ResumeRec() override {}
};

struct OwnSkin {
  charwin::SkinData skin;
  NoWindowServices services;
};

// A character window that holds its skin record and services itself.
class StandaloneFrmAss : private OwnSkin, public FrmAss {
 public:
  StandaloneFrmAss() : FrmAss(services, skin) { Form_Load(); }
};

}  // namespace

void addCharWinWindows(gui::WindowDirectory& directory) {
  directory.add(vel::window::kFrmAss, [](const gui::WindowContext&) { return std::make_unique<StandaloneFrmAss>(); });
}
