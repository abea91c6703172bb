// What the recogniser can be set to: the installed acoustic models as its engines, and for each
// engine the speakers, "default" followed by the speaker adaptation profiles kept for it. Headless:
// only the file system is read, so the options dialog can list them without loading a model.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace speech {

struct RecognitionEngine {
  std::string name;                     // "PocketSphinx en-us"
  std::filesystem::path acousticModel;  // folder of the acoustic model
  std::filesystem::path languageModel;  // n-gram language model for dictation
  std::filesystem::path dictionary;     // pronunciation dictionary
  // Where the engine's speaker profiles are kept: <configuration folder>/speakers/<model name>/.
  std::filesystem::path speakerFolder;
};

// The speaker every engine has: the acoustic model as installed, without adaptation.
inline constexpr const char* kDefaultSpeaker = "default";

// The folders searched for models: $VEL_SPEECH_MODELS when set (a test or a private install),
// else the system's pocketsphinx model folder.
std::vector<std::filesystem::path> recognitionModelFolders();
// The installed engines, sorted by name.
std::vector<RecognitionEngine> recognitionEngines();
std::optional<RecognitionEngine> findRecognitionEngine(const std::string& name);
// "default" and then the profiles of the engine ("<name>.mllr" files of its speaker folder),
// sorted by name. An unknown engine has none.
std::vector<std::string> recognitionSpeakers(const std::string& engine);
// The adaptation file of a speaker; empty for "default" or an unknown speaker.
std::filesystem::path speakerProfile(const RecognitionEngine& engine, const std::string& speaker);

}  // namespace speech
