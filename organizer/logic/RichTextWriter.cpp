// The RTF writer: a font and colour table from what the runs use, then one group a run and
// "\par" after each paragraph.
#include <algorithm>
#include <cmath>

#include "base/Encoding.h"
#include "organizer/logic/RichText.h"

namespace organizer::rtf {

namespace {

// The Windows-1252 byte of a character, or -1 when it has none.
int cp1252Byte(char16_t c) {
  // Below 0x80 and from 0xA0 to 0xFF, a Unicode value is its own Windows-1252 byte.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  // Only the bytes 0x80-0x9F hold other characters. The c >= 0x100 test keeps U+0080-U+009F
  // themselves from matching, so those characters get -1.
  for (int byte = 0x80; byte < 0xA0; ++byte)
    if (vel::cp1252CodeUnit(static_cast<char>(byte)) == c && c >= 0x100) return byte;
  return -1;
}

void appendHex(QByteArray& out, int byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\'";
  out += kHex[(byte >> 4) & 15];
  out += kHex[byte & 15];
}

// The text with RTF's special characters escaped; characters outside Windows-1252 as \u with
// '?' for readers that do not know it.
void appendText(QByteArray& out, const QString& text) {
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == u'\t') {
      out += "\\tab ";
    } else if (c == 0x2028 || c == u'\n') {
      out += "\\line ";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (int byte = cp1252Byte(c); byte >= 0x80) {
      appendHex(out, byte);
    } else if (c < 0x20) {
      continue;  // other control characters have no place in a document
    } else {
      out += "\\u";
      out += QByteArray::number(static_cast<int16_t>(c));
      out += '?';
    }
  }
}

class Tables {
 public:
  // Font 0 is the default font. Each other distinct font a run names follows in first-use order,
  // and each distinct colour gets one entry.
  Tables(const Document& document, const QString& defaultFont) {
    m_fonts.push_back(defaultFont);
    for (const Paragraph& paragraph : document.paragraphs)
      for (const Run& run : paragraph.runs) {
        if (!run.format.font.isEmpty() && fontIndex(run.format.font) < 0) m_fonts.push_back(run.format.font);
        if (run.format.hasColor && colorIndex(run.format.color) < 0) m_colors.push_back(run.format.color);
      }
  }

  // Gives -1 for a name that was not collected, so lookups must use fonts from the document these
  // tables were built from.
  int fontIndex(const QString& name) const {
    if (name.isEmpty()) return 0;
    auto found = std::find(m_fonts.begin(), m_fonts.end(), name);
    return found == m_fonts.end() ? -1 : int(found - m_fonts.begin());
  }
  // Colour entries count from 1: entry 0 is the automatic colour.
  int colorIndex(uint32_t color) const {
    auto found = std::find(m_colors.begin(), m_colors.end(), color);
    return found == m_colors.end() ? -1 : int(found - m_colors.begin()) + 1;
  }

  void write(QByteArray& out) const {
    out += "{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
      out += "{\\f" + QByteArray::number(qsizetype(i)) + "\\fnil\\fcharset0 ";
      appendText(out, m_fonts[i]);
      out += ";}";
    }
    // The empty first entry is the automatic colour that colorIndex counts past. Colour 0x336699
    // gives \red51\green102\blue153.
    out += "}\r\n{\\colortbl ;";
    for (uint32_t color : m_colors)
      out += "\\red" + QByteArray::number((color >> 16) & 255) + "\\green" +
             QByteArray::number((color >> 8) & 255) + "\\blue" + QByteArray::number(color & 255) + ";";
    out += "}\r\n";
  }

 private:
  std::vector<QString> m_fonts;
  std::vector<uint32_t> m_colors;
};

const char* alignWord(Align align) {
  switch (align) {
    case Align::Left:
      return "\\ql";
    case Align::Center:
      return "\\qc";
    case Align::Right:
      return "\\qr";
    case Align::Justify:
      return "\\qj";
  }
  return "\\ql";
}

void writeRun(QByteArray& out, const Run& run, const Tables& tables) {
  const CharFormat& f = run.format;
  // Each run is its own group, so its formatting ends at the closing brace instead of carrying
  // into the next run.
  out += "{\\f" + QByteArray::number(tables.fontIndex(f.font));
  // \fs counts half points: 10.5 pt gives \fs21, and 11.25 pt rounds to \fs23. A size of zero or
  // less leaves the reader's default.
  if (f.pointSize > 0) out += "\\fs" + QByteArray::number(std::lround(f.pointSize * 2));
  if (f.hasColor) out += "\\cf" + QByteArray::number(tables.colorIndex(f.color));
  if (f.bold) out += "\\b";
  if (f.italic) out += "\\i";
  if (f.underline) out += "\\ul";
  // Ends the last control word, so text that starts with a letter or digit is not read into it.
  out += ' ';
  appendText(out, run.text);
  out += '}';
}

}  // namespace

QByteArray write(const Document& document, const QString& defaultFont) {
  const Tables tables(document, defaultFont.isEmpty() ? QStringLiteral("Arial") : defaultFont);
  QByteArray out;
  // This is only a capacity hint: the text plus 24 bytes a run, and 256 for the header and tables.
  // Escapes may exceed it.
  qsizetype textSize = 0;
  for (const Paragraph& paragraph : document.paragraphs)
    for (const Run& run : paragraph.runs) textSize += run.text.size() + 24;
  out.reserve(textSize + 256);
  out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n";
  tables.write(out);
  out += "\\viewkind4\r\n";
  for (const Paragraph& paragraph : document.paragraphs) {
    out += "\\pard";
    out += alignWord(paragraph.align);
    out += ' ';
    // Runs that differ only in naming the default font or not are written as one.
    for (size_t i = 0; i < paragraph.runs.size();) {
      // A copy, so merging leaves the document's runs as they are. The inner loop advances i past
      // each run it merges.
      Run run = paragraph.runs[i];
      for (++i; i < paragraph.runs.size() &&
                tables.fontIndex(paragraph.runs[i].format.font) == tables.fontIndex(run.format.font);
           ++i) {
        // Fonts are compared by table index only. So a run naming no font and a run naming the
        // default font, otherwise alike, merge into one group.
        CharFormat next = paragraph.runs[i].format;
        next.font = run.format.font;
        if (!(next == run.format)) break;
        run.text += paragraph.runs[i].text;
      }
      writeRun(out, run, tables);
    }
    out += "\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

}  // namespace organizer::rtf
