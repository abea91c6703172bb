// VelAsst: the desktop assistant. main() builds the application object and its services, then
// the hidden controller form runs the start-up and the program lives on its events.
#include <cstdlib>

#include <QApplication>
#include <QTimer>

#include "base/Encoding.h"
#include "base/WindowNames.h"
#include "charwin/forms/CharWinWindows.h"
#include "charwin/forms/CharWindowService.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "charwin/logic/FaceFactory.h"
#include "controller/AssistantWindows.h"
#include "controller/forms/ControllerMenus.h"
#include "controller/forms/ProgramWindows.h"
#include "controller/forms/frmMenuMode.h"
#include "controller/forms/frmRightClick.h"
#include "core/App.h"
#include "core/ResponsePipeline.h"
#include "core/ScriptHost.h"
#include "gui/Application.h"
#include "gui/CaretRest.h"
#include "gui/NestedWait.h"
#include "gui/QtUi.h"
#include "gui/SessionEnd.h"
#include "organizer/forms/PadWindows.h"
#include "platform/agent/forms/DesktopAgent.h"
#include "platform/brain/Brain.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "platform/keyring/KeychainStore.h"
#include "platform/speech/TextToSpeech.h"
#include "platform/win/Launcher.h"
#include "setup/forms/FirstSetup.h"
#include "setup/forms/UiOptionsHost.h"
#include "setup/forms/frmOptions1.h"
#include "skills/SkillChain.h"
#include "skin/SkinData.h"

namespace {

// The talk button's way into the conversation.
class PipelineResponder : public charwin::Responder {
 public:
  std::string GetResponse(std::string& input) override { return BrivoVel::GetResponse(input); }
};

// Lets window events run while the settings loader waits.
class QtEventPump : public core::EventPump {
 public:
  void doEvents() override { gui::doEvents(); }
};

// The command line as one text, its arguments joined by blanks.
std::string commandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
  return vel::utf8ToCp1252(line);
}

}  // namespace

int main(int argc, char** argv) {
  // The face changes its picture a few times a second all day. On X, Qt's shared-memory image path
  // waits for a round trip to the server before it paints again an area it has just sent (two more
  // wake-ups for every frame); the plain path sends the picture and goes back to sleep. A setting
  // of the user's own stands.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication application(argc, argv);
  gui::setupApplication(application);
  QApplication::setQuitOnLastWindowClosed(false);
  // The assistant stays open all day: at rest its input box's caret stops blinking.
  gui::CaretRest caretRest(application);
  const std::string commandLine = commandLineOf(argc, argv);
  // "-noface" anywhere in the command line, in any case: the character window embeds no face.
  const bool noFace = controller::hasSwitch(commandLine, "-noface");

  // The compact menu window is built for the menus, and the menus' windows reach the controller
  // form: both exist by the time a window is first loaded.
  frmRightClick* controllerForm = nullptr;
  controller::ControllerMenus* menus = nullptr;
  skin::SkinData skin;
  PipelineResponder responder;
  com::Registry registry;
  charwin::FaceFactory faces(registry);
  faces.loadPlugins(QCoreApplication::applicationDirPath() + "/plugins");
  faces.loadPlugins(VEL_PLUGIN_DIR);
  speech::TextToSpeech XChantTTS1;
  // The agent control (Agent1): characters are ".acs" packages in the characters folder.
  agent::DesktopAgent Agent1(
      [] { return std::filesystem::path(vel::cp1252ToUtf8(core::app().shared.CharactersFolder)); });
  gui::WindowDirectory windows = assistantWindows();
  // Every character window, the first and each one after a release, is made from the program's
  // parts.
  const CharWindowParts charWindowParts{skin, responder, faces, &Agent1, noFace};
  windows.add(vel::window::kFrmAss, [&](const gui::WindowContext& context) {
    return makeCharWindow(context.app, charWindowParts);
  });
  windows.add(vel::window::kFrmMenuMode, [&](const gui::WindowContext& context) {
    return std::make_unique<frmMenuMode>(context.app, menus->commands, menus->windows());
  });
  // The first-run wizard lists and tries the voices of the controller's text-to-speech control.
  windows.add(vel::window::kFirstSetup, [&](const gui::WindowContext& context) {
    FirstSetupLink link;
    link.tts = &XChantTTS1;
    return std::make_unique<FirstSetup>(context.app, link);
  });
  windows.add(vel::window::kFrmOptions1, [&](const gui::WindowContext& context) {
    auto dialog = std::make_unique<frmOptions1>(
        context.app, std::make_shared<setup::UiOptionsHost>(context.app, &XChantTTS1));
    dialog->setAttribute(Qt::WA_DeleteOnClose);  // each opening loads it afresh
    QObject::connect(dialog.get(), &QDialog::finished, [&] {
      if (controllerForm) controllerForm->readerSettingsChanged();
    });
    return dialog;
  });
  auto ui = std::make_shared<gui::QtUi>(std::move(windows));
  core::App app(ui, "Brivo Vel Assistant");
  ui->attach(app);
  // A test session plays the tutorial's steps at a pace of its own.
  if (const char* pace = std::getenv("VEL_TUTORIAL_STEP_MS"))
    charwin::FrmAssBehaviour::setTutorialPace(std::atoi(pace));
  // Where the system flags a restart pending; a test session names a flag of its own.
  if (const char* flag = std::getenv("VEL_REBOOT_REQUIRED_FLAG"))
    app.shared.RebootRequiredFlag = vel::utf8ToCp1252(flag);

  brain::registerBrainObjects(registry);
  app.setVelScript(core::makeVelScript(*ui, registry));
  // Starting a program closes the character window shortly after when DisappearAfterRun is on.
  Assistant::DesktopLaunchHost launchHost;
  app.setSkills(std::make_shared<Assistant::SkillChain>(launchHost));
  app.passwords.setStore(std::make_shared<keyring::KeychainStore>());
  app.passwords.setWaiter(gui::waitWithEvents);
  // The windows go on repainting and answering while the desktop's opener decides on an address.
  win::setVerdictWaiter(gui::waitWithEvents);
  app.services.events = std::make_shared<QtEventPump>();

  // The character window as the program reaches it, and the program's menus over the windows. The
  // window's unloading starts the controller form's release of it.
  auto charWindow = std::make_shared<CharWindowService>(*ui, [&] {
    if (controllerForm) controllerForm->charWindowUnloaded();
  });
  takeDictation(*ui);
  ProgramWindows windowsOfMenus(*ui, controllerForm);
  auto programMenus = std::make_shared<controller::ControllerMenus>(
      app, windowsOfMenus, launchHost.launcher(), QCoreApplication::applicationDirPath().toStdString(),
      [charWindow] { charWindow->show(); });
  menus = programMenus.get();
  frmRightClick::Parts parts;
  parts.tts = &XChantTTS1;
  parts.tray = &programMenus->tray;
  parts.createBrain = [&app] { app.setBrain(std::make_shared<brain::Brain>()); };
  parts.releaseBrain = [&app] { app.setBrain(nullptr); };
  frmRightClick form(*ui, parts);
  controllerForm = &form;
  // The program services every window takes from the application object.
  app.setCommands(form.commandSink());
  app.services.speech = form.speechControl();
  app.services.mailCheck = form.mailCheck();
  app.services.voice = form.voice();
  app.services.recognition = charWindow;
  app.services.menus = programMenus;
  app.services.charWindow = charWindow;
  QObject::connect(
      &form, &frmRightClick::programEnded, &application, [] { QCoreApplication::exit(0); },
      Qt::QueuedConnection);
  // The desktop session ending (SIGTERM, SIGHUP) or an interrupt unloads the form in order.
  gui::watchEndSignals(form, [&form] { form.endSession(); });

  // What the first window and the first reply need is made ready at the first turn of the event
  // loop, the settings loader's wait: the speech engines open on a thread of their own, and the
  // fonts, the built-in skin's pictures, the character window's kinds of controls, the tray icon,
  // the face libraries and the brain script (compiled) are made ready on this one, and the menu
  // window's picture when the start-up ends by showing that window.
  QTimer::singleShot(0, &form, [&XChantTTS1, &programMenus, &faces, &form, &app, noFace] {
    XChantTTS1.loadInBackground();
    gui::warmUpRendering();
    FrmAss::preloadDefaultSkin();
    FrmAss::warmUpControls();
    programMenus->tray.icon();
    if (!app.options.StartupAuto) frmMenuMode::preloadPicture();
    if (!noFace) faces.openLibraries();
    form.commands().compileBrainScriptAhead();
  });
  if (form.Form_Load(commandLine) == controller::StartOutcome::Ended) return form.endStatus();
  return QApplication::exec();
}
