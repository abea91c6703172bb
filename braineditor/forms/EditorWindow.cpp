// What the data-file editor windows share.
#include "braineditor/forms/EditorWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <string>

#include "base/Ui.h"
#include "base/VelError.h"
#include "gui/Text.h"

namespace braineditor {

QLabel* descriptionLabel(QWidget* editor) {
  auto* label = new QLabel(editor);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

void layOutGridWindow(QWidget& editor, QLabel* description, QPushButton* ok, QPushButton* cancel,
                      std::initializer_list<QPushButton*> bottom, QWidget* grid) {
  const int w = editor.width();
  const int h = editor.height();
  ok->move(w - ok->width() - 3, 3);
  cancel->move(w - cancel->width() - 3, ok->y() + ok->height() + 3);
  description->setGeometry(3, 3, std::max(0, ok->x() - 9), cancel->y() + cancel->height() - 3);
  int x = 3;
  int buttonsTop = h;
  for (QPushButton* button : bottom) {
    button->adjustSize();
    button->move(x, h - button->height() - 3);
    x += button->width() + 6;
    buttonsTop = std::min(buttonsTop, button->y());
  }
  const int top = description->geometry().bottom() + 6;
  grid->setGeometry(3, top, w - 6, std::max(0, buttonsTop - 6 - top));
}

void showChanged(QWidget& editor, bool changed) {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(editor.parentWidget()))
    frame->setWindowTitle(editor.windowTitle() + (changed ? " *" : ""));
}

void showStatus(QWidget& editor, const std::string& text) {
  if (auto* panel = editor.window()->findChild<QLabel*>(kStatusPanelName)) {
    panel->setText(gui::toQString(text));
    panel->setProperty(kEditorReport, true);
  }
}

bool closeEditor(QWidget* editor) {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget())) return frame->close();
  return editor->close();
}

void DamagedFile::loaded(vel::Ui& ui, std::string problem) {
  m_problem = std::move(problem);
  if (m_problem.empty()) return;
  ui.messageBox(m_problem +
                    "\n\nThe editor shows what comes before the damaged line. Saving would write only that "
                    "and drop the rest of the file, so you will be asked before it is saved.",
                "Damaged data file", vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
}

void DamagedFile::confirmSave(vel::Ui& ui) {
  if (m_problem.empty()) return;
  if (ui.messageBox(
          m_problem + "\n\nSaving writes only what the editor shows: the rest of the file, from the damaged "
                      "line on, is dropped. Do you want to save the shortened file?",
          "Damaged data file", vel::MsgButtons::YesNo, vel::MsgIcon::Exclamation,
          vel::MsgDefault::Second) != vel::MsgResult::Yes)
    throw SaveDeclined{};
  m_problem.clear();
}

bool saveOrReport(vel::Ui& ui, const std::function<void()>& save) {
  try {
    save();
    return true;
  } catch (const SaveDeclined&) {
    return false;
  } catch (const vel::VelError& error) {
    ui.messageBox(std::string("The file could not be saved: ") + error.what(), "Error saving file",
                  vel::MsgButtons::Ok, vel::MsgIcon::Critical);
    return false;
  }
}

bool askToSave(vel::Ui& ui, const QWidget& editor, std::string_view what, const std::function<bool()>& save) {
  const std::string question = "Would you like to save changes to the \"" +
                               gui::fromQString(editor.windowTitle()) + "\"" + std::string(what);
  if (ui.messageBox(question, "", vel::MsgButtons::YesNo, vel::MsgIcon::Question) != vel::MsgResult::Yes)
    return true;
  return save();
}

void closeAfterAsking(QCloseEvent& event, bool changed, vel::Ui& ui, const QWidget& editor,
                      std::string_view what, const std::function<bool()>& save) {
  if (changed && !editor.property(kChangesAnswered).toBool() && !askToSave(ui, editor, what, save))
    event.ignore();
  else
    event.accept();
}

}  // namespace braineditor
