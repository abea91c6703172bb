// What the character window's behaviour needs from its form and from the rest of the program, one
// narrow host for each of its parts: the form implements FrmAssHost (all of them) over its real
// widgets, tests with fakes. Geometry is in pixels; texts are Windows-1252.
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

// What the face's expression needs of the window: the timers of the activity periods and of the
// face, the face and the agent character, and where the face area stands.
class ExpressionHost {
 public:
  virtual ~ExpressionHost() = default;
  virtual bool isVisible() const = 0;
  virtual QRect windowGeometry() const = 0;
  // The skin's face area (skinFace) in window pixels.
  virtual QRect faceArea() const = 0;
  virtual bool timerEnabled(Timer timer) const = 0;
  virtual void setTimerEnabled(Timer timer, bool on) = 0;
  // The face the container holds (null when empty), and the agent character (null without one).
  virtual faces::FacePlugin* face() = 0;
  virtual AgentCharacter* agent() { return nullptr; }
  // True while the user drags the window by its skin: the agent character is left alone then.
  virtual bool dragging() const { return false; }
};

// What the conversation turn needs of the window: the input and reply boxes, the busy pointer,
// the caption and status line, the activity periods' timers and the face that may speak itself.
class ConversationHost {
 public:
  virtual ~ConversationHost() = default;
  virtual std::string userText() const = 0;
  virtual void setUserText(const std::string& text) = 0;
  virtual std::string replyText() const = 0;
  virtual void setReplyText(const std::string& text) = 0;
  virtual void setHourglass(bool on) = 0;
  virtual void setCaption(const std::string& text) = 0;
  virtual void setStatusText(const std::string& text) = 0;
  virtual void setTimerEnabled(Timer timer, bool on) = 0;
  virtual faces::FacePlugin* face() = 0;
};

// What speech input needs of the window: the hidden recognition form and its recogniser, the
// microphone marker, the status line and box, the input box, the level meter and the
// auto-respond and face timers.
class SpeechInputHost {
 public:
  virtual ~SpeechInputHost() = default;
  virtual bool isVisible() const = 0;
  virtual void setHourglass(bool on) = 0;
  virtual void setStatusText(const std::string& text) = 0;
  virtual std::string userText() const = 0;
  virtual void setUserText(const std::string& text) = 0;
  virtual bool timerEnabled(Timer timer) const = 0;
  virtual void setTimerEnabled(Timer timer, bool on) = 0;
  virtual void setTimerInterval(Timer timer, int ms) = 0;
  // Loads the hidden recognition form frmSR when it is not loaded.
  virtual void LoadSR() {}
  // The recogniser on frmSR, null while the form is not loaded.
  virtual speech::SrControl* XChantSR1() { return nullptr; }
  // The microphone marker skinMic.
  virtual bool micShown() const { return false; }
  virtual void setMicShown(bool) {}
  // The status box SpchInfo.
  virtual std::string speechInfo() const { return {}; }
  virtual void setSpeechInfo(const std::string&) {}
  // Whether the input box skinUser is enabled, enabling or disabling it, and painting it at once.
  virtual bool userEnabled() const { return true; }
  virtual void setUserEnabled(bool /*on*/) {}
  virtual void repaintUser() {}
  // The level meter ProgressBar1: its size in twips and the boxes to draw on it.
  virtual QSize meterTwips() const { return {}; }
  // The skin's meter mode SkinVolMode.
  virtual int skinVolMode() const { return 4; }
  virtual void drawMeter(const std::vector<MeterBox>&) {}
  // Lets pending events and timers run.
  virtual void doEvents() {}
};

// Everything the character window's behaviour needs from its form and from the rest of the
// program: the hosts of its expression, its conversation turn and its speech input, and what its
// load, activation and unload need beyond them.
class FrmAssHost : public ExpressionHost, public ConversationHost, public SpeechInputHost {
 public:
  // Members that several of those hosts declare: one name here, one implementation in the form.
  using ExpressionHost::face;
  using ExpressionHost::isVisible;
  using ExpressionHost::setTimerEnabled;
  using ExpressionHost::timerEnabled;
  using SpeechInputHost::setHourglass;
  using SpeechInputHost::setStatusText;
  using SpeechInputHost::setUserText;
  using SpeechInputHost::userText;

  // The window.
  virtual void moveWindow(const QRect& rect) = 0;
  virtual QSize screenSize() const = 0;
  // 0 normal, 1 minimized, 2 maximized.
  virtual int windowState() const = 0;
  virtual void setWindowState(int state) = 0;
  virtual void setTopmost() = 0;
  // The window's opacity, 0 to 255 (the window's alpha object).
  virtual void setOpacity(int alpha) = 0;
  // Closes the window; its close request and unload run as for any close.
  virtual void unloadWindow() = 0;

  // The background of the face area and of the face.
  virtual void setFaceBackground(int red, int green, int blue) = 0;

  // The face container: embeds a new face of the class (false leaves it empty), and deleting it.
  virtual bool embedFace(const std::string& progId) = 0;
  virtual void deleteFace() = 0;

  // The skin: reading the description and the pictures, the layout, the size at scale 1 and
  // the description's Transparency list.
  virtual void LoadSkinData() = 0;
  virtual void LoadSkinImages() = 0;
  virtual void ReDrawSkin() = 0;
  virtual QSize skinBaseSize() const = 0;
  virtual std::string skinTransparencyList() const = 0;

  // The agent character, made and let go.
  virtual void CreateAgent() {}
  virtual void KillAgent() {}
  // Shows the agent-size button picSize with its normal picture.
  virtual void showSizeButton() {}
  // Unloads the hidden recognition form frmSR.
  virtual void unloadSR() {}
};

// The response pipeline, as the talk button reaches it.
class Responder {
 public:
  virtual ~Responder() = default;
  virtual std::string GetResponse(std::string& input) = 0;
};

}  // namespace charwin
