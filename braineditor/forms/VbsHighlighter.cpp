// The script editor's colouring.
#include "braineditor/forms/VbsHighlighter.h"

namespace braineditor {

using braineditor::VbsKind;

// Each of the five kinds gets the foreground colour that colourOf returns for it, so the editor's
// colouring and any other caller of colourOf always agree.
VbsHighlighter::VbsHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
  for (VbsKind kind :
       {VbsKind::Keyword, VbsKind::Constant, VbsKind::Operator, VbsKind::String, VbsKind::Comment})
    m_formats[static_cast<int>(kind)].setForeground(colourOf(kind));
  // Only comments are also set in italics; every other kind keeps the upright font.
  m_formats[static_cast<int>(VbsKind::Comment)].setFontItalic(true);
}

// Each named kind has its own fixed colour; a value that matches none of the cases falls through
// to black.
QColor VbsHighlighter::colourOf(VbsKind kind) {
  switch (kind) {
    case VbsKind::Keyword:
      return QColor(0x16, 0x3f, 0xc8);
    case VbsKind::Constant:
      return QColor(0x8a, 0x2b, 0xb0);
    case VbsKind::Operator:
      return QColor(0xa0, 0x30, 0x30);
    case VbsKind::String:
      return QColor(0x9a, 0x5a, 0x00);
    case VbsKind::Comment:
      return QColor(0x2e, 0x8b, 0x3e);
  }
  return Qt::black;
}

// QSyntaxHighlighter calls this once for each block (line) of the document; colourLine splits the
// line into spans, and each span is painted with its kind's format, while text outside any span
// keeps the document's default format.
void VbsHighlighter::highlightBlock(const QString& text) {
  for (const braineditor::VbsSpan& span : braineditor::colourLine(text))
    setFormat(span.start, span.length, m_formats[static_cast<int>(span.kind)]);
}

}  // namespace braineditor
