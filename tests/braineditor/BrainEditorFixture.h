// A brain editor main window on recording services, with a program folder holding the template
// brain and a small project of its own.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

#include "base/Files.h"
#include "braineditor/forms/BrainEditorWindows.h"
#include "braineditor/forms/frmMain.h"
#include "braineditor/forms/frmScript.h"
#include "core/ScriptHost.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// A small brain that answers from its state: it counts the sentences in Hate.
inline constexpr char kSmallBrain[] =
    "'Type=Brain\r\n"
    "'Name=Small Brain\r\n"
    "'Language=VBScript\r\n"
    "'DataFolder=small\r\n"
    "'MenuBegin\r\n"
    "'Menu=notes.brn;Notes & Tips;Notes of the author.;SENTENCELIST\r\n"
    "'Menu=odd.brn;Odd;A file of no known kind.;ODDTYPE\r\n"
    "'MenuEnd\r\n"
    "Function GetResponse(s, user, vel, level, dir, hate, swear, insults, compliment, prev, last, m2, m3, m4, m5)\r\n"
    "  If hate = \"\" Then hate = 0\r\n"
    "  GetResponse = \"hello <username>, I am <velname>.<storevars>Emotion=happy&Hate=\" & (hate + 1)\r\n"
    "End Function\r\n";

class BrainEditorFixture {
 public:
  BrainEditorFixture() {
    dir.write("small.bvp", kSmallBrain);
    std::filesystem::create_directory(dir / "small");
    brain::registerBrainObjects(objects);
    ui.failOnUnexpectedQuestion = true;
  }

  // The main window; `adjust` may change its context first.
  std::unique_ptr<braineditor::frmMain> openMain(
      const std::function<void(braineditor::BrainEditorContext&)>& adjust = {}) {
    braineditor::BrainEditorContext context{ui,
                                            launcher,
                                            win::RegistryStore(dir / "registry.reg"),
                                            dir.path(),
                                            [this] { return core::makeVelScript(ui, objects); },
                                            braineditor::dataFileEditors(ui)};
    if (adjust) adjust(context);
    return std::make_unique<braineditor::frmMain>(std::move(context));
  }

  // Runs `act` on the next modal dialog once it is up.
  template <typename Act>
  static void whenModal(Act act) {
    QTimer::singleShot(0, [act] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return whenModal(act);
      act(modal);
    });
  }

  TempDir dir;
  RecordingUi ui;
  RecordingLauncher launcher;
  com::Registry objects;
};

}  // namespace testing_support
