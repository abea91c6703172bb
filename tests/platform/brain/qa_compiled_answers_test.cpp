// qbrain on a compiled question-and-answer file: its keywords pick the records the matching
// library scores, so its score is the text form's and its answer one the text form may give; the
// compiled files are read once for every brain object of the process, and again when they change.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "matcher/Parts.h"
#include "matcher/RandomSource.h"
#include "platform/brain/Brain.h"
#include "platform/brain/QaFileCache.h"
#include "platform/brain/QaIndex.h"
#include "tests/matcher/Reference.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

// Words that hold one another (prefixes, inner pieces), Windows-1252 letters in either case, stop
// words, and plain words that keep most sentences to a few records.
const std::vector<std::string> kEdgeWords = {
    "CAT",       "CATALOG", "SCAT",     "CA",  "AT",   "DOG",   "DOGMA", "HOTDOG", "\xC9T\xC9",
    "\xE9T\xE9", "CAF\xC9", "NA\xEFVE", "RED", "REDO", "BORED", "TEA",   "STEAK",  "X",
    "THE",       "YOU",     "ARE",      "IS",  "I'M",  "\xC9",  "A"};

std::string plainWord(std::mt19937& random) {
  return "W" + std::to_string(random() % 400);
}

std::string anyWord(std::mt19937& random) {
  return random() % 4 == 0 ? kEdgeWords[random() % kEdgeWords.size()] : plainWord(random);
}

// A keyword line: one blank, then words, some two blanks apart or ending in a blank; a few lines
// hold no keyword at all, a few the phrase "YOU ARE THE".
std::string keywordLine(std::mt19937& random) {
  if (random() % 25 == 0) return " ";
  std::string line;
  for (int k = 1 + static_cast<int>(random() % 5); k > 0; --k) {
    line += random() % 8 == 0 ? "  " : " ";
    line += anyWord(random);
  }
  if (random() % 10 == 0) line += " YOU ARE THE " + plainWord(random);
  if (random() % 10 == 0) line += ' ';
  return line;
}

std::string textForm(std::mt19937& random, int records) {
  std::string text;
  for (int i = 0; i < records; ++i)
    text += "@Answer " + std::to_string(i) + "\r\n" + keywordLine(random) + "\r\n";
  return text;
}

// Sentences in a user's letter case, with doubled blanks, stop words and whole phrases.
std::string sentenceFor(std::mt19937& random) {
  switch (random() % 6) {
    case 0:
      return "you are the " + plainWord(random);
    case 1:
      return "you  are the";
    default:
      break;
  }
  std::string s;
  for (int k = 1 + static_cast<int>(random() % 4); k > 0; --k) {
    std::string w = anyWord(random);
    if (random() % 2 == 0)
      std::transform(w.begin(), w.end(), w.begin(), [](char c) { return std::tolower(c); });
    s += (s.empty() ? "" : random() % 5 == 0 ? "  " : " ") + w;
  }
  return s;
}

// What the text form may answer: every record scored on its own.
struct Expected {
  int value = 0;
  std::vector<std::string> replies;
};

Expected expectedFor(const std::string& sentence, const std::string& text) {
  std::size_t n = 0;
  const auto candidates = matcher::reference::qaCandidates(sentence, text, n);
  Expected e;
  const bool answers = !candidates.answers().empty() && candidates.best() >= 5;
  e.value = matcher::QaFinalScore(answers ? candidates.best() : 0, static_cast<int>(n));
  if (answers) e.replies = candidates.answers();
  if (e.replies.empty()) e.replies.push_back("");
  return e;
}

bool oneOf(const std::string& reply, const std::vector<std::string>& replies) {
  return std::find(replies.begin(), replies.end(), reply) != replies.end();
}

TEST(QaCompiledAnswers, ScoreAsTheTextFormAndAnswerAsItMay) {
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("file " + std::to_string(seed));
    std::mt19937 random(seed);
    TempDir dir;
    const std::string text = textForm(random, 240);
    const auto textPath = dir.write("text.brn", text).string();
    const auto compiledPath =
        dir.write("compiled.brn", brain::compileQaText(text, "compiled.brn").value()).string();
    for (int i = 0; i < 60; ++i) {
      const std::string sentence = sentenceFor(random);
      SCOPED_TRACE("sentence \"" + sentence + "\"");
      const Expected expected = expectedFor(sentence, text);
      // A new brain object for every sentence, as brain scripts make them.
      const auto fromText = brain::Brain().qbrain(sentence, textPath);
      const auto fromCompiled = brain::Brain().qbrain(sentence, compiledPath);
      EXPECT_EQ(fromText.value, expected.value);
      EXPECT_EQ(fromCompiled.value, fromText.value);
      EXPECT_TRUE(oneOf(fromCompiled.reply, expected.replies)) << fromCompiled.reply;
    }
  }
}

// Fixes the seed of the random choice on this thread while it lives.
struct FixedChoice {
  explicit FixedChoice(std::uint32_t seed) { matcher::RandomSource::setTestSeed(seed); }
  ~FixedChoice() { matcher::RandomSource::setTestSeed(std::nullopt); }
};

// With the random choice fixed, the compiled form draws the answer the text form draws: its list of
// candidates is the text form's, in the same order. (Sentences whose keywords list many of the
// records are answered by the library, whose choice a test cannot fix: these list few.) The list of
// "cat dog" fills up with eight answers, passes over more of their score, and is started anew by a
// record of a higher score; the record after that, whose words could not score enough for the full
// list, joins the new one.
TEST(QaCompiledAnswers, WithTheChoiceFixedTheAnswerIsTheTextFormsOwn) {
  std::mt19937 random(17);
  std::string filled;
  int records = 0;
  const auto add = [&](const std::string& keywords) {
    filled += "@Answer " + std::to_string(records++) + "\r\n " + keywords + "\r\n";
  };
  for (int i = 0; i < 24; ++i) add("CAT");
  add("CAT DOG W1 W2 W3 W4 W5");
  add("CAT DOG W1 W2 W3 W4 W5 W6 W7 W8 W9");
  for (int i = 0; i < 100; ++i) add(plainWord(random) + " " + plainWord(random));
  std::size_t n = 0;
  ASSERT_EQ(matcher::reference::qaCandidates("cat dog", filled, n).answers(),
            (std::vector<std::string>{"@Answer 24", "@Answer 25"}));

  std::vector<std::pair<std::string, std::vector<std::string>>> files = {{filled, {"cat dog", "the cat"}}};
  // Words of three digits hold no other word.
  const auto fewListed = [&] { return "W" + std::to_string(100 + random() % 300); };
  for (int f = 0; f < 4; ++f) {
    files.push_back({textForm(random, 240), {}});
    for (int i = 0; i < 40; ++i) {
      std::string sentence = i % 2 ? "what is " + fewListed() : fewListed();
      for (int k = static_cast<int>(random() % 3); k > 0; --k) sentence += " " + fewListed();
      files.back().second.push_back(sentence);
    }
  }
  for (const auto& [text, sentences] : files) {
    TempDir dir;
    const auto path = dir.write("qa.brn", brain::compileQaText(text, "qa.brn").value()).string();
    for (const std::string& sentence : sentences) {
      for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("sentence \"" + sentence + "\", seed " + std::to_string(seed));
        const FixedChoice choice(seed);
        const auto expected = matcher::reference::qa(sentence, text, seed);
        const auto reply = brain::Brain().qbrain(sentence, path);
        EXPECT_EQ(reply.value, expected.result);
        EXPECT_EQ(reply.reply, expected.text);
      }
    }
  }
}

// Sentences that test how far the records' keywords alone may pass a record over: words found only
// inside keywords in records before those that hold them whole, a word twice, more key words than
// one set of bits holds, keyword lines of many words and of one, a character that ends the text.
TEST(QaCompiledAnswers, RecordsPassedOverByTheirKeywordsCouldNotHaveChangedTheAnswer) {
  std::mt19937 random(99);
  std::string text;
  for (int i = 0; i < 400; ++i) {
    std::string line;
    switch (random() % 5) {
      case 0:  // only pieces of the sentences' words
        line = " SCATTER CATALOGUE DOGMAS " + plainWord(random);
        break;
      case 1:  // many words
        for (int k = 0; k < 12 + static_cast<int>(random() % 30); ++k) line += " " + anyWord(random);
        break;
      case 2:
        line = " " + anyWord(random);
        break;
      default:
        line = keywordLine(random);
    }
    text += "@Answer " + std::to_string(i) + "\r\n" + line + "\r\n";
  }
  std::string manyWords;  // found nowhere, all before the one that is
  for (int k = 0; k < 70; ++k) manyWords += "NOWHERE" + std::to_string(k) + " ";
  const std::string sentences[] = {"cat",
                                   "cat cat dog",
                                   "dog cat dog cat w1",
                                   "scat catalog",
                                   "at",
                                   "tea steak x",
                                   manyWords + "cat",
                                   std::string("dog\0cat", 7),
                                   "you are the",
                                   "w12 w13 w14 w15 w16 w17"};
  TempDir dir;
  const auto path = dir.write("qa.brn", brain::compileQaText(text, "qa.brn").value()).string();
  for (const std::string& sentence : sentences) {
    SCOPED_TRACE("sentence \"" + sentence + "\"");
    // The library reads the sentence up to its first NUL.
    const Expected expected = expectedFor(sentence.substr(0, sentence.find('\0')), text);
    const auto reply = brain::Brain().qbrain(sentence, path);
    EXPECT_EQ(reply.value, expected.value);
    EXPECT_TRUE(oneOf(reply.reply, expected.replies)) << reply.reply;
  }
}

// The file is read and checked in parts at once: however many, a compiled file answers alike and a
// damaged one is refused with the same words.
TEST(QaCompiledAnswers, AFileReadInPartsAnswersAndIsRefusedAsReadWhole) {
  std::mt19937 random(5);
  const std::string text = textForm(random, 300);
  const std::string good = brain::compileQaText(text, "qa.brn").value();
  const std::size_t textAt = good.size() - text.size();
  const auto damagedAt = [&](std::size_t at, const std::string& bytes) {
    std::string d = good;
    d.replace(textAt + at, bytes.size(), bytes);
    return d;
  };
  const std::size_t middle = text.find("\r\n@", text.size() / 2);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"whole", good},
      {"two lines joined", damagedAt(middle, "  ")},
      {"a line broken in two", damagedAt(text.find(' ', middle + 4), "\n")},
      {"a lone CR ending a line", damagedAt(middle, "\r ")},
      {"an answer line without its @", damagedAt(middle + 2, "X")},
      {"a line too long", damagedAt(middle, std::string(1100, 'A'))},
      {"the last keyword line cut off", good.substr(0, good.rfind("\r\n", good.size() - 3) + 2)},
      // The first node's word flag (after its character and next sibling) out of range: the
      // index's fault is told before the text part's.
      {"a damaged index and a damaged text part",
       [&] {
         std::string d = damagedAt(middle + 2, "X");
         d[9] = '\x07';
         return d;
       }()},
  };
  const std::vector<std::string> sentences = {"cat", "dog w7", "you are the w3", "catalog x"};
  TempDir dir;
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<std::string> wholeMessage;
    std::vector<brain::MatchResult> wholeReplies;
    for (const std::size_t parts : {1, 2, 3, 5, 8}) {
      SCOPED_TRACE(std::to_string(parts) + " parts");
      matcher::setPartsForTesting(parts);
      const auto path = dir.write("qa" + std::to_string(++file) + ".brn", c.bytes).string();
      std::string message;
      std::vector<brain::MatchResult> replies;
      try {
        for (const std::string& sentence : sentences)
          replies.push_back(brain::Brain().qbrain(sentence, path));
      } catch (const brain::QaFileError& e) {
        message = e.what();
        message.erase(0, path.size());  // the file's name
      }
      matcher::setPartsForTesting(0);
      if (parts == 1) {
        wholeMessage = message;
        wholeReplies = replies;
        EXPECT_EQ(message.empty(), c.bytes == good) << message;
        continue;
      }
      EXPECT_EQ(message, *wholeMessage);
      ASSERT_EQ(replies.size(), wholeReplies.size());
      for (std::size_t i = 0; i < replies.size(); ++i) EXPECT_EQ(replies[i].value, wholeReplies[i].value);
    }
  }
}

// A keyword line that does not begin with a blank is no keyword line as the compiler writes it:
// its first word is no keyword. Such a file is still answered as its text form answers.
// A part of the text is read a quarter of a megabyte at a time: a CR LF whose CR ends one such
// piece is one line end, so the parts after it are numbered as in a whole read.
TEST(QaCompiledAnswers, ALineEndSplitBetweenTheReadsOfAPartIsOneLineEnd) {
  constexpr std::size_t kPiece = std::size_t{256} << 10;
  std::mt19937 random(9);
  std::string text = textForm(random, 15000);
  text.resize(text.rfind("\r\n@", kPiece - 3000) + 2);
  text += "@" + std::string(kPiece - 2 - text.size(), 'P') + "\r\n PIECEEDGE\r\n";
  ASSERT_EQ(text.substr(kPiece - 1, 2), "\r\n");
  text += "@After the edge\r\n PIECEEDGE AFTER\r\n" + textForm(random, 9000);
  matcher::setPartsForTesting(2);
  // The first part holds the piece's end.
  ASSERT_GT(matcher::PartBegin(text.size(), 1, 2), kPiece + 64);
  TempDir dir;
  const auto path = dir.write("qa.brn", text).string();
  brain::compileQaFile(path);
  for (const std::string sentence : {"pieceedge after", "pieceedge", "cat w9", "you are the w5"}) {
    SCOPED_TRACE(sentence);
    const Expected expected = expectedFor(sentence, text);
    brain::MatchResult got;
    EXPECT_NO_THROW(got = brain::Brain().qbrain(sentence, path));
    EXPECT_EQ(got.value, expected.value);
    EXPECT_TRUE(oneOf(got.reply, expected.replies)) << got.reply;
  }
  matcher::setPartsForTesting(0);
}

TEST(QaCompiledAnswers, TextPartsNotAsTheCompilerWritesThemAnswerAsTheirText) {
  struct Case {
    const char* what;
    std::string text;
    const char* sentence;
  };
  const Case cases[] = {
      {"keyword line without its blank", "@First\r\nXCATALOG W1\r\n@Second\r\n W1 W2\r\n", "catalog"},
      {"word inside the first word", "@First\r\nCATALOG W1\r\n@Second\r\n W1 W2\r\n", "tal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto path = dir.write("qa.brn", brain::compileQaText(c.text, "qa.brn").value()).string();
    const Expected expected = expectedFor(c.sentence, c.text);
    const auto reply = brain::Brain().qbrain(c.sentence, path);
    EXPECT_EQ(reply.value, expected.value);
    EXPECT_TRUE(oneOf(reply.reply, expected.replies)) << reply.reply;
    EXPECT_NE(reply.reply, "");
  }
}

// One read serves every brain object while the file stays as it is; any change to the file (its
// bytes in place, a new file put in its place, a new modification time) has it read again.
TEST(QaCompiledAnswers, ACompiledFileIsReadOnceUntilItChanges) {
  TempDir dir;
  const auto path =
      dir.write("qa.brn", brain::compileQaText("@Old\r\n HELLO\r\n", "qa.brn").value()).string();
  // A time long past, so that a change within the same tick of the clock still shows.
  const struct timespec past[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
  auto& cache = brain::QaFileCache::shared();
  const std::size_t before = cache.filesRead();
  EXPECT_EQ(brain::Brain().qbrain("hello", path).reply, "@Old");
  EXPECT_EQ(brain::Brain().qbrain("hello there", path).reply, "@Old");
  EXPECT_EQ(cache.filesRead(), before + 1);

  struct Change {
    const char* what;
    std::function<void()> make;
    const char* reply;
  };
  const Change changes[] = {
      {"same size, other bytes, in place",
       [&] {
         std::FILE* f = std::fopen(path.c_str(), "r+b");
         ASSERT_NE(f, nullptr);
         const std::string bytes = brain::compileQaText("@New\r\n HELLO\r\n", "qa.brn").value();
         std::fwrite(bytes.data(), 1, bytes.size(), f);
         std::fclose(f);
       },
       "@New"},
      {"another file in its place",
       [&] { dir.write("qa.brn", brain::compileQaText("@Other\r\n HELLO\r\n", "qa.brn").value()); },
       "@Other"},
      {"the modification time alone",
       [&] {
         struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       },
       "@Other"},
      // Only the change time tells this one: same size, same device and node, and the old access
      // and modification times put back, as a copy that keeps times does.
      {"same size in place, its old times put back",
       [&] {
         struct stat old {};
         ASSERT_EQ(::stat(path.c_str(), &old), 0);
         const std::string bytes = brain::compileQaText("@Again\r\n HELLO\r\n", "qa.brn").value();
         ASSERT_EQ(bytes.size(), static_cast<std::size_t>(old.st_size));
         std::FILE* f = std::fopen(path.c_str(), "r+b");
         ASSERT_NE(f, nullptr);
         std::fwrite(bytes.data(), 1, bytes.size(), f);
         std::fclose(f);
         const struct timespec times[2] = {old.st_atim, old.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         // The change time moves with the clock's tick: touch the file's mode until it shows.
         struct stat now {};
         for (int i = 0; i < 500; ++i) {
           ASSERT_EQ(::stat(path.c_str(), &now), 0);
           if (now.st_ctim.tv_sec != old.st_ctim.tv_sec || now.st_ctim.tv_nsec != old.st_ctim.tv_nsec) break;
           std::this_thread::sleep_for(std::chrono::milliseconds(10));
           ASSERT_EQ(::chmod(path.c_str(), old.st_mode & 07777), 0);
         }
         ASSERT_EQ(now.st_mtim.tv_sec, old.st_mtim.tv_sec);
         ASSERT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
         ASSERT_EQ(now.st_size, old.st_size);
       },
       "@Again"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const std::size_t reads = cache.filesRead();
    change.make();
    EXPECT_EQ(brain::Brain().qbrain("hello", path).reply, change.reply);
    EXPECT_EQ(brain::Brain().qbrain("hello", path).reply, change.reply);
    EXPECT_EQ(cache.filesRead(), reads + 1);
  }
}

// At most 64 compiled files are kept: a 65th pushes out the one used longest ago, which is read
// again when it is asked next, while the newest stay.
TEST(QaCompiledAnswers, TheSixtyFifthFilePushesOutTheOneUsedLongestAgo) {
  TempDir dir;
  auto& cache = brain::QaFileCache::shared();
  std::vector<std::string> paths;
  for (int i = 1; i <= 65; ++i) {
    const std::string name = "qa" + std::to_string(i) + ".brn";
    const std::string reply = "@File " + std::to_string(i);
    paths.push_back(dir.write(name, brain::compileQaText(reply + "\r\n HELLO\r\n", name).value()).string());
  }
  for (int i = 0; i < 64; ++i)
    EXPECT_EQ(brain::Brain().qbrain("hello", paths[i]).reply, "@File " + std::to_string(i + 1));
  // The 64 are all kept.
  std::size_t reads = cache.filesRead();
  EXPECT_EQ(brain::Brain().qbrain("hello", paths[0]).reply, "@File 1");
  EXPECT_EQ(cache.filesRead(), reads);
  // Now the second is the one used longest ago: the 65th pushes it out, and nothing else.
  EXPECT_EQ(brain::Brain().qbrain("hello", paths[64]).reply, "@File 65");
  EXPECT_EQ(cache.filesRead(), reads + 1);
  reads = cache.filesRead();
  for (int i : {0, 2, 63, 64})
    EXPECT_EQ(brain::Brain().qbrain("hello", paths[i]).reply, "@File " + std::to_string(i + 1));
  EXPECT_EQ(cache.filesRead(), reads);
  EXPECT_EQ(brain::Brain().qbrain("hello", paths[1]).reply, "@File 2");
  EXPECT_EQ(cache.filesRead(), reads + 1);
}

}  // namespace
