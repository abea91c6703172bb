// Text at the window edge.
#include <gtest/gtest.h>

#include <QString>

#include "gui/Text.h"

namespace {

TEST(WindowText, Windows1252AndQtStringsConvertBothWays) {
  struct Case {
    std::string cp1252;
    QString qt;
  };
  // Each pair must convert both ways. The NUL case gives explicit lengths, so conversion goes by
  // length and does not stop at the NUL. The last case keeps bytes with no Windows-1252 character
  // as the code points of the same value, so they still round-trip.
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"caf\xe9 \x80 \x93quoted\x94", QString::fromUtf8("café € “quoted”")},
      {std::string("nul\0inside", 10), QString::fromUtf8("nul\0inside", 10)},
      {"\x81\x8d\x8f\x90\x9d", QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gui::toQString(c.cp1252), c.qt) << c.cp1252;
    EXPECT_EQ(gui::fromQString(c.qt), c.cp1252) << c.cp1252;
  }
}

TEST(WindowText, CharactersWithoutAWindows1252FormBecomeQuestionMarks) {
  // Each unmappable character becomes a single '?', including the four-byte UTF-8 one.
  EXPECT_EQ(gui::fromQString(QString::fromUtf8("\xe6\x97\xa5 ok \xf0\x9f\x98\x80")), "? ok ?");
}

TEST(WindowText, DisplayTextHasSingleLineFeeds) {
  // Only CR LF pairs collapse; a lone CR and a lone LF are left as they are.
  EXPECT_EQ(gui::toDisplayText("one\r\ntwo\r\n\r\nthree\rfour\n"), "one\ntwo\n\nthree\rfour\n");
}

}  // namespace
