// A small rich-text document (paragraphs of formatted runs) and its RTF reader and writer: what the
// word pad writes, and what users bring from other editors.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace organizer::rtf {

enum class Align { Left, Center, Right, Justify };

// Character formatting of a run. An empty font name and a size of 0 mean the editor's default.
struct CharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  QString font;
  double pointSize = 0;
  bool hasColor = false;
  uint32_t color = 0;  // 0xRRGGBB when hasColor

  bool operator==(const CharFormat&) const = default;
};

struct Run {
  CharFormat format;
  QString text;  // line breaks inside a paragraph are QChar::LineSeparator, tabs '\t'

  bool operator==(const Run&) const = default;
};

struct Paragraph {
  Align align = Align::Left;
  std::vector<Run> runs;

  QString text() const;
  bool operator==(const Paragraph&) const = default;
};

struct Document {
  std::vector<Paragraph> paragraphs;

  // The plain text, paragraphs joined by '\n'.
  QString plainText() const;
  bool operator==(const Document&) const = default;
};

// A document packed for loading into an editor: all its text in one string, each run a span of
// it with the index of its format, each paragraph the index of its first span.
struct PackedDocument {
  struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    uint32_t format = 0;  // index into formats
  };
  struct Block {
    Align align = Align::Left;
    size_t firstSpan = 0;  // its spans run up to the next paragraph's first
  };
  QString text;
  std::vector<CharFormat> formats;
  std::vector<Span> spans;
  std::vector<Block> paragraphs;

  size_t spanEnd(size_t paragraph) const {
    return paragraph + 1 < paragraphs.size() ? paragraphs[paragraph + 1].firstSpan : spans.size();
  }
};

PackedDocument pack(const Document& document);
Document unpack(const PackedDocument& packed);

// True when the bytes begin (after blanks) with "{\rtf".
bool isRtf(const QByteArray& data);

// Reads RTF. Unknown control words are ignored and unknown groups keep their text; destinations
// that hold no document text (font and colour tables, style sheet, pictures, fields' instructions,
// document information and "\*" groups) are skipped. Text outside any group and text after the
// closing brace are kept too, so a damaged file still shows its words. Never throws.
Document read(const QByteArray& data);
// The same, packed: what an editor loads without a string for every run.
PackedDocument readPacked(const QByteArray& data);
// The same in pieces of whole paragraphs, handed to `take` as they are read, so that an editor can
// load a large document without holding it twice: a piece is handed over once `pieceSpans` runs have
// gathered at a paragraph's end, and the rest at the end. Each piece holds every format seen so far
// (their indices hold from piece to piece) and the text, runs and paragraphs read since the last.
void readPacked(const QByteArray& data, const std::function<void(const PackedDocument&)>& take,
                size_t pieceSpans = 2048);

// Writes the document as RTF (Windows-1252 text with \u escapes for everything else). A font name
// left empty is written as `defaultFont`.
QByteArray write(const Document& document, const QString& defaultFont = QStringLiteral("Arial"));

// A plain text file's content: UTF-8 when it is valid UTF-8, Windows-1252 otherwise; CR LF and CR
// line ends become '\n', and one line end at the very end is dropped (saving adds it back).
QString decodePlainText(const QByteArray& data);

}  // namespace organizer::rtf
