// The brain editor's current project.
#include "braineditor/logic/BrainProject.h"

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/VelError.h"

namespace braineditor {

bool BrainProject::changed() {
  // An open data-file editor counts, whether or not its data changed.
  return (m_windows.scriptEditorOpen() && m_windows.scriptModified()) || !m_OpenEditors.empty();
}

bool BrainProject::CloseProject() {
  // One question for the whole project; after it each window, as it closes, still asks about
  // what it holds unsaved (nothing after Yes, which saved it all).
  if (changed()) {
    switch (m_ui.messageBox(kSaveProjectQuestion, kProgramTitle, vel::MsgButtons::YesNoCancel,
                            vel::MsgIcon::Question)) {
      case vel::MsgResult::Cancel:
        return false;
      case vel::MsgResult::Yes:
        // A failed save keeps the project open with its changes (the failure has been shown).
        if (!SaveProject(false)) return false;
        break;
      default:
        break;
    }
  }
  // A window that still refuses to close (its own question cancelled) keeps the project open.
  if (m_windows.scriptEditorOpen() && !m_windows.closeScriptEditor()) return false;
  m_windows.closeTester();
  while (std::optional<int> entry = m_OpenEditors.first()) {
    // An editor whose own save failed stays open, and so does the project.
    if (!m_windows.closeDataEditor(*entry)) return false;
    // An editor that did not take itself off the list is taken off here, so the loop ends.
    m_OpenEditors.remove(*entry);
  }
  // The project's paths, entries and Tools menu stay: until another project is opened, the menu
  // opens the closed project's script and files again.
  return true;
}

bool BrainProject::nothingOpen() {
  return !m_windows.scriptEditorOpen() && m_OpenEditors.empty();
}

bool BrainProject::SaveProject(bool SaveAs) {
  if (SaveAs) {
    while (true) {
      std::optional<std::filesystem::path> chosen = m_windows.askScriptPath(m_ScriptPath);
      if (!chosen || chosen->empty()) return false;
      if (std::filesystem::exists(*chosen) &&
          m_ui.messageBox(kOverwriteQuestion, kOverwriteTitle, vel::MsgButtons::YesNo,
                          vel::MsgIcon::Question) != vel::MsgResult::Yes)
        continue;
      // The path changes only once the user has agreed to it.
      m_ScriptPath = *chosen;
      break;
    }
  }
  bool saved = true;
  if (m_windows.scriptEditorOpen()) saved = m_windows.saveScript(m_ScriptPath);
  for (int entry : std::vector<int>(m_OpenEditors.entries()))
    saved = m_windows.saveDataEditor(entry) && saved;
  return saved;
}

void BrainProject::NewProject() {
  if (!CloseProject()) return;
  const std::string created = m_windows.runWizard();
  if (created.empty()) return;
  if (LoadProject(created))
    m_ui.messageBox(m_windows.newProjectMessage(created), kProgramTitle, vel::MsgButtons::Ok,
                    vel::MsgIcon::None);
}

bool BrainProject::LoadProject(const std::string& LoadFileName) {
  if (!CloseProject()) return false;
  const std::string ChosenProject = LoadFileName.empty() ? m_windows.chooseProject() : LoadFileName;
  if (ChosenProject.empty()) {
    m_windows.showWelcome();
    return false;
  }
  const std::filesystem::path script(ChosenProject);
  braintools::BrainScriptHeader header;
  std::string dataPath;
  try {
    header = braintools::readBrainScriptHeaderFile(script);
    dataPath = braintools::DataPath(script, header.DataFolder);
  } catch (const vel::VelError& e) {
    m_ui.messageBox(
        "The brain script " + vel::utf8ToCp1252(script.string()) + " cannot be opened: " + e.description(),
        kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::Critical);
    m_windows.showWelcome();
    return false;
  }
  m_ScriptPath = script;
  m_DataPath = dataPath;
  m_header = std::move(header);
  m_OpenEditors = {};
  const std::vector<braintools::BrainMenuEntry> block(
      m_header.MenuEntries.begin(),
      m_header.MenuEntries.begin() + static_cast<std::ptrdiff_t>(m_header.blockEntries()));
  m_tools = buildToolsMenu(block);
  m_windows.projectOpened(m_tools);
  return true;
}

bool BrainProject::refreshMenu() {
  if (m_ScriptPath.empty()) return false;
  braintools::BrainScriptHeader header;
  try {
    header = braintools::readBrainScriptHeaderFile(m_ScriptPath);
  } catch (const vel::VelError&) {
    return false;
  }
  // The data folder stays the one the project was opened with; the entries and the menu follow
  // the script.
  m_header.MenuEntries = std::move(header.MenuEntries);
  const std::vector<braintools::BrainMenuEntry> block(
      m_header.MenuEntries.begin(),
      m_header.MenuEntries.begin() + static_cast<std::ptrdiff_t>(m_header.blockEntries()));
  m_tools = buildToolsMenu(block);
  return true;
}

}  // namespace braineditor
