// The word pad's rules without windows.
#include "organizer/logic/PadRules.h"

#include <QStringDecoder>

#include <string>

#include "base/Encoding.h"
#include "platform/win/modRegistry.h"

namespace organizer::pad {

namespace {

constexpr const char kApplication[] = "Brivo Vel Assistant";
constexpr const char kSection[] = "Settings";

// The default serves both as the registry default and as the fallback for text that is not an
// integer after trimming: "  1200 " gives 1200, while "abc" gives the default.
int storedTwips(const char* key, int defaultValue) {
  const std::string text =
      modRegistry::GetRegSetting(kApplication, kSection, key, std::to_string(defaultValue));
  bool ok = false;
  const int value = QString::fromStdString(text).trimmed().toInt(&ok);
  return ok ? value : defaultValue;
}

}  // namespace

QString untitledCaption(int number) {
  return QStringLiteral("Document ") + QString::number(number);
}

// The comparison is case-sensitive and checks only the prefix, so "Documents" counts but "document
// 3" does not.
bool needsName(const QString& caption) {
  return caption.left(8) == QStringLiteral("Document");
}

// Only the last three characters are compared, so "notes.RTF " and "xrtf" both count.
bool savesAsRichText(const QString& fileName) {
  return fileName.trimmed().right(3).toLower() == QStringLiteral("rtf");
}

QByteArray plainTextFile(const QString& text) {
  QString withEnds = text;
  withEnds.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
  withEnds.replace(u'\n', QStringLiteral("\r\n"));
  // A CR LF is always added, so even an empty text gives the two bytes CR LF.
  withEnds += QStringLiteral("\r\n");
  const QByteArray utf8 = withEnds.toUtf8();
  const std::string ansi = vel::utf8ToCp1252(std::string_view(utf8.constData(), size_t(utf8.size())));
  // Only a lossless conversion is kept, and only when its bytes cannot pass for UTF-8, which the
  // pad would take them for on reading them back; anything else stays UTF-8.
  if (QString::fromUtf8(vel::cp1252ToUtf8(ansi)) != withEnds) return utf8;
  const QByteArray ansiBytes(ansi.data(), qsizetype(ansi.size()));
  QStringDecoder asUtf8(QStringDecoder::Utf8);
  [[maybe_unused]] const QString readBack = asUtf8.decode(ansiBytes);  // decoding sets hasError()
  // For pure ASCII text the two byte strings are equal and the ANSI bytes are returned. For "é"
  // the single Windows-1252 byte is invalid UTF-8, so ANSI is kept.
  if (ansiBytes != utf8 && !asUtf8.hasError()) return utf8;
  return ansiBytes;
}

Geometry loadGeometry() {
  Geometry defaults;
  return Geometry{storedTwips("MainLeft", defaults.left), storedTwips("MainTop", defaults.top),
                  storedTwips("MainWidth", defaults.width), storedTwips("MainHeight", defaults.height)};
}

void saveGeometry(const Geometry& geometry) {
  // Values are stored as decimal text, which storedTwips parses back.
  modRegistry::SaveRegSetting(kApplication, kSection, "MainLeft", std::to_string(geometry.left));
  modRegistry::SaveRegSetting(kApplication, kSection, "MainTop", std::to_string(geometry.top));
  modRegistry::SaveRegSetting(kApplication, kSection, "MainWidth", std::to_string(geometry.width));
  modRegistry::SaveRegSetting(kApplication, kSection, "MainHeight", std::to_string(geometry.height));
}

}  // namespace organizer::pad
