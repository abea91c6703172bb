// The pad's text box with its real QTextDocument: documents loaded from RTF come out of the box as
// they went in, whatever format most runs share, exactly as a cursor would have put them in, and a
// paste joins the paragraph at the cursor.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <random>

#include "organizer/forms/RichTextBox.h"

namespace {

using namespace organizer::rtf;
using namespace Qt::Literals::StringLiterals;

Run run(QString text, bool bold = false, bool italic = false, QString font = u"DejaVu Sans"_s,
        double size = 11, int color = -1) {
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
       {{{Align::Center,
          {run(u"Bold "_s, true), run(u"plain "_s), run(u"italic "_s, false, true), run(u"plain"_s)}},
         {Align::Left,
          {run(u"plain again "_s), run(u"serif"_s, false, false, u"DejaVu Serif"_s, 14, 0x336699)}}}}},
      {"alignments change from paragraph to paragraph",
       {{{Align::Right, {run(u"right"_s)}},
         {Align::Right, {run(u"right too"_s, true)}},
         {Align::Justify, {run(u"justified"_s)}},
         {Align::Left, {}},
         {Align::Center, {run(u"tab\there"_s, false, true)}}}}},
      {"every run formatted differently",
       {{{Align::Left,
          {run(u"a"_s, true), run(u"b"_s, false, true), run(u"c"_s, true, true),
           run(u"d"_s, false, false, u"DejaVu Serif"_s)}}}}},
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

// Opening fills the document without a cursor; what it builds must be what inserting the same
// document through a cursor builds, block for block and fragment for fragment, formats included.
// The texts hold line and paragraph separators, frame marks, surrogate pairs and empty runs.
TEST(RichTextBox, OpenedDocumentsAreWhatACursorWouldHaveInserted) {
  const QString pieces[] = {
      u"word "_s, u"caf\u00e9 "_s,          u"line\u2028break "_s, u"tab\t"_s,     u"\U0001F600 "_s,
      u""_s,      u"new\u2029paragraph "_s, u"frame\ufdd0mark "_s, u"end\ufdd1 "_s};
  const CharFormat formats[] = {run({}).format, run({}, true).format, run({}, false, true).format,
                                run({}, true, true, u"DejaVu Serif"_s, 14, 0x336699).format,
                                run({}, false, false, u"DejaVu Sans Mono"_s, 9).format};
  const Align aligns[] = {Align::Left, Align::Center, Align::Right, Align::Justify};
  std::mt19937 random(7);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    Document document;
    const bool breaks = round % 4 == 0;  // a quarter of the documents hold break characters
    for (int p = pick(6); p >= 0; --p) {
      Paragraph paragraph{aligns[pick(4)], {}};
      for (int r = pick(6); r > 0; --r)
        paragraph.runs.push_back({formats[pick(5)], pieces[pick(breaks ? 9 : 6)] + pieces[pick(6)]});
      document.paragraphs.push_back(std::move(paragraph));
    }
    const QByteArray rtf = write(document);
    organizer::RichTextBox opened;
    opened.setPlainText(u"previous content"_s);
    opened.setRtf(rtf);
    // Read in pieces of a few runs too: the format most runs of the first piece have is not always
    // the one most runs of the whole document have.
    QTextDocument inPieces;
    organizer::loadRtf(inPieces, rtf, size_t(1 + round % 3));
    organizer::RichTextBox inserted;
    inserted.document()->clear();
    QTextCursor cursor(inserted.document());
    organizer::insertDocument(cursor, readPacked(rtf));

    const QTextDocument& b = *inserted.document();
    for (const QTextDocument* filled : {opened.document(), &inPieces}) {
      const QTextDocument& a = *filled;
      ASSERT_EQ(a.toPlainText(), b.toPlainText());
      ASSERT_EQ(a.blockCount(), b.blockCount());
      for (QTextBlock x = a.begin(), y = b.begin(); x.isValid(); x = x.next(), y = y.next()) {
        EXPECT_EQ(x.blockFormat(), y.blockFormat());
        EXPECT_EQ(x.charFormat(), y.charFormat());
        auto i = x.begin(), j = y.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
          EXPECT_EQ(i.fragment().position(), j.fragment().position());
          EXPECT_EQ(i.fragment().text(), j.fragment().text());
          EXPECT_EQ(i.fragment().charFormat(), j.fragment().charFormat());
        }
        EXPECT_TRUE(i.atEnd() && j.atEnd()) << "fragment counts differ in block " << x.blockNumber();
      }
    }
    EXPECT_EQ(opened.textCursor().position(), 0);
  }
}

TEST(RichTextBox, InsertedDocumentJoinsTheParagraphAtTheCursor) {
  organizer::RichTextBox box;
  box.setRtf(write(Document{{{Align::Left, {run(u"say words"_s, false, true)}}}}));
  QTextCursor cursor(box.document());
  cursor.setPosition(4);
  organizer::insertDocument(cursor, Document{{{Align::Center, {run(u"loud "_s, true)}},
                                              {Align::Right, {run(u"new "_s), run(u"end "_s, true)}}}});
  EXPECT_EQ(cursor.position(), 4 + 5 + 1 + 8);  // after what was inserted
  const Document expected{
      {{Align::Center, {run(u"say "_s, false, true), run(u"loud "_s, true)}},
       {Align::Right, {run(u"new "_s), run(u"end "_s, true), run(u"words"_s, false, true)}}}};
  EXPECT_EQ(organizer::documentOf(*box.document()), expected);
  EXPECT_TRUE(box.document()->isModified());
}

}  // namespace
