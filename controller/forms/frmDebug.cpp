// The debug window.
#include "controller/forms/frmDebug.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "base/Encoding.h"
#include "base/Text.h"

frmDebug::frmDebug(QWidget* parent) : QWidget(parent), Text1(new QPlainTextEdit(this)) {
  setWindowTitle("Debug Window");
  Text1->setObjectName("Text1");
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Text1);
  resize(480, 320);
}

void frmDebug::appendTrace(const std::string& text) {
  std::string lines = vel::replaceAll(text, "\r\n", "\n");
  QTextCursor cursor(Text1->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QString::fromUtf8(vel::cp1252ToUtf8(lines)));
}
