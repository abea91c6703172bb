// The pad's text box with its real QTextDocument: documents loaded from RTF come out of the box as
// they went in, whatever format most runs share, and a paste joins the paragraph at the cursor.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "organizer/forms/RichTextBox.h"

namespace {

using namespace organizer::rtf;
using namespace Qt::Literals::StringLiterals;

Run run(QString text, bool bold = false, bool italic = false, QString font = u"DejaVu Sans"_s, double size = 11,
        int color = -1) {
  CharFormat f;
  f.bold = bold, f.italic = italic, f.font = std::move(font), f.pointSize = size;
  if (color >= 0) f.hasColor = true, f.color = uint32_t(color);
  return Run{f, std::move(text)};
}

TEST(RichTextBox, LoadedDocumentsComeBackRunForRun) {
  const struct {
    const char* what;
    Document document;
  } cases[] = {
      {"one plain paragraph", {{{Align::Left, {run(u"just text"_s)}}}}},
      {"the first run's format is the rare one",
       {{{Align::Center, {run(u"Bold "_s, true), run(u"plain "_s), run(u"italic "_s, false, true), run(u"plain"_s)}},
         {Align::Left, {run(u"plain again "_s), run(u"serif"_s, false, false, u"DejaVu Serif"_s, 14, 0x336699)}}}}},
      {"alignments change from paragraph to paragraph",
       {{{Align::Right, {run(u"right"_s)}},
         {Align::Right, {run(u"right too"_s, true)}},
         {Align::Justify, {run(u"justified"_s)}},
         {Align::Left, {}},
         {Align::Center, {run(u"tab\there"_s, false, true)}}}}},
      {"every run formatted differently",
       {{{Align::Left, {run(u"a"_s, true), run(u"b"_s, false, true), run(u"c"_s, true, true), run(u"d"_s, false, false, u"DejaVu Serif"_s)}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    organizer::RichTextBox box;
    box.setPlainText(u"previous content"_s);
    box.setRtf(write(c.document));
    EXPECT_EQ(organizer::documentOf(*box.document()), c.document);
    EXPECT_FALSE(box.document()->isModified());
    EXPECT_FALSE(box.document()->isUndoAvailable());
    EXPECT_EQ(box.textCursor().position(), 0);
  }
}

TEST(RichTextBox, InsertedDocumentJoinsTheParagraphAtTheCursor) {
  organizer::RichTextBox box;
  box.setRtf(write(Document{{{Align::Left, {run(u"say words"_s, false, true)}}}}));
  QTextCursor cursor(box.document());
  cursor.setPosition(4);
  organizer::insertDocument(
      cursor, Document{{{Align::Center, {run(u"loud "_s, true)}}, {Align::Right, {run(u"new "_s), run(u"end "_s, true)}}}});
  EXPECT_EQ(cursor.position(), 4 + 5 + 1 + 8);  // after what was inserted
  const Document expected{{{Align::Center, {run(u"say "_s, false, true), run(u"loud "_s, true)}},
                           {Align::Right, {run(u"new "_s), run(u"end "_s, true), run(u"words"_s, false, true)}}}};
  EXPECT_EQ(organizer::documentOf(*box.document()), expected);
  EXPECT_TRUE(box.document()->isModified());
}

}  // namespace
