// Closing a data-file editor.
#include "braineditor/forms/EditorWindow.h"

#include <QMdiSubWindow>

namespace braineditor {

bool closeEditor(QWidget* editor) {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget())) return frame->close();
  return editor->close();
}

}  // namespace braineditor
