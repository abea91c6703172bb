// The script editor's colouring of VBScript lines.
#include <gtest/gtest.h>

#include <QStringList>

#include "braineditor/logic/VbsLanguage.h"

namespace {

using braineditor::VbsKind;

// The line with each coloured span's text and kind, as "[text:K]".
std::string marked(const QString& line) {
  std::string out;
  for (const braineditor::VbsSpan& span : braineditor::colourLine(line)) {
    const char kind = "KCOSR"[static_cast<int>(span.kind)];
    out += "[" + line.mid(span.start, span.length).toStdString() + ":" + kind + "]";
  }
  return out;
}

TEST(VbsLanguage, ListsHoldTheirEntries) {
  EXPECT_EQ(QString(braineditor::kVbsOperators).split('\n').size(), 21);
  EXPECT_EQ(QString(braineditor::kVbsConstants).split('\n').size(), 79);
  EXPECT_EQ(QString(braineditor::kVbsKeywords).split('\n').size(), 129);
  EXPECT_EQ(QString(braineditor::kVbsScopeOpeners).split('\n').size(), 10);
  EXPECT_EQ(QString(braineditor::kVbsScopeClosers).split('\n').size(), 10);
}

TEST(VbsLanguage, LinesColourAsTheLanguageSays) {
  const struct {
    const char* line;
    std::string spans;
  } cases[] = {
      // Words in any case; scope words are keywords; "End" alone is not.
      {"DIM x", "[DIM:K]"},
      {"if a then", "[if:K][then:K]"},
      {"End If", "[End If:K]"},
      {"end   function", "[end   function:K]"},
      {"End", ""},
      {"End x", ""},
      // Constants, the listed VbCrLf also in its usual lower-case form.
      {"x = vbCrLf", "[=:O][vbCrLf:C]"},
      {"vbcrlf", "[vbcrlf:C]"},
      // Word and symbol operators, the longest symbol first.
      {"a <= b Mod c", "[<=:O][Mod:O]"},
      {"a <> b", "[<>:O]"},
      // Comments: an apostrophe outside a string; none inside one; REM is no comment.
      {"x = 1 ' note", "[=:O][' note:R]"},
      {"s = \"it's\" & t", "[=:O][\"it's\":S][&:O]"},
      {"s = \"open", "[=:O][\"open:S]"},
      {"REM a remark", ""},
      {"'Menu=a.brn;A;B;QABRAIN", "['Menu=a.brn;A;B;QABRAIN:R]"},
      // Whole words only.
      {"Dimension Ifs", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(marked(c.line), c.spans) << c.line;
}

}  // namespace
