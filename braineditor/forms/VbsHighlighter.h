// The script editor's colouring: the VBScript language's spans of each line in their colours.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include "braineditor/logic/VbsLanguage.h"

namespace braineditor {

class VbsHighlighter : public QSyntaxHighlighter {
 public:
  explicit VbsHighlighter(QTextDocument* document);
  // The colour a kind of span is shown in.
  static QColor colourOf(braineditor::VbsKind kind);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QTextCharFormat m_formats[5];
};

}  // namespace braineditor
