// Text at the window edge.
#include "gui/Text.h"

#include <QTextDocument>

#include "base/Encoding.h"

namespace gui {

QString toQString(std::string_view cp1252) {
  QString text(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (char c : cp1252) *out++ = QChar(vel::cp1252CodeUnit(c));
  return text;
}

QString toDisplayText(std::string_view cp1252) {
  QString text = toQString(cp1252);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return text;
}

std::string fromQString(const QString& text) {
  return vel::utf8ToCp1252(text.toStdString());
}

QString plainText(const QTextDocument& document) {
  QString text = document.toRawText();
  for (QChar& c : text) {
    // Paragraph and line separators, and the marks where a frame begins and ends.
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c.unicode() == 0xFDD0 ||
        c.unicode() == 0xFDD1)
      c = u'\n';
  }
  return text;
}

}  // namespace gui
