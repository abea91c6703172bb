// Sender and subject of a message's header block.
#include "organizer/logic/MailHeaders.h"

#include <QByteArray>
#include <QStringDecoder>
#include <optional>
#include <vector>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Text.h"

namespace organizer {

namespace {

// The header lines with folded continuation lines joined to the line they continue.
std::vector<std::string> unfoldedLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::string& line : vel::splitLines(text)) {
    if (line.empty()) break;  // the blank line ends the header block
    if ((line[0] == ' ' || line[0] == '\t') && !lines.empty())
      lines.back() += " " + vel::trim(line);
    else
      lines.push_back(std::move(line));
  }
  return lines;
}

// The value of the first header field of that name, blanks around it removed.
std::optional<std::string> fieldValue(const std::vector<std::string>& lines, std::string_view name) {
  for (const std::string& line : lines) {
    if (line.size() > name.size() && line[name.size()] == ':' && vel::startsWithNoCase(line, name)) {
      std::string value = line.substr(name.size() + 1);
      for (char& c : value)
        if (c == '\t') c = ' ';
      return vel::trim(value);
    }
  }
  return std::nullopt;
}

// Quoted-printable of an encoded word: "_" is a blank, "=XX" a byte.
QByteArray decodeQ(const QByteArray& text) {
  QByteArray out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '_') {
      out += ' ';
    } else if (text[i] == '=' && i + 2 < text.size()) {
      bool ok = false;
      const int byte = text.mid(i + 1, 2).toInt(&ok, 16);
      if (ok) {
        out += static_cast<char>(byte);
        i += 2;
      } else {
        out += '=';
      }
    } else {
      out += text[i];
    }
  }
  return out;
}

// One encoded word "=?charset?B|Q?text?=" as UTF-8; nothing when it is not one we can read.
std::optional<std::string> decodeWord(std::string_view word) {
  const std::vector<std::string> parts = vel::split(word.substr(2, word.size() - 4), "?");
  if (parts.size() != 3) return std::nullopt;
  std::string charset = vel::toLower(parts[0]);
  if (size_t star = charset.find('*'); star != std::string::npos) charset.resize(star);  // language tag
  const QByteArray text = QByteArray::fromStdString(parts[2]);
  QByteArray bytes;
  if (vel::equalsNoCase(parts[1], "B"))
    bytes = QByteArray::fromBase64(text);
  else if (vel::equalsNoCase(parts[1], "Q"))
    bytes = decodeQ(text);
  else
    return std::nullopt;
  if (charset == "windows-1252" || charset == "cp1252") return vel::cp1252ToUtf8(bytes.toStdString());
  QStringDecoder decoder(charset.c_str());
  if (!decoder.isValid()) return std::nullopt;
  const QString decoded = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return decoded.toStdString();
}

}  // namespace

std::string decodeEncodedWords(std::string_view value) {
  std::string out;
  std::string pendingBlanks;  // blanks after an encoded word, dropped when another one follows
  bool afterWord = false;
  size_t i = 0;
  while (i < value.size()) {
    if (value.compare(i, 2, "=?") == 0) {
      const size_t q1 = value.find('?', i + 2);
      const size_t q2 = q1 == std::string_view::npos ? q1 : value.find('?', q1 + 1);
      const size_t end = q2 == std::string_view::npos ? q2 : value.find("?=", q2 + 1);
      if (end != std::string_view::npos) {
        if (auto decoded = decodeWord(value.substr(i, end + 2 - i))) {
          if (!afterWord) out += pendingBlanks;
          pendingBlanks.clear();
          out += *decoded;
          afterWord = true;
          i = end + 2;
          continue;
        }
      }
    }
    if (value[i] == ' ' || value[i] == '\t') {
      pendingBlanks += value[i++];
      continue;
    }
    out += pendingBlanks;
    pendingBlanks.clear();
    afterWord = false;
    out += value[i++];
  }
  return out + pendingBlanks;
}

MailHeaders readMailHeaders(std::string_view headerText) {
  const std::vector<std::string> lines = unfoldedLines(headerText);
  MailHeaders headers;
  if (auto subject = fieldValue(lines, "Subject"))
    headers.subject = vel::trim(vel::utf8ToCp1252(decodeEncodedWords(*subject)));
  if (auto from = fieldValue(lines, "From")) {
    const size_t angle = from->find('<');
    if (angle != std::string::npos) {
      std::string name = vel::trim(vel::utf8ToCp1252(decodeEncodedWords(from->substr(0, angle))));
      if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = vel::trim(name.substr(1, name.size() - 2));
      headers.sender = name;
    }
  }
  return headers;
}

}  // namespace organizer
