// The RTF reader: a single pass over the bytes with a stack of group states.
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Encoding.h"
#include "organizer/logic/RichText.h"

namespace organizer::rtf {

namespace {

// Groups nested deeper than this are read as skipped, so hostile input cannot grow the stack
// without bound; their braces still count.
constexpr int kMaxDepth = 256;

enum class Dest { Text, Skip, FontTable, ColorTable };

struct GroupState {
  Dest dest = Dest::Text;
  bool bold = false, italic = false, underline = false;
  int font = -1;     // -1: the default font
  int fontSize = 0;  // half points, 0: the editor's default
  int color = 0;     // index into the colour table, 0: automatic
  Align align = Align::Left;
  int uc = 1;  // characters that stand in for each \u character
};

// What a control word means to the reader. Words are looked up once each, not compared one
// known word after another.
enum class Word : uint8_t {
  Unknown,
  Bin,
  U,
  Par,
  B,
  I,
  Underline,
  UlNone,
  F,
  Fs,
  Cf,
  Plain,
  Pard,
  Ql,
  Qc,
  Qr,
  Qj,
  Uc,
  Deff,
  Red,
  Green,
  Blue,
  FontTable,
  ColorTable,
  Skipped,
  Character
};

struct Meaning {
  Word word = Word::Unknown;
  char16_t character = 0;  // for Word::Character: the character the word stands for
};

Meaning meaningOf(std::string_view word) {
  // The words of every run (b, i, f, fs, cf, u) and "par" without a table lookup; the rest
  // from the table.
  switch (word.size()) {
    case 1:
      switch (word[0]) {
        case 'b':
          return {Word::B};
        case 'i':
          return {Word::I};
        case 'f':
          return {Word::F};
        case 'u':
          return {Word::U};
        default:
          return {};
      }
    case 2:
      if (word == "fs") return {Word::Fs};
      if (word == "cf") return {Word::Cf};
      break;
    case 3:
      if (word == "par") return {Word::Par};
      break;
    default:
      break;
  }
  static const std::unordered_map<std::string_view, Meaning> kWords = [] {
    std::unordered_map<std::string_view, Meaning> words;
    // Destinations whose content is not document text.
    for (std::string_view skipped : {"stylesheet",   "info",
                                     "pict",         "objdata",
                                     "objclass",     "fldinst",
                                     "header",       "headerl",
                                     "headerr",      "headerf",
                                     "footer",       "footerl",
                                     "footerr",      "footerf",
                                     "footnote",     "annotation",
                                     "atnid",        "atnauthor",
                                     "falt",         "panose",
                                     "listtable",    "listoverridetable",
                                     "revtbl",       "rsidtbl",
                                     "generator",    "xmlnstbl",
                                     "themedata",    "colorschememapping",
                                     "latentstyles", "datastore",
                                     "filetbl",      "pgdsctbl",
                                     "bkmkstart",    "bkmkend",
                                     "template",     "docvar",
                                     "userprops",    "mmathPr",
                                     "nonshppict",   "shppict",
                                     "shpinst",      "txe",
                                     "xe",           "tc",
                                     "rxe",          "private",
                                     "buptim",       "comment",
                                     "creatim",      "printim",
                                     "revtim",       "author",
                                     "operator",     "title",
                                     "subject",      "keywords",
                                     "doccomm",      "company",
                                     "category",     "hlinkbase",
                                     "manager"})
      words[skipped] = {Word::Skipped};
    for (std::string_view underline :
         {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
          "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
      words[underline] = {Word::Underline};
    // Control words that stand for one character.
    const std::pair<std::string_view, char16_t> characters[] = {
        {"tab", u'\t'},     {"line", 0x2028},    {"emdash", 0x2014},    {"endash", 0x2013},
        {"lquote", 0x2018}, {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"bullet", 0x2022}, {"emspace", 0x2003}, {"enspace", 0x2002},   {"qmspace", 0x2005},
        {"zwj", 0x200D},    {"zwnj", 0x200C},    {"cell", u'\t'},       {"nestcell", u'\t'}};
    for (const auto& [name, character] : characters) words[name] = {Word::Character, character};
    const std::pair<std::string_view, Word> others[] = {{"bin", Word::Bin},
                                                        {"sect", Word::Par},
                                                        {"page", Word::Par},
                                                        {"row", Word::Par},
                                                        {"ulnone", Word::UlNone},
                                                        {"plain", Word::Plain},
                                                        {"pard", Word::Pard},
                                                        {"ql", Word::Ql},
                                                        {"qc", Word::Qc},
                                                        {"qr", Word::Qr},
                                                        {"qj", Word::Qj},
                                                        {"uc", Word::Uc},
                                                        {"deff", Word::Deff},
                                                        {"red", Word::Red},
                                                        {"green", Word::Green},
                                                        {"blue", Word::Blue},
                                                        {"fonttbl", Word::FontTable},
                                                        {"colortbl", Word::ColorTable}};
    for (const auto& [name, meaning] : others) words[name] = {meaning};
    return words;
  }();
  auto found = kWords.find(word);
  return found == kWords.end() ? Meaning{} : found->second;
}

// Bytes that end a stretch of plain text.
constexpr std::array<bool, 256> kSpecialBytes = [] {
  std::array<bool, 256> special{};
  for (unsigned char c : {'{', '}', '\\', '\r', '\n'}) special[c] = true;
  return special;
}();
bool isSpecialByte(char c) {
  return kSpecialBytes[static_cast<unsigned char>(c)];
}

// Where the stretch of plain text that begins at `from` ends: the first special byte, or `size`.
qsizetype plainTextEnd(const char* data, qsizetype from, qsizetype size) {
#if defined(__SSE2__)
  const __m128i open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}'), backslash = _mm_set1_epi8('\\');
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; from + 16 <= size; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, close)),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, backslash),
                                  _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
    if (const int mask = _mm_movemask_epi8(hit)) return from + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  while (from < size && !isSpecialByte(data[from])) ++from;
  return from;
}

// Copies the leading printable ASCII bytes (0x20 to 0x7E) of `bytes` to `out` as UTF-16, sixteen
// at a time; returns how many it copied (a multiple of sixteen).
qsizetype copyPrintableAscii(const char* bytes, qsizetype count, char16_t* out) {
  qsizetype i = 0;
#if defined(__SSE2__)
  const __m128i below = _mm_set1_epi8(0x20 - 0x80), zero = _mm_setzero_si128();
  const __m128i top = _mm_set1_epi8(0x7E - 0x80), bias = _mm_set1_epi8(static_cast<char>(0x80));
  for (; i + 16 <= count; i += 16) {
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i biased = _mm_xor_si128(raw, bias);  // signed compares on unsigned bytes
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(biased, below), _mm_cmpgt_epi8(biased, top));
    if (_mm_movemask_epi8(outside) != 0) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(raw, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(raw, zero));
  }
#else
  (void)bytes;
  (void)count;
  (void)out;
#endif
  return i;
}

// The group properties a run's format is made from.
struct FormatKey {
  bool bold, italic, underline;
  int font, fontSize, color;
  bool operator==(const FormatKey&) const = default;
};

class Reader {
 public:
  using Take = std::function<void(const PackedDocument&)>;
  // With `take`, whole paragraphs are handed over as soon as `pieceSpans` runs have gathered.
  explicit Reader(const QByteArray& data, const Take* take = nullptr, size_t pieceSpans = 0)
      : m_data(data.constData()), m_size(data.size()), m_take(take), m_pieceSpans(pieceSpans) {
    m_stack.reserve(64);
    // The text is never longer than the bytes it comes from: it is given its room at once, up to a
    // limit (pages of the room that the text does not reach are never touched).
    m_document.text.reserve(std::min<qsizetype>(m_size, qsizetype(1) << 26));
  }

  PackedDocument run();

 private:
  // group := "{" ( group | control | text )* "}"
  void openGroup();
  void closeGroup();
  // control := "\" letters [-]digits? " "? | "\" symbol
  void control();
  void controlWord(Meaning meaning, bool hasParam, int param);
  void destinationWord(Meaning meaning, bool hasParam, int param);
  void controlSymbol(char symbol);
  void text(char16_t c);
  void textByte(unsigned char byte);
  void textBytes(const char* bytes, qsizetype count);
  void startText();
  void fontTableText(char16_t c);
  void colorTableText(char c);
  void endParagraph();
  void flushRun();
  CharFormat currentFormat() const;
  struct KnownFormat;
  const KnownFormat& knownFormat(const FormatKey& key);
  bool skipping() const { return m_state.dest == Dest::Skip || m_skipDepth > 0; }

  void handOver();

  const char* m_data;
  qsizetype m_size;
  const Take* m_take;
  size_t m_pieceSpans;
  bool m_handedOver = false;  // some paragraphs went to `take` already
  qsizetype m_pos = 0;
  GroupState m_state;
  std::vector<GroupState> m_stack;
  int m_skipDepth = 0;        // levels opened beyond kMaxDepth
  bool m_groupStart = false;  // the last token opened a group: a destination word may follow
  bool m_starred = false;     // "\*" seen at the start of this group
  int m_skipChars = 0;        // fallback characters still to drop after a \u character
  int m_defaultFont = -1;

  std::unordered_map<int, QString> m_fonts;
  int m_tableFont = -1;
  QString m_tableFontName;
  std::vector<std::optional<uint32_t>> m_colors;
  int m_red = -1, m_green = -1, m_blue = -1;

  // The formats worked out so far, by the group properties they were made from; emptied when a
  // font or colour table or the default font changes. Equal formats share one id, and the
  // current run's format keeps its id across emptyings, so runs compare formats by id.
  struct KnownFormat {
    FormatKey key;
    CharFormat format;
    int id;
  };
  std::vector<KnownFormat> m_formats;
  int m_nextFormatId = 1;

  PackedDocument m_document;
  std::vector<int> m_formatIndex;  // by format id: its index in the document's formats, or -1
  Align m_align = Align::Left;     // the current paragraph's
  size_t m_paragraphStart = 0;     // the current paragraph's first span
  CharFormat m_runFormat;
  int m_runFormatId = 0;  // the id of the default format, which runs start in
  FormatKey m_runKey{};
  qsizetype m_runStart = 0;  // where the current run's text begins in the document's text
  bool runIsEmpty() const { return m_document.text.size() == m_runStart; }
};

PackedDocument Reader::run() {
  while (m_pos < m_size) {
    const char c = m_data[m_pos];
    if (c == '{') {
      ++m_pos;
      openGroup();
    } else if (c == '}') {
      ++m_pos;
      closeGroup();
    } else if (c == '\\') {
      ++m_pos;
      control();
    } else if (c == '\r' || c == '\n') {
      ++m_pos;
      m_groupStart = false;
    } else {
      // Plain text up to the next brace, backslash or line end, handed over in one piece.
      const qsizetype start = m_pos;
      m_pos = plainTextEnd(m_data, m_pos, m_size);
      m_groupStart = false;
      textBytes(m_data + start, m_pos - start);
    }
  }
  flushRun();
  if (m_paragraphStart < m_document.spans.size() || (m_document.paragraphs.empty() && !m_handedOver))
    m_document.paragraphs.push_back({m_align, m_paragraphStart});
  if (m_take && !m_document.paragraphs.empty()) handOver();
  return std::move(m_document);
}

// The paragraphs read so far go to `take`; the text, runs and paragraphs start again empty (their
// room is kept), the formats stay, so that indices into them hold from piece to piece.
void Reader::handOver() {
  (*m_take)(m_document);
  m_document.text.resize(0);
  m_document.spans.clear();
  m_document.paragraphs.clear();
  m_runStart = 0;
  m_paragraphStart = 0;
  m_handedOver = true;
}

void Reader::openGroup() {
  m_skipChars = 0;
  if (static_cast<int>(m_stack.size()) >= kMaxDepth || m_skipDepth > 0) {
    ++m_skipDepth;
  } else {
    m_stack.push_back(m_state);
  }
  m_groupStart = true;
  m_starred = false;
}

void Reader::closeGroup() {
  m_skipChars = 0;
  m_groupStart = false;
  if (m_skipDepth > 0) {
    --m_skipDepth;
    return;
  }
  if (m_stack.empty()) return;  // a stray closing brace
  if (m_state.dest == Dest::FontTable && m_tableFont >= 0 && !m_tableFontName.trimmed().isEmpty() &&
      !m_fonts.contains(m_tableFont)) {
    m_fonts[m_tableFont] = m_tableFontName.trimmed();
    m_formats.clear();
  }
  m_state = m_stack.back();
  m_stack.pop_back();
  if (m_state.dest == Dest::FontTable) m_tableFontName.clear();
}

void Reader::control() {
  if (m_pos >= m_size) return;
  const char first = m_data[m_pos];
  if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) {
    ++m_pos;
    controlSymbol(first);
    return;
  }
  const qsizetype start = m_pos;
  while (m_pos < m_size && m_pos - start < 32 &&
         ((m_data[m_pos] >= 'a' && m_data[m_pos] <= 'z') || (m_data[m_pos] >= 'A' && m_data[m_pos] <= 'Z')))
    ++m_pos;
  std::string_view word(m_data + start, static_cast<size_t>(m_pos - start));
  bool negative = false;
  if (m_pos < m_size && m_data[m_pos] == '-') {
    negative = true;
    ++m_pos;
  }
  bool hasParam = false;
  long long value = 0;
  while (m_pos < m_size && m_data[m_pos] >= '0' && m_data[m_pos] <= '9') {
    hasParam = true;
    if (value < 10'000'000'000LL) value = value * 10 + (m_data[m_pos] - '0');
    ++m_pos;
  }
  if (negative && !hasParam) --m_pos;  // a lone '-' is text
  if (m_pos < m_size && m_data[m_pos] == ' ') ++m_pos;
  value = std::clamp(value, 0LL, 2'000'000'000LL);
  const int param = static_cast<int>(negative ? -value : value);
  const bool atGroupStart = m_groupStart;
  m_groupStart = false;
  if (atGroupStart || m_starred) {
    destinationWord(meaningOf(word), hasParam, param);
  } else {
    controlWord(meaningOf(word), hasParam, param);
  }
}

// The first control word of a group may name its destination.
void Reader::destinationWord(Meaning meaning, bool hasParam, int param) {
  const bool starred = m_starred;
  m_starred = false;
  if (skipping()) return controlWord(meaning, hasParam, param);
  if (meaning.word == Word::FontTable) {
    m_state.dest = Dest::FontTable;
  } else if (meaning.word == Word::ColorTable) {
    m_state.dest = Dest::ColorTable;
  } else if (starred || meaning.word == Word::Skipped) {
    m_state.dest = Dest::Skip;
  } else {
    controlWord(meaning, hasParam, param);
  }
}

void Reader::controlWord(Meaning meaning, bool hasParam, int param) {
  if (meaning.word == Word::Bin) {  // raw bytes follow
    m_pos = std::min(m_size, m_pos + std::max(0, param));
    return;
  }
  if (skipping()) return;
  if (m_skipChars > 0) {
    --m_skipChars;
    return;
  }
  const bool on = !hasParam || param != 0;
  GroupState& s = m_state;
  if (meaning.word == Word::U && hasParam) {
    if (param < -32768 || param > 65535) return;
    text(static_cast<char16_t>(param < 0 ? param + 65536 : param));
    m_skipChars = s.uc;
    return;
  }
  if (s.dest == Dest::FontTable) {
    if (meaning.word == Word::Character) return text(meaning.character);
    if (meaning.word == Word::F) m_tableFont = param, m_tableFontName.clear();
    return;
  }
  if (s.dest == Dest::ColorTable) {
    if (meaning.word == Word::Red) m_red = std::clamp(param, 0, 255);
    if (meaning.word == Word::Green) m_green = std::clamp(param, 0, 255);
    if (meaning.word == Word::Blue) m_blue = std::clamp(param, 0, 255);
    return;
  }
  switch (meaning.word) {
    case Word::Par:
      return endParagraph();
    case Word::B:
      s.bold = on;
      return;
    case Word::I:
      s.italic = on;
      return;
    case Word::Underline:
      s.underline = on;
      return;
    case Word::UlNone:
      s.underline = false;
      return;
    case Word::F:
      if (hasParam) s.font = param;
      return;
    case Word::Fs:
      if (hasParam) s.fontSize = std::clamp(param, 0, 3276);
      return;
    case Word::Cf:
      if (hasParam) s.color = param;
      return;
    case Word::Plain:
      s.bold = s.italic = s.underline = false, s.font = -1, s.fontSize = 0, s.color = 0;
      return;
    case Word::Pard:
    case Word::Ql:
      s.align = Align::Left;
      return;
    case Word::Qc:
      s.align = Align::Center;
      return;
    case Word::Qr:
      s.align = Align::Right;
      return;
    case Word::Qj:
      s.align = Align::Justify;
      return;
    case Word::Uc:
      if (hasParam) s.uc = std::clamp(param, 0, 16);
      return;
    case Word::Deff:
      if (hasParam) m_defaultFont = param, m_formats.clear();
      return;
    case Word::Character:
      return text(meaning.character);
    default:
      return;
  }
}

void Reader::controlSymbol(char symbol) {
  m_groupStart = false;
  switch (symbol) {
    case '*':
      m_starred = true;
      return;
    case '\'': {
      int value = 0, digits = 0;
      while (digits < 2 && m_pos < m_size) {
        const char h = m_data[m_pos];
        const int d = (h >= '0' && h <= '9')   ? h - '0'
                      : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                      : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                               : -1;
        if (d < 0) break;
        value = value * 16 + d;
        ++digits, ++m_pos;
      }
      if (digits > 0) textByte(static_cast<unsigned char>(value));
      return;
    }
    case '\r':
    case '\n':
      if (!skipping()) endParagraph();
      return;
    case '~':
      return text(0x00A0);
    case '_':
      return text(0x2011);
    case '-':
      return text(0x00AD);
    case '\\':
    case '{':
    case '}':
      return text(static_cast<char16_t>(symbol));
    default:
      return;  // unknown symbols, "\|" and "\:" of indexes
  }
}

void Reader::textByte(unsigned char byte) {
  if (skipping()) return;
  if (m_state.dest == Dest::ColorTable) return colorTableText(static_cast<char>(byte));
  text(byte < 0x80 ? static_cast<char16_t>(byte) : vel::cp1252CodeUnit(static_cast<char>(byte)));
}

void Reader::text(char16_t c) {
  if (skipping()) return;
  if (m_skipChars > 0) {
    --m_skipChars;
    return;
  }
  if (c < 0x20 && c != u'\t') return;  // control characters are no document text
  if (m_state.dest == Dest::FontTable) return fontTableText(c);
  if (m_state.dest == Dest::ColorTable) return;
  startText();
  m_document.text.append(QChar(c));
}

// A stretch of plain bytes: decoded and appended at once in document text; elsewhere (tables,
// fallback characters still to drop) one character at a time.
void Reader::textBytes(const char* bytes, qsizetype count) {
  if (skipping()) return;
  qsizetype i = 0;
  if (m_state.dest != Dest::Text) {
    for (; i < count; ++i) textByte(static_cast<unsigned char>(bytes[i]));
    return;
  }
  for (; i < count && m_skipChars > 0; ++i) textByte(static_cast<unsigned char>(bytes[i]));
  auto isControl = [](unsigned char byte) { return byte < 0x20 && byte != '\t'; };
  while (i < count && isControl(static_cast<unsigned char>(bytes[i]))) ++i;
  if (i == count) return;
  startText();
  QString& text = m_document.text;
  const qsizetype before = text.size();
  text.resize(before + (count - i));
  char16_t* out = reinterpret_cast<char16_t*>(text.data()) + before;
  while (i < count) {
    const qsizetype copied = copyPrintableAscii(bytes + i, count - i, out);
    out += copied;
    i += copied;
    // The next sixteen bytes hold something else (or are the last few): one at a time.
    for (const qsizetype end = std::min(count, i + 16); i < end; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte >= 0x20 && byte < 0x80) {
        *out++ = byte;
      } else if (!isControl(byte)) {  // control characters are no document text
        *out++ = vel::cp1252CodeUnit(static_cast<char>(byte));
      }
    }
  }
  text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
}

// Text in the current group's format follows: the run so far ends when that format differs.
void Reader::startText() {
  // The format is worked out again only when the group's character properties changed.
  const FormatKey key{m_state.bold, m_state.italic,   m_state.underline,
                      m_state.font, m_state.fontSize, m_state.color};
  if (runIsEmpty() || !(key == m_runKey)) {
    const KnownFormat& known = knownFormat(key);
    if (known.id != m_runFormatId) {
      flushRun();
      m_runFormatId = known.id;
      m_runFormat = known.format;
    }
    m_runKey = key;
  }
  m_align = m_state.align;
}

// The format the group properties make.
const Reader::KnownFormat& Reader::knownFormat(const FormatKey& key) {
  for (const KnownFormat& known : m_formats)
    if (known.key == key) return known;
  // Hostile input can make any number of formats: the list stays short.
  if (m_formats.size() >= 64) m_formats.clear();
  CharFormat format = currentFormat();
  int id = m_runFormatId;
  if (!(format == m_runFormat)) {
    auto same = std::find_if(m_formats.begin(), m_formats.end(),
                             [&](const KnownFormat& known) { return known.format == format; });
    id = same != m_formats.end() ? same->id : m_nextFormatId++;
  }
  return m_formats.emplace_back(KnownFormat{key, std::move(format), id});
}

void Reader::fontTableText(char16_t c) {
  if (c == u';') {
    if (m_tableFont >= 0 && !m_fonts.contains(m_tableFont)) {
      m_fonts[m_tableFont] = m_tableFontName.trimmed();
      m_formats.clear();
    }
    m_tableFontName.clear();
    m_tableFont = -1;
    return;
  }
  if (m_tableFontName.size() < 256) m_tableFontName.append(QChar(c));
}

void Reader::colorTableText(char c) {
  if (c != ';') return;
  if (m_red < 0 && m_green < 0 && m_blue < 0) {
    m_colors.push_back(std::nullopt);
  } else {
    m_colors.push_back((uint32_t(std::max(m_red, 0)) << 16) | (uint32_t(std::max(m_green, 0)) << 8) |
                       uint32_t(std::max(m_blue, 0)));
  }
  m_red = m_green = m_blue = -1;
  m_formats.clear();
}

CharFormat Reader::currentFormat() const {
  CharFormat format;
  format.bold = m_state.bold;
  format.italic = m_state.italic;
  format.underline = m_state.underline;
  const int font = m_state.font >= 0 ? m_state.font : m_defaultFont;
  if (auto found = m_fonts.find(font); found != m_fonts.end()) format.font = found->second;
  format.pointSize = m_state.fontSize / 2.0;
  if (m_state.color > 0 && m_state.color < static_cast<int>(m_colors.size()) && m_colors[m_state.color]) {
    format.hasColor = true;
    format.color = *m_colors[m_state.color];
  }
  return format;
}

void Reader::flushRun() {
  if (runIsEmpty()) return;
  // The document keeps each distinct format once.
  if (size_t(m_runFormatId) >= m_formatIndex.size()) m_formatIndex.resize(size_t(m_runFormatId) + 1, -1);
  int& index = m_formatIndex[size_t(m_runFormatId)];
  if (index < 0) {
    index = int(m_document.formats.size());
    m_document.formats.push_back(m_runFormat);
  }
  const qsizetype end = m_document.text.size();
  m_document.spans.push_back({m_runStart, end - m_runStart, uint32_t(index)});
  m_runStart = end;
}

void Reader::endParagraph() {
  if (skipping() || m_state.dest != Dest::Text) return;
  m_skipChars = 0;
  flushRun();
  m_document.paragraphs.push_back({m_state.align, m_paragraphStart});
  m_paragraphStart = m_document.spans.size();
  m_align = Align::Left;
  if (m_take && m_document.spans.size() >= m_pieceSpans) handOver();
}

}  // namespace

QString Paragraph::text() const {
  QString all;
  for (const Run& run : runs) all += run.text;
  return all;
}

QString Document::plainText() const {
  QString all;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) all += u'\n';
    all += paragraphs[i].text();
  }
  return all;
}

bool isRtf(const QByteArray& data) {
  qsizetype i = 0;
  while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
  return data.mid(i, 5) == "{\\rtf";
}

PackedDocument readPacked(const QByteArray& data) {
  return Reader(data).run();
}

void readPacked(const QByteArray& data, const std::function<void(const PackedDocument&)>& take,
                size_t pieceSpans) {
  Reader(data, &take, pieceSpans).run();
}

Document read(const QByteArray& data) {
  return unpack(readPacked(data));
}

PackedDocument pack(const Document& document) {
  PackedDocument packed;
  qsizetype size = 0;
  size_t runs = 0;
  for (const Paragraph& paragraph : document.paragraphs) {
    runs += paragraph.runs.size();
    for (const Run& run : paragraph.runs) size += run.text.size();
  }
  packed.text.reserve(size);
  packed.spans.reserve(runs);
  packed.paragraphs.reserve(document.paragraphs.size());
  for (const Paragraph& paragraph : document.paragraphs) {
    packed.paragraphs.push_back({paragraph.align, packed.spans.size()});
    for (const Run& run : paragraph.runs) {
      // Neighbours share their format; whoever loads the document finds equal formats further apart.
      if (packed.formats.empty() || !(packed.formats.back() == run.format))
        packed.formats.push_back(run.format);
      packed.spans.push_back({packed.text.size(), run.text.size(), uint32_t(packed.formats.size() - 1)});
      packed.text += run.text;
    }
  }
  return packed;
}

Document unpack(const PackedDocument& packed) {
  Document document;
  document.paragraphs.resize(packed.paragraphs.size());
  for (size_t i = 0; i < packed.paragraphs.size(); ++i) {
    Paragraph& paragraph = document.paragraphs[i];
    paragraph.align = packed.paragraphs[i].align;
    const size_t end = packed.spanEnd(i);
    paragraph.runs.reserve(end - packed.paragraphs[i].firstSpan);
    for (size_t span = packed.paragraphs[i].firstSpan; span < end; ++span) {
      const PackedDocument::Span& s = packed.spans[span];
      paragraph.runs.push_back(Run{packed.formats[s.format], packed.text.mid(s.start, s.length)});
    }
  }
  return document;
}

QString decodePlainText(const QByteArray& data) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(data);
  if (utf8.hasError()) {
    const std::string bytes = vel::cp1252ToUtf8(std::string_view(data.constData(), size_t(data.size())));
    text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
  }
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  if (text.endsWith(u'\n')) text.chop(1);
  return text;
}

}  // namespace organizer::rtf
