// The services the program's windows take from one another. The controller implements each once
// and hands them to the application object at start; a window's logic takes what it needs in its
// constructor (from core::App::services) and never reaches another window directly. Each one may
// be missing (a window opened on its own, a developer tool): a window then skips the call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

class CharWindowForSpeech;

// The assistant's voice.
class Voice {
 public:
  virtual ~Voice() = default;
  // Says a text (Windows-1252) and returns at once.
  virtual void SpeakVel(const std::string& text) = 0;
  // Stops what is being said and clears Speaking.
  virtual void ChantStopSpeech() = 0;
  // Stops what the text-to-speech control is playing; Speaking follows the control's events.
  virtual void stopPlayback() {}
  // Whether the voice is saying something now.
  virtual bool isSpeaking() const = 0;
  // Loads the text-to-speech engines / marks them unloaded.
  virtual void LoadSynthesis() = 0;
  virtual void UnloadSynthesis() = 0;
  // The text-to-speech control's engine id and engine name; empty without a control.
  virtual std::string engineId() = 0;
  virtual std::string voiceName() = 0;
  // The character window while one exists (null when it goes): the voice speaks through its agent
  // character and moves its face.
  virtual void setCharWindow(CharWindowForSpeech*) {}
};

// Speech recognition, which listens through the character window's recogniser; nothing happens
// while no character window is loaded.
class Recognition {
 public:
  virtual ~Recognition() = default;
  virtual void PauseRec() = 0;
  virtual void ResumeRec() = 0;
  // Sets the recogniser up again from the stored engine and speaker choice.
  virtual void SetupRec() = 0;
  // Dictation: the recogniser set up and listening, with the microphone marker and "Microphone is
  // ON" (false when speech input is not available); paused again with "Microphone is OFF".
  virtual bool beginDictation() = 0;
  virtual void pauseDictation() = 0;
};

// The controller's menus, as windows pop them up and mark them. Screen positions are in pixels.
class ProgramMenus {
 public:
  virtual ~ProgramMenus() = default;
  virtual void popUpMainMenu(int x, int y) = 0;
  virtual void popUpAgentSizeMenu(int x, int y) = 0;
  // The agent-size menu's check mark back on its first item.
  virtual void resetAgentSizeMenu() = 0;
  // Shows or hides the "Window Transparency" item.
  virtual void setTransparencyMenuVisible(bool visible) = 0;
  // The "Window Size" menu's check mark on "Max Size" alone.
  virtual void checkMaxSizeMenu() = 0;
};

// The character window, as the controller, the menus, the organiser and the window itself reach
// it. A call that needs the window loads it (hidden) when it is not; texts are Windows-1252.
class CharacterWindow {
 public:
  virtual ~CharacterWindow() = default;
  // Shows the window modeless and gives it the focus.
  virtual void show() {}
  // Unloads the window when it is loaded (its close request and unload run), then releases it: the
  // next call that needs the window gets a new one, loaded afresh. Every way the window closes
  // comes here.
  virtual void close() {}
  virtual void hide() {}
  // Whether the window is loaded and shown.
  virtual bool visible() { return false; }
  // The reply box skinVel (empty when the window is not loaded).
  virtual void setReplyText(const std::string& /*text*/) {}
  virtual std::string replyText() { return std::string(); }
  // Puts the sentence into the input box skinUser; the talk button takes it once the current
  // call has returned to the event loop. A sentence from the command channel is answered with the
  // channel's limits.
  virtual void typeResponse(const std::string& /*sentence*/, bool /*fromChannel*/) {}
  // Calls a member of the embedded face ("HapBack", "HapFile", "Speak", "LoadEngine"); false when
  // there is no face or the call fails.
  virtual bool callFace(const std::string& /*member*/, const std::vector<std::string>& /*args*/) {
    return false;
  }
  // Chooses the face's expression anew.
  virtual void updateFace() {}
  // Plays the spoken tutorial: the Demo timer runs, the input box is closed until it ends, and the
  // window shows.
  virtual void startTutorial() {}
  // The window's opacity (0 to 255), the agent character's size in percent, and the layout at the
  // setting SkinSize (which it may lower to fit the screen).
  virtual void SetTrans(int16_t /*opacity*/) {}
  virtual void ResizeAgent(int /*percent*/) {}
  virtual void ReDrawSkin() {}
  // Starts the window's Unloader timer, loading the window hidden when it is not loaded: about 4 s
  // later the window closes.
  virtual void enableUnloader() {}
  // The window has unloaded (however its close began): it is released, and whoever holds it is
  // told.
  virtual void charWindowUnloaded() {}
  // Lets go of an unloaded window; nothing happens when none is held.
  virtual void release() {}
};

}  // namespace core
