// A face control as an object called by member name: what the character window's face
// container holds. It owns the face and passes each named member on to it.
#pragma once

#include <memory>
#include <string>

#include "charwin/logic/FacePlugin.h"
#include "platform/script/Object.h"

namespace charwin {

class FaceObject : public script::Object {
 public:
  explicit FaceObject(std::unique_ptr<FacePlugin> face, std::string progId);

  std::string typeName() const override { return m_typeName; }
  script::MemberId memberId(std::string_view name) const override;
  script::Value invoke(script::Context& ctx, script::MemberId id, script::CallKind kind, script::Args args) override;

  // The same face through its typed interface.
  FacePlugin& face() { return *m_face; }
  const std::string& progId() const { return m_progId; }

 private:
  script::Value call(script::MemberId id, script::CallKind kind, script::Args args);

  std::unique_ptr<FacePlugin> m_face;
  std::string m_progId;
  std::string m_typeName;
};

}  // namespace charwin
