// What the speech module (VelSpeech) exports: the table of its controls.
#include <QObject>

#include "platform/speech/EspeakEngine.h"
#include "platform/speech/MicrophoneMeter.h"
#include "platform/speech/SpeechModule.h"
#include "platform/speech/WavePlayer.h"
#include "platform/speech/XChantSR.h"
#include "platform/speech/XChantTTS.h"

namespace {

std::unique_ptr<speech::TtsControl> createTts(std::function<void()> hasEvent) {
  auto tts = std::make_unique<speech::XChantTTS>();
  // With tts as the context object the connection ends when tts is destroyed, and hasEvent runs on
  // the thread tts lives in.
  QObject::connect(tts.get(), &speech::XChantTTS::HasEvent, tts.get(), std::move(hasEvent));
  return tts;
}

bool ttsPlaying(speech::TtsControl& tts) {
  // The cast holds only for controls made by createTts, which are always XChantTTS.
  return static_cast<speech::XChantTTS&>(tts).playing();
}

std::unique_ptr<speech::SrControl> createSr() {
  return std::make_unique<speech::XChantSR>();
}

bool microphoneOpen(speech::SrControl& sr) {
  // The cast holds only for controls made by createSr.
  return static_cast<speech::XChantSR&>(sr).microphoneOpen();
}

// Aggregate initialisation is positional, so this order must follow the field order of
// SpeechModuleEntry.
const speech::SpeechModuleEntry kEntry{speech::EspeakEngine::initialiseShared,
                                       createTts,
                                       ttsPlaying,
                                       createSr,
                                       microphoneOpen,
                                       speech::openMicrophoneMeter,
                                       speech::playWaveFile};

}  // namespace

// extern "C" keeps the name unmangled so it matches kSpeechModuleFunction, and default visibility
// keeps it exported from the library.
extern "C" __attribute__((visibility("default"))) const speech::SpeechModuleEntry* vel_speech_module() {
  return &kEntry;
}
