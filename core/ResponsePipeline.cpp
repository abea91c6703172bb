// GetResponse and the sentence loop.
#include "core/ResponsePipeline.h"

#include <functional>
#include <new>

#include "base/ErrorTrap.h"
#include "base/InputBudget.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"
#include "core/BrainScriptRun.h"
#include "core/ReplyTags.h"
#include "core/ScriptHost.h"

namespace BrivoVel {

using namespace vel;

namespace {

struct Aborted {};

// The most sentences one input is answered for. A paste of many thousands would otherwise keep
// the user waiting for a reply too long to read; the rest is left unanswered and the debug log
// says so.
constexpr size_t kMaxSentences = 200;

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
  void sentenceLoop(std::string& input);
  bool answerSentence(std::string& sentence);

  core::App& m_app = core::app();
  vel::ErrorTrap m_trap;
  bool m_skipping = false;
  std::string m_inputCopy;
  std::string m_reply;
  bool m_skillAnswered = false;
  ScriptRunState m_scripts;
  SentenceTagPasses m_passes;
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
      "BEGIN A LETTER", "BEGIN A MEMO",   "BEGIN DICTATING", "BEGIN DICTATION",
      "BEGIN LETTER",   "BEGIN MEMO",     "BEGIN WRITING",   "DICTATION NOW",
      "DO DICTATION",   "TAKE A LETTER",  "TAKE A MEMO",     "TAKE DICTATION",
      "TAKE THIS DOWN", "WRITE A LETTER", "WRITE A MEMO",    "WRITE THIS NOW"};
  std::string upper = toUpper(m_inputCopy);
  for (const char* phrase : kDictation) {
    if (!contains(upper, phrase)) continue;
    m_reply =
        "I will open my 'Vel Pad' application for you to dictate in. Select 'Begin Dictation' from the "
        "speech menu to begin.";
    startSkipping();
    step([&] { m_app.ui().showNewWindow(vel::window::kFrmMain); });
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
      [&] { return skills().VelDialer(sentence, ""); }, [&] { return skills().LearnEmail(sentence); },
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
    m_passes.replaced();
    return true;
  }
  startSkipping();
  std::string answer;
  step([&] { answer = RunBrain(sentence, m_scripts); });
  if (!answer.empty()) m_reply += answer + "\n";
  return false;
}

// Takes sentences off the front of a text as SplitSentence does, but remembers where the next
// marks lie, so that a long paste is split in time proportional to its length.
class SentenceSplitter {
 public:
  explicit SentenceSplitter(std::string text) : m_text(std::move(text)) {}

  // The next sentence without its mark; the rest then begins with the blank after the mark.
  std::string next() {
    static constexpr char kMarks[] = {'.', '?', '!'};
    for (size_t i = 0; i < 3; ++i) {
      size_t at = markFrom(i, kMarks[i]);
      if (at == std::string::npos || at + 1 >= m_text.size() || m_text[at + 1] != ' ') continue;
      std::string sentence = m_text.substr(m_pos, at - m_pos);
      m_pos = at + 1;
      return sentence;
    }
    std::string sentence = m_text.substr(m_pos);
    m_pos = m_text.size();
    return sentence;
  }
  std::string_view rest() const { return std::string_view(m_text).substr(m_pos); }

 private:
  static constexpr size_t kUnknown = std::string::npos - 1;

  // The first `mark` at or after the current position.
  size_t markFrom(size_t i, char mark) {
    if (m_next[i] == kUnknown || (m_next[i] != std::string::npos && m_next[i] < m_pos))
      m_next[i] = m_text.find(mark, m_pos);
    return m_next[i];
  }

  std::string m_text;
  size_t m_pos = 0;
  size_t m_next[3] = {kUnknown, kUnknown, kUnknown};
};

void PipelineCall::sentenceLoop(std::string& input) {
  auto& shared = m_app.shared;
  SentenceSplitter splitter(std::move(input));
  for (size_t answered = 0;; ++answered) {
    if (answered == kMaxSentences) {
      input = std::string(splitter.rest());
      skipFailure([&] {
        Assistant::DebugLog("Input answered for its first " + std::to_string(kMaxSentences) + " sentences; " +
                            std::to_string(input.size()) + " characters after them were not answered");
      });
      return;
    }
    std::string sentence = " " + trim(splitter.next()) + " ";
    if (!shared.PendingHelpProgram.empty()) {
      if (containsNoCase(sentence, " NO ") || containsNoCase(sentence, " NOT ") ||
          containsNoCase(sentence, " DON'T ")) {
        shared.PendingHelpProgram.clear();
        shared.PendingHelpFile.clear();
      } else {
        bool shown = false;
        step([&] { shown = m_app.skills().GetHelp(shared.PendingHelpFile, sentence); });
        m_reply =
            "I will try to help you find an answer to your question. You may ask me another question or "
            "say NO if you don't have any more questions.";
        // No topic for it, or the desktop could not show the help: the user hears so.
        if (!shown) m_reply += " I could not show you help on that.";
        m_passes.replaced();
      }
    }
    m_skillAnswered = answerSentence(sentence);
    step([&] { m_passes.run(m_reply); });
    if (splitter.rest().size() <= 1) {
      input = std::string(splitter.rest());
      return;
    }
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

// What one input may cost: beyond this length a paste is cut (the debug log says so), and the
// script host's budget covers the whole input, however many sentences it holds.
constexpr size_t kMaxInput = 64 * 1024;

void cutOversizedInput(std::string& input) {
  if (input.size() <= kMaxInput) return;
  const size_t size = input.size();
  input.resize(kMaxInput);
  skipFailure([&] {
    Assistant::DebugLog("Input of " + std::to_string(size) + " characters cut to its first " +
                        std::to_string(kMaxInput));
  });
}

// Memory ran out outside the script host: the common trap's message, and the call ends empty.
void reportOutOfMemory() {
  skipFailure([] {
    auto& app = core::app();
    app.ui().messageBox(ErrorTrap::message(7, "Out of memory", 0, app.appTitle(), ": BrivoVel.GetResponse"),
                        ErrorTrap::title(app.appTitle()), MsgButtons::Ok, MsgIcon::Exclamation);
  });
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
  // What the user typed is text: it never forms a tag that launches, dials, opens a window or
  // sets the conversation state, in this reply or when the brain echoes or learns it.
  try {
    cutOversizedInput(input);
    input = neutralizeUserText(input);
    InputBudget budget(core::kScriptTimeBudget);
    return PipelineCall().run(input);
  } catch (const Aborted&) {
    return {};
  } catch (const std::bad_alloc&) {
    reportOutOfMemory();
    return {};
  }
}

}  // namespace BrivoVel
