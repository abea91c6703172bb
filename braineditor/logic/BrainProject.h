// The brain editor's current project: the script, its data folder and menu block, the open
// data-file editors, and the operations that open, create, save and close it. The windows they
// drive are reached through ProjectWindows; questions and messages go through the UI seam.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/Ui.h"
#include "braineditor/logic/ToolsMenu.h"
#include "braintools/BrainScript.h"

namespace braineditor {

// The program title: the title of every message and the about box's title.
inline constexpr const char kProgramTitle[] = "Brivo Vel Brain Editor";

inline constexpr const char kSaveProjectQuestion[] =
    "Would you like to save changes made to the entire project before closing it?";
inline constexpr const char kOverwriteQuestion[] = "Do you wish to overwrite the existing file?";
inline constexpr const char kOverwriteTitle[] = "Overwrite File";
inline constexpr const char kNewProjectMessage[] =
    "A new project has been created. You may edit the personality and knowledge of your brain by using the "
    "\"tools\" menu. If you have programming experience, you may edit the source code of the brain script. "
    "This new brain will show up in Vel's brain options.";

// What the project operations need of the windows.
class ProjectWindows {
 public:
  virtual ~ProjectWindows() = default;
  virtual bool scriptEditorOpen() = 0;
  virtual bool scriptModified() = 0;
  // The script editor writes its text to `path`; false (after telling the user) when it could not.
  virtual bool saveScript(const std::filesystem::path& path) = 0;
  // Closes the script editor, which asks about its own unsaved text; false when it stayed open.
  virtual bool closeScriptEditor() = 0;
  virtual void closeTester() = 0;
  // Closes the data-file editor of the entry (it asks about its own changes); false when it stayed
  // open (its save failed or was declined).
  virtual bool closeDataEditor(int entry) = 0;
  // Saves the entry's editor; false (after telling the user) when the file was not saved.
  virtual bool saveDataEditor(int entry) = 0;
  // The save dialog for a new script path; nothing when cancelled or left empty.
  virtual std::optional<std::filesystem::path> askScriptPath(const std::filesystem::path& current) = 0;
  // The "Open Brain Project" dialog; "" when nothing was chosen.
  virtual std::string chooseProject() = 0;
  // The brain creator wizard; the new script's path, or "" when it created none.
  virtual std::string runWizard() = 0;
  // What is said once the brain the wizard made at `script` is open.
  virtual std::string newProjectMessage(const std::filesystem::path& script) {
    (void)script;
    return kNewProjectMessage;
  }
  virtual void showWelcome() = 0;
  // The project is read: the main window's menus go back to their designed state, the Tools menu
  // is built, and the script editor opens on the script.
  virtual void projectOpened(const ToolsMenu& tools) = 0;
};

class BrainProject {
 public:
  BrainProject(vel::Ui& ui, ProjectWindows& windows) : m_ui(ui), m_windows(windows) {}

  // Asks once to save when the project counts as changed, then closes its windows, each asking
  // about its own unsaved changes. Its paths, entries and Tools menu stay until another project is
  // opened. False when the user cancelled, when the save the user asked for failed, or when a
  // window stayed open: then the rest stays open.
  bool CloseProject();
  // Whether closing asks the project's question: the script editor holds unsaved text, or a
  // data-file editor is open (changed or not).
  bool changed();
  // Whether neither the script editor nor a data-file editor is open: there is nothing to save.
  bool nothingOpen();
  // Saves the script through the script editor and every open data file; with `SaveAs` asks for
  // a new script path first. False when nothing was saved or a file failed to save.
  bool SaveProject(bool SaveAs);
  // Closes the project, runs the wizard and opens what it created.
  void NewProject();
  // Closes the project and opens `LoadFileName`, or the script chosen in the Open dialog when it
  // is "". True when a project was opened.
  bool LoadProject(const std::string& LoadFileName);

  // Reads the menu block of the saved script again, for the Tools menu; false (and nothing changes)
  // when the script cannot be read.
  bool refreshMenu();
  const ToolsMenu& tools() const { return m_tools; }

  const std::filesystem::path& ScriptPath() const { return m_ScriptPath; }
  const std::string& DataPath() const { return m_DataPath; }
  const braintools::BrainScriptHeader& header() const { return m_header; }
  int LastMenuId() const { return m_tools.LastMenuId; }
  braintools::OpenEditors& OpenEditors() { return m_OpenEditors; }

 private:
  vel::Ui& m_ui;
  ProjectWindows& m_windows;
  std::filesystem::path m_ScriptPath;
  std::string m_DataPath;
  braintools::BrainScriptHeader m_header;
  ToolsMenu m_tools;
  braintools::OpenEditors m_OpenEditors;
};

}  // namespace braineditor
