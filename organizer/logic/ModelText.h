// Text of the organiser's item models: the Windows-1252 bytes of the files as the characters the
// views show.
#pragma once

#include <QString>
#include <string>

#include "base/Encoding.h"

namespace organizer {

inline QString modelText(const std::string& cp1252) {
  QString text(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (char c : cp1252) *out++ = QChar(vel::cp1252CodeUnit(c));
  return text;
}

}  // namespace organizer
