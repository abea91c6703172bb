// The speech module: the text-to-speech and recognition controls, with espeak-ng, pocketsphinx
// and Qt Multimedia behind them, in a library of their own (VelSpeech) that the program opens on
// first use or ahead of it, so that none of them is loaded before the first window shows.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/speech/SrControl.h"
#include "platform/speech/TtsControl.h"

namespace speech {

// Reads the loudness of the default recording device for as long as it lives.
class LevelMeter {
 public:
  virtual ~LevelMeter() = default;
};

struct OpenedMeter {
  std::unique_ptr<LevelMeter> meter;  // null when the device could not be opened
  std::string device;                 // the device's description; empty when there is none
  std::string failure;                // why it could not be opened
};

// What the module offers: one table, returned by its one exported function.
struct SpeechModuleEntry {
  // Sets the synthesiser up and reads its voices, on the calling thread, so that the first control
  // made afterwards does not wait for them.
  void (*warmUp)();
  // The controls. `hasEvent` is called on the GUI thread whenever an event is pending.
  std::unique_ptr<TtsControl> (*createTts)(std::function<void()> hasEvent);
  // Whether a text is being spoken now (from StartPlayback to its audio stop).
  bool (*ttsPlaying)(TtsControl& tts);
  std::unique_ptr<SrControl> (*createSr)();
  // Whether the microphone is open with the models loaded.
  bool (*microphoneOpen)(SrControl& sr);
  // The default recording device; `level` gets the loudest sample of each piece read, in percent.
  OpenedMeter (*openLevelMeter)(std::function<void(int percent)> level);
  // Starts playing a wave file on the default output device and returns at once; false when the
  // file cannot be played. Needs the GUI thread's event loop while it plays.
  bool (*playWaveFile)(const std::string& path);
};

// The name of the function the module exports: const SpeechModuleEntry* vel_speech_module().
inline constexpr const char* kSpeechModuleFunction = "vel_speech_module";

// Begins opening the module on a thread of its own; `done` runs on that thread once it is open or
// has failed to open.
void openSpeechModuleInBackground(std::function<void()> done = {});
// Whether opening has finished, well or not.
bool speechModuleSettled();
// The module's table: opens the module first, or waits for the opening under way. Fails with
// vel::VelError when it cannot be opened.
const SpeechModuleEntry& speechModule();

}  // namespace speech
