// The desktop agent: characters that float on the desktop, speak with a voice of their own or
// think in a balloon, and play named animations. Agent is the control (connected, its loaded
// characters), AgentCharacter one loaded character. Members fail by throwing vel::VelError.
#pragma once

#include <string>

namespace agent {

// Bit 0 of a balloon style: the balloon is shown.
inline constexpr int kBalloonOn = 1;

class AgentCharacter {
 public:
  virtual ~AgentCharacter() = default;

  virtual bool AutoPopupMenu() const = 0;
  virtual void setAutoPopupMenu(bool on) = 0;
  virtual bool IdleOn() const = 0;
  virtual void setIdleOn(bool on) = 0;
  virtual bool SoundEffectsOn() const = 0;
  virtual void setSoundEffectsOn(bool on) = 0;
  virtual int LanguageID() const = 0;
  virtual void setLanguageID(int id) = 0;
  // The voice, as the text-to-speech control's engine identifier; an identifier that names no
  // voice is refused.
  virtual std::string TTSModeID() const = 0;
  virtual void setTTSModeID(const std::string& id) = 0;
  // Size on the screen in pixels, and the size the character was drawn at.
  virtual int Width() const = 0;
  virtual void setWidth(int width) = 0;
  virtual int Height() const = 0;
  virtual void setHeight(int height) = 0;
  virtual int originalwidth() const = 0;
  virtual int originalheight() const = 0;
  virtual int BalloonStyle() const = 0;
  virtual void setBalloonStyle(int style) = 0;

  // `fast`: at once, without the showing or hiding animation.
  virtual void Show(bool fast = false) = 0;
  virtual void Hide(bool fast = false) = 0;
  // Moves the character's top left corner to a screen position in pixels.
  virtual void MoveTo(int x, int y) = 0;
  // Says the text with its voice; the balloon shows it while its style has bit 0 set.
  virtual void Speak(const std::string& text) = 0;
  // Shows the text in a thought balloon, silently.
  virtual void Think(const std::string& text) = 0;
  // Plays a named animation; a name the character lacks is refused.
  virtual void Play(const std::string& animation) = 0;
  virtual void Stop() = 0;
  virtual void StopAll() = 0;
};

class Agent {
 public:
  virtual ~Agent() = default;
  virtual bool Connected() const = 0;
  virtual void setConnected(bool on) = 0;
  // Characters.Load: loads the character file under an id.
  virtual void Load(const std::string& id, const std::string& file) = 0;
  // Characters.Unload; an id not loaded is passed over.
  virtual void Unload(const std::string& id) = 0;
  // Characters(id); fails when no character of that id is loaded.
  virtual AgentCharacter& Characters(const std::string& id) = 0;
};

}  // namespace agent
