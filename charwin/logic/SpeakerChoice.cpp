// The engine and speaker choice of the recogniser.
#include "charwin/logic/SpeakerChoice.h"

#include "core/App.h"
#include "platform/speech/SrControl.h"
#include "platform/win/modRegistry.h"

namespace charwin {

// Names come in the recogniser's index order; the list is empty when the count is 0.
std::vector<std::string> recognitionEngineNames(speech::SrControl& sr) {
  std::vector<std::string> names;
  const int n = sr.GetResourceCount(speech::CSREngine);
  for (int i = 0; i < n; ++i) names.push_back(sr.GetResource(speech::CSREngine, i).Engine);
  return names;
}

std::vector<std::string> recognitionSpeakerNames(speech::SrControl& sr) {
  std::vector<std::string> names;
  const int n = sr.GetResourceCount(speech::CSRSpeaker);
  for (int i = 0; i < n; ++i) names.push_back(sr.GetResource(speech::CSRSpeaker, i).Speaker);
  return names;
}

// The engine is set first so that the speakers and current speaker read afterwards belong to it.
// `selected` stays −1 when the current speaker is empty or absent. If names repeat, the first
// equal one is chosen.
SpeakerList chooseRecognitionEngine(speech::SrControl& sr, const std::string& engine) {
  sr.SetStringProperty(speech::CSPEngine, engine);
  SpeakerList list;
  list.names = recognitionSpeakerNames(sr);
  const std::string current = sr.GetStringProperty(speech::CSPSpeaker);
  if (current.empty()) return list;
  for (size_t i = 0; i < list.names.size(); ++i) {
    if (list.names[i] == current) {
      list.selected = int(i);
      break;
    }
  }
  return list;
}

// This reads the same "Config" value that SpeechInput::LoadSR applies to the recogniser.
std::string storedRecognitionEngine() {
  return modRegistry::GetRegSetting(core::kApplicationKey, "Config", "SREngine", "");
}

std::string storedRecognitionSpeaker() {
  return modRegistry::GetRegSetting(core::kApplicationKey, "Config", "Speaker", "");
}

// The speaker is written before the engine. Both go under the application key's "Config" section,
// where the stored* functions and LoadSR read them.
void storeRecognitionChoice(const std::string& engine, const std::string& speaker) {
  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "Speaker", speaker);
  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "SREngine", engine);
}

}  // namespace charwin
