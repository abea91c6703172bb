// The conversation's memory from one sentence to the next, handed to the brain script with
// every sentence and taken back from its answer.
#pragma once

#include <cstdint>
#include <string>

#include "script/Value.h"

namespace core {

// The user's and the assistant's names and the learning level live in the settings record.
struct ConversationState {
  int16_t Hate = 0;
  int16_t Swear = 0;
  int16_t Insults = 0;
  int16_t Compliment = 0;
  std::string PrevSent;  // the assistant's previous reply
  // Memory slots owned by the brain script.
  script::Value LastResponseTime;
  script::Value ScriptMem2;
  script::Value ScriptMem3;
  script::Value ScriptMem4;
  script::Value ScriptMem5;
  std::string TagExpression;  // the face expression the last brain answer asked for
};

// Follow-ups that the last reply left for the next input.
struct FollowUps {
  std::string PendingTopic;     // replaces the whole reply of the next input
  std::string PendingYesReply;  // the reply when the next input says yes
  std::string PendingNoReply;   // the reply when the next input says no
  bool Nagged = false;          // the last input was asked again to answer the pending pair
};

}  // namespace core
