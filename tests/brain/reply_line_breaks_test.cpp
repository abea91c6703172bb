// The default brain's own replies carry no line break: every question, keyword and record of its
// data files said as one sentence through the response pipeline, and the replies of its sentence
// lists (empty input, unanswered sentences, changes of topic, jokes) called up again and again,
// each come back as one answer followed by the one line feed the pipeline adds after a brain's
// answer; no data file or script line writes the line-break tag.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Text.h"
#include "tests/brain/DefaultBrainFixture.h"

namespace {

namespace fs = std::filesystem;
using brain_test::DefaultBrainTest;

// The reply with its line breaks shown as "\n" and "\r".
std::string visible(const std::string& reply) {
  std::string shown;
  for (char c : reply)
    shown += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
  return shown;
}

// Whether a one-sentence reply holds no line break but the pipeline's one after the brain's
// answer (none when a follow-up kept from the last reply stands in its place).
bool oneLine(const std::string& reply) {
  const size_t at = reply.find_first_of("\r\n");
  return at == std::string::npos || (at + 1 == reply.size() && reply[at] == '\n');
}

// The sentences the data files hold: the question lines of the question-and-answer files, the
// keywords of the keyword files, the lines of the sentence lists and pair files, each once, with
// no sentence mark inside (one sentence each).
std::vector<std::string> sentencesOfTheDataFiles(const fs::path& folder) {
  std::set<std::string> seen;
  std::vector<std::string> sentences;
  for (const auto& entry : fs::directory_iterator(folder)) {
    for (const std::string& line : vel::splitLines(vel::readWholeFile(entry.path()))) {
      if (line.empty() || line[0] == '@' || line[0] == '#') continue;
      std::string sentence = line;
      if (line[0] == '"') sentence = line.substr(1, line.find('"', 1) - 1);
      sentence = vel::trim(sentence);
      const size_t mark = sentence.find_first_of(".?!");
      if (mark != std::string::npos && mark + 1 < sentence.size()) continue;
      if (seen.insert(sentence).second) sentences.push_back(sentence);
    }
  }
  return sentences;
}

}  // namespace

TEST_F(DefaultBrainTest, RepliesCarryNoLineBreak) {
  std::vector<std::string> sentences = sentencesOfTheDataFiles(folder / "DefBrain");
  ASSERT_GT(sentences.size(), 500u);
  // The sentence lists come round: empty input, sentences nothing answers (the replies for
  // unknown questions and for other sentences, and the change of topic after a few), every joke.
  for (int i = 0; i < 45; ++i)
    for (const char* sentence : {"", "Zorp blick quan?", "Flurb wozzle prang", "tell me a joke"})
      sentences.push_back(sentence);
  int broken = 0;
  for (const std::string& sentence : sentences) {
    const std::string reply = say(sentence);
    if (!oneLine(reply) && ++broken <= 10) ADD_FAILURE() << sentence << " -> " << visible(reply);
  }
  EXPECT_EQ(broken, 0);
}

TEST(DefaultBrainFiles, NoneWritesTheLineBreakTag) {
  std::vector<fs::path> files = {brain_test::kAssets / "vel5.bvp"};
  for (const auto& entry : fs::directory_iterator(brain_test::kAssets / "DefBrain"))
    files.push_back(entry.path());
  for (const fs::path& file : files) {
    const std::string text = vel::readWholeFile(file);
    EXPECT_EQ(vel::inStrNoCase(text, "<BR>"), 0u) << file.filename();
  }
}
