// The script editor's VBScript language: its word lists, and the colouring of one line as spans
// of keywords, named constants, operators, strings and comments. Words match in any letter case.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace braineditor {

// Each list in its order, one entry a line (entries may hold a blank: "End If").
extern const char* const kVbsOperators;
extern const char* const kVbsConstants;
extern const char* const kVbsKeywords;
extern const char* const kVbsScopeOpeners;
extern const char* const kVbsScopeClosers;

enum class VbsKind { Keyword, Constant, Operator, String, Comment };

struct VbsSpan {
  int start = 0;
  int length = 0;
  VbsKind kind = VbsKind::Keyword;
  bool operator==(const VbsSpan&) const = default;
};

// The coloured spans of one line, left to right. An apostrophe outside a string starts a comment
// to the line's end; a string runs from a double quote to the next one (or the line's end).
// Scope openers and closers colour as keywords; a two-word closer ("End If") is one span.
std::vector<VbsSpan> colourLine(QStringView line);

}  // namespace braineditor
