// The word pad's rules: which names save as rich text, which captions ask for a name, the bytes of
// a plain-text file and the window's place in the registry.
#include <gtest/gtest.h>

#include "organizer/logic/PadRules.h"
#include "organizer/logic/RichText.h"
#include "tests/support/ScopedConfigHome.h"

namespace {

using namespace organizer::pad;

TEST(PadRules, RichTextIsChosenByTheLastThreeLettersOfTheTrimmedName) {
  const struct {
    const char* name;
    bool rich;
  } cases[] = {{"/home/u/a.rtf", true},      {"/home/u/A.RTF", true},
               {"/home/u/a.rtf ", true},     {"/home/u/a.txt", false},
               {"/home/u/letter", false},    {"/home/u/newrtf", true},
               {"/home/u/a.rtf.txt", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(savesAsRichText(QString::fromLatin1(c.name)), c.rich) << c.name;
}

TEST(PadRules, OnlyCaptionsBeginningWithDocumentAskForAName) {
  EXPECT_EQ(untitledCaption(3), QStringLiteral("Document 3"));
  EXPECT_TRUE(needsName(untitledCaption(12)));
  EXPECT_TRUE(needsName(QStringLiteral("Documents/notes.txt")));  // as the rule has it: eight letters
  EXPECT_FALSE(needsName(QStringLiteral("/home/u/Document 1.txt")));
  EXPECT_FALSE(needsName(QStringLiteral("document 1")));
}

TEST(PadRules, PlainTextFilesEndInOneLineEndAndReadBackUnchanged) {
  const struct {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {QStringLiteral("one\ntwo"), "one\r\ntwo\r\n"},
      {QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac"), "caf\xe9 \x80\r\n"},              // Windows-1252
      {QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac"), "\xe6\x97\xa5\xe6\x9c\xac\r\n"},  // no ANSI form: UTF-8
      // Its Windows-1252 bytes would read as UTF-8 ("\xc3\xa9" as one letter): UTF-8.
      {QString::fromUtf8("\xc3\x83\xc2\xa9"), "\xc3\x83\xc2\xa9\r\n"},
      {QString(), "\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plainTextFile(c.text), c.bytes);
    // Saved, opened, saved again: no line is added each time.
    EXPECT_EQ(organizer::rtf::decodePlainText(plainTextFile(c.text)), c.text);
  }
}

TEST(PadRules, GeometryStartsAtItsDefaultsAndKeepsWhatWasSaved) {
  testing_support::ScopedConfigHome home;
  EXPECT_EQ(loadGeometry(), (Geometry{1000, 1000, 6500, 6500}));
  saveGeometry({1500, 2250, 9000, 7500});
  EXPECT_EQ(loadGeometry(), (Geometry{1500, 2250, 9000, 7500}));
}

}  // namespace
