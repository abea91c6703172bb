// Text at the window edge: the core's Windows-1252 bytes to and from Qt's strings.
#pragma once

#include <QString>

class QTextDocument;
#include <string>
#include <string_view>

namespace gui {

// Every Windows-1252 byte becomes its Unicode character.
QString toQString(std::string_view cp1252);
// The same, with the core's CR LF line ends as Qt's single line feed, for labels and text boxes.
QString toDisplayText(std::string_view cp1252);
// Characters without a Windows-1252 form become '?'.
std::string fromQString(const QString& text);
// A text box's text with its lines ended by line feeds, as toPlainText gives it, but with each
// no-break space kept (toPlainText gives a space in its place).
QString plainText(const QTextDocument& document);

}  // namespace gui
