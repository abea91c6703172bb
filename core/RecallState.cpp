// Hands the brain's answer to the brain object's RecallVars.
#include "core/RecallState.h"

#include "base/ErrorTrap.h"
#include "core/App.h"
#include "platform/brain/Brain.h"

namespace core {

namespace {

std::string slotText(const script::Value& slot) {
  std::string text;
  // A slot that cannot be turned into text gives the empty text instead of an exception.
  vel::skipFailure([&] { text = slot.toString(); });
  return text;
}

// A slot keeps its value, and its type, unless the tail gave it another text.
void takeSlot(script::Value& slot, const std::string& before, const std::string& after) {
  // Comparing texts lets an untouched slot keep its original kind; for example, a number whose
  // text came back unchanged stays a number instead of becoming a string.
  if (after != before) slot = script::Value::string(after);
}

}  // namespace

std::string RecallVars(const std::string& answer, std::string& command) {
  auto& state = app().conversation;
  // The first five slots are passed as they are, and the last five as their text forms.
  brain::ConversationSlots slots{state.Hate,
                                 state.Swear,
                                 state.Insults,
                                 state.Compliment,
                                 state.PrevSent,
                                 slotText(state.LastResponseTime),
                                 slotText(state.ScriptMem2),
                                 slotText(state.ScriptMem3),
                                 slotText(state.ScriptMem4),
                                 slotText(state.ScriptMem5)};
  // This copy is taken before the call, so each text slot can later be checked for a change made
  // by the brain.
  const brain::ConversationSlots before = slots;
  // The brain rewrites the slots in place and may set `command`; its return value is the answer
  // that will be shown.
  std::string shown = app().brain().RecallVars(answer, command, slots);
  // The first five slots are copied back whether or not they changed.
  state.Hate = slots.Hate;
  state.Swear = slots.Swear;
  state.Insults = slots.Insults;
  state.Compliment = slots.Compliment;
  state.PrevSent = slots.PrevSent;
  takeSlot(state.LastResponseTime, before.LastResponseTime, slots.LastResponseTime);
  takeSlot(state.ScriptMem2, before.ScriptMem2, slots.ScriptMem2);
  takeSlot(state.ScriptMem3, before.ScriptMem3, slots.ScriptMem3);
  takeSlot(state.ScriptMem4, before.ScriptMem4, slots.ScriptMem4);
  takeSlot(state.ScriptMem5, before.ScriptMem5, slots.ScriptMem5);
  return shown;
}

}  // namespace core
