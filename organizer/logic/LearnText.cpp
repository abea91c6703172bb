// Learning from a text file without the window.
#include "organizer/logic/LearnText.h"

#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "core/App.h"
#include "core/ReadWriteINI.h"
#include "core/SettingsFiles.h"
#include "organizer/logic/OrganizerHost.h"
#include "platform/brain/Brain.h"
#include "platform/brain/PersonSwitch.h"

namespace organizer {

namespace fs = std::filesystem;

namespace {

// The place text handed, with the window title, to the error trap that guards each failing step of
// learnFromTextFile.
constexpr const char kPlace[] = ": frmLearn.Command1_Click";

// Learning level 0 stops; level 1 asks whether to go on.
bool learningAllowed(core::App& app) {
  // Level 0 only informs and returns false, so learnFromTextFile ends with Stopped before the file
  // is even checked.
  if (app.options.LearnLevel == 0) {
    app.ui().messageBox(
        "Learning is completely disabled in your configuration.  Please right click on Vel, click on Options "
        "and turn on learning.",
        app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
    return false;
  }
  // Level 1 continues only on Yes; any other level, above 1 or below 0, returns true without
  // asking.
  if (app.options.LearnLevel == 1) {
    const std::string question =
        "Learning level is at a minimum.  For better results, you should turn up the learning level.  To change "
        "Vel's learning level right click on Vel, click on Options, and then select \"Vel Learns from Every "
        "Sentence\"   Do you want to continue with a minimal learning level?";
    return app.ui().messageBox(question, app.appTitle(), vel::MsgButtons::YesNo, vel::MsgIcon::None) ==
           vel::MsgResult::Yes;
  }
  return true;
}

// The file's text trimmed, at most the first kLearnTextLimit characters.
std::string readLearnText(const fs::path& file) {
  // Trimming comes before the cut, so leading blanks do not use up the limit; a 70000-character
  // text keeps its first 65536 characters.
  std::string text = vel::trim(vel::readWholeFile(file));
  if (text.size() > kLearnTextLimit) text.resize(kLearnTextLimit);
  return text;
}

// Used for line feeds and then carriage returns, so a CR LF pair becomes two blanks;
// collapseBlankPairs later reduces them to one.
void replaceAll(std::string& text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
}

// A sentence-list line keeps no comma: "red, green" is stored as "red green".
std::string withoutCommas(std::string text) {
  std::erase(text, ',');
  return text;
}

struct Targets {
  fs::path answers;    // question-and-answer file
  fs::path sentences;  // sentence list
};

// With userOnly, the trimmed user name, passed through core::userFileComponent, prefixes both file
// names; otherwise the shared names are used. Each is resolved case-blind inside the data folder.
Targets targetFiles(const fs::path& folder, const core::App& app, bool userOnly) {
  const std::string user =
      userOnly ? core::userFileComponent(vel::trim(app.options.UsersName)) : std::string();
  if (userOnly)
    return {vel::resolveCaseBlind(folder, user + "usersent.brn"),
            vel::resolveCaseBlind(folder, user + "user_strings.brn")};
  return {vel::resolveCaseBlind(folder, "shared_usersent.brn"),
          vel::resolveCaseBlind(folder, "enhanced_strings.brn")};
}

}  // namespace

// A point cuts only when a blank follows it, so "3.5" and a point at the very end do not cut. For
// "Hi. Yes? No" the calls give "Hi.", " Yes?" and then " No". When no mark is found, the rest is
// returned whole and emptied, which ends the caller's loop.
std::string_view cutSentence(std::string_view& rest) {
  for (size_t i = 0; i < rest.size(); ++i) {
    const bool hit =
        (rest[i] == '.' && i + 1 < rest.size() && rest[i + 1] == ' ') || rest[i] == '?' || rest[i] == '!';
    if (hit) {
      std::string_view sentence = rest.substr(0, i + 1);
      rest.remove_prefix(i + 1);
      return sentence;
    }
  }
  std::string_view sentence = rest;
  rest = {};
  return sentence;
}

// Three blanks become two: the blank at 0 is kept, the one at 1 is skipped, and the one at 2 is
// kept because a letter follows it.
std::string collapseBlankPairs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return out;
}

std::string percentText(size_t done, size_t total) {
  // Truncated, not rounded: 2 of 3 gives 66.66, shown as " 66%".
  const long long percent = total == 0 ? 100 : static_cast<long long>(double(done) / double(total) * 100.0);
  return " " + std::to_string(percent) + "%";
}

std::optional<fs::path> dataFolderPath(const fs::path& programFolder, std::string_view dataFolder) {
  // An empty entry means the program folder itself. A leading slash or any colon (a drive) rejects
  // the entry, and so does any ".." part, so "../x" gives none.
  const std::string stored = vel::fromStoredPath(vel::trim(dataFolder));
  if (stored.empty()) return programFolder;
  if (stored.front() == '/' || stored.find(':') != std::string::npos) return std::nullopt;
  for (const fs::path& part : fs::path(stored))
    if (part == "..") return std::nullopt;
  return vel::resolveCaseBlind(programFolder, stored);
}

LearnOutcome learnFromTextFile(core::App& app, OrganizerHost& host, const LearnChoice& choice,
                               LearnProgress& progress) {
  // Both checks end with Stopped before the progress panel is shown.
  if (!learningAllowed(app)) return LearnOutcome::Stopped;
  std::error_code error;
  // A failing is_regular_file reports through the error code and counts as no file, so it never
  // throws.
  if (choice.file.empty() || !fs::is_regular_file(choice.file, error)) {
    app.ui().messageBox("Please select a file", app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
    return LearnOutcome::Stopped;
  }
  vel::ErrorTrap trap(app.ui(), app.appTitle(), kPlace);
  progress.startReading("Brivo Vel is now reading, please wait...");
  std::string text;
  // Any trap.run returning false ends the run with Abandoned; records already appended stay in
  // their files.
  if (!trap.run([&] { text = readLearnText(choice.file); })) return LearnOutcome::Abandoned;
  progress.showStep("Preproccessing text file (1/2)...", 1);
  progress.yield();
  replaceAll(text, '\n', ' ');
  progress.showStep("Preproccessing text file (2/2)...", 2);
  progress.yield();
  replaceAll(text, '\r', ' ');
  // The other control characters (a bell, an escape, a tab) are blanks too: what is learned is
  // said back in the reply box and aloud, where they would act or show as boxes.
  text = vel::shownInLog(std::move(text));
  // `rest` is a view into `text`, so total minus rest.size() is the number of bytes consumed so
  // far.
  const size_t total = text.size();

  std::string dataFolder;
  const fs::path programFolder = core::programFolder(app);
  // DataFolder is looked for only in the script's first 1000 characters, and only when the script
  // is longer than that. A shorter script leaves dataFolder empty, so the program folder is used.
  if (!trap.run([&] {
        const std::string script =
            vel::readWholeFile(vel::resolveCaseBlind(programFolder, app.options.ScriptFile));
        if (script.size() > 1000)
          dataFolder = ReadWriteINI::GetEntryFromString(script.substr(0, 1000), "DataFolder=");
      }))
    return LearnOutcome::Abandoned;
  const std::optional<fs::path> folder = dataFolderPath(programFolder, dataFolder);
  // A rejected folder ends the run as Abandoned even though nothing has been written yet.
  if (!folder) {
    app.ui().messageBox("The brain's data folder \"" + dataFolder +
                            "\" is not a folder inside the program folder, so nothing was learned.",
                        app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
    return LearnOutcome::Abandoned;
  }
  const Targets targets = targetFiles(*folder, app, choice.userOnly);

  std::string_view rest = text;
  // frame starts at 3 and wraps to 0 after 13, so the picture (frame/2) runs 1, 2, 2, 3, 3 … 6, 6,
  // 0, 0, 1 and always stays within 0 to 6.
  int frame = 3;
  // The loop body runs at least once: an empty text gives one pass with an empty sentence at "
  // 100%" and a fraction of 1.0, and learns nothing.
  do {
    if (frame > 13) frame = 0;
    const int picture = frame / 2;
    ++frame;
    std::string sentence(cutSentence(rest));
    // The 255-character cut applies to both the shown line and what is learned.
    if (sentence.size() > kLearnSentenceLimit) sentence.resize(kLearnSentenceLimit);
    const size_t done = total - rest.size();
    progress.showSentence("Currently Reading: " + sentence, percentText(done, total),
                          total == 0 ? 1.0 : double(done) / double(total), picture);
    progress.yield();
    // What is learned is the text's own words: its tag characters never act when read back.
    sentence = vel::neutralizeUserText(collapseBlankPairs(sentence));
    // Sentences longer than 10 characters go to the answers file as "@answer", CR LF, a blank, the
    // keywords, CR LF; the keywords are extracted from the unswitched sentence.
    if (sentence.size() > 10) {
      const bool abandoned = !trap.run([&] {
        brain::Brain& brain = app.brain();
        // The brain's exchange of persons in the text's own letters: an answer is said back with
        // the capitals it was written with ("Paris", not "PARIS").
        const std::string answer =
            vel::trim(choice.switchPerson ? brain::switchPersonKeepCase(sentence) : sentence);
        const std::string keywords = vel::trim(brain.ExtractKeywords(sentence));
        vel::appendRecords(targets.answers, "@" + answer + "\r\n " + keywords + "\r\n");
      });
      if (abandoned) return LearnOutcome::Abandoned;
    }
    // Only sentences of 31 to 94 characters also go to the sentence list, trimmed, with a leading
    // blank.
    if (sentence.size() > 30 && sentence.size() < 95) {
      if (!trap.run([&] {
            vel::appendRecords(targets.sentences, " " + withoutCommas(vel::trim(sentence)) + "\r\n");
          }))
        return LearnOutcome::Abandoned;
    }
  } while (!rest.empty());

  // Speaking and the closing message happen only when every sentence was processed.
  host.SpeakVel("I have finished reading this text file. ");
  app.ui().messageBox("I have finished reading this text file.", app.appTitle(), vel::MsgButtons::Ok,
                      vel::MsgIcon::None);
  return LearnOutcome::Finished;
}

}  // namespace organizer
