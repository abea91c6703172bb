// The tokenizer: one pass over the text, line continuations and comments dropped.
#include "script/engine/Lexer.h"

#include <cctype>
#include <cmath>
#include <unordered_map>

#include "base/Numbers.h"
#include "base/Text.h"
#include "script/ScriptError.h"

namespace script {

namespace {

// The table is built on first use and then kept; its keys are upper-case, so keywordOf upper-cases
// a word before the lookup and "dim", "Dim" and "DIM" all map to Kw::Dim. Words not listed, such
// as Explicit or Step, stay Kw::None.
const std::unordered_map<std::string, Kw>& keywordTable() {
  static const std::unordered_map<std::string, Kw> table = {
      {"AND", Kw::And},
      {"BYREF", Kw::ByRef},
      {"BYVAL", Kw::ByVal},
      {"CALL", Kw::Call},
      {"CASE", Kw::Case},
      {"CLASS", Kw::Class},
      {"CONST", Kw::Const},
      {"DIM", Kw::Dim},
      {"DO", Kw::Do},
      {"EACH", Kw::Each},
      {"ELSE", Kw::Else},
      {"ELSEIF", Kw::ElseIf},
      {"EMPTY", Kw::Empty},
      {"END", Kw::End},
      {"EQV", Kw::Eqv},
      {"ERASE", Kw::Erase},
      {"EXIT", Kw::Exit},
      {"FALSE", Kw::False},
      {"FOR", Kw::For},
      {"FUNCTION", Kw::Function},
      {"IF", Kw::If},
      {"IMP", Kw::Imp},
      {"IN", Kw::In},
      {"IS", Kw::Is},
      {"LOOP", Kw::Loop},
      {"ME", Kw::Me},
      {"MOD", Kw::Mod},
      {"NEW", Kw::New},
      {"NEXT", Kw::Next},
      {"NOT", Kw::Not},
      {"NOTHING", Kw::Nothing},
      {"NULL", Kw::Null},
      {"ON", Kw::On},
      {"OPTION", Kw::Option},
      {"OR", Kw::Or},
      {"PRIVATE", Kw::Private},
      {"PROPERTY", Kw::Property},
      {"PUBLIC", Kw::Public},
      {"REDIM", Kw::ReDim},
      {"SELECT", Kw::Select},
      {"SET", Kw::Set},
      {"STOP", Kw::Stop},
      {"SUB", Kw::Sub},
      {"THEN", Kw::Then},
      {"TO", Kw::To},
      {"TRUE", Kw::True},
      {"UNTIL", Kw::Until},
      {"WEND", Kw::Wend},
      {"WHILE", Kw::While},
      {"WITH", Kw::With},
      {"XOR", Kw::Xor},
  };
  return table;
}

// Only a letter, as std::isalpha sees it, starts a word. A leading digit goes to number(), and a
// leading '_' that is not a line continuation falls through to punct(), which rejects it.
bool isIdentStart(unsigned char c) {
  return std::isalpha(c);
}
// Inside a word '_' is part of the name, so "a_" is one identifier; only a '_' met while skipping
// blanks can be a continuation.
bool isIdentChar(unsigned char c) {
  return std::isalnum(c) || c == '_';
}

// Holds one cursor over the text: m_pos is the read position, m_lineStart the offset where the
// current line begins and m_line its 1-based number. run() dispatches on the first character, and
// each helper consumes its token, fills the Token and moves m_pos past it. Errors throw
// ScriptError carrying the current line's text.
class Lexer {
 public:
  explicit Lexer(std::string_view src) : m_src(src) {}

  std::vector<Token> run() {
    std::vector<Token> out;
    // Starts true so the first token counts as spaced, and is set again after each statement end;
    // the parser reads spaceBefore to tell "a .b" from "a.b".
    bool space = true;
    while (true) {
      // skipBlanks() is written first so it runs on every pass; the other way round, a true flag
      // would short-circuit it and blanks would not be skipped.
      space = skipBlanks() || space;
      if (m_pos >= m_src.size()) break;
      Token t;
      // Position is taken before the token is consumed, so errors and tree nodes point at its
      // first character.
      t.line = m_line;
      t.column = column();
      t.spaceBefore = space;
      space = false;
      char c = m_src[m_pos];
      // skipComment stops on the line end without eating it, so the next pass still emits the
      // Newline that ends the statement.
      if (c == '\'') {
        skipComment();
        continue;
      }
      // ':' ends a statement like a line end, but newline() only counts a new line for '\r' or
      // '\n'.
      if (c == '\r' || c == '\n' || c == ':') {
        newline(c);
        t.kind = Tok::Newline;
        // The parser's atColon tells the two kinds of statement end apart by this text.
        t.text = c == ':' ? ":" : "\n";
        pushNewline(out, t);
        space = true;
        continue;
      }
      if (isIdentStart(static_cast<unsigned char>(c))) {
        if (word(t)) continue;  // Rem comment
      } else if (c == '[') {
        bracketWord(t);
      } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                 (c == '.' && m_pos + 1 < m_src.size() &&
                  std::isdigit(static_cast<unsigned char>(m_src[m_pos + 1])))) {
        // A digit, or a '.' followed by a digit as in ".5", starts a number; a '.' before anything
        // else becomes a Dot token.
        number(t);
      } else if (c == '"') {
        string(t);
      } else if (c == '#') {
        date(t);
      } else if (c == '&' && m_pos + 1 < m_src.size() &&
                 (std::toupper(static_cast<unsigned char>(m_src[m_pos + 1])) == 'H' ||
                  std::toupper(static_cast<unsigned char>(m_src[m_pos + 1])) == 'O') &&
                 m_pos + 2 < m_src.size() && std::isxdigit(static_cast<unsigned char>(m_src[m_pos + 2]))) {
        // Taken only when "&H" or "&O", in any case, is followed by a hex digit; otherwise '&' is
        // the concatenation operator, so "x &h" with nothing after it still reads as x & h.
        radix(t);
      } else {
        punct(t);
      }
      out.push_back(std::move(t));
    }
    // A Newline and then End are appended, so the last statement is closed even without a final
    // line break; pushNewline merges this Newline into a trailing one.
    Token end;
    end.kind = Tok::Newline;
    end.text = "\n";
    end.line = m_line;
    end.column = column();
    pushNewline(out, end);
    end.kind = Tok::End;
    out.push_back(end);
    return out;
  }

 private:
  // The reported text is the current line, from m_lineStart to the next '\r' or '\n' or the end of
  // text.
  [[noreturn]] void fail(int number, int line, int col) {
    ScriptError e(number);
    e.setPosition(line, col);
    size_t b = m_lineStart, e2 = m_src.find_first_of("\r\n", m_lineStart);
    e.setText(std::string(m_src.substr(b, e2 == std::string_view::npos ? std::string_view::npos : e2 - b)));
    throw e;
  }

  // 1-based: with m_lineStart 10 and m_pos 14 the column is 5.
  int column() const { return static_cast<int>(m_pos - m_lineStart) + 1; }

  // A run of statement ends becomes one token whose text turns "\n" once any real line end is in
  // the run: ":" then "\n" gives "\n", and "\n" then ":" keeps "\n". A Newline as the very first
  // token is still pushed.
  static void pushNewline(std::vector<Token>& out, const Token& t) {
    if (!out.empty() && out.back().kind == Tok::Newline) {
      // Keep ':' runs and blank lines as one statement end; a line end wins over ':'.
      if (t.text != ":") out.back().text = t.text;
      return;
    }
    out.push_back(t);
  }

  // "\r\n" counts as one line end, and a lone '\r' also counts as one.
  void newline(char c) {
    ++m_pos;
    if (c == ':') return;
    if (c == '\r' && m_pos < m_src.size() && m_src[m_pos] == '\n') ++m_pos;
    ++m_line;
    m_lineStart = m_pos;
  }

  // Skips blanks and line continuations; true when anything was skipped.
  bool skipBlanks() {
    bool any = false;
    while (m_pos < m_src.size()) {
      char c = m_src[m_pos];
      // NUL bytes are treated as blanks.
      if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\0') {
        ++m_pos;
        any = true;
      } else if (c == '_' && continuation()) {
        any = true;
      } else {
        break;
      }
    }
    return any;
  }

  // "_" followed by blanks and a line end joins the next line to this one.
  bool continuation() {
    // Spaces and tabs may sit between '_' and the line end, and the end of text also counts.
    // Example: "x = 1 + _\r\n 2" reads as one statement, and the 2 gets the next line number.
    size_t p = m_pos + 1;
    while (p < m_src.size() && (m_src[p] == ' ' || m_src[p] == '\t')) ++p;
    // Anything else after the blanks means this '_' is not a continuation, and m_pos is left
    // untouched.
    if (p < m_src.size() && m_src[p] != '\r' && m_src[p] != '\n') return false;
    if (p < m_src.size() && m_src[p] == '\r') ++p;
    if (p < m_src.size() && m_src[p] == '\n') ++p;
    m_pos = p;
    ++m_line;
    m_lineStart = m_pos;
    return true;
  }

  void skipComment() {
    while (m_pos < m_src.size() && m_src[m_pos] != '\r' && m_src[m_pos] != '\n') ++m_pos;
  }

  // A word; returns true when it was "Rem" (the rest of the line is a comment).
  bool word(Token& t) {
    size_t b = m_pos;
    while (m_pos < m_src.size() && isIdentChar(static_cast<unsigned char>(m_src[m_pos]))) ++m_pos;
    t.text = std::string(m_src.substr(b, m_pos - b));
    // Words over 255 characters fail at the word's start.
    if (t.text.size() > 255) fail(kErrIdentifierTooLong, t.line, t.column);
    // Rem is matched case-blind and only as a whole word, so "Remark" stays an identifier.
    if (vel::equalsNoCase(t.text, "Rem")) {
      skipComment();
      return true;
    }
    t.kind = Tok::Word;
    t.kw = keywordOf(t.text);
    return false;
  }

  // Anything up to ']' on the same line becomes the name, keywords included; kw keeps Kw::None, so
  // "[End]" is a plain identifier. A missing ']' fails at the '['.
  void bracketWord(Token& t) {
    size_t b = ++m_pos;
    while (m_pos < m_src.size() && m_src[m_pos] != ']' && m_src[m_pos] != '\r' && m_src[m_pos] != '\n')
      ++m_pos;
    if (m_pos >= m_src.size() || m_src[m_pos] != ']') fail(kErrExpectedRBracket, t.line, t.column);
    t.text = std::string(m_src.substr(b, m_pos - b));
    ++m_pos;
    t.kind = Tok::Word;
  }

  // Reads digits, an optional fraction and an exponent; the exponent is taken only when a digit
  // follows the 'e' and its optional sign.
  void number(Token& t) {
    size_t b = m_pos;
    bool isFloat = false;
    while (m_pos < m_src.size() && std::isdigit(static_cast<unsigned char>(m_src[m_pos]))) ++m_pos;
    if (m_pos < m_src.size() && m_src[m_pos] == '.') {
      isFloat = true;
      ++m_pos;
      while (m_pos < m_src.size() && std::isdigit(static_cast<unsigned char>(m_src[m_pos]))) ++m_pos;
    }
    if (m_pos < m_src.size() && (m_src[m_pos] == 'e' || m_src[m_pos] == 'E')) {
      size_t p = m_pos + 1;
      if (p < m_src.size() && (m_src[p] == '+' || m_src[p] == '-')) ++p;
      if (p < m_src.size() && std::isdigit(static_cast<unsigned char>(m_src[p]))) {
        isFloat = true;
        m_pos = p;
        while (m_pos < m_src.size() && std::isdigit(static_cast<unsigned char>(m_src[m_pos]))) ++m_pos;
      }
    }
    // A letter, digit or '_' right after the number fails at that character's column: "12abc"
    // fails at 'a', and "1e" fails at the unread 'e'.
    if (m_pos < m_src.size() && isIdentChar(static_cast<unsigned char>(m_src[m_pos])))
      fail(kErrExpectedEndOfStatement, t.line, column());
    std::string digits(m_src.substr(b, m_pos - b));
    // Text that does not parse gives 0; an overflowing literal such as "1e999" is caught by the
    // isfinite check.
    double v = vel::parseDecimal(digits).value_or(0.0);
    if (!std::isfinite(v)) fail(kErrInvalidNumber, t.line, t.column);
    // Whole numbers up to 2147483647 become Integer tokens; "2147483648", "1.0" and "1e3" become
    // Number tokens holding a double.
    if (!isFloat && v <= 2147483647.0) {
      t.kind = Tok::Integer;
      t.literal = Value::number(static_cast<int64_t>(v));
    } else {
      t.kind = Tok::Number;
      t.literal = Value::dbl(v);
    }
  }

  void radix(Token& t) {
    // The second character picks base 16 for 'H' and 8 for 'O'.
    int base = std::toupper(static_cast<unsigned char>(m_src[m_pos + 1])) == 'H' ? 16 : 8;
    m_pos += 2;
    uint64_t v = 0;
    size_t digits = 0;
    while (m_pos < m_src.size()) {
      int c = std::toupper(static_cast<unsigned char>(m_src[m_pos]));
      // Letters past F and any other character map to 99, so they, and a digit not below the base
      // such as '8' in octal, end the literal.
      int d = std::isdigit(c) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
      if (d >= base) break;
      v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
      // Checked after each digit, so a value wider than 32 bits fails at the literal's start.
      if (v > 0xFFFFFFFFull) fail(kErrInvalidNumber, t.line, t.column);
      ++digits;
      ++m_pos;
    }
    if (m_pos < m_src.size() && m_src[m_pos] == '&') ++m_pos;  // a trailing type mark
    t.kind = Tok::Integer;
    // The type follows the written form: hex with at most four digits, or octal up to 0xFFFF, is a
    // 16-bit Integer, so &HFFFF and &O177777 are -1. &H0FFFF has five digits and is the Long
    // 65535, and &HFFFFFFFF is the Long -1.
    if (v <= 0xFFFF && (base == 16 ? digits <= 4 : v <= 0xFFFF))
      t.literal = Value::integer(static_cast<int16_t>(static_cast<uint16_t>(v)));
    else
      t.literal = Value::longValue(static_cast<int32_t>(static_cast<uint32_t>(v)));
  }

  // A string must close on its own line: reaching a line end or the end of text fails at the
  // opening quote. A doubled quote is one quote, so "a""b" gives a"b, and the token text holds the
  // value without the outer quotes.
  void string(Token& t) {
    ++m_pos;
    std::string s;
    while (true) {
      if (m_pos >= m_src.size() || m_src[m_pos] == '\r' || m_src[m_pos] == '\n')
        fail(kErrUnterminatedString, t.line, t.column);
      char c = m_src[m_pos++];
      if (c == '"') {
        if (m_pos < m_src.size() && m_src[m_pos] == '"') {
          s += '"';
          ++m_pos;
          continue;
        }
        break;
      }
      s += c;
    }
    t.kind = Tok::String;
    t.text = std::move(s);
  }

  // The text between the '#' marks, which must be on one line, goes to parseDate. A missing
  // closing '#' or a rejected date is a syntax error at the opening '#'.
  void date(Token& t) {
    size_t b = ++m_pos;
    while (m_pos < m_src.size() && m_src[m_pos] != '#' && m_src[m_pos] != '\r' && m_src[m_pos] != '\n')
      ++m_pos;
    if (m_pos >= m_src.size() || m_src[m_pos] != '#') fail(kErrSyntax, t.line, t.column);
    double d;
    if (!parseDate(m_src.substr(b, m_pos - b), d)) fail(kErrSyntax, t.line, t.column);
    ++m_pos;
    t.kind = Tok::Date;
    t.literal = Value::date(d);
  }

  // n is '\0' at the end of text. Both orders of two-character comparisons are accepted: "=<" and
  // "<=" are Le, "=>" and ">=" are Ge, "<>" and "><" are Ne.
  void punct(Token& t) {
    char c = m_src[m_pos++];
    char n = m_pos < m_src.size() ? m_src[m_pos] : '\0';
    switch (c) {
      case '(':
        t.kind = Tok::LParen;
        return;
      case ')':
        t.kind = Tok::RParen;
        return;
      case ',':
        t.kind = Tok::Comma;
        return;
      case '.':
        t.kind = Tok::Dot;
        return;
      case '+':
        t.kind = Tok::Plus;
        return;
      case '-':
        t.kind = Tok::Minus;
        return;
      case '*':
        t.kind = Tok::Star;
        return;
      case '/':
        t.kind = Tok::Slash;
        return;
      case '\\':
        t.kind = Tok::Backslash;
        return;
      case '^':
        t.kind = Tok::Caret;
        return;
      case '&':
        t.kind = Tok::Amp;
        return;
      case '=':
        if (n == '<') {
          ++m_pos;
          t.kind = Tok::Le;
          return;
        }
        if (n == '>') {
          ++m_pos;
          t.kind = Tok::Ge;
          return;
        }
        t.kind = Tok::Eq;
        return;
      case '<':
        if (n == '>') {
          ++m_pos;
          t.kind = Tok::Ne;
          return;
        }
        if (n == '=') {
          ++m_pos;
          t.kind = Tok::Le;
          return;
        }
        t.kind = Tok::Lt;
        return;
      case '>':
        if (n == '=') {
          ++m_pos;
          t.kind = Tok::Ge;
          return;
        }
        if (n == '<') {
          ++m_pos;
          t.kind = Tok::Ne;
          return;
        }
        t.kind = Tok::Gt;
        return;
      default:
        // Any other character is invalid and fails at the token's position.
        fail(kErrInvalidCharacter, t.line, t.column);
    }
  }

  // A view only: the source text must outlive the lexer, while each token holds its own copy of
  // its text.
  std::string_view m_src;
  size_t m_pos = 0;
  size_t m_lineStart = 0;
  int m_line = 1;
};

}  // namespace

Kw keywordOf(std::string_view word) {
  const auto& table = keywordTable();
  auto it = table.find(vel::toUpper(word));
  return it == table.end() ? Kw::None : it->second;
}

// One Lexer per call; the returned list ends with a Newline and then End.
std::vector<Token> tokenize(std::string_view source) {
  return Lexer(source).run();
}

}  // namespace script
