// Question-and-answer files: the text form, the compiled form's bytes, its reader and validator,
// and the compilation in place.
#include <gtest/gtest.h>

#include <random>

#include "base/Files.h"
#include "platform/brain/QaIndex.h"
#include "tests/platform/brain/QaCompileReference.h"
#include "tests/support/TempDir.h"

namespace {

using brain::QaFileError;
using brain::QaIndex;
using brain::QaRecord;
using testing_support::TempDir;

std::string u32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  return s;
}
std::string u16(std::uint16_t v) {
  return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}

// One node's bytes: a plain node, or a keyword node with its records.
std::string node(char c, std::uint32_t sibling) {
  return c + u32(sibling) + u16(0);
}
std::string node(char c, std::uint32_t sibling, std::vector<std::uint32_t> offsets) {
  std::string s = c + u32(sibling) + u16(1) + u16(static_cast<std::uint16_t>(offsets.size() + 1));
  for (auto o : offsets) s += u32(o);
  return s;
}

std::string compiled(std::string_view text) {
  auto out = brain::compileQaText(text, "qa.brn");
  EXPECT_TRUE(out.has_value());
  return out.value_or("");
}

std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const QaFileError& e) {
    return e.description();
  }
  return "(no error)";
}

const std::string kTwoRecords = "@Hello\r\n HI\r\n@Hey you\r\n HEY HI\r\n";

TEST(QaCompile, TheTwoRecordExampleByteForByte) {
  const std::string nodes = node('H', 5) + node('E', 32) + node('Y', 5, {13}) + node('I', 5, {0, 13});
  EXPECT_EQ(compiled(kTwoRecords), u32(48) + nodes + kTwoRecords);
}

TEST(QaCompile, TheOneRecordExampleByteForByte) {
  const std::string text = "@Hello\r\n HI\r\n";
  const std::string out = compiled(text);
  EXPECT_EQ(out, u32(24) + node('H', 5) + node('I', 5, {0}) + text);
  EXPECT_EQ(out.substr(11, 13), std::string("I") + u32(5) + u16(1) + u16(2) + u32(0));
}

TEST(QaCompile, APrefixKeywordEndsAtAnInnerNodeBeforeItsChildren) {
  // HI ends at I, which HI! and HIM continue; "!" sorts before "M".
  const std::string text = "@One\r\n HIM HI\r\n@Two\r\n HI!\r\n";
  const std::string nodes = node('H', 5) + node('I', 5, {0}) + node('!', 38, {15}) + node('M', 5, {0});
  const std::string out = compiled(text);
  EXPECT_EQ(out, u32(50) + nodes + text);
  const auto index = QaIndex::read(out, "qa.brn");
  const std::vector<QaIndex::Keyword> expected{{"HI", {0}}, {"HI!", {15}}, {"HIM", {0}}};
  EXPECT_EQ(index.keywords(), expected);
}

TEST(QaCompile, KeywordsOfALineAreTakenOnceAndNeverEmpty) {
  struct Case {
    const char* keywordLine;
    std::vector<QaIndex::Keyword> keywords;
  };
  const std::vector<Case> cases{
      {" HI HI", {{"HI", {0}}}},                                       // twice in one line, listed once
      {" HI  YO", {{"HI", {0}}, {"YO", {0}}}},                         // two blanks: no empty keyword
      {"  HI ", {{"HI", {0}}}},                                        // blanks around
      {" hi HI", {{"HI", {0}}, {"hi", {0}}}},                          // case counts
      {"HI YO", {{"YO", {0}}}},                                        // words begin after the first blank
      {" \xe9t\xe9 \x80uro", {{"\xe9t\xe9", {0}}, {"\x80uro", {0}}}},  // by character code
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywordLine);
    const auto index = QaIndex::read(compiled(std::string("@A\r\n") + c.keywordLine + "\r\n"), "qa.brn");
    EXPECT_EQ(index.keywords(), c.keywords);
  }
  // Only blanks: no keyword at all, the index is just its length field.
  EXPECT_EQ(compiled("@A\r\n  \r\n"), u32(4) + "@A\r\n  \r\n");
}

TEST(QaCompile, TextThatIsNoSetOfWholeRecordsIsRefusedNamingTheLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases{
      {"", "qa.brn: the file holds no complete record"},
      // Named where the editor names it.
      {"\r\n", "qa.brn, line 1: a record does not begin with an \"@\" line"},
      {"@A\r\n HI\r\n@B\r\n", "qa.brn, line 3: the last record has no keyword line"},
      {"@A\r\n HI\r\nB\r\n HI\r\n", "qa.brn, line 3: a record does not begin with an \"@\" line"},
      // A missing keyword line is named where it is missing, not where the lines run out.
      {"@A\r\n A\r\n@B\r\n@C\r\n C\r\n@D\r\n D\r\n@E\r\n E\r\n",
       "qa.brn, line 4: the record has no keyword line"},
      {"@" + std::string(4095, 'a') + "\r\n HI\r\n", "qa.brn, line 1: the answer line is longer than 4095"},
      {"@A\r\n " + std::string(1022, 'K') + "\r\n", "qa.brn, line 2: the keyword line is longer than 1022"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_TRUE(messageOf([&] { brain::compileQaText(c.text, "qa.brn"); }).starts_with(c.message))
        << messageOf([&] { brain::compileQaText(c.text, "qa.brn"); });
  }
  // At the limits exactly, the lines are taken.
  EXPECT_NO_THROW(compiled("@" + std::string(4094, 'a') + "\r\n " + std::string(1021, 'K') + "\r\n"));
}

// Generated files with many shared beginnings, punctuation, letters of both halves of the code
// page, repeated and empty keywords and every kind of line end.
std::string generatedFile(unsigned seed, int records) {
  std::mt19937 random(seed);
  const std::string letters = "ABHIM!'\xe9\x80\x9f";
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* lineEnds[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
  std::string text;
  for (int r = 0; r < records; ++r) {
    text += "@Answer " + std::to_string(r) + std::string(static_cast<std::size_t>(pick(3)), ' ');
    text += lineEnds[pick(5)];
    text += pick(10) ? " " : "";
    for (int w = pick(6); w >= 0; --w) {
      for (int len = 1 + pick(4); len > 0; --len) text += letters[static_cast<std::size_t>(pick(10))];
      text += pick(8) ? " " : "  ";
    }
    if (r + 1 < records || pick(2)) text += lineEnds[pick(5)];
  }
  return text;
}

TEST(QaCompile, GivesTheBytesOfTheStepByStepCompilation) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const std::string text = generatedFile(seed, 1 + static_cast<int>(seed * 7 % 120));
    SCOPED_TRACE(seed);
    const std::string out = compiled(text);
    ASSERT_EQ(out, qa_reference::compile(text));
    const auto index = QaIndex::read(out, "qa.brn");
    EXPECT_EQ(index.records(), brain::readQaText(text, "qa.brn"));
  }
}

// Keywords longer than eight characters that share their first eight or more, beside short ones,
// more distinct ones than the word table first holds, and a last keyword line that may end the
// text without a line end.
std::string longKeywordFile(unsigned seed, int records) {
  std::mt19937 random(seed);
  const std::string stems[] = {"", "ABHIMABH", "ABHIMAB", "ABHIMABHI", "ABHIMABH\xe9\x80"};
  const std::string letters = "AHI!\xe9\x80";
  auto pick = [&](int n) { return static_cast<std::size_t>(random() % static_cast<unsigned>(n)); };
  std::string text;
  for (int r = 0; r < records; ++r) {
    text += "@Answer " + std::to_string(r) + "\r\n";
    for (std::size_t w = pick(7) + 1; w > 0; --w) {
      text += ' ' + stems[pick(5)];
      for (std::size_t len = pick(5); len > 0; --len) text += letters[pick(6)];
    }
    if (r + 1 < records || pick(2)) text += "\r\n";
  }
  return text;
}

TEST(QaCompile, LongKeywordsGiveTheBytesOfTheStepByStepCompilation) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    const std::string text = longKeywordFile(seed, 500);
    SCOPED_TRACE(seed);
    ASSERT_EQ(compiled(text), qa_reference::compile(text));
  }
}

TEST(QaCompile, AKeywordOfMoreRecordsThanTheCountHoldsFailsAndTheSourceStays) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 32767; ++i) text += "@A\r\n HI\r\n";
  const auto file = dir.write("qa.brn", text);
  const std::string message = messageOf([&] { brain::compileQaFile(file); });
  EXPECT_NE(message.find("the keyword HI is listed by 32767 records"), std::string::npos) << message;
  EXPECT_EQ(dir.read("qa.brn"), text);
  // One record fewer fits.
  text.resize(text.size() - 9);
  dir.write("qa.brn", text);
  EXPECT_EQ(brain::compileQaFile(file), brain::QaCompileResult::Compiled);
  EXPECT_EQ(QaIndex::read(dir.read("qa.brn"), "qa.brn").keywords().at(0).offsets.size(), 32766u);
}

TEST(QaCompileFile, ReplacesTheFileAndLeavesNothingBeside) {
  TempDir dir;
  const auto file = dir.write("qa.brn", kTwoRecords);
  std::vector<brain::QaCompileProgress> seen;
  std::vector<std::string> labels;
  brain::QaCompileControl control;
  control.progress = [&](const brain::QaCompileProgress& p) {
    seen.push_back(p);
    if (labels.empty() || labels.back() != p.label) labels.emplace_back(p.label);
  };
  EXPECT_EQ(brain::compileQaFile(file, control), brain::QaCompileResult::Compiled);
  EXPECT_EQ(dir.read("qa.brn"), compiled(kTwoRecords));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  const std::vector<std::string> steps{"Current Step: Extracting Questions",
                                       "Current Step: Indexing Answers",
                                       "Finding unique words",
                                       "Sorting word list",
                                       "Current Step: Indexing Word List",
                                       "Current Step: Saving Results"};
  EXPECT_EQ(labels, steps);
  EXPECT_EQ(seen.back().overall, 10);
  EXPECT_EQ(seen.back().step, 100);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].overall, seen[i - 1].overall);
  // Compiled once, the file is not compiled again.
  EXPECT_NE(messageOf([&] { brain::compileQaFile(file); }).find("compiled already"), std::string::npos);
}

TEST(QaCompileFile, ACancelledCompilationLeavesTheTextForm) {
  for (const char* at : {"Current Step: Extracting Questions", "Finding unique words",
                         "Current Step: Indexing Word List", "Current Step: Saving Results"}) {
    SCOPED_TRACE(at);
    TempDir dir;
    const auto file = dir.write("qa.brn", kTwoRecords);
    std::atomic<bool> cancel{false};
    brain::QaCompileControl control;
    control.cancel = &cancel;
    control.progress = [&](const brain::QaCompileProgress& p) {
      if (p.label == at) cancel = true;
    };
    EXPECT_EQ(brain::compileQaFile(file, control), brain::QaCompileResult::Cancelled);
    EXPECT_EQ(dir.read("qa.brn"), kTwoRecords);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

TEST(QaCompileFile, TheCommitGateIsAskedOnceTheBytesAreReadyAndCanStopTheRewrite) {
  for (const bool go : {true, false}) {
    SCOPED_TRACE(go);
    TempDir dir;
    const auto file = dir.write("qa.brn", kTwoRecords);
    std::string lastLabel;
    int asked = 0;
    brain::QaCompileControl control;
    control.progress = [&](const brain::QaCompileProgress& p) { lastLabel = p.label; };
    control.commit = [&] {
      ++asked;
      EXPECT_EQ(lastLabel, "Current Step: Saving Results");
      EXPECT_EQ(dir.read("qa.brn"), kTwoRecords);  // not yet replaced
      return go;
    };
    EXPECT_EQ(brain::compileQaFile(file, control),
              go ? brain::QaCompileResult::Compiled : brain::QaCompileResult::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(brain::readQaIndex(file).has_value(), go);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

TEST(QaCompileFile, AFileWithoutACompleteRecordStaysAsItWas) {
  TempDir dir;
  const auto file = dir.write("qa.brn", "@A\r\n");
  EXPECT_THROW(brain::compileQaFile(file), QaFileError);
  EXPECT_EQ(dir.read("qa.brn"), "@A\r\n");
  EXPECT_THROW(brain::compileQaFile(dir / "missing.brn"), vel::VelError);
}

TEST(QaText, ReadsRecordsTrimmedAndWritesThemBack) {
  const std::string text = "@Paris.  \r\n CAPITAL FRANCE \r\n@   \r\n  \r\n";
  const std::vector<QaRecord> records{{"Paris.", "CAPITAL FRANCE"}, {"", ""}};
  EXPECT_EQ(brain::readQaText(text, "qa.brn"), records);
  EXPECT_EQ(brain::readQaText("", "qa.brn"), std::vector<QaRecord>{});
  // A new file of two empty lines is one empty record.
  EXPECT_EQ(brain::readQaText("\r\n\r\n", "qa.brn"), (std::vector<QaRecord>{{"", ""}}));
  const std::vector<QaRecord> written{{"Paris.", "CAPITAL FRANCE"}, {"Hi!", "HELLO! HI"}};
  const std::string bytes = brain::writeQaText(written);
  EXPECT_EQ(bytes, "@Paris.\r\n CAPITAL FRANCE\r\n@Hi!\r\n HELLO! HI\r\n");
  EXPECT_EQ(brain::readQaText(bytes, "qa.brn"), written);
}

TEST(QaText, TheWriterRefusesWhatReadersWouldMisread) {
  const std::vector<std::vector<QaRecord>> refused{
      {{"two\r\nlines", "K"}},
      {{"A", "K\nL"}},
      {{std::string(4095, 'a'), "K"}},
      {{"A", std::string(1022, 'K')}},
  };
  for (const auto& records : refused) EXPECT_THROW(brain::writeQaText(records), QaFileError);
  EXPECT_NO_THROW(brain::writeQaText({{std::string(4094, 'a'), std::string(1021, 'K')}}));
}

TEST(QaForm, IsToldByTheFirstBytes) {
  const std::string compiledFile = compiled(kTwoRecords);
  struct Case {
    std::string bytes;
    brain::QaForm form;
  };
  std::vector<Case> cases{
      {kTwoRecords, brain::QaForm::Text},
      {"\r\n\r\n", brain::QaForm::Text},               // a new, empty file
      {"\r\n\r\n@A\r\n HI\r\n", brain::QaForm::Text},  // learned onto a new file
      {compiledFile, brain::QaForm::Compiled},
      {std::string("\x30\0\0\0\0\0\0\0\0\0\0\0", 12), brain::QaForm::Compiled},  // damaged, not text
      {"@ABC", brain::QaForm::Text},
  };
  for (const auto& c : cases) EXPECT_EQ(brain::qaFormOf(c.bytes), c.form) << c.bytes.size();
}

TEST(QaForm, ACompiledFileWhoseFirstByteIsTheAtSignIsReadCompiled) {
  // Nodes A, B, C, D, E, F, three of them keywords of one record: 4 + 3 * 7 + 3 * 13 = 64, the
  // code of "@".
  const std::string text = "@Letters\r\n AB CD EF\r\n";
  const std::string out = compiled(text);
  ASSERT_EQ(out[0], '@');
  EXPECT_EQ(brain::qaFormOf(out), brain::QaForm::Compiled);
  TempDir dir;
  const auto file = dir.write("qa.brn", out);
  const auto contents = brain::readQaFile(file);
  EXPECT_TRUE(contents.compiled);
  EXPECT_EQ(contents.records, brain::readQaText(text, "qa.brn"));
}

TEST(QaFile, ReadsBothFormsAlike) {
  TempDir dir;
  const std::string text = generatedFile(7, 60);
  const auto textFile = dir.write("text.brn", text);
  const auto compiledFile = dir.write("compiled.brn", compiled(text));
  const auto fromText = brain::readQaFile(textFile);
  const auto fromCompiled = brain::readQaFile(compiledFile);
  EXPECT_FALSE(fromText.compiled);
  EXPECT_TRUE(fromCompiled.compiled);
  EXPECT_EQ(fromCompiled.records, fromText.records);
  EXPECT_FALSE(brain::readQaIndex(textFile).has_value());
  EXPECT_TRUE(brain::readQaIndex(compiledFile).has_value());
  EXPECT_THROW(brain::readQaFile(dir / "missing.brn"), vel::VelError);
}

// Damaged copies of the two-record example, each with the check it fails.
TEST(QaIndexRead, ADamagedFileIsRefused) {
  const std::string good = compiled(kTwoRecords);
  auto with = [&](std::size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case {
    std::string bytes;
    const char* why;
  };
  const std::vector<Case> cases{
      {"", "shorter than its length field"},
      {with(0, u32(3)), "index length 3"},
      {with(0, u32(5000)), "index length 5000"},
      {with(0, u32(40)), "runs past the index"},  // the length cuts a node
      {with(0, u32(47)), "runs past the index"},
      {with(9, u16(2)), "word flag of 2"},      // node H's flag
      {with(25, u16(0)), "record count of 0"},  // node Y's count
      {with(12, u32(4)), "outside the index"},  // E's sibling backwards
      {with(12, u32(0)), "outside the index"},
      {with(12, u32(49)), "outside the index"},   // beyond the index
      {with(12, u32(30)), "start of a node"},     // into the middle of Y
      {with(27, u32(1)), "names no \"@\" line"},  // Y's record
      {with(27, u32(8)), "names no \"@\" line"},  // the keyword line of the first record
      {with(27, u32(900)), "names no \"@\" line"},
      {with(40, u32(13) + u32(0)), "ascending"},           // I's records
      {good.substr(0, good.size() - 10), "keyword line"},  // the text part cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string message = messageOf([&] { QaIndex::read(c.bytes, "qa.brn"); });
    EXPECT_TRUE(message.starts_with("qa.brn is a damaged compiled question-and-answer file")) << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
  }
}

// Files that are whole apart from one fault a reader must not let through: a keyword claiming
// one record more than the count field may hold, with every one of its records present; a record
// offset at an "@" that stands inside an answer line. The same files without the fault are read.
TEST(QaIndexRead, OneRecordOverTheLimitAndAnOffsetInsideALineAreRefused) {
  const auto file = [](std::string_view text, std::vector<std::uint32_t> offsets) {
    const std::string nodes = node('K', 5, std::move(offsets));
    return u32(static_cast<std::uint32_t>(4 + nodes.size())) + nodes + std::string(text);
  };
  const auto manyRecords = [](std::uint32_t n) {
    std::string text;
    std::vector<std::uint32_t> offsets;
    for (std::uint32_t i = 0; i < n; ++i) {
      offsets.push_back(static_cast<std::uint32_t>(text.size()));
      text += "@a\r\n K\r\n";
    }
    return std::pair{text, offsets};
  };
  const auto [atLimit, atLimitOffsets] = manyRecords(brain::kQaRecordsPerKeyword);
  const auto [overLimit, overLimitOffsets] = manyRecords(brain::kQaRecordsPerKeyword + 1);
  const std::string mail = "@Mail me at a@b\r\n K\r\n";
  struct Case {
    std::string bytes;
    const char* why;  // nullptr: the file is whole
  };
  const std::vector<Case> cases{
      {file(atLimit, atLimitOffsets), nullptr},
      {file(overLimit, overLimitOffsets), "record count of 32768"},
      {file(mail, {0}), nullptr},
      {file(mail, {13}), "the record offset 13 names no \"@\" line"},  // the "@" of "a@b"
      {file(mail + mail, {0, static_cast<std::uint32_t>(13 + mail.size())}),
       "the record offset 34 names no \"@\" line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why ? c.why : "whole");
    const std::string message = messageOf([&] { QaIndex::read(c.bytes, "qa.brn"); });
    if (!c.why) {
      EXPECT_EQ(message, "(no error)");
      continue;
    }
    EXPECT_TRUE(message.starts_with("qa.brn is a damaged compiled question-and-answer file")) << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
  }
}

}  // namespace
