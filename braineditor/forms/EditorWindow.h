// What the data-file editor windows share: closing through the shell's child frame, saving with
// a failure reported, and the save question when a changed window closes.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class QCloseEvent;
class QLabel;
class QMdiSubWindow;
class QPushButton;
class QWidget;

namespace vel {
class Ui;
}

namespace braineditor {

// The label that shows the entry's description: wrapped, from its top left corner.
QLabel* descriptionLabel(QWidget* editor);

// The question-and-answer editor's layout, which the topic-focus editor shares: OK and Cancel at
// the top right, the description beside them, the other buttons along the bottom, the grid between.
void layOutGridWindow(QWidget& editor, QLabel* description, QPushButton* ok, QPushButton* cancel,
                      std::initializer_list<QPushButton*> bottom, QWidget* grid);

// Shows whether the window has unsaved changes: inside the shell its child frame's title gets the
// usual " *" after the caption (the window's own caption, which its questions quote, stays as is).
// A caption too long for the title bar is shortened there, so the mark stays in sight.
void showChanged(QWidget& editor, bool changed);
// A child frame's whole title, its caption never shortened, with the mark when it shows one.
QString fullTitle(const QMdiSubWindow& frame);
// The object name of the main window's status bar text panel, by which editors find it.
inline constexpr char kStatusPanelName[] = "Status";
// The status panel's property that is true while it shows an editor's own report.
inline constexpr char kEditorReport[] = "editorReport";
// Says what just happened in the status bar's text panel of the window that holds the editor.
void showStatus(QWidget& editor, const std::string& text);

// Inside the shell the window sits in a child frame, which closes with it (asking the editor
// first); on its own the window itself closes. False when the editor refused to close.
bool closeEditor(QWidget* editor);

// Thrown by an editor's save when the author declined it (see DamagedFile); whoever asked for the
// save keeps the window and its changes without a further message.
struct SaveDeclined {};

// What an editor keeps of a file that was damaged when it was read: the reader's message, naming
// the file and the damaged line. The author is told when the window opens, and the first save,
// which would write back less than the file held, asks first.
class DamagedFile {
 public:
  // Tells the author about the damage, when there is any.
  void loaded(vel::Ui& ui, std::string problem);
  // Asks before the first save of a damaged file; throws SaveDeclined unless the author agrees to
  // the shorter file. Once agreed (or with no damage) saving goes ahead without a question.
  void confirmSave(vel::Ui& ui);

 private:
  std::string m_problem;
};

// Runs `save`; a vel::VelError is reported and gives false, so the window keeps its data. A save
// the author declined gives false without a message.
bool saveOrReport(vel::Ui& ui, const std::function<void()>& save);

// Asks "Would you like to save changes to the "<caption>"<what>" and, on Yes, runs `save`. False
// when saving failed, so the window stays open.
bool askToSave(vel::Ui& ui, const QWidget& editor, std::string_view what, const std::function<bool()>& save);

// A data-file editor's close: a changed window asks askToSave's question first and stays open
// when saving failed; otherwise the close goes ahead.
void closeAfterAsking(QCloseEvent& event, bool changed, vel::Ui& ui, const QWidget& editor,
                      std::string_view what, const std::function<bool()>& save);

}  // namespace braineditor
