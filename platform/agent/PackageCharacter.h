// A desktop agent character drawn from a character package (".acs"): its properties and members,
// carried out on its window (CharacterView) and spoken by a text-to-speech control.
#pragma once

#include <memory>

#include "platform/agent/Agent.h"
#include "platform/player/CharacterPackage.h"

namespace speech {
class TtsControl;
}

namespace agent {

// What a character's window does.
class CharacterView {
 public:
  virtual ~CharacterView() = default;
  virtual void setShown(bool shown) = 0;
  virtual void moveTo(int x, int y) = 0;
  virtual void resize(int width, int height) = 0;
  // Plays a clip once and then holds the rest pose, or loops it.
  virtual void play(const player::Clip& clip, bool loop) = 0;
  // The balloon with a text (said or thought); an empty text takes it away.
  virtual void balloon(const std::string& text, bool thought) = 0;
  virtual void speakingChanged(bool speaking) = 0;
};

class PackageCharacter : public AgentCharacter {
 public:
  // The animation shown at rest, and the ones played on showing and hiding when the package has them.
  static constexpr const char* kRestPose = "RestPose";

  PackageCharacter(player::CharacterPackage package, CharacterView& view, speech::TtsControl* tts);

  bool AutoPopupMenu() const override { return m_autoPopupMenu; }
  void setAutoPopupMenu(bool on) override { m_autoPopupMenu = on; }
  bool IdleOn() const override { return m_idleOn; }
  void setIdleOn(bool on) override { m_idleOn = on; }
  bool SoundEffectsOn() const override { return m_soundEffectsOn; }
  void setSoundEffectsOn(bool on) override { m_soundEffectsOn = on; }
  int LanguageID() const override { return m_languageId; }
  void setLanguageID(int id) override { m_languageId = id; }
  std::string TTSModeID() const override { return m_ttsModeId; }
  void setTTSModeID(const std::string& id) override;
  int Width() const override { return m_width; }
  void setWidth(int width) override;
  int Height() const override { return m_height; }
  void setHeight(int height) override;
  int originalwidth() const override { return m_package.width; }
  int originalheight() const override { return m_package.height; }
  int BalloonStyle() const override { return m_balloonStyle; }
  void setBalloonStyle(int style) override { m_balloonStyle = style; }
  void Show(bool fast = false) override;
  void Hide(bool fast = false) override;
  void MoveTo(int x, int y) override;
  void Speak(const std::string& text) override;
  void Think(const std::string& text) override;
  void Play(const std::string& animation) override;
  void Stop() override;
  void StopAll() override;

  // The control's pending audio events have arrived.
  void takeSpeechEvents();

 private:
  void rest();

  player::CharacterPackage m_package;
  CharacterView& m_view;
  speech::TtsControl* m_tts;
  bool m_autoPopupMenu = true, m_idleOn = true, m_soundEffectsOn = true;
  int m_languageId = 1033;
  std::string m_ttsModeId;
  std::string m_voiceName;
  int m_width, m_height;
  int m_balloonStyle = kBalloonOn;
  bool m_shown = false;
  bool m_speaking = false;
};

}  // namespace agent
