// Rich text to HTML: runs, characters, escapes, paragraphs and what is not converted.
#include <gtest/gtest.h>

#include <string>

#include "aimbot/utilities/modInfo.h"

namespace {

// A rich text as a rich text box writes it: the header line, the given body, the closing line.
std::string richText(const std::string& body) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n" +
         body + "\r\n\\par }\r\n";
}

struct Case {
  const char* body;
  const char* html;
};

TEST(RtfToHtml, ConvertsTheBody) {
  for (const Case& c :
       {// Fonts, sizes and colours dropped; bold closed by the next \plain.
        Case{"\\deflang1033\\pard\\plain\\f2\\fs17 Hello \\plain\\f2\\fs17\\b World\\plain\\f2\\fs17 ",
             "Hello <B>World</B>"},
        Case{"\\deflang1033 \\b\\i x\\plain ", "<B><I>x</I></B>"},
        // \b0 and \i0 close nothing; the blank after them is no text.
        Case{"\\deflang1033 \\b x\\b0 y\\plain ", "<B>xy</B>"},
        Case{"\\deflang1033 \\i x\\i0 y\\plain ", "<I>xy</I>"},
        // A closing brace writes the pending tags once; the \plain after it has nothing left.
        Case{"\\deflang1033 {\\b x}\\plain y", "<B>x</B>y"},
        Case{"\\deflang1033 \\b x\\plain\\i y}", "<B>x</B><I>y</I>"},
        // Words that stand for a character need their closing blank.
        Case{"\\deflang1033 \\bullet a\\tab b\\emdash c\\lquote d\\rquote ",
             "\x95"
             "a\tb\x97"
             "c\x91"
             "d\x92"},
        Case{"\\deflang1033 \\ldblquote hi\\rdblquote ", "\x93hi\x94"},
        Case{"\\deflang1033 \\rdblquote\\b x\\plain ", "<B>x</B>"},
        // Escapes: the Windows-1252 character of the code; nothing for 00 or a code that is no number.
        Case{"\\deflang1033 caf\\'e9 \\'C9t\\'e9", "caf\xe9 \xc9t\xe9"},
        Case{"\\deflang1033 a\\'00b\\'zzc", "abc"},
        // Text that reads as markup is escaped, also when it comes from an escape.
        Case{"\\deflang1033 a<b & c>d \\'3c", "a&lt;b &amp; c&gt;d &lt;"},
        Case{"\\deflang1033 \\~x\\{y\\}\\\\z", " x{y}\\z"}, Case{"\\deflang1033 a\\\r\nb", "a\r\nb"},
        // A symbol that matches nothing swallows the word after it, up to its blank.
        Case{"\\deflang1033 \\-abc def", "def"},
        // Paragraphs are joined with <br>, none after the last.
        Case{"\\deflang1033 one\r\n\\par two\r\n\\par \\b three\\plain ", "one<br>two<br><B>three</B>"}})
    EXPECT_EQ(modInfo::RtfToHtml(richText(c.body)), c.html) << c.body;
}

TEST(RtfToHtml, WithoutALineStartingTheBodyOrAParagraphEndGivesNothing) {
  EXPECT_EQ(modInfo::RtfToHtml("{\\rtf1\\ansi\\deflang1033 x}\r\n\\par }"), "");
  EXPECT_EQ(modInfo::RtfToHtml("{\\rtf1\\ansi}\r\n\\deflang1033 x}"), "");
  EXPECT_EQ(modInfo::RtfToHtml(""), "");
}

TEST(RtfToHtml, WhatFollowsTheLastParagraphEndIsNotConverted) {
  EXPECT_EQ(modInfo::RtfToHtml("{\\rtf1}\r\n\\deflang1033 x\r\n\\par tail}"), "x");
}

}  // namespace
