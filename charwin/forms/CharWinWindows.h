// The character window in the window directory, and the one place a character window is made.
#pragma once

#include <memory>

#include "gui/WindowDirectory.h"

class FrmAss;
namespace agent {
class Agent;
}
namespace core {
class App;
}
namespace skin {
struct SkinData;
}
namespace charwin {
class FaceFactory;
class Responder;
}  // namespace charwin

// What every character window is made from. All of it outlives the windows made from it.
struct CharWindowParts {
  skin::SkinData& skin;
  charwin::Responder& responder;
  charwin::FaceFactory& faces;
  // The controller's agent control; without one an agent character cannot be loaded.
  agent::Agent* agentControl = nullptr;
  // "-noface" on the command line: the window embeds no face.
  bool noFace = false;
  // Lays the window out at the settings' scale whenever it is shown, for a window that is shown
  // without becoming active (a window opened on its own).
  bool layOutWhenShown = false;
};

// Makes a character window with its behaviour and runs its load: the skin, the saved placement,
// the face or agent, the timers running and CharWindowLoaded set. The first window and every window
// made after a release come from here.
std::unique_ptr<FrmAss> makeCharWindow(core::App& app, const CharWindowParts& parts);

// Adds FrmAss, dressed in the settings' skin, with a skin record of its own, the pipeline's replies
// and the program's face plug-ins; the assistant program replaces it with one made from its own
// parts.
void addCharWinWindows(gui::WindowDirectory& directory);
