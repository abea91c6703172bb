// The word pad's plain-text reading on arbitrary bytes: the text read, saved as a plain-text file
// and read again, must come back unchanged.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "organizer/logic/PadRules.h"
#include "organizer/logic/RichText.h"

// False when the text read from the bytes changes on a save and a second read.
inline bool plainTextFuzzInputHolds(const uint8_t* data, size_t size) {
  const QString text = organizer::rtf::decodePlainText(
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  // Saving writes the line and paragraph separators as line ends.
  QString saved = text;
  saved.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
  return organizer::rtf::decodePlainText(organizer::pad::plainTextFile(text)) == saved;
}
