// The text-to-speech control as its callers use it: engines (voices) and their properties, playback,
// and the events it raises. XChantTTS is the real one; tests put their own behind this interface.
#pragma once

#include <string>

namespace speech {

// Property numbers.
inline constexpr int CSPEngine = 5;    // the current engine's name
inline constexpr int CSPEngineID = 6;  // the current engine's identifier

// Resource kinds.
inline constexpr int CSREngine = 18;   // the installed engines, one per voice
inline constexpr int CSREvent = 19;    // the pending events, oldest at index 0
inline constexpr int CSRSpeaker = 21;  // the voices as speakers

// Callback kinds (what an event object's ChantCallback holds).
inline constexpr int CCDAudioStart = 11;
inline constexpr int CCDAudioStop = 12;
inline constexpr int CCDWordPosition = 13;  // a word of the text is being heard

// Interfaces an engine speaks through (an engine object's API).
inline constexpr int CESAPI4TTS = 4;
inline constexpr int CESEspeakNG = 16;

// Features an engine reports (an engine object's Features).
inline constexpr long CEFMouthPositions = 64;  // the speech drives a face's mouth
inline constexpr long CEFWordPositions = 128;  // the word being heard is reported (CCDWordPosition)

// Support queries (IsSupported) and dialogs (ShowDialog).
inline constexpr int CENChantDialog = 1;
inline constexpr int CDAddRemoveWord = 1;
inline constexpr int CDEngineProperties = 2;

// One resource object of the speech kit's controls: an engine, a speaker or an event. Only the fields of its
// kind are filled.
struct ChantResource {
  // Engines and speakers.
  std::string Engine;       // engine name: the voice's name
  std::string EngineID;     // "{eSpeakNG:<voice file>}"
  std::string ProductName;  // the synthesiser, "eSpeak NG"
  std::string Speaker;      // the voice's name
  std::string Language;     // the voice's first language, such as "en-gb"
  std::string Gender;       // "Male", "Female" or ""
  int API = 0;
  long Features = 0;
  // Events.
  int ChantCallback = 0;
  long TextPosition = 0;  // words: position of the word in the spoken text, from 1
  long TextLength = 0;    // words: its length in characters
  // Recognition events.
  long Level = 0;      // audio level: loudness of the latest piece of sound
  std::string Phrase;  // a phrase heard (or a hypothesis of it)
  std::string Text;    // the text of a phrase as it would be written
};

class TtsControl {
 public:
  virtual ~TtsControl() = default;
  // Number of resources of a kind; 0 for an unknown kind.
  virtual int GetResourceCount(int resource) = 0;
  // Resource `index` (from 0) of a kind. An index out of range fails with vel::VelError 5.
  virtual ChantResource GetResource(int resource, int index) = 0;
  // Discards a resource; only events can be discarded, and a missing one is ignored.
  virtual void RemoveResource(int resource, int index) = 0;
  // After registering a callback kind, events of that kind are raised.
  virtual void RegisterCallback(int callback) = 0;
  // Starts speaking a text (Windows-1252) and returns at once.
  virtual void StartPlayback(const std::string& text) = 0;
  // Stops speaking; an audio stop event follows when audio had started.
  virtual void StopPlayback() = 0;
  virtual std::string GetStringProperty(int property) = 0;
  // Setting CSPEngine to a voice's name makes it the voice for the next text; unknown names
  // leave the voice as it is.
  virtual void SetStringProperty(int property, const std::string& value) = 0;
  // No dialogs of the engine are offered here.
  virtual bool IsSupported(int /*what*/) { return false; }
  virtual void ShowDialog(int /*dialog*/) {}
  // Why texts cannot be heard now (no synthesiser, no sound server); "" when they can.
  virtual std::string silentReason() = 0;
  // Opens the way to the sound server ahead of the first text; nothing when there is none.
  virtual void prepareOutput() {}
};

}  // namespace speech
