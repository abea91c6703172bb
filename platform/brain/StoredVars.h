// The stored-variable tail of a brain script's answer: "<storevars>" followed by pairs of a key,
// "=" and a value joined by "&", through which the script hands its state back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brain {

// A memory slot that the brain script owns. The tail carries every value as text.
using SlotValue = std::string;

// The conversation state values that the tail may set.
struct ConversationSlots {
  int16_t Hate = 0;
  int16_t Swear = 0;
  int16_t Insults = 0;
  int16_t Compliment = 0;
  std::string PrevSent;
  SlotValue LastResponseTime;
  SlotValue ScriptMem2;
  SlotValue ScriptMem3;
  SlotValue ScriptMem4;
  SlotValue ScriptMem5;
};

// An answer taken apart at its last "<storevars>" (found in any letter case): the tail the script
// appends is the only one that counts.
struct StoredVarsTail {
  std::string answer;  // the text before the tail; the whole answer when it has none
  bool present = false;
  // Key and value, in order. Line breaks inside a value are dropped, so a script that ends its
  // answer with one does not make its slots grow from one sentence to the next.
  std::vector<std::pair<std::string, std::string>> pairs;

  // The value of the first pair whose key (blanks around it ignored) equals `key` in any case.
  std::optional<std::string> value(std::string_view key) const;
};

StoredVarsTail splitStoredVars(std::string_view answer);

// The number a counter takes from a tail value: empty text is 0, a number is rounded half to
// even; nothing for text that is no number or lies outside the 16-bit range.
std::optional<int16_t> counterValue(std::string_view value);

// Takes the tail into `command` (the value of Emotion) and `slots` (the keys named as the
// fields), and returns the answer without it. Keys the tail lacks leave their values as they
// were; an answer without a tail changes nothing and comes back whole.
std::string recallVars(std::string_view answer, std::string& command, ConversationSlots& slots);

}  // namespace brain
