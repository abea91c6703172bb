// The player's widget: the background picture filling it, the character standing on it and
// playing the clip in view, its mouth moving while it speaks with its own voice.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/player/HaptekPlayer.h"
#include "platform/player/MouthBeat.h"

namespace speech {
class TextToSpeech;
}

namespace player {

class ActiveHaptekX : public QWidget, public PlayerControl, private PlayerView {
 public:
  explicit ActiveHaptekX(QWidget* parent = nullptr);
  ~ActiveHaptekX() override;

  // PlayerControl: what the 3-D face sends.
  void put(int dispatchId, const std::string& text) override { m_player.put(dispatchId, text); }
  std::string get(int dispatchId) override { return m_player.get(dispatchId); }
  void say(const std::string& text) override { m_player.say(text); }

  HaptekPlayer& player() { return m_player; }
  // The picture of the character on show (the frame, with the mouth when open).
  int frame() const { return m_frame; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showPackage(const CharacterPackage& package) override;
  void playClip(const Clip& clip) override;
  void showBackground(const std::filesystem::path& picture) override;
  void speakingChanged(bool speaking) override;
  void nextFrame();

  std::unique_ptr<speech::TextToSpeech> m_tts;
  HaptekPlayer m_player;
  QImage m_background;
  QImage m_mouthPicture;
  QPoint m_mouthAt;
  QSize m_characterSize;
  std::vector<QImage> m_frames;
  int m_frame = 0;
  QTimer m_clipTimer;
  MouthBeat m_mouth;
};

}  // namespace player
