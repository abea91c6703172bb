// The state a brain script keeps between replies: one record for the brain tester, the chat bot's
// conversations and the run of the script.
#pragma once

#include <string>

namespace braintools {

// The ten values a brain script owns, as text: they go in as arguments 6 to 15 and come back in
// the "<storevars>" tail of each reply.
struct ScriptState {
  std::string Hate;
  std::string Swear;
  std::string Insults;
  std::string Compliment;
  std::string PrevSent;
  std::string LastResponseTime;
  std::string ScriptMem2;
  std::string ScriptMem3;
  std::string ScriptMem4;
  std::string ScriptMem5;
  bool operator==(const ScriptState&) const = default;
};

}  // namespace braintools
