// The desktop agent control over real windows: each loaded character stands in a frameless,
// always-on-top window shaped to its picture, with its speech balloon in a window of its own, and
// speaks with a text-to-speech control of its own.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "platform/agent/PackageCharacter.h"
#include "platform/player/MouthBeat.h"

namespace speech {
class TextToSpeech;
}

namespace agent {

// The speech balloon: a rounded, shaped window above the character, with a tail pointing down at
// it (a row of small bubbles when the text is thought).
class BalloonWindow : public QWidget {
 public:
  BalloonWindow();
  void showText(const QString& text, bool thought, const QRect& character);
  const QString& text() const { return m_text; }
  bool thought() const { return m_thought; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPainterPath outline() const;
  QString m_text;
  bool m_thought = false;
  QRect m_textRect;
};

class AgentWindow : public QWidget, public CharacterView {
 public:
  AgentWindow();
  ~AgentWindow() override;

  void setShown(bool shown) override;
  void moveTo(int x, int y) override;
  void resize(int width, int height) override;
  void play(const player::Clip& clip, bool loop) override;
  void balloon(const std::string& text, bool thought) override;
  void speakingChanged(bool speaking) override;

  void setPackage(const player::CharacterPackage& package);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void nextFrame();
  void reshape();
  void placeBalloon();

  BalloonWindow m_balloon;
  std::vector<QImage> m_frames;
  std::vector<QImage> m_restFrames;
  size_t m_frame = 0;
  bool m_loop = true;
  QImage m_mouthPicture;
  QPoint m_mouthAt;
  QTimer m_clipTimer, m_balloonTimer;
  player::MouthBeat m_mouth;
  int m_restInterval = 250;
};

class DesktopAgent : public Agent {
 public:
  // Character files are bare names in the folder `charactersFolder` gives when one is loaded.
  explicit DesktopAgent(std::function<std::filesystem::path()> charactersFolder);
  ~DesktopAgent() override;

  bool Connected() const override { return m_connected; }
  void setConnected(bool on) override;
  void Load(const std::string& id, const std::string& file) override;
  void Unload(const std::string& id) override;
  AgentCharacter& Characters(const std::string& id) override;

  // The window of a loaded character, or null.
  AgentWindow* window(const std::string& id);

 private:
  struct Loaded;
  std::function<std::filesystem::path()> m_folder;
  bool m_connected = false;
  std::unique_ptr<speech::TextToSpeech> m_tts;
  std::map<std::string, std::unique_ptr<Loaded>> m_characters;  // by upper-cased id
};

}  // namespace agent
