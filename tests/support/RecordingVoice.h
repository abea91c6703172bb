// The program's voice for tests: records what it was asked to say.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ProgramServices.h"

namespace testing_support {

class RecordingVoice : public core::Voice {
 public:
  void SpeakVel(const std::string& text) override {
    spoken.push_back(text);
    if (onSpeak) onSpeak(text);
  }
  void ChantStopSpeech() override { ++stops; }
  bool isSpeaking() const override { return false; }
  void LoadSynthesis() override {}
  void UnloadSynthesis() override {}
  std::string engineId() override { return engine; }
  std::string voiceName() override { return voice; }

  std::vector<std::string> spoken;
  int stops = 0;
  std::string engine;
  std::string voice;
  // Runs after each text is recorded.
  std::function<void(const std::string&)> onSpeak;
};

}  // namespace testing_support
