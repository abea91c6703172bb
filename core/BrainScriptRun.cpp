// The script runs of the response pipeline.
#include "core/BrainScriptRun.h"

#include <filesystem>
#include <vector>

#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/InputBudget.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "base/VelError.h"
#include "core/App.h"
#include "core/ConversationRules.h"
#include "core/ReadWriteINI.h"
#include "core/RecallState.h"
#include "platform/brain/Brain.h"
#include "script/ScriptControl.h"

namespace BrivoVel {

using namespace vel;
using script::Value;

namespace {

// The last failure of a stretch of statements that skips failures, as the run-time's error
// object keeps it.
struct PendingError {
  // Zero means no failure so far; each caught failure replaces the one before, so only the last is
  // kept.
  int number = 0;
  std::string description;

  // Runs a statement; a failure is remembered and the stretch goes on.
  template <class F>
  void run(F&& statement) {
    try {
      statement();
    } catch (const VelError& e) {
      number = e.number();
      description = e.description();
    } catch (const std::exception& e) {
      // Exceptions other than VelError are kept under kErrInvalidCall with their what() text.
      number = kErrInvalidCall;
      description = e.what();
    }
  }
};

void showBox(const std::string& text) {
  core::app().ui().messageBox(text, core::app().appTitle(), MsgButtons::Ok, MsgIcon::None);
}

// "Error 1002 occured on line 3 in column 5 of <source><suffix><description>"
std::string hostErrorText(const std::string& suffix) {
  // Reads the host's error fields as they stand; callers clear the error before the step they want
  // reported.
  const auto& error = core::app().VelScript().Error();
  return "Error " + std::to_string(error.Number) + " occured on line " + std::to_string(error.Line) +
         " in column " + std::to_string(error.Column) + " of " + error.Source + suffix + error.Description;
}

// After a run: the host's error, when there is one, in a message box.
void reportRunError(const std::string& suffix) {
  // Only a positive error number counts as a failure.
  if (core::app().VelScript().Error().Number > 0) showBox(hostErrorText(suffix));
}

// pending arrives by value and carries any failure of an earlier step, such as reading the file;
// the caller's copy is not changed.
bool loadText(const std::string& text, const std::string& suffix, bool clearExpression,
              PendingError pending) {
  auto& host = core::app().VelScript();
  // Cleared first so the message shows only the errors of this load.
  host.Error().Clear();
  pending.run([&] {
    if (!host.setLanguage(core::app().options.ScriptLanguage))
      throw VelError(host.Error().Number, host.Error().Description);
  });
  pending.run([&] {
    // The code is trimmed before it is added; a failed language or add step becomes a VelError, so
    // pending keeps it and the next step still runs.
    if (!host.AddCode(trim(text))) throw VelError(host.Error().Number, host.Error().Description);
  });
  // The expression is cleared whether or not the load worked.
  if (clearExpression) core::app().conversation.TagExpression.clear();
  // One box tells both the remembered failure and the host's error.
  if (pending.number > 0) {
    showBox("Error " + std::to_string(pending.number) + " " + pending.description + " occured and " +
            hostErrorText(suffix));
  }
  // False when this load or any earlier step passed in failed.
  return pending.number == 0;
}

std::string programFile(const std::string& name) {
  // Script files are looked up in VelDir whatever their letter case.
  return resolveCaseBlind(core::app().shared.VelDir, name).string();
}

std::string currentFolder() {
  return std::filesystem::current_path().string();
}

// The fifteen arguments of the brain's GetResponse and Diagnostics.
std::vector<Value> brainArguments(const std::string& sentence, const std::string& dataPath) {
  const auto& options = core::app().options;
  const auto& state = core::app().conversation;
  // The order is the parameter order the script's function sees; takeBackArguments reads them back
  // by the same positions.
  return {Value::string(sentence),
          Value::string(options.UsersName),
          Value::string(options.VelsName),
          Value::integer(options.LearnLevel),
          Value::string(dataPath),
          Value::integer(state.Hate),
          Value::integer(state.Swear),
          Value::integer(state.Insults),
          Value::integer(state.Compliment),
          Value::string(state.PrevSent),
          state.LastResponseTime,
          state.ScriptMem2,
          state.ScriptMem3,
          state.ScriptMem4,
          state.ScriptMem5};
}

// Takes back what the script changed in the arguments it got by reference.
void takeBackArguments(const std::vector<Value>& args, std::string& sentence) {
  auto& options = core::app().options;
  auto& state = core::app().conversation;
  // Each conversion is done on its own, so one that fails leaves the others taken back; position
  // 4, the data path, is not read back.
  skipFailure([&] { sentence = args[0].toString(); });
  // Names the script set pass through neutralizeUserText before they are stored.
  skipFailure([&] { options.UsersName = vel::neutralizeUserText(args[1].toString()); });
  skipFailure([&] { options.VelsName = vel::neutralizeUserText(args[2].toString()); });
  skipFailure([&] { options.LearnLevel = args[3].toInteger(); });
  skipFailure([&] { state.Hate = args[5].toInteger(); });
  skipFailure([&] { state.Swear = args[6].toInteger(); });
  skipFailure([&] { state.Insults = args[7].toInteger(); });
  skipFailure([&] { state.Compliment = args[8].toInteger(); });
  skipFailure([&] { state.PrevSent = args[9].toString(); });
  // These five stay script values, so they are copied without a conversion that could fail.
  state.LastResponseTime = args[10];
  state.ScriptMem2 = args[11];
  state.ScriptMem3 = args[12];
  state.ScriptMem4 = args[13];
  state.ScriptMem5 = args[14];
}

// A brain whose data folder is missing can only give empty answers: the user is told once for
// each folder name.
void tellMissingDataFolder(const std::string& folder) {
  auto& shared = core::app().shared;
  std::error_code ec;
  // An empty name, or a folder that exists under the current folder in any letter case, needs no
  // message.
  if (folder.empty() || std::filesystem::is_directory(resolveCaseBlind(currentFolder(), folder), ec)) return;
  // The name kept in the shared state stops the box from coming back with every answer; a
  // different name is told again.
  if (shared.MissingDataFolderTold == folder) return;
  shared.MissingDataFolderTold = folder;
  showBox("The brain's data folder \"" + folder + "\" is missing from " + currentFolder() +
          ", so the brain cannot answer from its data files.");
}

}  // namespace

bool LoadScript(const std::string& path, const std::string& suffix, bool clearExpression) {
  PendingError pending;
  std::string text;
  // A file that cannot be read leaves empty text and a pending failure, which loadText reports
  // together with the host's error.
  pending.run([&] { text = readWholeFile(path); });
  return loadText(text, suffix, clearExpression, pending);
}

std::string TakeEmotionTags(const std::string& answer) {
  // Every tag is tested, so when several appear the one later in kEmotionTags wins: "[H." and
  // "[S." together give SAD.
  for (const auto& [tag, expression] : core::kEmotionTags)
    if (containsNoCase(answer, tag)) core::app().conversation.TagExpression = expression;
  return core::removeEmotionTags(answer);
}

std::string RunBrain(std::string& sentence, ScriptRunState& call) {
  auto& app = core::app();
  std::string text;
  PendingError pending;
  // The input's time is spent: the brain is not asked again for the rest of it.
  if (budgetSpent()) {
    // The commands still run, with empty text, and the answer is empty.
    skipFailure([&] { app.commands().VelCommand(""); });
    return {};
  }
  pending.run([&] { text = app.brainScriptFile.read(programFile(app.options.ScriptFile)); });
  // Whether the file was read is fixed here; loadText below gets a copy of pending and cannot
  // change it.
  bool haveScript = pending.number == 0;
  // Only a script longer than 1000 characters sets the data folder, read from its first 1000; a
  // shorter one leaves the folder an earlier call set.
  if (text.size() > 1000) call.dataFolder = ReadWriteINI::GetEntryFromString(left(text, 1000), "DataFolder=");
  std::string answer;
  std::string commandText;
  skipFailure([&] {
    // Loading also clears TagExpression and shows any failure, the read's included.
    loadText(text, ". ", true, pending);
    // Without its file the brain gives no answer, though older code stays in the host.
    if (!haveScript) return;
    auto& host = app.VelScript();
    // With current folder /home/u and data folder "data" the brain gets "/home/u/data/".
    std::string dataPath = currentFolder() + "/" + call.dataFolder + "/";
    tellMissingDataFolder(call.dataFolder);
    // In diagnostics mode Diagnostics runs first with the same arguments, and what it changes is
    // taken back before GetResponse gets a fresh set.
    if (app.DiagnosticsMode) {
      auto args = brainArguments(sentence, dataPath);
      skipFailure([&] { call.diagnostics = host.Run("Diagnostics", args).toString(); });
      takeBackArguments(args, sentence);
    }
    // Cleared so the report below is about GetResponse only.
    host.Error().Clear();
    auto args = brainArguments(sentence, dataPath);
    Value result = host.Run("GetResponse", args);
    takeBackArguments(args, sentence);
    reportRunError(". ");
    skipFailure([&] { answer = result.toString(); });
    // RecallVars returns the answer to keep and fills commandText, which is run after the block.
    if (!answer.empty()) answer = core::RecallVars(answer, commandText);
  });
  // Run outside the block, so commands gathered before a failure still happen; with none the text
  // is empty.
  skipFailure([&] { app.commands().VelCommand(commandText); });
  answer = TakeEmotionTags(answer);
  // The sentence is formatted after the runs, with whatever the script changed in it.
  skipFailure([&] { app.brain().Velformat(sentence); });
  return answer;
}

std::string RunWebPlugin(std::string& sentence) {
  auto& app = core::app();
  std::string answer;
  skipFailure([&] {
    const std::string suffix = " in myWebVel routine. ";
    std::string path = programFile("mywebvel.bvp");
    // Presence is checked before loading: the load still runs and shows its failure when the file
    // is missing, but the plug-in is then not run.
    bool present = isReadableFile(path);
    LoadScript(path, suffix, true);
    if (!present) return;
    auto& host = app.VelScript();
    host.Error().Clear();
    std::vector<Value> args = {Value::string(sentence), Value::string(app.options.myWebVelUser),
                               Value::string(app.options.myWebVelPass), Value::string(currentFolder()),
                               Value::string(app.options.FacePrvw)};
    Value result = host.Run("GetResponse", args);
    // Of the five arguments only the sentence is taken back.
    skipFailure([&] { sentence = args[0].toString(); });
    reportRunError(suffix);
    answer = result.toString();
  });
  return answer;
}

namespace {

// Loads the brain script and runs one of its functions for the reply tags; the host's errors
// are shown, and a failure gives the empty text.
std::string runForTags(const char* function, std::vector<Value> args) {
  std::string result;
  skipFailure([&] {
    auto& app = core::app();
    auto& host = app.VelScript();
    host.Error().Clear();
    PendingError pending;
    std::string text;
    // Unlike loadText, this path does not clear TagExpression, and its box carries only the host's
    // error, not the remembered failure's text.
    pending.run([&] { text = app.brainScriptFile.read(programFile(app.options.ScriptFile)); });
    pending.run([&] {
      if (!host.setLanguage(app.options.ScriptLanguage))
        throw VelError(host.Error().Number, host.Error().Description);
    });
    pending.run([&] {
      if (!host.AddCode(trim(text))) throw VelError(host.Error().Number, host.Error().Description);
    });
    if (pending.number > 0) showBox(hostErrorText(". "));
    // Cleared after the load so only the function's own error is reported.
    host.Error().Clear();
    Value answer = host.Run(function, args);
    reportRunError(". ");
    result = answer.toString();
  });
  return result;
}

}  // namespace

std::string MakeInsult(bool secondKind) {
  return runForTags("MakeInsult", {Value::boolean(secondKind)});
}

std::string MakeCompliment() {
  return runForTags("MakeCompliment", {});
}

void ShowDiagnostics(const ScriptRunState& call) {
  std::string text;
  // Fewer than ten characters counts as no diagnostics at all.
  if (call.diagnostics.size() >= 10) {
    // The script's own line breaks are dropped, and its "<vbcrlf>" markers, in any letter case,
    // become the breaks shown.
    text = replaceAll(replaceAll(call.diagnostics, "\n", ""), "\r", "");
    text = replaceAllNoCase(text, "<vbcrlf>", "\r\n");
    text += "\r\n\r\nSay \"Return to Normal\" to turn off diagnostics mode.";
  } else {
    text =
        "An internal assistant feature has been activated.  The external script was not called, so no "
        "diagnostics information can be given.";
  }
  core::app().ui().messageBox(text, "Vel Diagnostics", MsgButtons::Ok, MsgIcon::None);
}

}  // namespace BrivoVel
