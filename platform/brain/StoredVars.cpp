// The stored-variable tail of a brain script's answer.
#include "platform/brain/StoredVars.h"

#include <cmath>
#include <limits>

#include "base/Text.h"

namespace brain {

namespace {
constexpr std::string_view kTailTag = "<storevars>";
}

std::optional<std::string> StoredVarsTail::value(std::string_view key) const {
  for (const auto& [k, v] : pairs) {
    // Only the key is trimmed, not the value; with duplicate keys the first pair wins.
    if (vel::equalsNoCase(vel::trim(k), key)) return v;
  }
  return std::nullopt;
}

StoredVarsTail splitStoredVars(std::string_view answer) {
  StoredVarsTail result;
  // The script appends its tail last; an earlier "<storevars>" is part of the answer's text.
  const size_t at = vel::inStrRevNoCase(answer, kTailTag);
  // The position is 1-based, with 0 for no tag: in "Hi<storevars>Hate=2" it is 3, the answer is
  // "Hi", and the pairs start at 2 + 11 = 13 with "Hate=2".
  if (at == 0) {
    result.answer = std::string(answer);
    return result;
  }
  result.present = true;
  result.answer = std::string(answer.substr(0, at - 1));
  for (const auto& pair : vel::split(answer.substr(at - 1 + kTailTag.size()), "&")) {
    const size_t eq = pair.find('=');
    // Pieces without "=", such as the empty ones from "&&" or a trailing "&", are skipped.
    if (eq == std::string::npos) continue;
    // Only the first "=" splits, so a value may itself hold "=".
    std::string value = pair.substr(eq + 1);
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
    result.pairs.emplace_back(pair.substr(0, eq), std::move(value));
  }
  return result;
}

std::optional<int16_t> counterValue(std::string_view value) {
  const std::string text = vel::trim(value);
  if (text.empty()) return 0;
  const char c = text[0];
  // Only text that starts with a digit, a sign or a point is read as a number.
  const bool numeric = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
  if (!numeric) return std::nullopt;
  const double v = vel::numberValue(text);
  // The range is [-32768.5, 32767.5), so the rounded value always fits: 32767.4 gives 32767 and
  // -32768.5 rounds to the even -32768, while 32767.5 would round to 32768 and is refused.
  if (!std::isfinite(v) || v < std::numeric_limits<int16_t>::min() - 0.5 ||
      v >= std::numeric_limits<int16_t>::max() + 0.5) {
    return std::nullopt;
  }
  return static_cast<int16_t>(vel::roundHalfEven(v));
}

std::string recallVars(std::string_view answer, std::string& command, ConversationSlots& slots) {
  StoredVarsTail tail = splitStoredVars(answer);
  if (!tail.present) return tail.answer;
  // Once a tail is present, a missing Emotion clears the command, unlike the slots, which keep
  // their values.
  command = tail.value("Emotion").value_or("");
  auto counter = [&](std::string_view key, int16_t& field) {
    if (auto v = tail.value(key)) {
      // A value that is no number leaves the counter as it was.
      if (auto n = counterValue(*v)) field = *n;
    }
  };
  auto text = [&](std::string_view key, std::string& field) {
    if (auto v = tail.value(key)) field = *v;
  };
  counter("Hate", slots.Hate);
  counter("Swear", slots.Swear);
  counter("Insults", slots.Insults);
  counter("Compliment", slots.Compliment);
  text("PrevSent", slots.PrevSent);
  text("LastResponseTime", slots.LastResponseTime);
  text("ScriptMem2", slots.ScriptMem2);
  text("ScriptMem3", slots.ScriptMem3);
  text("ScriptMem4", slots.ScriptMem4);
  text("ScriptMem5", slots.ScriptMem5);
  return std::move(tail.answer);
}

}  // namespace brain
