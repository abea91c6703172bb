// The speech-recognition control as its callers use it: engines and speakers chosen by name, one
// dictation resource switched on and off by id, and the events it raises. XChantSR is the real
// one; tests put their own behind this interface.
#pragma once

#include <functional>
#include <string>

#include "platform/speech/TtsControl.h"

namespace speech {

// Property numbers (CSPEngine, 5, is shared with the text-to-speech control).
inline constexpr int CSPSpeaker = 20;  // the current speaker profile's name

// Resource kinds (CSREngine, CSREvent and CSRSpeaker are shared with the text-to-speech control).
inline constexpr int CSRDictationVocab = 15;  // a dictation vocabulary

// Callback kinds of recognition events.
inline constexpr int CCSRAudioLevel = 30;
inline constexpr int CCSRHasPhrase = 35;
inline constexpr int CCSRHasPhraseHypothesis = 36;
inline constexpr int CCSRHasText = 38;
inline constexpr int CCSRUtteranceBegin = 50;

// How a failure reason begins when only the microphone is missing: the recogniser itself works, and
// listening can start again once a microphone is there.
inline constexpr const char* kNoMicrophone = "no microphone";

class SrControl {
 public:
  virtual ~SrControl() = default;

  // Called on the GUI thread whenever an event is pending: GetResource(CSREvent, 0) gives it,
  // RemoveResource(CSREvent, 0) drops it.
  std::function<void()> HasEvent;
  // Called on the GUI thread when listening stopped because it cannot go on (no microphone, no
  // sound server, no model); the text says why.
  std::function<void(const std::string& reason)> HasFailed;

  // Engines (CSREngine), speakers of the current engine (CSRSpeaker) and pending events (CSREvent).
  virtual int GetResourceCount(int resource) = 0;
  // An index out of range fails with vel::VelError 5.
  virtual ChantResource GetResource(int resource, int index) = 0;
  // Only events can be removed; a missing one is ignored.
  virtual void RemoveResource(int resource, int index) = 0;
  // After registering a callback kind, events of that kind are raised.
  virtual void RegisterCallback(int callback) = 0;
  // CSPEngine: an engine's name; CSPSpeaker: a speaker's name. Unknown names fail with
  // vel::VelError 5 and leave the choice as it was.
  virtual void SetStringProperty(int property, const std::string& value) = 0;
  virtual std::string GetStringProperty(int property) = 0;
  // Defines a dictation resource (CSRDictationVocab, descriptor "text"), disabled until it is
  // enabled; returns its id. Other kinds fail with vel::VelError 5.
  virtual long DefineResource(int resource, const std::string& descriptor) = 0;
  // While a defined dictation resource is enabled, the control listens to the microphone.
  virtual void EnableResource(int resource, long id) = 0;
  virtual void DisableResource(int resource, long id) = 0;
};

}  // namespace speech
