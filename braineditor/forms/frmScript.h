// The script editor: the current project's brain script in a coloured plain-text editor, with
// the commands the main window and the tester drive (undo, redo, find, replace, go to line, save).
#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

class QMainWindow;

namespace vel {
class Ui;
}

namespace braineditor {

class VbsHighlighter;

// The editor control's commands by number.
enum ScriptCommand {
  kCmdUndo = 129,
  kCmdRedo = 139,
  kCmdGotoLine = 168,
  kCmdReplace = 169,
  kCmdFindPrevious = 174,
  kCmdFindNext = 176,
  kCmdFind = 178,
  kCmdOptions = 224,
};

class frmScript : public QWidget {
 public:
  // `scriptPath` gives the current project's script path each time it is needed.
  frmScript(vel::Ui& ui, std::function<std::filesystem::path()> scriptPath, QWidget* parent = nullptr);

  // Opens the project's script when its path names an existing file; changes nothing otherwise.
  // A file that cannot be read or is too large is reported and not opened.
  void LoadScript();
  // Writes the text to `path` (CR LF line ends); false, after telling the user, when it cannot.
  bool saveFile(const std::filesystem::path& path);
  // Runs after every save of the text, with the path it went to.
  std::function<void(const std::filesystem::path&)> saved;
  bool modified() const { return CodeMax1->document()->isModified(); }
  // Runs an editor command; `argument` is the go-to-line command's line, counted from 0 (-1 asks
  // the user, who counts from 1).
  void ExecuteCmd(int command, int argument = -1);
  // The text as the file holds it (CR LF line ends) and the number of lines.
  std::string text() const;
  int lineCount() const { return CodeMax1->blockCount(); }
  // Moves the caret to the start of the line (counted from 0) and selects that line.
  void selectLine(int line);

  QPlainTextEdit* CodeMax1 = nullptr;
  VbsHighlighter* highlighter = nullptr;

  // The find and replace texts of the last search.
  QString findText, replaceText;
  bool matchCase = false;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool find(bool backwards);
  void findDialog(bool withReplace);
  void replaceOne();
  int replaceAll();
  void gotoLine(int line);

  vel::Ui& m_ui;
  std::function<std::filesystem::path()> m_scriptPath;
};

}  // namespace braineditor
