// VelAsst: the desktop assistant. main() builds the application object and its services, then
// the hidden controller form runs the start-up and the program lives on its events.
#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Encoding.h"
#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "charwin/logic/FaceFactory.h"
#include "controller/logic/SpeechOutput.h"
#include "core/ResponsePipeline.h"
#include "charwin/logic/SkinData.h"
#include "controller/forms/CharWindowLink.h"
#include "controller/forms/DictationLink.h"
#include "controller/forms/ControllerWindows.h"
#include "controller/forms/MenuRenderer.h"
#include "controller/forms/OptionsLink.h"
#include "controller/forms/ProgramWindows.h"
#include "setup/forms/frmOptions1.h"
#include "controller/forms/TrayIcon.h"
#include "controller/forms/frmMenuMode.h"
#include "controller/logic/TrayMenuCommands.h"
#include "controller/forms/frmRightClick.h"
#include "setup/forms/FirstSetup.h"
#include "setup/forms/frmStartUp.h"
#include "core/App.h"
#include "platform/keyring/KeychainStore.h"
#include "core/ScriptHost.h"
#include "gui/Application.h"
#include "gui/QtUi.h"
#include "controller/forms/OrganizerLink.h"
#include "organizer/forms/PadWindows.h"
#include "platform/agent/forms/DesktopAgent.h"
#include "platform/brain/Brain.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "platform/speech/XChantTTS.h"
#include "skills/SkillChain.h"

namespace {

// The talk button's way into the conversation.
class PipelineResponder : public charwin::Responder {
 public:
  std::string GetResponse(std::string& input) override { return BrivoVel::GetResponse(input); }
};

// The character window with its behaviour, reaching the controller form.
class ProgramFrmAss : public FrmAss {
 public:
  ProgramFrmAss(frmRightClick& form, charwin::SkinData& skin, core::App& app, charwin::Responder& responder,
                charwin::FaceFactory& faces, agent::Agent& Agent1, bool noFace)
      : FrmAss(form, skin),
        m_form(form),
        m_behaviour(new charwin::FrmAssBehaviour(*this, skin, app, form, responder, faces)) {
    if (auto* speech = m_form.speechOutput()) speech->setCharWindow(m_behaviour);
    m_behaviour->setAgentControl(&Agent1);
    m_behaviour->logic().setNoFace(noFace);
    m_behaviour->logic().Form_Load();
  }
  ~ProgramFrmAss() override {
    if (auto* speech = m_form.speechOutput()) speech->setCharWindow(nullptr);
  }

 private:
  frmRightClick& m_form;
  charwin::FrmAssBehaviour* m_behaviour;  // a child of the window
};

// Lets window events run while the settings loader waits.
class QtEventPump : public core::EventPump {
 public:
  void doEvents() override { QCoreApplication::processEvents(); }
};

// The desktop session ending (SIGTERM, SIGHUP) or an interrupt unloads the form in order.
int signalPipe[2] = {-1, -1};
void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

void watchEndSignals(frmRightClick& form) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &form);
  QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form] {
    char byte = 0;
    [[maybe_unused]] auto got = ::read(signalPipe[0], &byte, 1);
    form.endSession();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

// The command line as one text, its arguments joined by blanks.
std::string commandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
  return vel::utf8ToCp1252(line);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  gui::setupApplication(application);
  QApplication::setQuitOnLastWindowClosed(false);
  const std::string commandLine = commandLineOf(argc, argv);
  // "-noface" anywhere in the command line, in any case: the character window embeds no face.
  const bool noFace = controller::hasSwitch(commandLine, "-noface");

  // The character window and the compact menu window are built for the controller form and its
  // menus, which exist by the time a window is first loaded.
  frmRightClick* controllerForm = nullptr;
  controller::TrayMenuCommands* menuCommands = nullptr;
  controller::TrayWindows* menuWindows = nullptr;
  charwin::SkinData skin;
  PipelineResponder responder;
  com::Registry registry;
  charwin::FaceFactory faces(registry);
  faces.loadPlugins(QCoreApplication::applicationDirPath() + "/plugins");
  faces.loadPlugins(VEL_PLUGIN_DIR);
  speech::XChantTTS XChantTTS1;
  // The agent control (Agent1): characters are ".acs" packages in the characters folder.
  agent::DesktopAgent Agent1([] { return std::filesystem::path(vel::cp1252ToUtf8(core::app().shared.CharactersFolder)); });
  gui::WindowDirectory windows = assistantWindows();
  auto organizerLink = std::make_shared<OrganizerLink>(controllerForm);
  addPadWindows(windows, organizerLink);
  windows.add(vel::window::kFrmAss, [&](const gui::WindowContext&) {
    return std::make_unique<ProgramFrmAss>(*controllerForm, skin, core::app(), responder, faces, Agent1, noFace);
  });
  windows.add(vel::window::kFrmMenuMode, [&](const gui::WindowContext& context) {
    return std::make_unique<frmMenuMode>(context.app, *menuCommands, *menuWindows);
  });
  // The splash speaks through the controller form and hides its transparency menu when fading is slow.
  windows.add(vel::window::kFrmStartUp, [&](const gui::WindowContext& context) {
    SplashLink link;
    link.SpeakVel = [&](const std::string& text) { controllerForm->SpeakVel(text); };
    link.hideTransparencyMenu = [&] { menuCommands->marks.transparencyVisible = false; };
    return std::make_unique<frmStartUp>(context.app, link);
  });
  // The first-run wizard lists and tries the voices of the controller's text-to-speech control.
  windows.add(vel::window::kFirstSetup, [&](const gui::WindowContext& context) {
    FirstSetupLink link;
    link.tts = &XChantTTS1;
    return std::make_unique<FirstSetup>(context.app, link);
  });
  windows.add(vel::window::kFrmOptions1, [&](const gui::WindowContext& context) {
    auto dialog = std::make_unique<frmOptions1>(context.app, std::make_shared<OptionsLink>(context.app, *controllerForm));
    dialog->setAttribute(Qt::WA_DeleteOnClose);  // each opening loads it afresh
    return dialog;
  });
  auto ui = std::make_shared<gui::QtUi>(std::move(windows));
  core::App app(ui, "Brivo Vel Assistant");
  ui->attach(app);
  // Where the system flags a restart pending; a test session names a flag of its own.
  if (const char* flag = std::getenv("VEL_REBOOT_REQUIRED_FLAG")) app.shared.RebootRequiredFlag = vel::utf8ToCp1252(flag);

  brain::registerBrainObjects(registry);
  app.setVelScript(core::makeVelScript(*ui, registry));
  Assistant::DesktopLaunchHost launchHost({});
  app.setSkills(std::make_shared<Assistant::SkillChain>(launchHost));
  app.passwords.setStore(std::make_shared<keyring::KeychainStore>());
  app.services.events = std::make_shared<QtEventPump>();

  auto charWindow = std::make_shared<CharWindowLink>(*ui);
  linkDictation(*ui, *organizerLink, *charWindow);
  auto makeMainMenu = [&] {
    menuCommands->mnuPopUp_Click();
    return controller::renderMenu(menuCommands->mainMenu(), nullptr,
                                  [&](const std::string& id) { menuCommands->run(id); });
  };
  controller::TrayIcon tray([&] { controllerForm->showCharWindow(); }, makeMainMenu);
  frmRightClick::Parts parts;
  parts.tts = &XChantTTS1;
  parts.charWindow = charWindow;
  parts.tray = &tray;
  parts.popUpMainMenu = [&](QPoint where) {
    QMenu* menu = makeMainMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(where);
  };
  parts.popUpAgentSizeMenu = [&](QPoint where) {
    QMenu* menu = controller::renderMenu(menuCommands->agentSizeMenu(), nullptr,
                                         [&](const std::string& id) { menuCommands->run(id); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(where);
  };
  parts.resetAgentSizeMenu = [&] { menuCommands->marks.agentSize = 0; };
  parts.createBrain = [&app] { app.setBrain(std::make_shared<brain::Brain>()); };
  parts.releaseBrain = [&app] { app.setBrain(nullptr); };
  frmRightClick form(*ui, parts);
  controllerForm = &form;
  ProgramWindows programWindows(*ui, *charWindow, form);
  controller::TrayMenuCommands trayCommands(app, programWindows, launchHost.launcher(),
                                            QCoreApplication::applicationDirPath().toStdString());
  menuCommands = &trayCommands;
  menuWindows = &programWindows;
  app.setCommands(form.commandSink());
  app.services.speech = form.speechControl();
  app.services.mailCheck = form.mailCheck();
  QObject::connect(&form, &frmRightClick::programEnded, &application, [] { QCoreApplication::exit(0); },
                   Qt::QueuedConnection);
  watchEndSignals(form);

  if (form.Form_Load(commandLine) == controller::StartOutcome::Ended) return 0;
  return QApplication::exec();
}
