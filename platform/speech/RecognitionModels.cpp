// The recogniser's engines and speakers, found on disk.
#include "platform/speech/RecognitionModels.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/win/ConfigFolder.h"

namespace speech {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSystemModels = "/usr/share/pocketsphinx/model";
constexpr const char* kProfileExtension = ".mllr";

// Both files must be regular files; with the error_code overload an unreadable path counts as
// absent instead of throwing.
bool isAcousticModel(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "mdef", ec) && fs::is_regular_file(dir / "means", ec);
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A language folder holds the acoustic model, the word language model and the dictionary; the
// phone language model beside them is not for dictation.
std::optional<RecognitionEngine> engineIn(const fs::path& language) {
  RecognitionEngine e;
  std::error_code ec;
  std::vector<fs::path> entries;
  // An unreadable folder sets ec and gives no entries, so engineIn returns nullopt; sorting makes
  // the first match of each kind depend on path order alone, the same on every scan.
  for (const auto& entry : fs::directory_iterator(language, ec)) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  for (const fs::path& p : entries) {
    const std::string name = p.filename().string();
    // Only the first match of each kind is kept; later ones in path order are ignored.
    if (fs::is_directory(p, ec) && isAcousticModel(p)) {
      if (e.acousticModel.empty()) e.acousticModel = p;
    } else if ((endsWith(name, ".lm.bin") || endsWith(name, ".lm") || endsWith(name, ".lm.DMP")) &&
               name.find("phone") == std::string::npos) {
      // A name containing "phone" anywhere is skipped, e.g. "en-us-phone.lm.bin", so only the word
      // model is taken.
      if (e.languageModel.empty()) e.languageModel = p;
    } else if (endsWith(name, ".dict") || endsWith(name, ".dic")) {
      if (e.dictionary.empty()) e.dictionary = p;
    }
  }
  // A folder lacking any of the three is not an engine.
  if (e.acousticModel.empty() || e.languageModel.empty() || e.dictionary.empty()) return std::nullopt;
  const std::string model = language.filename().string();
  e.name = "PocketSphinx " + model;
  // The language folder's name gives both the engine name and its speaker folder, e.g. folder
  // "en-us" gives "PocketSphinx en-us" and speakers/en-us.
  e.speakerFolder = win::configFolderPath() / "speakers" / model;
  return e;
}

}  // namespace

std::vector<fs::path> recognitionModelFolders() {
  // A non-empty variable replaces the system folder entirely; an empty one counts as unset.
  if (const char* own = std::getenv("VEL_SPEECH_MODELS"); own && *own) return {fs::path(own)};
  return {fs::path(kSystemModels)};
}

std::vector<RecognitionEngine> recognitionEngines() {
  std::vector<RecognitionEngine> engines;
  std::error_code ec;
  for (const fs::path& root : recognitionModelFolders()) {
    // A missing root sets ec and yields no entries, so no engines are found and nothing throws.
    for (const auto& entry : fs::directory_iterator(root, ec)) {
      if (!entry.is_directory(ec)) continue;
      if (auto e = engineIn(entry.path())) engines.push_back(std::move(*e));
    }
  }
  std::sort(engines.begin(), engines.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return engines;
}

std::optional<RecognitionEngine> findRecognitionEngine(const std::string& name) {
  // Rescans the disk on every call, so a lookup by name sees models added since the last one.
  for (auto& e : recognitionEngines()) {
    if (e.name == name) return e;
  }
  return std::nullopt;
}

std::vector<std::string> recognitionSpeakers(const std::string& engine) {
  const auto e = findRecognitionEngine(engine);
  if (!e) return {};
  std::vector<std::string> profiles;
  std::error_code ec;
  // A missing speaker folder gives no profiles, and the list still holds "default".
  for (const auto& entry : fs::directory_iterator(e->speakerFolder, ec)) {
    const fs::path& p = entry.path();
    // A "default.mllr" file is skipped so that "default" appears only once, inserted first below.
    if (entry.is_regular_file(ec) && p.extension() == kProfileExtension && p.stem() != kDefaultSpeaker)
      profiles.push_back(p.stem().string());
  }
  std::sort(profiles.begin(), profiles.end());
  profiles.insert(profiles.begin(), kDefaultSpeaker);
  return profiles;
}

fs::path speakerProfile(const RecognitionEngine& engine, const std::string& speaker) {
  // Names with '/' or ".." are refused, so the resulting path stays inside the engine's speaker
  // folder.
  if (speaker.empty() || speaker == kDefaultSpeaker || speaker.find('/') != std::string::npos ||
      speaker.find("..") != std::string::npos)
    return {};
  const fs::path file = engine.speakerFolder / (speaker + kProfileExtension);
  std::error_code ec;
  // A profile that is not a regular file gives an empty path, which the decoder takes as no
  // adaptation.
  return fs::is_regular_file(file, ec) ? file : fs::path();
}

}  // namespace speech
