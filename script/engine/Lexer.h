// Splits script text into tokens: case-blind words, literals, operators, statement ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/Value.h"

namespace script {

enum class Tok : uint8_t {
  End,      // end of text
  Newline,  // end of a statement: a line end or ':'
  Word,     // identifier or keyword (kw tells which)
  Integer,  // whole-number literal (value in num, type in literal)
  Number,   // floating literal
  String,
  Date,
  LParen,
  RParen,
  Comma,
  Dot,
  Eq,
  Ne,
  Lt,
  Gt,
  Le,
  Ge,
  Plus,
  Minus,
  Star,
  Slash,
  Backslash,
  Caret,
  Amp,
};

// Keywords; Kw::None for a plain identifier. Contextual words (Error, Explicit, Step, Get,
// Let, Preserve, Default, Property...) are matched by text where they matter.
enum class Kw : uint8_t {
  None,
  And,
  ByRef,
  ByVal,
  Call,
  Case,
  Class,
  Const,
  Dim,
  Do,
  Each,
  Else,
  ElseIf,
  Empty,
  End,
  Eqv,
  Erase,
  Exit,
  False,
  For,
  Function,
  If,
  Imp,
  In,
  Is,
  Loop,
  Me,
  Mod,
  New,
  Next,
  Not,
  Nothing,
  Null,
  On,
  Option,
  Or,
  Private,
  Property,
  Public,
  ReDim,
  Select,
  Set,
  Stop,
  Sub,
  Then,
  To,
  True,
  Until,
  Wend,
  While,
  With,
  Xor,
};

struct Token {
  Tok kind = Tok::End;
  Kw kw = Kw::None;
  bool spaceBefore = false;
  int line = 1;
  int column = 1;
  std::string text;  // the word as written, or the string literal's value
  Value literal;     // Integer / Number / Date literals
};

// Tokenizes a whole text; throws ScriptError (1032 invalid character, 1033 unterminated string,
// 1031 invalid number) with line and column.
std::vector<Token> tokenize(std::string_view source);

// The keyword of a word, Kw::None when it is not one.
Kw keywordOf(std::string_view word);

}  // namespace script
