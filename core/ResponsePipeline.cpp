// GetResponse and the sentence loop.
#include "core/ResponsePipeline.h"

#include <functional>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/BrainScriptRun.h"
#include "core/ReplyTags.h"

namespace BrivoVel {

using namespace vel;

namespace {

struct Aborted {};

// One call of GetResponse: its working values and its error stretches. Until the first
// dictation step, web plug-in run or brain run the common trap applies; from then on failing
// statements are skipped.
class PipelineCall {
 public:
  PipelineCall() : m_trap(core::app().ui(), core::app().appTitle(), ": BrivoVel.GetResponse") {}

  std::string run(std::string& input);

 private:
  void step(const std::function<void()>& statement);
  void startSkipping() { m_skipping = true; }
  bool earlyAnswer();
  void sentenceLoop(std::string& sentence);
  bool answerSentence(std::string& sentence);

  core::App& m_app = core::app();
  vel::ErrorTrap m_trap;
  bool m_skipping = false;
  std::string m_inputCopy;
  std::string m_reply;
  bool m_skillAnswered = false;
  ScriptRunState m_scripts;
};

void PipelineCall::step(const std::function<void()>& statement) {
  if (m_skipping)
    skipFailure(statement);
  else if (!m_trap.run(statement))
    throw Aborted{};
}

// Web address, run command and dictation; true when one of them answered the input.
bool PipelineCall::earlyAnswer() {
  if (containsNoCase(m_inputCopy, "open") || containsNoCase(m_inputCopy, "go to") ||
      containsNoCase(m_inputCopy, "take me to")) {
    size_t at = inStrNoCase(m_inputCopy, "www.");
    if (at == 0) at = inStrNoCase(m_inputCopy, "http:");
    if (at != 0) {
      std::string address = trim(mid(m_inputCopy, at));
      if (size_t blank = inStr(address, " ")) address = left(address, blank - 1);
      step([&] { m_reply = m_app.skills().RunProgram(address); });
      return true;
    }
  }
  std::string commandReply;
  step([&] { commandReply = m_app.skills().RunCommand(m_inputCopy); });
  if (containsNoCase(commandReply, "i will now run")) {
    m_reply = commandReply;
    return true;
  }
  static const char* const kDictation[] = {
      "BEGIN A LETTER", "BEGIN A MEMO",  "BEGIN DICTATING", "BEGIN DICTATION", "BEGIN LETTER",   "BEGIN MEMO",
      "BEGIN WRITING",  "DICTATION NOW", "DO DICTATION",    "TAKE A LETTER",   "TAKE A MEMO",    "TAKE DICTATION",
      "TAKE THIS DOWN", "WRITE A LETTER", "WRITE A MEMO",   "WRITE THIS NOW"};
  std::string upper = toUpper(m_inputCopy);
  for (const char* phrase : kDictation) {
    if (!contains(upper, phrase)) continue;
    m_reply = "I will open my 'Vel Pad' application for you to dictate in. Select 'Begin Dictation' from the "
              "speech menu to begin.";
    startSkipping();
    step([&] { m_app.ui().showWindow(vel::window::kFrmMain); });
    return true;
  }
  return false;
}

// The web plug-in, the skills chain, desktop help and the brain, for one sentence.
// True when a skill or desktop help answered it.
bool PipelineCall::answerSentence(std::string& sentence) {
  const auto& options = m_app.options;
  if (options.myWebVelUser.size() > 3 && options.myWebVelEnabled && options.myWebVelPass.size() > 3) {
    startSkipping();
    std::string web;
    step([&] { web = RunWebPlugin(sentence); });
    if (!web.empty()) {
      m_reply += web;
      return false;
    }
  }
  auto skills = [this]() -> core::SkillServices& { return m_app.skills(); };
  const std::function<std::string()> chain[] = {
      [&] { return skills().LearnPhone(sentence, ""); }, [&] { return skills().CallPerson(sentence, ""); },
      [&] { return skills().VelDialer(sentence, ""); },  [&] { return skills().LearnEmail(sentence); },
      [&] { return skills().GetAppointment(sentence) + "\n"; }};
  for (const auto& skill : chain) {
    std::string answer;
    step([&] { answer = skill(); });
    m_reply += answer;
    if (answer.size() > 3) return true;
  }
  std::string help;
  step([&] { help = skills().WindowsHelp(sentence); });
  if (!help.empty()) {
    m_reply = help;
    return true;
  }
  startSkipping();
  std::string answer;
  step([&] { answer = RunBrain(sentence, m_scripts); });
  if (!answer.empty()) m_reply += answer + "\n";
  return false;
}

void PipelineCall::sentenceLoop(std::string& sentence) {
  auto& shared = m_app.shared;
  for (;;) {
    std::string remainder = SplitSentence(sentence);
    sentence = " " + trim(sentence) + " ";
    if (!shared.PendingHelpProgram.empty()) {
      if (containsNoCase(sentence, " NO ") || containsNoCase(sentence, " NOT ") ||
          containsNoCase(sentence, " DON'T ")) {
        shared.PendingHelpProgram.clear();
        shared.PendingHelpFile.clear();
      } else {
        step([&] { m_app.skills().GetHelp(shared.PendingHelpFile, sentence); });
        m_reply = "I will try to help you find an answer to your question. You may ask me another question or "
                  "say NO if you don't have any more questions.";
      }
    }
    m_skillAnswered = answerSentence(sentence);
    step([&] { m_reply = SentenceTagPass(m_reply); });
    sentence = remainder;
    if (sentence.size() <= 1) return;
  }
}

std::string PipelineCall::run(std::string& input) {
  m_app.random.seedFromClock();
  if (containsNoCase(input, "Activate tormelin brain diagnostics")) {
    m_app.DiagnosticsMode = true;
    return "Diagnostics mode has been enabled.";
  }
  if (m_app.DiagnosticsMode && containsNoCase(input, "return to normal")) {
    m_app.DiagnosticsMode = false;
    return "Diagnostics mode has been disabled.";
  }
  m_inputCopy = input;
  if (earlyAnswer())
    step([&] { m_reply = SentenceTagPass(m_reply); });
  else
    sentenceLoop(input);
  m_reply = FinalPass(m_reply, m_inputCopy, m_skillAnswered);
  if (m_app.DiagnosticsMode) {
    ShowDiagnostics(m_scripts);
    m_reply = "Diagnostics Enabled: " + m_reply;
  }
  return m_reply;
}

}  // namespace

std::string SplitSentence(std::string& sentence) {
  for (const char* mark : {".", "?", "!"}) {
    size_t at = inStr(sentence, mark);
    if (at == 0 || at >= sentence.size() || sentence[at] != ' ') continue;
    std::string remainder = sentence.substr(at);
    sentence.resize(at - 1);
    return remainder;
  }
  return {};
}

std::string GetResponse(std::string& input) {
  auto& app = core::app();
  if (app.Responding) return {};
  app.Responding = true;
  struct Done {
    core::App& app;
    ~Done() { app.Responding = false; }
  } done{app};
  try {
    return PipelineCall().run(input);
  } catch (const Aborted&) {
    return {};
  }
}

}  // namespace BrivoVel
