// The dictionary object as scripts see it ("BrivoVelAsst.WordNet"): GetWN and RewordSentence
// called by name.
#pragma once

#include <string>

#include "platform/brain/WordNet.h"
#include "script/Object.h"

namespace brain {

class WordNetObject : public script::Object {
 public:
  static constexpr std::string_view kProgId = "BrivoVelAsst.WordNet";

  std::string typeName() const override { return "WordNet"; }
  script::MemberId memberId(std::string_view name) const override;
  script::Value invoke(script::Context& ctx, script::MemberId id, script::CallKind kind,
                       script::Args args) override;

  // The same object through its typed interface.
  const WordNet& wordNet() const { return m_wordNet; }

 private:
  WordNet m_wordNet;
};

}  // namespace brain
