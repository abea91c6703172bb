// What the character window's behaviour needs from its form and from the rest of the program:
// the form implements FrmAssHost over its real widgets, tests with fakes. Geometry is in pixels; texts are
// Windows-1252.
#pragma once

#include <QRect>
#include <QSize>
#include <string>
#include <vector>

#include "charwin/logic/LevelMeterBoxes.h"
#include "faces/contract/FacePlugin.h"

namespace speech {
class SrControl;
}

namespace charwin {

// The character window's timers.
enum class Timer { Face, KeepAnimating, RunProg, WriteOn, LearnOn, Timer1, Unloader, Demo };

// An agent character on the desktop, as the window places and animates it.
class AgentCharacter {
 public:
  virtual ~AgentCharacter() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Plays the animation of the expression when it differs from the last one chosen.
  virtual void ChooseExpression(const std::string& name) = 0;
};

class FrmAssHost {
 public:
  virtual ~FrmAssHost() = default;

  // The window.
  virtual QRect windowGeometry() const = 0;
  virtual void moveWindow(const QRect& rect) = 0;
  virtual QSize screenSize() const = 0;
  virtual bool isVisible() const = 0;
  // 0 normal, 1 minimized, 2 maximized.
  virtual int windowState() const = 0;
  virtual void setWindowState(int state) = 0;
  virtual void setCaption(const std::string& text) = 0;
  virtual void setHourglass(bool on) = 0;
  virtual void setTopmost() = 0;
  // The window's opacity, 0 to 255 (the window's alpha object).
  virtual void setOpacity(int alpha) = 0;
  // Closes the window; its close request and unload run as for any close.
  virtual void unloadWindow() = 0;

  // The controls.
  virtual std::string userText() const = 0;
  virtual void setUserText(const std::string& text) = 0;
  virtual std::string replyText() const = 0;
  virtual void setReplyText(const std::string& text) = 0;
  virtual void setStatusText(const std::string& text) = 0;
  // The skin's face area (skinFace) in window pixels; the background of it and of the face.
  virtual QRect faceArea() const = 0;
  virtual void setFaceBackground(int red, int green, int blue) = 0;

  virtual bool timerEnabled(Timer timer) const = 0;
  virtual void setTimerEnabled(Timer timer, bool on) = 0;
  virtual void setTimerInterval(Timer timer, int ms) = 0;

  // The face container: embeds a new face of the class (false leaves it empty), the face it
  // holds (null when empty), and deleting it.
  virtual bool embedFace(const std::string& progId) = 0;
  virtual faces::FacePlugin* face() = 0;
  virtual void deleteFace() = 0;

  // The skin: reading the description and the pictures, the layout, the size at scale 1 and
  // the description's Transparency list.
  virtual void LoadSkinData() = 0;
  virtual void LoadSkinImages() = 0;
  virtual void ReDrawSkin() = 0;
  virtual QSize skinBaseSize() const = 0;
  virtual std::string skinTransparencyList() const = 0;

  // Other parts of the window: the agent character and speech recognition.
  virtual AgentCharacter* agent() { return nullptr; }
  virtual void CreateAgent() {}
  virtual void KillAgent() {}
  // Shows the agent-size button picSize with its normal picture.
  virtual void showSizeButton() {}
  // Enables or disables the input box skinUser.
  virtual void setUserEnabled(bool /*on*/) {}
  // Loads the hidden recognition form frmSR when it is not loaded, and unloads it.
  virtual void LoadSR() {}
  virtual void unloadSR() {}

  // Speech input. The recogniser on frmSR, null while the form is not loaded.
  virtual speech::SrControl* XChantSR1() { return nullptr; }
  // The microphone marker skinMic.
  virtual bool micShown() const { return false; }
  virtual void setMicShown(bool) {}
  // The status box SpchInfo.
  virtual std::string speechInfo() const { return {}; }
  virtual void setSpeechInfo(const std::string&) {}
  // Whether the input box is enabled, and painting it at once.
  virtual bool userEnabled() const { return true; }
  virtual void repaintUser() {}
  // The level meter ProgressBar1: its size in twips and the boxes to draw on it.
  virtual QSize meterTwips() const { return {}; }
  // The skin's meter mode SkinVolMode.
  virtual int skinVolMode() const { return 4; }
  virtual void drawMeter(const std::vector<MeterBox>&) {}
  // Lets pending events and timers run.
  virtual void doEvents() {}
};

// The response pipeline, as the talk button reaches it.
class Responder {
 public:
  virtual ~Responder() = default;
  virtual std::string GetResponse(std::string& input) = 0;
};

}  // namespace charwin
