// The brain editor's windows in a window directory, for the developer's window driver: each name
// is "VelBrainEditor:" and the window's name; "VelBrainEditor:frmMain" is the main window, and
// "VelBrainEditor:frmTest" the main window with the tester open.
#pragma once

#include <filesystem>
#include <memory>

#include "braineditor/forms/BrainFileEditor.h"
#include "gui/WindowDirectory.h"

namespace win {
class Launcher;
}
namespace com {
class Registry;
}
namespace vel {
class Ui;
}

namespace braineditor {

inline constexpr const char kBrainEditorPrefix[] = "VelBrainEditor:";

// What the windows are built on; it must outlive the directory's windows.
struct BrainEditorServices {
  win::Launcher& launcher;
  com::Registry& objects;          // CreateObject of the tester's script host
  std::filesystem::path registry;  // the registry store's file
};

// The data-file editors the Tools menu opens, asking through `ui`.
BrainFileEditors dataFileEditors(vel::Ui& ui);

void addBrainEditorWindows(gui::WindowDirectory& directory, BrainEditorServices& services);

}  // namespace braineditor
