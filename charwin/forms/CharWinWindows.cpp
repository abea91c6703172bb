// The character window in the window directory.
#include "charwin/forms/CharWinWindows.h"

#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"

#include <QMetaObject>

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

// A character window that holds its skin record and services itself. Shown, it takes its size
// at the settings' scale, as the program's window does when it becomes active.
class StandaloneFrmAss : private OwnSkin, public FrmAss {
 public:
  StandaloneFrmAss() : FrmAss(services, skin) { Form_Load(); }

 protected:
  void showEvent(QShowEvent* event) override {
    FrmAss::showEvent(event);
    QMetaObject::invokeMethod(this, [this] { ReDrawSkin(); }, Qt::QueuedConnection);
  }
};

}  // namespace

void addCharWinWindows(gui::WindowDirectory& directory) {
  directory.add(vel::window::kFrmAss, [](const gui::WindowContext&) { return std::make_unique<StandaloneFrmAss>(); });
}
