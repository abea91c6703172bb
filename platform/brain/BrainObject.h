// The brain object as scripts see it ("BrivoVelAsst.Brain"): every operation of Brain called by
// name, arguments by reference.
#pragma once

#include <string>

#include "platform/brain/Brain.h"
#include "script/Object.h"

namespace brain {

class BrainObject : public script::Object {
 public:
  static constexpr std::string_view kProgId = "BrivoVelAsst.Brain";

  std::string typeName() const override { return "Brain"; }
  script::MemberId memberId(std::string_view name) const override;
  // The members: the text operations return text; AppendFile and Velformat return nothing
  // (Velformat leaves its argument as it is); RecallVars returns the answer and writes its other eleven
  // arguments; qbrain, keybrain, convbrain and fragmatch return the library's number and write
  // the reply into their output argument (left as it was when the data file cannot be opened,
  // and for fragmatch when no line matches).
  script::Value invoke(script::Context& ctx, script::MemberId id, script::CallKind kind,
                       script::Args args) override;

  // The same object through its typed interface.
  const Brain& brain() const { return m_brain; }

 private:
  script::Value recallVars(script::Args args) const;
  script::Value match(script::MemberId id, script::Args args) const;

  Brain m_brain;
};

}  // namespace brain
