// The command-tag interpreter.
#include "controller/logic/CommandTags.h"

#include <QLoggingCategory>
#include <charconv>
#include <filesystem>
#include <optional>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "base/WindowNames.h"
#include "controller/logic/ControllerHost.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"
#include "core/FirstRun.h"
#include "core/SettingsFiles.h"
#include "platform/speech/TtsControl.h"
#include "platform/win/modRegistry.h"
#include "script/ScriptControl.h"

// log() below writes every refusal and rejected value here, converted to UTF-8, as well as to the
// assistant's debug log.
Q_LOGGING_CATEGORY(lcCommands, "vel.controller.commands")

namespace controller {

namespace {

using vel::inStrNoCase;
using vel::replaceAllNoCase;
using vel::skipFailure;

// A paired tag: it acts when the opening tag is found and the first closing tag stands after it;
// the content is the text between them.
struct Pair {
  // True only when the opening tag is found and the first closing tag stands after it; a closing
  // tag that comes first keeps the pair from acting even if a later one follows the opening tag.
  bool acts = false;
  std::string content;
};

Pair findPair(const std::string& work, std::string_view open, std::string_view close) {
  Pair pair;
  const size_t at = inStrNoCase(work, open);
  const size_t end = inStrNoCase(work, close);
  // inStrNoCase counts from 1 and gives 0 when not found, so end <= at also covers a missing
  // closing tag. Example: in "<SPEAK>hi</SPEAK>", at is 1 and end is 10, so from is 7 and the
  // content is substr(7, 2), "hi".
  if (at == 0 || end <= at) return pair;
  const size_t from = at - 1 + open.size();
  pair.acts = true;
  // Adjacent tags such as "<AUTO></AUTO>" give an empty content that still acts.
  pair.content = end - 1 > from ? work.substr(from, end - 1 - from) : std::string();
  return pair;
}

// Every occurrence of both tags is removed, not only the pair found, while the text between them
// stays in the working copy.
void removeTags(std::string& work, std::string_view open, std::string_view close) {
  work = replaceAllNoCase(work, open, "");
  work = replaceAllNoCase(work, close, "");
}

// Takes a paired tag out of the working copy: its content when it acts, nothing otherwise.
std::optional<std::string> takePair(std::string& work, std::string_view open, std::string_view close) {
  // The pair is found before the tags are removed, because removing them shifts the positions. The
  // tags go even when the pair does not act.
  Pair pair = findPair(work, open, close);
  removeTags(work, open, close);
  if (!pair.acts) return std::nullopt;
  return pair.content;
}

bool has(const std::string& work, std::string_view tag) {
  return inStrNoCase(work, tag) > 0;
}

void log(const std::string& line) {
  // The Qt log gets UTF-8; the debug log gets the line as it is, and a failure there is skipped.
  qCWarning(lcCommands, "%s", vel::cp1252ToUtf8(line).c_str());
  skipFailure([&] { Assistant::DebugLog(line); });
}

// A name that stays one file-name component when it names the user's files: the settings file
// "<name>.vla" and, the longer of them, the learned brain file "<name>user.brn".
bool isSafeUserName(const std::string& name) {
  const std::string utf8 = vel::cp1252ToUtf8(name);
  // The name is refused if userFileComponent changes anything in it. With the 8 bytes of
  // "user.brn", the name can be at most 247 UTF-8 bytes, keeping the longest file name within 255.
  return core::userFileComponent(name) == utf8 && utf8.size() + std::string_view("user.brn").size() <= 255;
}

// The 3-D face speaks with its own player.
bool face3D() {
  return vel::containsNoCase(core::app().options.FaceClass, ".htr");
}

// A brain script's text as it is given to the script host; empty when it cannot be read.
std::string brainScriptCode(const std::string& file) {
  std::string code;
  // A read failure is skipped and leaves the code empty.
  skipFailure([&] { code = vel::readWholeFile(vel::cp1252ToUtf8(core::app().shared.VelDir + file)); });
  return vel::trim(code);
}

}  // namespace

struct CommandTags::Run {
  std::string work;
  CommandOrigin origin;
};

void CommandTags::VelCommand(const std::string& commands, CommandOrigin origin) {
  if (commands.empty()) return;
  // m_depth counts the calls running at once, so with kMaxCommandDepth 4 a fifth nested call, such
  // as a script hook answering with another hook, is logged and dropped.
  if (m_depth >= kMaxCommandDepth) {
    log("Command tags nested too deeply; not run: " + commands);
    return;
  }
  // The reply to a sentence from the channel carries the channel's limits.
  if (core::answeringChannelInput()) origin = CommandOrigin::Channel;
  ++m_depth;
  // Each step takes the tags it handles out of run.work, so a later step never sees them.
  Run run{commands, origin};
  try {
    runTags(run);
  } catch (...) {
    // Every step catches its own failures; nothing may reach the event loop.
  }
  // The catch-all above ensures this decrement is reached even if a failure escapes a step.
  --m_depth;
}

void CommandTags::runTags(Run& run) {
  runAppearance(run);
  runPadAndTimer(run);
  runSpeechAndFace(run);
  runPrograms(run);
}

bool CommandTags::allowed(const Run& run, const char* tag) {
  // Program strings always pass. Channel strings pass only when channelMayRunPrograms allows it;
  // otherwise the refusal is logged with the tag.
  if (run.origin == CommandOrigin::Program || core::channelMayRunPrograms()) return true;
  log(std::string("Refused from another program: ") + tag);
  return false;
}

// <SHOWVEL>, <HIDEVEL>, <SHOWCAL>, <SHOWPHONE>, <VIEWCHAT>
void CommandTags::runAppearance(Run& run) {
  std::string& work = run.work;
  if (has(work, "<SHOWVEL>"))
    skipFailure([&] {
      if (const auto& window = core::app().services.charWindow) window->show();
    });
  work = replaceAllNoCase(work, "<SHOWVEL>", "");
  if (has(work, "<HIDEVEL>"))
    skipFailure([&] {
      if (const auto& window = core::app().services.charWindow) window->close();
    });
  if (has(work, "<SHOWCAL>")) skipFailure([&] { m_host.showWindow(vel::window::kFrmVelCal); });
  if (has(work, "<SHOWPHONE>")) skipFailure([&] { m_host.showWindow(vel::window::kFrmEditPhone); });
  if (has(work, "<VIEWCHAT>")) {
    // The preload flag is set before the pad opens with preloadTranscript true and closePrevious
    // false.
    core::app().shared.PadPreload = true;
    skipFailure([&] { m_host.openPad(false, true, ""); });
  }
}

// <AUTO>, <AUTOOFF>, <VELPAD>
void CommandTags::runPadAndTimer(Run& run) {
  std::string& work = run.work;
  // The timer is turned on even when the interval content is rejected and the old interval stays.
  if (auto interval = takePair(work, "<AUTO>", "</AUTO>")) {
    setIdleInterval(*interval);
    skipFailure([&] { m_host.setTimePassageEnabled(true); });
  }
  // Because AUTOOFF is checked after AUTO, a string holding both leaves the timer off.
  if (has(work, "<AUTOOFF>")) skipFailure([&] { m_host.setTimePassageEnabled(false); });
  // A lone <VELPAD> with no closing tag still opens a pad, just with no file.
  if (has(work, "<VELPAD>")) {
    Pair pair = findPair(work, "<VELPAD>", "</VELPAD>");
    removeTags(work, "<VELPAD>", "</VELPAD>");
    std::string file;
    if (pair.acts) {
      std::error_code error;
      const std::filesystem::path path = vel::cp1252ToUtf8(pair.content);
      // The error_code overload keeps exists from throwing; a failed check counts as no file. A
      // file is loaded only when its name is longer than three characters.
      if (!pair.content.empty() && std::filesystem::exists(path, error) &&
          path.filename().string().size() > 3)
        file = pair.content;
    }
    skipFailure([&] { m_host.openPad(true, false, file); });
  }
}

// A whole number of milliseconds the timer accepts (0 to 65535); any other content leaves the
// interval as it was.
void CommandTags::setIdleInterval(const std::string& content) {
  const std::string text = vel::trim(content);
  if (text.empty()) return;
  double value = 0;
  // from_chars does not take a leading '+', so it is skipped by hand: "+1500" parses as 1500.
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const auto [end, error] =
      std::from_chars(first, text.data() + text.size(), value, std::chars_format::fixed);
  // The whole text must parse. With the fixed format, "1e3" stops at 'e' and is rejected, as is
  // "12ms".
  if (error != std::errc() || end != text.data() + text.size()) return;
  const int64_t whole = vel::roundHalfEven(value);
  // "-5" parses but falls outside 0 to 65535, so the interval is left as it was.
  if (whole < 0 || whole > 65535) return;
  skipFailure([&] { m_host.setTimePassageInterval(static_cast<int>(whole)); });
}

// <VOICE>, <SPEAK>, <DIAL>, <HAPBACK>, <HAPFILE>, <HAPTEXT>
void CommandTags::runSpeechAndFace(Run& run) {
  std::string& work = run.work;
  // VOICE runs before SPEAK, so a string holding both changes the engine first.
  if (auto engine = takePair(work, "<VOICE>", "</VOICE>")) setVoice(*engine);
  if (auto text = takePair(work, "<SPEAK>", "</SPEAK>")) {
    // Showing, setting the reply text and speaking each have their own skipFailure, so one failing
    // does not stop the others.
    skipFailure([&] {
      if (const auto& window = core::app().services.charWindow) window->show();
    });
    skipFailure([&] {
      if (const auto& window = core::app().services.charWindow) window->setReplyText(*text);
    });
    skipFailure([&] {
      if (const auto& voice = core::app().services.voice) voice->SpeakVel(*text);
    });
  }
  if (auto number = takePair(work, "<DIAL>", "</DIAL>")) {
    skipFailure([&] {
      // The dialer gets the number as a sentence, e.g. "DIAL 5551234".
      std::string sentence = "DIAL " + *number;
      core::app().skills().VelDialer(sentence, "");
    });
  }
  // Each tag maps to the face member it calls; HAPTEXT calls the face's "Speak".
  static const std::pair<const char*, const char*> kFaceTags[] = {
      {"HAPBACK", "HapBack"}, {"HAPFILE", "HapFile"}, {"HAPTEXT", "Speak"}};
  for (const auto& [tag, name] : kFaceTags) {
    auto content = takePair(work, std::string("<") + tag + ">", std::string("</") + tag + ">");
    // The tags are removed from the working copy even when the face is not 3-D and nothing is
    // called.
    if (!content || !face3D()) continue;
    skipFailure([&] {
      if (const auto& window = core::app().services.charWindow) window->show();
    });
    skipFailure([&, member = name] {
      if (const auto& window = core::app().services.charWindow) window->callFace(member, {*content});
    });
  }
}

void CommandTags::setVoice(const std::string& engine) {
  auto& app = core::app();
  auto speech = app.services.speech;
  skipFailure([&] {
    // The engine is set for every face; the rest of this method runs only for the 3-D face.
    if (speech) speech->SetStringProperty(core::CSPEngine, engine);
  });
  if (!face3D()) return;
  skipFailure([&] {
    if (const auto& window = core::app().services.charWindow) window->show();
  });
  std::string id;
  std::string name;
  skipFailure([&] {
    if (!speech) return;
    id = speech->GetStringProperty(speech::CSPEngineID);
    name = speech->GetStringProperty(core::CSPEngine);
  });
  // When id is a registry path such as "HKEY_LOCAL_MACHINE\SOFTWARE\X", slash is 19, so substr(19)
  // starts just past the backslash and the CLSID is read from under "SOFTWARE\X".
  const size_t slash = vel::inStr(id, "\\");
  if (vel::containsNoCase(id, "HKEY") && slash > 0)
    id = modRegistry::GetKeyValue(modRegistry::HKEY_LOCAL_MACHINE, id.substr(slash), "CLSID");
  // Braces are stripped, so "{ABC}" becomes "ABC" before it reaches LoadEngine.
  id = vel::replaceAll(vel::replaceAll(id, "{", ""), "}", "");
  skipFailure([&] {
    const auto& window = app.services.charWindow;
    // Marked failed when there is no window or LoadEngine returns false; if the call fails
    // outright, the flag keeps its old value. IdleRemarks reads this flag to pick which voice
    // speaks.
    app.shared.FaceEngineFailed = !(window && window->callFace("LoadEngine", {id, name}));
  });
}

// <RUNPROG>, <RESPOND>, <CUSERNAME>, <CVELNAME>, <SCRIPT>, <RUNCMD>
void CommandTags::runPrograms(Run& run) {
  std::string& work = run.work;
  auto& app = core::app();
  // takePair runs before the permission check, so refused tags still leave the working copy.
  if (auto what = takePair(work, "<RUNPROG>", "</RUNPROG>"); what && allowed(run, "<RUNPROG>"))
    skipFailure([&] { app.skills().RunProgram(*what); });
  if (auto sentence = takePair(work, "<RESPOND>", "</RESPOND>")) {
    skipFailure([&] {
      if (const auto& window = core::app().services.charWindow) window->show();
    });
    skipFailure([&] {
      if (const auto& window = core::app().services.charWindow)
        // Control characters (an escape, a bell) reach neither the input box nor the conversation.
        window->typeResponse(vel::shownInLog(*sentence), run.origin == CommandOrigin::Channel);
    });
  }
  if (auto name = takePair(work, "<CUSERNAME>", "</CUSERNAME>")) {
    const std::string trimmed = vel::neutralizeUserText(vel::trim(*name));
    // Names of one character after trimming are ignored without a log entry; longer ones must also
    // pass isSafeUserName.
    if (trimmed.size() > 1 && isSafeUserName(trimmed))
      app.options.UsersName = trimmed;
    else if (trimmed.size() > 1)
      log("A user name must be one file name: " + trimmed);
  }
  if (auto name = takePair(work, "<CVELNAME>", "</CVELNAME>")) {
    const std::string trimmed = vel::neutralizeUserText(vel::trim(*name));
    // Unlike the user name, the assistant's name is not checked against file-name rules.
    if (trimmed.size() > 1) app.options.VelsName = trimmed;
  }
  if (auto function = takePair(work, "<SCRIPT>", "</SCRIPT>"); function && allowed(run, "<SCRIPT>"))
    runScriptFunction(*function, run.origin);
  if (auto statement = takePair(work, "<RUNCMD>", "</RUNCMD>"); statement && allowed(run, "<RUNCMD>"))
    skipFailure([&] { app.VelScript().ExecuteStatement(*statement); });
}

void CommandTags::compileBrainScriptAhead() {
  skipFailure([] {
    // This compiles the start-up script file, not options.ScriptFile, which runScriptFunction
    // loads.
    const std::string code = brainScriptCode(core::StartupScriptFile());
    if (!code.empty()) core::app().VelScript().CompileAhead(code);
  });
}

// Reloads the brain script and runs one of its functions; the answer of the load and unload
// hooks is a command string in turn.
void CommandTags::runScriptFunction(const std::string& name, CommandOrigin origin) {
  auto& app = core::app();
  const std::string code = brainScriptCode(app.options.ScriptFile);
  skipFailure([&] {
    auto& host = app.VelScript();
    // The error is cleared first so the message below reports only this load's failure.
    host.Error().Clear();
    host.setLanguage(app.options.ScriptLanguage);
    // A failed load shows a message, yet the function below is still run.
    if (!host.AddCode(code)) {
      const auto& error = host.Error();
      app.ui().messageBox("Error " + std::to_string(error.Number) + " " + error.Description +
                              " occured and Error " + std::to_string(error.Number) + " occured on line " +
                              std::to_string(error.Line) + " in column " + std::to_string(error.Column) +
                              " of " + error.Source + ". " + error.Description,
                          app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
    }
  });
  skipFailure([&] {
    auto& host = app.VelScript();
    host.Error().Clear();
    const std::string lower = vel::toLower(name);
    std::string answer = host.Run(name).toString();
    // The error is copied before the answer runs as a nested VelCommand, which may run script code
    // and clear the host's error.
    const script::ScriptErrorInfo error = host.Error();
    // The hook's answer runs with the same origin, so channel limits still apply, and it is
    // bounded by kMaxCommandDepth.
    if (lower == "script_load" || lower == "script_unload") VelCommand(answer, origin);
    if (error.Number > 0)
      app.ui().messageBox("Error " + std::to_string(error.Number) + " occured on line " +
                              std::to_string(error.Line) + " in column " + std::to_string(error.Column) +
                              " of " + error.Source + ". " + error.Description,
                          app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
  });
}

}  // namespace controller
