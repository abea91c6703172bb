// The brain tester's run.
#include "braineditor/logic/BrainTester.h"

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "braintools/BrainScript.h"
#include "braintools/Module1.h"
#include "platform/brain/Brain.h"
#include "platform/script/ScriptControl.h"

namespace braineditor {

namespace {

// The script's text, refused when it is larger than any brain script the editor opens.
std::string readScript(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size > braintools::kMaxScriptBytes)
    throw vel::VelError(7, "The brain script " + vel::utf8ToCp1252(path.string()) + " is larger than " +
                               std::to_string(braintools::kMaxScriptBytes >> 20) + " MB.");
  return vel::readWholeFile(path);
}

void takeStoredVars(const std::string& tail, std::string& Command, TesterState& state) {
  Command = Module1::GetStoredVar(tail, "Emotion");
  state.Hate = Module1::GetStoredVar(tail, "Hate");
  state.Swear = Module1::GetStoredVar(tail, "Swear");
  state.Insults = Module1::GetStoredVar(tail, "Insults");
  state.Compliment = Module1::GetStoredVar(tail, "Compliment");
  state.PrevSent = Module1::GetStoredVar(tail, "PrevSent");
  state.LastResponseTime = Module1::GetStoredVar(tail, "LastResponseTime");
  state.ScriptMem2 = Module1::GetStoredVar(tail, "ScriptMem2");
  state.ScriptMem3 = Module1::GetStoredVar(tail, "ScriptMem3");
  state.ScriptMem4 = Module1::GetStoredVar(tail, "ScriptMem4");
  state.ScriptMem5 = Module1::GetStoredVar(tail, "ScriptMem5");
}

}  // namespace

TesterResult TestGetResponse(script::ScriptControl& control, const TesterInput& input, TesterState& state) {
  TesterResult result;
  auto scriptError = [&] {
    const script::ScriptErrorInfo& e = control.Error();
    result.error = TesterScriptError{e.Number, e.Line, e.Column, e.Description};
    control.Error().Clear();
  };
  const brain::Brain brain;
  std::string code;
  try {
    code = readScript(input.ScriptFile);
  } catch (const vel::VelError& e) {
    result.fileError = e.description();
    return result;
  }
  if (!control.AddCode(code)) {
    scriptError();
    return result;
  }
  std::string& Reply = result.reply;
  for (int n = 1;; ++n) {
    const std::string Sentence = brain.ReadSent(input.Input, n);
    if (Sentence.empty()) break;
    std::vector<script::Value> args;
    for (const std::string* value : std::initializer_list<const std::string*>{&Sentence, &input.UserName, &input.ComputerName, &input.LearnLevel, &input.WorkingDir, &state.Hate,
          &state.Swear, &state.Insults, &state.Compliment, &state.PrevSent, &state.LastResponseTime,
          &state.ScriptMem2, &state.ScriptMem3, &state.ScriptMem4, &state.ScriptMem5})
      args.push_back(script::Value::string(*value));
    const script::Value answer = control.Run("GetResponse", args);
    if (control.Error().Number != 0) {
      scriptError();
      return result;
    }
    Reply = " " + Reply + " " + answer.toString();
    const size_t tail = vel::inStrNoCase(Reply, "<storevars>");
    if (tail == 0) return result;
    const std::string stored = Reply.substr(tail - 1);
    Reply.resize(tail - 1);
    takeStoredVars(stored, result.Command, state);
  }
  for (const char* name : {"<UserName>", "<User>", "<Name>"}) Reply = vel::replaceAllNoCase(Reply, name, input.UserName);
  for (const char* name : {"<VelName>", "<VelsName>", "<ComputerName>", "<ComputersName>"})
    Reply = vel::replaceAllNoCase(Reply, name, input.ComputerName);
  Reply = vel::replaceAll(Reply, "\r\n", "<vbcrlf>");
  Reply = brain.FixCaps(Reply);
  Reply = vel::replaceAllNoCase(Reply, "<vbCrLf>", "\r\n");
  Reply = vel::replaceAllNoCase(Reply, "<CrLf>", "\r\n");
  Reply = vel::replaceAllNoCase(Reply, "&quot;", "\"");
  return result;
}

std::string replyForDisplay(const std::string& reply, bool debugMode) {
  std::string text = vel::replaceAllNoCase(reply, "\r\n", "<%vbcrlf%>");
  text = vel::replaceAll(text, "\n", " ");
  text = vel::replaceAll(text, "\r", " ");
  text = vel::replaceAllNoCase(text, "<%vbcrlf%>", debugMode ? "\r\n\r\n" : "\r\n");
  return vel::replaceAll(text, "  ", " ");
}

std::string scriptErrorMessage(const TesterScriptError& error) {
  return "Error " + std::to_string(error.number) + " has occured on line " + std::to_string(error.line - 1) +
         " in column " + std::to_string(error.column) + ". " + error.description;
}

}  // namespace braineditor
