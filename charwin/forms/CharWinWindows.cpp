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

struct OwnSkin {
  skin::SkinData skin;
  PipelineOnly responder;
};

// A character window that holds its skin record and services itself, with its face from the
// plug-in folder. Shown, it takes its size at the settings' scale, as the program's window does
// when it becomes active.
class StandaloneFrmAss : private OwnSkin, public FrmAss {
 public:
  StandaloneFrmAss()
      : FrmAss(core::app(), skin),
        m_behaviour(new charwin::FrmAssBehaviour(*this, skin, core::app(), responder,
                                                 charwin::FaceFactory::programFaces())) {
    m_behaviour->logic().Form_Load();
  }

 protected:
  void showEvent(QShowEvent* event) override {
    FrmAss::showEvent(event);
    QMetaObject::invokeMethod(
        this, [this] { ReDrawSkin(); }, Qt::QueuedConnection);
  }

 private:
  charwin::FrmAssBehaviour* m_behaviour;  // a child of the window
};

// The engine and speaker choice over a recogniser of its own, filled from the stored choices.
struct OwnRecogniser {
  speech::SpeechRecognizer recogniser;
};
class StandaloneSpeaker : private OwnRecogniser, public frmSpeaker {
 public:
  explicit StandaloneSpeaker(core::App& app) : frmSpeaker(app, recogniser) { fill(); }
};

}  // namespace

void addCharWinWindows(gui::WindowDirectory& directory) {
  directory.add(vel::window::kFrmAss,
                [](const gui::WindowContext&) { return std::make_unique<StandaloneFrmAss>(); });
  directory.addWithApp<frmSR>(vel::window::kFrmSR);
  directory.add(vel::window::kFrmSpeaker, [](const gui::WindowContext& context) {
    return std::make_unique<StandaloneSpeaker>(context.app);
  });
}
