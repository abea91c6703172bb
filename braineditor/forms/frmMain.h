// The brain editor's main window: a multiple-document frame with its menus, toolbar and status
// bar, the Tools menu of the open project, and the project operations it offers.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <map>
#include <memory>

#include "braineditor/forms/BrainFileEditor.h"
#include "braineditor/forms/EditClipboard.h"
#include "braineditor/logic/BrainProject.h"
#include "platform/win/RegistryStore.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSessionManager;

namespace vel {
class Ui;
}
namespace win {
class Launcher;
}
namespace script {
class ScriptControl;
}

namespace gui {
struct ProgramAboutInfo;
}

namespace braineditor {

class frmScript;
class frmTest;

// What Edit > Undo, Redo, Cut, Copy and Paste can do on a control now.
struct EditAbilities {
  bool undo = false;
  bool redo = false;
  bool cut = false;
  bool copy = false;
  bool paste = false;
};

// What the brain editor's about box shows.
gui::ProgramAboutInfo brainEditorAboutInfo();

// What the main window needs from the program.
struct BrainEditorContext {
  vel::Ui& ui;
  win::Launcher& launcher;
  win::RegistryStore registry;          // window settings, and where the about box looks for its tool
  std::filesystem::path programFolder;  // the template and "DefBrain"
  // The tester's script host, made when the tester first opens.
  std::function<std::shared_ptr<script::ScriptControl>()> makeScriptHost;
  BrainFileEditors editors;
  // Where the template brain was looked for, named when it is missing; empty: programFolder alone.
  std::vector<std::filesystem::path> templateFolders = {};
  // Where new brains are made; empty: programFolder.
  std::filesystem::path brainFolder = {};
  // The author's help that Help > Help... shows; empty: "BrainEditorHelp.html" beside the program.
  std::filesystem::path helpFile = {};
};

class frmMain : public QMainWindow, public ProjectWindows {
 public:
  explicit frmMain(BrainEditorContext context, QWidget* parent = nullptr);
  ~frmMain() override;

  braineditor::BrainProject& project() { return m_project; }
  QMdiArea* mdiArea() const { return m_mdiArea; }
  // A menu item or toolbar button by its control name or key ("mnuFileSave", "Run"); null when none.
  QAction* action(const QString& name) const;
  QMenu* toolsMenu() const { return m_tools; }
  QMenu* searchMenu() const { return m_search; }
  frmScript* script() const;
  frmTest* tester() const;
  QLabel* statusPanel() const { return m_status; }
  // The tester's script host, once the tester has opened.
  script::ScriptControl* scriptHost() const { return m_scriptHost.get(); }

  // The project operations of the menus.
  bool CloseProject() { return m_project.CloseProject(); }
  // The desktop session ends (or the program is interrupted): a request to close, as File > Exit.
  // Once every handler that waits below has returned, the main window is closed, which asks what
  // `CloseProject` asks; when it closes the program ends with status 0, when the author cancels it
  // goes on. Asked again while that runs, it does nothing more.
  void endSession();
  // The desktop's session manager asks before the session ends: with unsaved work, and leave to
  // ask, the same request to close, answered now; a cancelled close cancels the session's end.
  void commitData(QSessionManager& manager);
  // Whether the session's end closed the program.
  bool sessionEnded() const { return m_sessionEnded; }
  void NewProject();
  bool LoadProject(const std::string& LoadFileName);
  // Saves the project; the status bar says how it went.
  bool SaveProject(bool SaveAs);
  // The help's index (no menu entry calls it): without a help file it says there is none;
  // otherwise the help opens at its contents.
  void SearchHelpIndex();

  void mnuRunClick();
  void mnuEditScriptClick();
  // Enables each Edit command (menu and toolbar) where the active window can carry it out now.
  void CheckUndo();
  // The control the Edit commands work on: the one that has the keyboard in the active child
  // window, or had it last; null without one.
  QWidget* editTarget() const;
  // A command of the Tools menu (77, 78, or an entry's 80 + m); LastMenuId is the readme.
  void ToolsCommand(int command);
  // The welcome menu, modally.
  void showWelcome() override;
  void showAbout(QWidget* owner);

  // ProjectWindows
  bool scriptEditorOpen() override;
  bool scriptModified() override;
  bool saveScript(const std::filesystem::path& path) override;
  bool closeScriptEditor() override;
  void closeTester() override;
  bool closeDataEditor(int entry) override;
  bool saveDataEditor(int entry) override;
  std::optional<std::filesystem::path> askScriptPath(const std::filesystem::path& current) override;
  std::string chooseProject() override;
  std::string runWizard() override;
  std::string newProjectMessage(const std::filesystem::path& script) override;
  void projectOpened(const braineditor::ToolsMenu& tools) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Where the wizard makes new brains.
  std::filesystem::path brainFolder() const;
  // The author's help file: the context's, or the one shipped beside the program.
  std::filesystem::path helpFile() const;
  // Help > Help...: the author's help shipped beside the program, or where it is when it cannot be
  // shown.
  void showHelp();
  // Opens the help through the desktop, or says where it is when nothing shows it.
  void openHelp(const std::filesystem::path& help);
  // After the script's menu block changed: each open data-file editor takes the number of the entry
  // that now names its file (`openFiles`: the upper-cased file of each open entry before).
  void renumberOpenEditors(const std::map<int, std::string>& openFiles);
  // Whether a child window of the area is maximized (a new one then opens maximized too).
  bool anyChildMaximized() const;
  void createControls();
  void createMenus();
  void createToolbar();
  void connectSignals();
  void Form_Load();
  QAction* addAction(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler);
  // The status bar's text panel: what just happened.
  void setStatus(const std::string& text);
  void buildToolsMenu(const braineditor::ToolsMenu& tools);
  // Opens `file` of the data folder in the editor `name` as a child window listed under `entry`.
  void openDataEditor(const std::string& name, const std::string& file, int16_t entry,
                      std::optional<int16_t> FileType, const std::string& caption,
                      const std::string& description);
  void showCount(int which);
  // Edit > Undo / Redo, and Cut, Copy, Paste, on the active window's control.
  void undoRedo(bool redo);
  void editCommand(EditCommand command);
  // Follows the Edit commands' control, so the commands are enabled as it changes.
  void watchEditTarget();
  void scriptCommand(int command, int argument = -1);
  void updateClock();

  BrainEditorContext m_context;
  braineditor::BrainProject m_project;
  QMdiArea* m_mdiArea = nullptr;
  QMenu* m_tools = nullptr;
  QMenu* m_search = nullptr;
  QMenu* m_edit = nullptr;
  QLabel* m_status = nullptr;
  QLabel* m_date = nullptr;
  QLabel* m_time = nullptr;
  std::map<QString, QAction*> m_actions;
  QPointer<QMdiSubWindow> m_scriptWindow;
  QPointer<QMdiSubWindow> m_testWindow;
  std::map<int, QPointer<QMdiSubWindow>> m_editorWindows;
  // Each open data-file editor's entry number, as its closing reads it.
  std::map<QObject*, std::shared_ptr<int>> m_entryNumbers;
  std::shared_ptr<script::ScriptControl> m_scriptHost;
  std::vector<QMetaObject::Connection> m_targetWatch;
  // True while the window is being destroyed.
  bool m_ending = false;
  // The session's end is being carried out; then, that it closed the program.
  bool m_endRequested = false;
  bool m_sessionEnded = false;
  // Whether the clipboard holds text, as it said when it last changed.
  bool m_clipboardText = false;
};

}  // namespace braineditor
