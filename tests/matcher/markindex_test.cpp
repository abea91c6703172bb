// Tests of the mark index against plain searches, at every place of texts of many lengths.
#include "matcher/MarkIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace matcher {
namespace {

// Each random text of up to 299 characters is checked at every position, one past the end
// included, against std::string find and rfind for each of the three marks.
TEST(MarkIndex, NextPreviousAndSeveralAtOnce) {
  std::mt19937 random(5);
  const std::string marks = "\"\n#";
  // Sizes grow by 1 to 7, so the first size checked is always 0, an empty text.
  for (std::size_t size = 0; size < 300; size += 1 + random() % 7) {
    std::string text(size, ' ');
    // Three of the five characters drawn are marks, so marks stand close together and runs of one
    // mark appear often.
    for (char& c : text) c = "ab\"\n#"[random() % 5];
    MarkIndex index(marks);
    index.index(text);
    for (std::size_t mark = 0; mark < marks.size(); ++mark) {
      for (std::size_t at = 0; at <= size; ++at) {
        const std::size_t next = text.find(marks[mark], at);
        ASSERT_EQ(index.next(mark, at), next) << size << " from " << at;
        // The previous(mark, at) call looks strictly before at, so at 0 it must give npos;
        // otherwise rfind starts at at - 1, e.g. in "a#b" the '#' before 2 is at 1.
        const std::size_t previous = at == 0 ? std::string::npos : text.rfind(marks[mark], at - 1);
        ASSERT_EQ(index.previous(mark, at), previous) << size << " before " << at;
        std::size_t found[3];
        std::size_t expected = at;
        bool all = true;
        // The third occurrence from at is found by starting one past each hit; with fewer than
        // three, all turns false and nextMarks must return false, e.g. "#a#" from 0 finds 0 and 2
        // and no third.
        for (std::size_t k = 0; k < 3 && all; ++k) {
          expected = text.find(marks[mark], k == 0 ? expected : expected + 1);
          all = expected != std::string::npos;
        }
        ASSERT_EQ(index.nextMarks(mark, at, 3, found), all) << size << " from " << at;
        if (all) {
          // Only the last of the three offsets is compared, and found is read only when nextMarks
          // returned true.
          ASSERT_EQ(found[2], expected);
        }
      }
    }
  }
}

// Dense and sparse marks, and runs of more than four in one block, which are written in steps.
TEST(MarkIndex, OffsetsOfEveryMark) {
  std::mt19937 random(7);
  for (std::size_t size = 0; size < 400; size += 1 + random() % 9) {
    for (const unsigned odds : {1u, 3u, 40u}) {
      std::string text(size, 'a');
      for (char& c : text) c = random() % odds == 0 ? '\n' : 'a';
      MarkIndex index("#\n");
      index.index(text);
      std::vector<std::size_t> expected;
      for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        expected.push_back(at);
      std::vector<std::size_t> found(3, 99);
      index.offsets(1, found);
      ASSERT_EQ(found, expected) << size << " one in " << odds;
    }
  }
}

}  // namespace
}  // namespace matcher
