// Text at the window edge: the core's Windows-1252 bytes to and from Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace gui {

// Every Windows-1252 byte becomes its Unicode character.
QString toQString(std::string_view cp1252);
// The same, with the core's CR LF line ends as Qt's single line feed, for labels and text boxes.
QString toDisplayText(std::string_view cp1252);
// Characters without a Windows-1252 form become '?'.
std::string fromQString(const QString& text);

}  // namespace gui
