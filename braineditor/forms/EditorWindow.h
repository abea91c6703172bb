// Closing a data-file editor: inside the shell the window sits in a child frame, which closes with
// it (asking the editor first); on its own the window itself closes.
#pragma once

class QWidget;

namespace braineditor {

// False when the editor refused to close.
bool closeEditor(QWidget* editor);

}  // namespace braineditor
