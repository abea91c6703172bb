// One case of the matching fuzz target, shared with the suite that replays the cases the fuzzer
// found. The input is taken apart as: a selector byte (function, level-4 switch, read chunk size),
// two sentences each preceded by its length byte, and the data file (whose length also gives the
// number of parts it is read in). The exported function must
// stay inside the caller's buffer of exactly the documented size, and its result must agree with
// the plain reference version.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "VelsMind.h"
#include "matcher/DataFile.h"
#include "matcher/Parts.h"
#include "tests/matcher/Reference.h"

namespace matcher::fuzzing {

struct Input {
  std::uint8_t selector = 0;
  std::string first;
  std::string second;
  std::string content;
};

inline Input takeApart(const std::uint8_t* data, std::size_t size) {
  Input input;
  std::size_t at = 0;
  auto take = [&](std::size_t count) {
    count = std::min(count, size - at);
    std::string text(reinterpret_cast<const char*>(data + at), count);
    at += count;
    return text;
  };
  if (size > 0) input.selector = data[at++];
  if (at < size) input.first = take(data[at++]);
  if (at < size) input.second = take(data[at++]);
  input.content = take(size - at);
  // The exported functions take zero-terminated texts.
  for (std::string* text : {&input.first, &input.second})
    text->erase(std::find(text->begin(), text->end(), '\0'), text->end());
  return input;
}

inline const std::string& dataPath() {
  static const std::string path = "/tmp/matcher_fuzz_" + std::to_string(getpid()) + ".brn";
  return path;
}

inline void writeFile(const std::string& content) {
  FILE* file = std::fopen(dataPath().c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
}

inline void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
  }
}

// Runs one input; aborts on a mismatch (and the sanitizers on any fault).
inline void runFuzzCase(const std::uint8_t* data, std::size_t size) {
  const Input input = takeApart(data, size);
  writeFile(input.content);
  const std::size_t chunk = (input.selector >> 3) & 31;  // 0: the usual chunk size
  matcher::DataFile::setChunkSizeForTesting(chunk);
  // The file is read in 1 to 5 parts at once, as the data's length gives.
  matcher::setPartsForTesting(1 + input.content.size() % 5);
  matcher::RandomSource::setTestSeed(7);
  const char* path = dataPath().c_str();
  switch (input.selector & 3) {
    case 0: {
      std::unique_ptr<char[]> out(new char[4096]);
      const int result = qbrain(input.first.c_str(), path, out.get());
      const auto expected = matcher::reference::qa(input.first, input.content, 7);
      check(result == expected.result &&
                std::string(out.get()) == expected.text.substr(0, expected.text.find('\0')),
            "qbrain");
      break;
    }
    case 1: {
      std::unique_ptr<char[]> out(new char[4096]);
      const int levelFour = (input.selector >> 2) & 1;
      check(keybrain(input.first.c_str(), path, out.get(), levelFour) == 0, "keybrain result");
      const auto expected = matcher::reference::keyword(input.first, input.content, levelFour, 7);
      check(std::string(out.get()) == expected.text.substr(0, expected.text.find('\0')), "keybrain");
      break;
    }
    case 2: {
      std::unique_ptr<char[]> out(new char[4096]);
      const int result = convbrain(input.first.c_str(), input.second.c_str(), path, out.get());
      const auto expected = matcher::reference::conv(input.first, input.second, input.content, 7);
      check(result == expected.result &&
                std::string(out.get()) == expected.text.substr(0, expected.text.find('\0')),
            "convbrain");
      break;
    }
    default: {
      std::unique_ptr<char[]> out(new char[1024]);
      out[0] = '\x7f';
      out[1] = '\0';
      check(fragmatch(input.first.c_str(), path, out.get()) == 0, "fragmatch result");
      const auto expected = matcher::reference::frag(input.first, input.content);
      const std::string written(out.get());
      check(expected ? written == expected->substr(0, expected->find('\0')) : written == "\x7f", "fragmatch");
      break;
    }
  }
  matcher::DataFile::setChunkSizeForTesting(0);
  matcher::setPartsForTesting(0);
  matcher::RandomSource::setTestSeed(std::nullopt);
  std::remove(dataPath().c_str());
}

}  // namespace matcher::fuzzing
