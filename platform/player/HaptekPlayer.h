// The 3-D character player: it executes the command texts and answers the queries the 3-D face
// sends, loads character packages (".htr") with their clips and background pictures, and speaks
// with espeak-ng's voices. What it shows goes to a PlayerView (the player's widget).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/player/CharacterPackage.h"
#include "platform/player/CommandText.h"
#include "platform/player/PlayerControl.h"

namespace speech {
class TtsControl;
}

namespace player {

class PlayerView {
 public:
  virtual ~PlayerView() = default;
  virtual void showPackage(const CharacterPackage& package) = 0;
  virtual void playClip(const Clip& clip) = 0;
  virtual void showBackground(const std::filesystem::path& picture) = 0;
  virtual void speakingChanged(bool speaking) = 0;
};

class HaptekPlayer : public PlayerControl {
 public:
  // The answer to the query "release".
  static constexpr const char* kRelease = "VelPlayer 1.0";

  // Without a text-to-speech control the player knows no voice and says nothing.
  HaptekPlayer(PlayerView& view, speech::TtsControl* tts);

  void put(int dispatchId, const std::string& text) override;
  std::string get(int dispatchId) override;
  void say(const std::string& text) override;

  // The control's pending events (audio start and stop) have arrived.
  void takeSpeechEvents();

  const CharacterPackage* package() const { return m_package ? &*m_package : nullptr; }
  const Clip* clip() const { return m_clip; }
  const std::filesystem::path& background() const { return m_background; }
  int voice() const { return m_voice; }
  bool speaking() const { return m_speaking; }

 private:
  void run(const std::string& text);
  void execute(const Command& command);
  std::string answer(const std::string& query);
  void loadFile(const std::string& path);
  void loadBackground(const std::string& path);
  std::optional<std::filesystem::path> fileOf(const std::string& path) const;
  std::string voiceInfo(int index, const std::string& what);

  PlayerView& m_view;
  speech::TtsControl* m_tts;
  std::map<std::string, std::string> m_actions;    // group id -> action text
  std::map<std::string, std::string> m_downloads;  // group id -> file
  std::string m_answer;
  std::optional<CharacterPackage> m_package;
  const Clip* m_clip = nullptr;
  std::filesystem::path m_background;
  int m_voice = 0;
  bool m_speaking = false;
};

}  // namespace player
