// The run of a brain script's GetResponse for the brain tester and the chat bot.
#include "braintools/BrainRun.h"

#include <array>
#include <vector>

#include "base/Paths.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "braintools/BrainScript.h"
#include "braintools/Module1.h"
#include "platform/brain/Brain.h"
#include "platform/brain/Sentences.h"

namespace braintools {

namespace {

using script::Value;

// The state's fields with the names their tail keys carry.
std::array<std::pair<const char*, std::string ScriptState::*>, 10> stateKeys() {
  // Fields in argument order: after the five fixed arguments come these ten, making GetResponse's
  // fifteen. The same names are the keys read back from each reply's tail, so reordering here
  // changes both the arguments and what lands in each field.
  return {{{"Hate", &ScriptState::Hate},
           {"Swear", &ScriptState::Swear},
           {"Insults", &ScriptState::Insults},
           {"Compliment", &ScriptState::Compliment},
           {"PrevSent", &ScriptState::PrevSent},
           {"LastResponseTime", &ScriptState::LastResponseTime},
           {"ScriptMem2", &ScriptState::ScriptMem2},
           {"ScriptMem3", &ScriptState::ScriptMem3},
           {"ScriptMem4", &ScriptState::ScriptMem4},
           {"ScriptMem5", &ScriptState::ScriptMem5}}};
}

// Sentence, user name, computer name, learn level and data path come first, then the ten state
// values in stateKeys order. Every argument is passed as a string, including empty state fields.
std::vector<Value> argumentsFor(const std::string& sentence, const BrainRunInput& in,
                                const std::string& dataPath, const ScriptState& state) {
  std::vector<Value> args = {Value::string(sentence), Value::string(in.UserName),
                             Value::string(in.ComputerName), Value::string(in.LearnLevel),
                             Value::string(dataPath)};
  for (const auto& [key, field] : stateKeys()) args.push_back(Value::string(state.*field));
  return args;
}

// A value whose conversion throws (Null, for one) becomes "", so it adds nothing to the joined
// reply and does not end the run.
std::string textOf(const Value& v) {
  try {
    return v.toString();
  } catch (const std::exception&) {
    return {};  // Null and the like join as nothing
  }
}

// The data path the script receives: the tester's field as it is; for the bot, its working
// folder and the data folder named in the first 1000 characters of a script longer than that.
std::string dataPathFor(const BrainRunInput& in, const std::string& scriptText) {
  // The tester's WorkingDir passes through untouched, with no data-folder lookup and no separator
  // added.
  if (!in.botMode) return in.WorkingDir;
  std::string folder;
  // Only a script longer than kBotHeaderScan is scanned. A script of 900 characters that names
  // "DataFolder=x" still gets just the working folder.
  if (scriptText.size() > kBotHeaderScan) {
    folder = Module1::GetHeaderValue(std::string_view(scriptText).substr(0, kBotHeaderScan), "DataFolder=");
  }
  // The header's folder name is checked before it is joined to the path, so a name like "../x"
  // ends the run as BadDataFolder.
  if (!folder.empty() && !isSafeDataName(folder)) {
    throw vel::VelError(vel::kErrBadFileName, "The data folder \"" + folder + "\" of " +
                                                  in.ScriptFile.string() +
                                                  " is not the name of a folder beside the script");
  }
  // An empty WorkingDir stays empty, so with folder "data" the path is just "data/". Otherwise the
  // separator is added once, before the folder.
  std::string path = in.WorkingDir.empty() ? std::string() : vel::withTrailingSeparator(in.WorkingDir);
  return folder.empty() ? path : path + folder + "/";
}

// Names filled in, capitals mended, line-break tags and quotes resolved.
std::string resolveReply(std::string reply, const BrainRunInput& in, const brain::Brain& brainObject) {
  // Placeholders match in any letter case, and each is replaced everywhere in the reply.
  for (const char* tag : {"<UserName>", "<User>", "<Name>"})
    reply = vel::replaceAllNoCase(reply, tag, in.UserName);
  for (const char* tag : {"<VelName>", "<VelsName>", "<ComputerName>", "<ComputersName>"}) {
    reply = vel::replaceAllNoCase(reply, tag, in.ComputerName);
  }
  // CR LF is restored below by a case-blind replace, so this "<vbcrlf>" and any "<vbCrLf>" or
  // "<CrLf>" the script wrote all become line breaks after FixCaps.
  reply = vel::replaceAll(reply, "\r\n", "<vbcrlf>");  // hidden from the capital mending
  reply = brainObject.FixCaps(reply);
  reply = vel::replaceAllNoCase(reply, "<vbCrLf>", "\r\n");
  reply = vel::replaceAllNoCase(reply, "<CrLf>", "\r\n");
  // "&quot;" is resolved last, so quotes are never seen by FixCaps or the tag replaces.
  return vel::replaceAllNoCase(reply, "&quot;", "\"");
}

// Builds a result that carries the reply so far unchanged. Command and the sentence count are left
// at their defaults for the caller to fill in.
BrainRunResult failed(RunEnd end, std::string reply, std::string failure) {
  BrainRunResult r;
  r.reply = std::move(reply);
  r.end = end;
  r.failure = std::move(failure);
  return r;
}

// The message and the error record are taken before Clear, because Clear empties host.Error().
// Clearing it keeps the error from being seen by the host's next run.
BrainRunResult scriptFailed(script::ScriptControl& host, std::string reply) {
  BrainRunResult r = failed(RunEnd::ScriptError, std::move(reply), scriptErrorMessage(host.Error()));
  r.error = host.Error();
  host.Error().Clear();
  return r;
}

}  // namespace

std::string scriptErrorMessage(const script::ScriptErrorInfo& error) {
  return "Error " + std::to_string(error.Number) + " has occured on line " + std::to_string(error.Line) +
         " in column " + std::to_string(error.Column) + ". " + error.Description;
}

BrainRunResult runGetResponse(script::ScriptControl& host, const BrainRunInput& in, ScriptState& state) {
  std::string scriptText;
  std::string dataPath;
  try {
    scriptText = readBrainScriptFile(in.ScriptFile);
    dataPath = dataPathFor(in, scriptText);
  } catch (const vel::VelError& e) {
    // A bad file name can only come from dataPathFor's folder check here. Any other VelError from
    // reading the file is Unreadable, and no reply is returned.
    return failed(e.number() == vel::kErrBadFileName ? RunEnd::BadDataFolder : RunEnd::Unreadable, {},
                  e.description());
  }

  // A stale error from an earlier run would otherwise make the first Run look failed.
  host.Error().Clear();
  if (!host.AddCode(scriptText)) return scriptFailed(host, {});

  const brain::Brain brainObject;
  // substr clamps, so a message shorter than kBotInputLimit passes whole.
  const std::string_view input =
      in.botMode ? std::string_view(in.Input).substr(0, kBotInputLimit) : std::string_view(in.Input);
  // The same sentences, in order, as the brain object's ReadSent gives for n = 1, 2, 3...
  const std::vector<std::string> sentences = brain::splitSentences(input);

  BrainRunResult result;
  std::string reply;
  for (const std::string& sentence : sentences) {
    // The limit is checked before the call, so the bot makes at most four GetResponse calls
    // however many sentences there are.
    if (in.botMode && result.sentences >= kBotSentenceLimit) break;
    std::vector<Value> args = argumentsFor(sentence, in, dataPath, state);
    const Value answer = host.Run("GetResponse", args);
    ++result.sentences;
    // The reply returned lacks this sentence's answer. Command and the count still reflect every
    // sentence run, including this one.
    if (host.Error().Number != 0) {
      BrainRunResult r = scriptFailed(host, reply);
      r.Command = result.Command;
      r.sentences = result.sentences;
      return r;
    }
    // Blanks accumulate at the front: answers "Hi" then "Bye" give "  Hi", then "   Hi Bye". They
    // are never trimmed.
    reply = " " + reply + " " + textOf(answer);
    // The position is 1-based and 0 means absent. Earlier tails were already cut off, so the match
    // is the first marker in this answer.
    const size_t marker = vel::inStrNoCase(reply, "<storevars>");
    if (marker == 0) {
      BrainRunResult r =
          failed(RunEnd::NoStoredVars, reply, "The brain script's reply carries no stored variables.");
      r.Command = result.Command;
      r.sentences = result.sentences;
      return r;
    }
    // The tail keeps the marker itself, and the reply is cut just before it.
    const std::string tail = reply.substr(marker - 1);
    reply.resize(marker - 1);
    // Each sentence's tail overwrites Command and all ten fields, so only the last tail's values
    // survive the loop.
    result.Command = Module1::GetStoredVar(tail, "Emotion");
    for (const auto& [key, field] : stateKeys()) state.*field = Module1::GetStoredVar(tail, key);
  }
  // Only a run that answered every sentence gets its reply resolved.
  result.reply = resolveReply(std::move(reply), in, brainObject);
  return result;
}

}  // namespace braintools

namespace Module1 {

braintools::BrainRunResult TestGetResponse(script::ScriptControl& host,
                                           const std::filesystem::path& ScriptFile, const std::string& Input,
                                           const std::string& UserName, const std::string& ComputerName,
                                           const std::string& LearnLevel, const std::string& WorkingDir,
                                           std::string& Command, braintools::ScriptState& state) {
  // The tester's run uses botMode false: no input or sentence limits, and the data path is
  // WorkingDir as it is.
  braintools::BrainRunInput in{ScriptFile, Input, UserName, ComputerName, LearnLevel, WorkingDir, false};
  braintools::BrainRunResult result = braintools::runGetResponse(host, in, state);
  Command = result.Command;
  return result;
}

}  // namespace Module1

namespace modBrain {

braintools::BrainRunResult GetBotResponse(script::ScriptControl& host,
                                          const std::filesystem::path& ScriptPath, const std::string& Input,
                                          const std::string& UserName, const std::string& BotName,
                                          const std::string& LearnLevel, const std::string& WorkingFolder,
                                          braintools::ScriptState& state) {
  // The bot's run uses botMode true, which turns on the limits and the header's data folder.
  braintools::BrainRunInput in{ScriptPath, Input, UserName, BotName, LearnLevel, WorkingFolder, true};
  return braintools::runGetResponse(host, in, state);
}

}  // namespace modBrain
