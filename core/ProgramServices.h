// The services the program's windows take from one another. The controller implements each once
// and hands them to the application object at start; a window's logic takes what it needs in its
// constructor (from core::App::services) and never reaches another window directly. Each one may
// be missing (a window opened on its own, a developer tool): a window then skips the call.
#pragma once

#include <string>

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

// The character window's life, as other windows and the window itself see it.
class CharacterWindow {
 public:
  virtual ~CharacterWindow() = default;
  // Unloads the character window when it is loaded.
  virtual void closeCharWindow() = 0;
  // The window has unloaded: its object is released a little later.
  virtual void charWindowUnloaded() = 0;
};

}  // namespace core
