// velconsole: a developer's console for the response pipeline. Run in a program folder, it passes
// each line of standard input through GetResponse and prints the reply; message boxes, windows,
// launches and command tags are printed instead of shown or carried out.
//
//   velconsole [--script FILE] [--user NAME] [--vel NAME] [--learn LEVEL]
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "base/Encoding.h"
#include "base/Numbers.h"
#include "base/ProcessSetup.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/ResponsePipeline.h"
#include "core/ScriptHost.h"
#include "platform/brain/Brain.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "script/ScriptControl.h"
#include "skills/SkillChain.h"

namespace {

// Texts are held as Windows-1252 and converted to UTF-8 for the terminal.
void say(const std::string& tag, const std::string& text) {
  std::cout << "[" << tag << "] " << vel::cp1252ToUtf8(text) << "\n";
}

// Every box is answered at once: Ignore for abort/retry/ignore so work goes on past errors, No for
// yes/no questions, Ok otherwise.
class ConsoleUi : public vel::Ui {
 public:
  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                            vel::MsgIcon) override {
    // Each CR LF becomes " / " so a box stays on one output line.
    say("message " + title, vel::replaceAll(text, "\r\n", " / "));
    switch (buttons) {
      case vel::MsgButtons::AbortRetryIgnore:
        return vel::MsgResult::Ignore;
      case vel::MsgButtons::YesNo:
      case vel::MsgButtons::YesNoCancel:
        return vel::MsgResult::No;
      default:
        return vel::MsgResult::Ok;
    }
  }
  // The question is printed and its default returned as if the user accepted it.
  std::string inputBox(const std::string& prompt, const std::string&, const std::string& def) override {
    say("question", prompt);
    return def;
  }
  void showWindow(const std::string& name) override { say("window", name); }
  void beep() override { say("beep", ""); }
  void appendDebugText(const std::string&) override {}
};

class PrintingLauncher : public win::Launcher {
 public:
  // Launches are printed and reported as started, so callers go on as after a real launch.
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string&) override {
    say("start", program + " " + vel::join(arguments, " "));
    return true;
  }
  bool openWithDefault(const std::string& target) override {
    say("open", target);
    return true;
  }
};

class ConsoleLaunchHost : public Assistant::LaunchHost {
 public:
  win::Launcher& launcher() override { return m_launcher; }
  void enableUnloader() override {}

 private:
  PrintingLauncher m_launcher;
};

class PrintingCommands : public core::CommandSink {
 public:
  // Empty command strings print nothing.
  void VelCommand(const std::string& commands) override {
    if (!commands.empty()) say("command", commands);
  }
};

}  // namespace

int main(int argc, char** argv) {
  vel::setupProcess();
  auto ui = std::make_shared<ConsoleUi>();
  core::App app(ui);
  app.shared.VelDir = std::filesystem::current_path().string() + "/";
  app.options.ScriptFile = "vel5.bvp";
  app.options.ScriptLanguage = "VBScript";
  app.options.UsersName = "User";
  app.options.VelsName = "Vel";
  app.options.LearnLevel = 25;
  // Arguments come in flag/value pairs, so a trailing lone flag is ignored; values are converted
  // to Windows-1252 first, an unreadable --learn falls back to 25, and an unknown flag exits with
  // status 2.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i], value = vel::utf8ToCp1252(argv[i + 1]);
    if (flag == "--script")
      app.options.ScriptFile = value;
    else if (flag == "--user")
      app.options.UsersName = value;
    else if (flag == "--vel")
      app.options.VelsName = value;
    else if (flag == "--learn")
      app.options.LearnLevel = static_cast<int16_t>(vel::parseWhole(value).value_or(25));
    else {
      std::cerr << "velconsole: unknown option " << flag << "\n";
      return 2;
    }
  }
  com::Registry registry;
  // The brain objects are registered before the script host is built from the same registry.
  brain::registerBrainObjects(registry);
  ConsoleLaunchHost launchHost;
  app.setBrain(std::make_shared<brain::Brain>());
  app.setVelScript(core::makeVelScript(*ui, registry));
  app.setSkills(std::make_shared<Assistant::SkillChain>(launchHost));
  app.setCommands(std::make_shared<PrintingCommands>());

  std::string line;
  while (std::getline(std::cin, line)) {
    // Input is converted to Windows-1252, the encoding GetResponse works in, and the reply is
    // converted back only for printing.
    std::string input = vel::utf8ToCp1252(line);
    std::string reply = BrivoVel::GetResponse(input);
    // As the character window shows it, and keeps it as the previous sentence.
    reply = vel::replaceAll(vel::replaceAll(reply, "\r", "  "), "\n", "  ");
    reply = vel::replaceAllNoCase(reply, "<at>", "@");
    // The flattened reply is stored in PrevSent before the next line is read.
    app.conversation.PrevSent = reply;
    std::cout << vel::cp1252ToUtf8(reply) << std::endl;
  }
  return 0;
}
