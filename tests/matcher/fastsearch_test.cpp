// Tests of the byte search helpers at every length and alignment, against plain loops.
#include "matcher/FastSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace matcher {
namespace {

// The fixed seed gives the same text on every run, and the four-byte alphabet makes spaces and
// newlines dense.
std::string randomText(std::size_t size) {
  std::mt19937 random(7);
  std::string text(size, ' ');
  for (char& c : text) c = "ab \n"[random() % 4];
  return text;
}

TEST(FastSearch, CountByteAtEveryLength) {
  const std::string text = randomText(700);
  // The starts 0 to 19 move the range across different alignments, and each length from zero to
  // the end is compared with std::count.
  for (std::size_t from = 0; from < 20; ++from) {
    for (std::size_t length = 0; from + length <= text.size(); ++length) {
      const char* begin = text.data() + from;
      const auto expected = static_cast<std::size_t>(std::count(begin, begin + length, ' '));
      ASSERT_EQ(countByte(begin, begin + length, ' '), expected) << from << " + " << length;
    }
  }
}

TEST(FastSearch, ByteMasksStopAtTheEnd) {
  const std::string text = randomText(300);
  for (std::size_t size = 0; size <= 200; ++size) {
    std::uint64_t masks[5];
    const std::size_t blocks = std::size(masks);
    // Every bit starts set, so byteMasks must clear each bit at or past `size`, in all five words,
    // for the check below to pass.
    std::fill(masks, masks + blocks, ~std::uint64_t{0});
    byteMasks(text.data(), blocks, text.data() + size, '\n', masks);
    for (std::size_t at = 0; at < 64 * blocks; ++at) {
      const bool marked = (masks[at / 64] >> (at % 64)) & 1;
      ASSERT_EQ(marked, at < size && text[at] == '\n') << size << " at " << at;
    }
  }
}

}  // namespace
}  // namespace matcher
