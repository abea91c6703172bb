// The organiser's windows' way to the program services.
#include "organizer/logic/OrganizerHost.h"

#include "core/App.h"

namespace organizer {

void ServicesHost::SpeakVel(const std::string& text) {
  // Every service is looked up in core::app() at call time, so one connected later is used at
  // once; an unset service makes the call do nothing.
  if (const auto& voice = core::app().services.voice) voice->SpeakVel(text);
}

void ServicesHost::stopSpeech() {
  if (const auto& voice = core::app().services.voice) voice->ChantStopSpeech();
}

bool ServicesHost::beginDictation() {
  const auto& recognition = core::app().services.recognition;
  // With no recognition service the call returns false.
  return recognition && recognition->beginDictation();
}

void ServicesHost::pauseDictation() {
  if (const auto& recognition = core::app().services.recognition) recognition->pauseDictation();
}

void ServicesHost::closeCharWindow() {
  if (const auto& window = core::app().services.charWindow) window->close();
}

}  // namespace organizer
