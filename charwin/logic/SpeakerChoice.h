// The engine and speaker choice of the recogniser (the window frmSpeaker without its widgets):
// switching engines, listing an engine's speakers and storing both choices, where the
// recogniser's set-up reads them (registry section "Config", values "SREngine" and "Speaker").
#pragma once

#include <string>
#include <vector>

namespace speech {
class SrControl;
}

namespace charwin {

struct SpeakerList {
  std::vector<std::string> names;
  int selected = -1;  // the current speaker's entry; -1 when none is equal to it
};

// The recogniser's engines by name.
std::vector<std::string> recognitionEngineNames(speech::SrControl& sr);
// The speakers of the recogniser's current engine, by name.
std::vector<std::string> recognitionSpeakerNames(speech::SrControl& sr);
// An engine was chosen: the recogniser switches to it (an unknown name fails with vel::VelError
// and changes nothing), and its speakers are listed with the current one selected (exact,
// case-sensitive comparison).
SpeakerList chooseRecognitionEngine(speech::SrControl& sr, const std::string& engine);
// The stored engine and speaker choices ("" when none was stored), and storing both.
std::string storedRecognitionEngine();
std::string storedRecognitionSpeaker();
void storeRecognitionChoice(const std::string& engine, const std::string& speaker);

}  // namespace charwin
