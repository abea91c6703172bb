// Learning from a text file without the window: the file is cut into sentences, and each usable
// one is appended to the brain's question-and-answer file and sentence list.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {
class App;
}

namespace organizer {

class OrganizerHost;

// What the selection panel holds when learning starts.
struct LearnChoice {
  std::filesystem::path file;  // Text1
  bool switchPerson = true;    // Check1
  bool userOnly = false;       // Check2
};

// The progress panel as learning drives it. `frame` is the picture of the searching face (0 to 6).
class LearnProgress {
 public:
  virtual ~LearnProgress() = default;
  // The caption "Brivo Vel is now reading, please wait..." and the progress panel in place of the
  // selection panel.
  virtual void startReading(const std::string& caption) = 0;
  virtual void showStep(const std::string& label, int frame) = 0;
  // `fraction` of the text is done (0 to 1); `percent` is its text (" 42%").
  virtual void showSentence(const std::string& label, const std::string& percent, double fraction,
                            int frame) = 0;
  // Lets other handlers of the program run.
  virtual void yield() = 0;
};

enum class LearnOutcome {
  Stopped,   // a check stopped it before anything was read; the window stays as it was
  Finished,  // the file was read to its end
  Abandoned  // a failure ended it part-way (the records already written stay)
};

// Limits of a learning run.
inline constexpr size_t kLearnTextLimit = 65536;
inline constexpr size_t kLearnSentenceLimit = 255;

// Runs the learning of the window's "Start Learning" button.
LearnOutcome learnFromTextFile(core::App& app, OrganizerHost& host, const LearnChoice& choice,
                               LearnProgress& progress);

// Cuts the next sentence from the front of `rest`: up to and with the first ". ", "?" or "!"
// (the blank after a point stays in `rest`), or the whole of it.
std::string_view cutSentence(std::string_view& rest);
// One left-to-right pass replacing each pair of blanks by one blank.
std::string collapseBlankPairs(std::string_view text);
// The whole percent of `done` in `total`, with a leading blank: " 42%"; " 100%" for an empty text.
std::string percentText(size_t done, size_t total);
// The brain's data folder inside the program folder; none when the stored folder would leave it
// (an absolute path, a drive or a ".." part).
std::optional<std::filesystem::path> dataFolderPath(const std::filesystem::path& programFolder,
                                                    std::string_view dataFolder);

}  // namespace organizer
