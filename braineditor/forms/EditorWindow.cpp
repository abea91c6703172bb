// What the data-file editor windows share.
#include "braineditor/forms/EditorWindow.h"

#include <QMdiSubWindow>
#include <string>

#include "base/Ui.h"
#include "base/VelError.h"
#include "gui/Text.h"

namespace braineditor {

bool closeEditor(QWidget* editor) {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget())) return frame->close();
  return editor->close();
}

bool saveOrReport(vel::Ui& ui, const std::function<void()>& save) {
  try {
    save();
    return true;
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

}  // namespace braineditor
