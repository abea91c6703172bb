// The debug window.
#include "controller/forms/frmDebug.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "base/WindowNames.h"
#include "gui/Text.h"

// createControls runs before createLayout, because the layout adds Text1, which must already
// exist.
frmDebug::frmDebug(QWidget* parent) : QWidget(parent) {
  setObjectName(vel::window::kFrmDebug);
  setWindowTitle("Debug Window");
  createControls();
  createLayout();
  resize(480, 320);
}

void frmDebug::createControls() {
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  // No wrapping, so each trace line stays on one row, however long.
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void frmDebug::createLayout() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Text1);
}

void frmDebug::appendTrace(const std::string& text) {
  // A cursor of its own on the document adds the text at the end, whatever the edit's own cursor
  // has selected.
  QTextCursor cursor(Text1->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(gui::toDisplayText(text));
}
