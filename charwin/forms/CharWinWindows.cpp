// The character window in the window directory.
#include "charwin/forms/CharWinWindows.h"

#include <QMetaObject>

#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"

namespace {

struct OwnSkin {
  charwin::SkinData skin;
  charwin::NoWindowServices services;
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
