// What the brain creator wizard checks and makes.
#include "braineditor/logic/BrainWizard.h"

#include <unistd.h>

#include <system_error>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "braineditor/logic/BrainEditorLogging.h"
#include "braintools/BrainScript.h"
#include "braintools/Module1.h"
#include "core/SettingsFiles.h"
#include "platform/win/modRegistry.h"

namespace braineditor {

namespace fs = std::filesystem;

// The data files copied from the template's DefBrain folder into the new data folder. The list is
// split once, on first use, on single blanks. Each copy is named exactly as spelled here.
const std::vector<std::string>& defaultBrainFiles() {
  static const std::vector<std::string> names = vel::split(
      "aboutme.brn aboutyou.brn Adjectives_detector.brn apology.brn assembly.brn assoc_adjective.brn "
      "assoc_MyWords.brn assoc_predicate.brn assoc_subject.brn assoc_YourWords.brn being2_detector.brn "
      "being_detector.brn bizmore.brn bizwords.brn bye1.brn bye2.brn byedetect.brn ChangeTopic.brn choice.brn "
      "ComplimentDetect.brn ComplimentIntro.brn corrections.brn disqualify1.brn disqualify2.brn disqualify3.brn "
      "disqualify4.brn disqualify5.brn dontknow.brn emotion.brn encourager1.brn encourager2.brn encourager3.brn "
      "Enhanced_Main.brn enhanced_question.brn enhanced_strings.brn Enhanced_topic.brn enlightener.brn "
      "Explaining.brn extract1.brn extract2.brn extract3.brn extract4.brn extract5.brn favorite.brn "
      "favoriterev.brn favorite_detector.brn Focus15.brn Focus25.brn Focus35.brn Focus45.brn Focus55.brn "
      "gibberish.brn GodDetect.brn velbeing.brn velconvresp.brn VelIs.brn velquestion.brn "
      "velquestion_detect.brn VelRepeat.brn velusersent.brn veluser_question.brn hello1.brn hello2.brn "
      "hellodetect.brn insulting.brn insults.brn intending.brn intent_detector.brn introexclaim1.brn "
      "introexclaim2.brn introexclaim3.brn introexclaim4.brn love1.brn love2.brn love3.brn lovedetect.brn "
      "mainbrain.brn MakeCompliment.brn My_detector.brn NoRes.brn Nouns_detector.brn opiniondetect.brn "
      "paraphrase-are.brn paraphrase-is.brn phrasemaker.brn phrase_detector.brn politeask.brn "
      "politeaskdetect.brn preamble.brn random_01adverbs.brn random_02pos_trans_verb.brn "
      "random_03pos_gen_adj.brn random_04pos_objects.brn random_05mental_action.brn random_06mental_adj.brn "
      "random_07mental_noun.brn random_08preposition.brn random_09concern_object.brn "
      "random_10reasonlink_phrase.brn random_11info_adjectives.brn random_12info_nouns.brn "
      "random_14pos_action_phrases.brn random_15pos_object_phrases.brn random_16concern_action_phrases.brn "
      "random_17concern_object_phrases.brn random_18backup.brn random_adjective.brn random_human.brn "
      "random_MyWords.brn random_predicate.brn random_subject.brn Random_TLA.brn Random_TLA2.brn "
      "random_TLA_1.brn random_TLA_2.brn random_TLA_3.brn random_YourWords.brn reason_detector.brn "
      "recommend.brn Responding.brn SentGen.brn shared_usersent.brn SmallTalk.brn SmallTalkSent.brn "
      "Substitutions.brn patterns.brn SuffixComment1.brn SuffixComment2.brn SuffixComment3.brn "
      "SuffixComment4.brn ThankResponse.brn ThanksDetect.brn tooshort.brn topic.brn TopicFocus.brn tricky1.brn "
      "userbeing.brn UserIs.brn UserRepeat.brn YesNoDetect.brn YesRes.brn Your_detector.brn",
      " ");
  return names;
}

// Punctuation is removed first, then each name is trimmed, so blanks left at either end are
// dropped too.
WizardNames cleanWizardNames(const std::string& brainName, const std::string& subFolder) {
  return {vel::trim(Module1::RemovePunctuation(brainName)), vel::trim(Module1::RemovePunctuation(subFolder))};
}

namespace {

// The entry of the folder with that name in any letter case, when there is one.
std::optional<fs::path> existingEntry(const fs::path& folder, const std::string& name) {
  // The name is matched in any letter case. The error_code keeps exists() from throwing, so an
  // unreadable folder counts as having no such entry.
  const fs::path found = vel::resolveCaseBlind(folder, name);
  std::error_code error;
  if (fs::exists(found, error)) return found;
  return std::nullopt;
}

// The wizard's names are CP1252 text. They are converted before they become parts of a path.
std::string utf8(const std::string& cp1252) {
  return vel::cp1252ToUtf8(cp1252);
}

}  // namespace

// Returns the first folder, in the given order, that holds both a vel5.bvp file and a DefBrain
// folder, each matched in any case. Returns nothing when none of the folders qualifies.
std::optional<fs::path> templateFolder(const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders) {
    std::error_code error;
    if (fs::is_regular_file(vel::resolveCaseBlind(folder, "vel5.bvp"), error) &&
        fs::is_directory(vel::resolveCaseBlind(folder, "DefBrain"), error))
      return folder;
  }
  return std::nullopt;
}

std::string missingTemplateMessage(const std::vector<fs::path>& folders) {
  std::string places;
  for (const fs::path& folder : folders) places += "\n" + vel::utf8ToCp1252(folder.string());
  return "A new brain is made from the template brain vel5.bvp and its data folder DefBrain, but neither "
         "folder the editor looked in holds them:" +
         places +
         "\n\nStart the brain editor in the assistant's program folder, or copy vel5.bvp and DefBrain "
         "beside the program.";
}

// The start folder is used only if it is an existing directory this process may write to. An
// empty, missing or read-only start folder gives `home`.
fs::path newBrainFolder(const fs::path& startFolder, const fs::path& home) {
  std::error_code error;
  if (!startFolder.empty() && fs::is_directory(startFolder, error) &&
      ::access(startFolder.c_str(), W_OK) == 0)
    return startFolder;
  return home;
}

// Reads VelDir from the VelConfig key under HKEY_LOCAL_MACHINE. skipFailure absorbs any failure of
// the store, and a missing key or a blank value also gives nothing.
std::optional<fs::path> velProgramFolder(const win::RegistryStore& registry) {
  std::optional<fs::path> folder;
  vel::skipFailure([&] {
    const std::optional<win::RegistryKey> key =
        registry.openKey(win::HKEY_LOCAL_MACHINE, std::string("Software\\") + modRegistry::kCompanyName +
                                                      "\\" + core::kRegistryApplication + "\\VelConfig");
    if (!key) return;
    const std::optional<win::RegistryValue> value = registry.queryValue(*key, "VelDir");
    if (value && !vel::trim(value->data).empty()) folder = fs::path(vel::cp1252ToUtf8(value->data));
  });
  return folder;
}

bool showsInVelsOptions(const fs::path& folder, const std::optional<fs::path>& velFolder) {
  std::error_code error;
  // equivalent() compares the folders on disk, so two spellings of the same folder match. On any
  // error, or without a Vel folder, the answer is false.
  return velFolder && fs::equivalent(folder, *velFolder, error);
}

std::string wizardFolderText(const fs::path& folder) {
  return "The new brain and its sub folder will be made in " + vel::utf8ToCp1252(folder.string());
}

// There are two endings. If the brain was made in Vel's folder, the message says it will appear in
// the brain options. Otherwise it says to copy the script and its sub folder there, naming Vel's
// folder when the registry gave it.
std::string newProjectMessage(const fs::path& script, const std::optional<fs::path>& velFolder) {
  const fs::path folder = script.parent_path();
  std::string message =
      "A new project has been created in " + vel::utf8ToCp1252(folder.string()) +
      ". You may edit the personality and knowledge of your brain by using the \"tools\" menu. "
      "If you have programming experience, you may edit the source code of the brain script. ";
  if (showsInVelsOptions(folder, velFolder))
    return message + "This new brain will show up in Vel's brain options.";
  message += "Vel's brain options list the brains in Vel's own program folder";
  if (velFolder) message += " (" + vel::utf8ToCp1252(velFolder->string()) + ")";
  return message + ": copy " + vel::utf8ToCp1252(script.filename().string()) +
         " and its sub folder there to use this brain with Vel.";
}

// The checks run in order and the first failure wins. For example, the sub folder "ab cd" passes
// the length check but fails the two-words check. Only an existing script named <sub>.bvp fails
// here; an existing folder is left to existingFolderQuestion.
std::optional<std::string> wizardCheck(const fs::path& brainFolder, const WizardNames& names) {
  if (names.brainName.size() < 2) return kMsgNoName;
  if (names.subFolder.size() < 2) return kMsgNoSubfolder;
  if (vel::contains(names.subFolder, " ")) return kMsgTwoWords;
  if (!braintools::isSafeDataName(names.subFolder)) return kMsgNotAName;
  if (existingEntry(brainFolder, utf8(names.subFolder + ".bvp"))) return kMsgExists;
  return std::nullopt;
}

std::optional<std::string> existingFolderQuestion(const fs::path& brainFolder, const WizardNames& names) {
  // Any existing entry with the sub folder's name, in any case, raises the question.
  if (!existingEntry(brainFolder, utf8(names.subFolder))) return std::nullopt;
  return "A folder named " + names.subFolder +
         " already exists. Do you want to use it as the new brain's data folder? Default data files will "
         "replace files of the same names in it.";
}

std::string newScriptText(const WizardNames& names, const std::string& templateText) {
  std::string script = "'Type=Brain\r\n'Name=" + names.brainName +
                       "\r\n'Language=VBScript\r\n'DataFolder=" + names.subFolder + "\r\n";
  const std::vector<std::string> lines = vel::splitLines(templateText);
  for (size_t i = 4; i < lines.size(); ++i) script += lines[i] + "\r\n";
  return script;
}

fs::path createBrainProject(const fs::path& templateFolder, const fs::path& brainFolder,
                            const WizardNames& names, const std::string& createdAt) {
  const fs::path scriptPath = brainFolder / utf8(names.subFolder + ".bvp");
  const fs::path templatePath = vel::resolveCaseBlind(templateFolder, "vel5.bvp");
  if (fs::exists(templatePath) && fs::file_size(templatePath) > braintools::kMaxScriptBytes)
    throw vel::VelError(
        7, "The template brain script " + vel::utf8ToCp1252(templatePath.string()) + " is too large.");
  // The script text is built before anything is made on disk, so a template that cannot be read
  // leaves the brain folder untouched.
  const std::string script = newScriptText(names, vel::readWholeFile(templatePath));

  // An existing folder of that name in any case is reused, as the user agreed to through
  // existingFolderQuestion.
  const fs::path dataFolder =
      existingEntry(brainFolder, utf8(names.subFolder)).value_or(brainFolder / utf8(names.subFolder));
  std::error_code error;
  // create_directory reports false without an error when the folder already exists. madeFolder
  // therefore records whether this call made it, and only such a folder is removed on failure. The
  // is_directory check rejects an existing entry that is not a folder.
  const bool madeFolder = fs::create_directory(dataFolder, error);
  if (error || !fs::is_directory(dataFolder))
    throw vel::VelError(75,
                        "The data folder " + vel::utf8ToCp1252(dataFolder.string()) + " cannot be created.");
  const fs::path defaults = vel::resolveCaseBlind(templateFolder, "DefBrain");
  // Default files missing from DefBrain are skipped, and copy errors are ignored.
  // overwrite_existing replaces same-named files in a reused folder, as the question warned.
  for (const std::string& name : defaultBrainFiles()) {
    const fs::path from = vel::resolveCaseBlind(defaults, name);
    std::error_code copyError;
    if (fs::is_regular_file(from, copyError))
      fs::copy_file(from, dataFolder / name, fs::copy_options::overwrite_existing, copyError);
  }
  // A readme that cannot be written is only logged. The brain is still created.
  const bool readme = vel::skipFailure([&] {
    vel::writeFileAtomic(dataFolder / "readme.txt",
                         "The \"" + names.brainName + "\" brain was created on " + createdAt + "\r\n");
  });
  if (!readme)
    qCWarning(lcBrainEditor, "The new brain's readme.txt could not be written in %s", dataFolder.c_str());
  try {
    // createFileAtomic returns false if a script of that name appeared after wizardCheck. That
    // case is turned into an error so it goes through the same cleanup.
    if (!vel::createFileAtomic(scriptPath, script))
      throw vel::VelError(58,
                          "The brain script " + vel::utf8ToCp1252(scriptPath.string()) + " exists already.");
  } catch (...) {
    // No data folder without its script: a folder made here goes again.
    if (madeFolder) fs::remove_all(dataFolder, error);
    throw;
  }
  return scriptPath;
}

}  // namespace braineditor
