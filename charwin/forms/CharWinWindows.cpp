// The character window in the window directory.
#include "charwin/forms/CharWinWindows.h"

#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "charwin/forms/frmSR.h"
#include "charwin/forms/frmSpeaker.h"
#include "core/App.h"
#include "core/ResponsePipeline.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>

namespace {

// Replies come from the pipeline; the voice and the menus are the program's services, if any.
class PipelineOnly : public charwin::Responder {
 public:
  std::string GetResponse(std::string& input) override { return BrivoVel::GetResponse(input); }
};

// A character window as made by makeCharWindow: the window, with the layout on showing when asked.
class MadeFrmAss : public FrmAss {
 public:
  MadeFrmAss(core::App& app, skin::SkinData& skin, bool layOutWhenShown)
      : FrmAss(app, skin), m_layOutWhenShown(layOutWhenShown) {}

 protected:
  void showEvent(QShowEvent* event) override {
    FrmAss::showEvent(event);
    if (m_layOutWhenShown)
      QMetaObject::invokeMethod(
          this, [this] { ReDrawSkin(); }, Qt::QueuedConnection);
  }

 private:
  bool m_layOutWhenShown;
};

// The parts of the windows the directory makes on its own, for the program's run.
CharWindowParts& ownParts() {
  // Made once and kept to the end: every window made by the directory takes them.
  static auto* skin = new skin::SkinData;
  static auto* responder = new PipelineOnly;
  static CharWindowParts parts{*skin, *responder, charwin::FaceFactory::programFaces(), nullptr, false, true};
  return parts;
}

// The engine and speaker choice over a recogniser of its own, filled from the stored choices.
struct OwnRecogniser {
  speech::SpeechRecognizer recogniser;
};
class StandaloneSpeaker : private OwnRecogniser, public frmSpeaker {
 public:
  explicit StandaloneSpeaker(core::App& app) : frmSpeaker(app, recogniser) { fill(); }
};

}  // namespace

std::unique_ptr<FrmAss> makeCharWindow(core::App& app, const CharWindowParts& parts) {
  auto window = std::make_unique<MadeFrmAss>(app, parts.skin, parts.layOutWhenShown);
  auto* behaviour = new charwin::FrmAssBehaviour(*window, parts.skin, app, parts.responder, parts.faces);
  behaviour->setAgentControl(parts.agentControl);
  behaviour->logic().setNoFace(parts.noFace);
  behaviour->logic().Form_Load();
  return window;
}

void addCharWinWindows(gui::WindowDirectory& directory) {
  directory.add(vel::window::kFrmAss,
                [](const gui::WindowContext& context) { return makeCharWindow(context.app, ownParts()); });
  directory.addWithApp<frmSR>(vel::window::kFrmSR);
  directory.add(vel::window::kFrmSpeaker, [](const gui::WindowContext& context) {
    return std::make_unique<StandaloneSpeaker>(context.app);
  });
}
