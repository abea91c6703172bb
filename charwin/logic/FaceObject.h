// A face control as an object called by member name: what the character window's face
// container holds. It owns the face and passes each named member on to it.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "faces/contract/FacePlugin.h"
#include "script/Object.h"

namespace charwin {

class FaceObject : public script::Object {
 public:
  explicit FaceObject(std::unique_ptr<faces::FacePlugin> face, std::string progId);
  ~FaceObject() override;

  std::string typeName() const override { return m_typeName; }
  script::MemberId memberId(std::string_view name) const override;
  script::Value invoke(script::Context& ctx, script::MemberId id, script::CallKind kind,
                       script::Args args) override;

  // The same face through its typed interface. A face drawn on a surface that its window has
  // already destroyed (with the window's other controls) is gone: error 91.
  faces::FacePlugin& face();
  // Called after a caller by name stopped the face's animation.
  std::function<void()> animationStopped;

 private:
  script::Value call(script::MemberId id, script::CallKind kind, script::Args args);

  std::unique_ptr<faces::FacePlugin> m_face;
  bool m_hasSurface = false;
  QPointer<QObject> m_surface;  // the face's own widget, owned by the window it sits in once shown
  std::string m_progId;
  std::string m_typeName;
};

}  // namespace charwin
