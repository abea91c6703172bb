// The library's four exported C functions: they copy the caller's texts, run the matcher and write
// the reply into the caller's buffer within its documented size.
#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>

#include "VelsMind.h"
#include "matcher/Convbrain.h"
#include "matcher/Fragmatch.h"
#include "matcher/Keybrain.h"
#include "matcher/Qbrain.h"

namespace {

constexpr std::size_t kReplyBuffer = 4096;
constexpr std::size_t kLineBuffer = 1024;

std::string_view textOf(const char* text) {
  return text ? std::string_view(text) : std::string_view();
}

// Writes the reply (cut to the buffer) and gives the call's result; -1 when nothing came.
int32_t deliver(const std::optional<matcher::MatchReply>& reply, char* output, std::size_t bufferSize) {
  if (!reply) return -1;
  if (reply->matched) {
    const std::size_t length = std::min(reply->text.size(), bufferSize - 1);
    std::memcpy(output, reply->text.data(), length);
    output[length] = '\0';
  }
  return reply->result;
}

// Runs one call, turning any failure inside into -1 with the buffer untouched.
template <typename Call>
int32_t guarded(char* output, std::size_t bufferSize, Call call) {
  if (output == nullptr) return -1;
  try {
    return deliver(call(), output, bufferSize);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

extern "C" {

VELSMIND_API int32_t qbrain(const char* sentence, const char* path, char* output) {
  return guarded(output, kReplyBuffer, [&] {
    matcher::RandomSource random;
    return matcher::QaMatch(textOf(sentence), path, random);
  });
}

VELSMIND_API int32_t keybrain(const char* sentence, const char* path, char* output, int32_t levelFour) {
  return guarded(output, kReplyBuffer, [&] {
    matcher::RandomSource random;
    return matcher::KeyMatch(textOf(sentence), path, levelFour, random);
  });
}

VELSMIND_API int32_t convbrain(const char* first, const char* second, const char* path, char* output) {
  return guarded(output, kReplyBuffer, [&] {
    matcher::RandomSource random;
    return matcher::ConvMatch(textOf(first), textOf(second), path, random);
  });
}

VELSMIND_API int32_t fragmatch(const char* sentence, const char* path, char* output) {
  return guarded(output, kLineBuffer, [&] { return matcher::FragMatch(textOf(sentence), path); });
}

}  // extern "C"
