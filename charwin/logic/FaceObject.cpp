// A face control called by member name.
#include "charwin/logic/FaceObject.h"

#include <array>
#include <utility>

#include "base/Text.h"
#include "script/ScriptError.h"

namespace charwin {
namespace {

enum Member : script::MemberId {
  kRefresh = 1,
  kSpeak,
  kOptions,
  kReSizeFace,
  kScaleWidth,
  kScaleHeight,
  kAutoRedraw,
  kFaceExpression,
  kBackColor,
  kTransparent,
  kStartAnimation,
  kStopAnimation,
  kMouthPos,
  kLoadFace,
  kLoadEngine,
  kHapFile,
  kHapBack,
};

// Name lookup walks this table in order and compares without regard to case, so "refresh",
// "Refresh" and "REFRESH" all give kRefresh; the array size must equal the number of entries
// listed.
constexpr std::array<std::pair<std::string_view, Member>, 17> kMembers{{
    {"Refresh", kRefresh},
    {"Speak", kSpeak},
    {"Options", kOptions},
    {"ReSizeFace", kReSizeFace},
    {"ScaleWidth", kScaleWidth},
    {"ScaleHeight", kScaleHeight},
    {"AutoRedraw", kAutoRedraw},
    {"FaceExpression", kFaceExpression},
    {"BackColor", kBackColor},
    {"Transparent", kTransparent},
    {"StartAnimation", kStartAnimation},
    {"StopAnimation", kStopAnimation},
    {"MouthPos", kMouthPos},
    {"LoadFace", kLoadFace},
    {"LoadEngine", kLoadEngine},
    {"HapFile", kHapFile},
    {"HapBack", kHapBack},
}};

// These six members are properties, read with Get and written with Let or Set; every other member
// is a method, and assigning to one is refused in call.
bool isProperty(script::MemberId id) {
  return id == kScaleWidth || id == kScaleHeight || id == kAutoRedraw || id == kFaceExpression ||
         id == kBackColor || id == kTransparent;
}

// A wrong number of arguments raises script error 450, before the face is touched.
void expectArgs(script::Args args, size_t count) {
  if (args.size() != count) script::raise(450);
}

std::string text(script::Args args, size_t i) {
  return args[i].toString();
}

}  // namespace

// The surface is read once here: m_hasSurface remembers whether the face had a widget at all, so a
// null m_surface later means that widget was destroyed, not that there never was one.
FaceObject::FaceObject(std::unique_ptr<faces::FacePlugin> face, std::string progId)
    : m_face(std::move(face)), m_progId(std::move(progId)) {
  m_surface = m_face->surface();
  m_hasSurface = !m_surface.isNull();
  const size_t dot = m_progId.find('.');
  // The type name is what follows the first dot: "VelHaptek.HaptekFace" gives "HaptekFace"; a
  // ProgID without a dot is used whole.
  m_typeName = dot == std::string::npos ? m_progId : m_progId.substr(dot + 1);
}

// The face's widget goes with the window that holds it; the face is not deleted twice.
FaceObject::~FaceObject() {
  // Only a face whose widget has gone is released; any other face is deleted by m_face as usual.
  if (m_hasSurface && m_surface.isNull()) (void)m_face.release();
}

faces::FacePlugin& FaceObject::face() {
  // Same test as the destructor; a face that never had a surface is always returned.
  if (m_hasSurface && m_surface.isNull())
    throw vel::VelError(91, "Object variable or With block variable not set");
  return *m_face;
}

script::MemberId FaceObject::memberId(std::string_view name) const {
  for (const auto& [memberName, id] : kMembers)
    if (vel::equalsNoCase(memberName, name)) return id;
  return script::kUnknownMember;
}

script::Value FaceObject::invoke(script::Context&, script::MemberId id, script::CallKind kind,
                                 script::Args args) {
  // Errors from the face or from call leave as ScriptError with the same number and description.
  try {
    return call(id, kind, args);
  } catch (const vel::VelError& e) {
    throw script::ScriptError(e.number(), e.description());
  }
}

// Properties take Get with no argument and Let with the value; the rest are methods.
script::Value FaceObject::call(script::MemberId id, script::CallKind kind, script::Args a) {
  // The face is fetched first, so once its surface is gone every member, known or not, raises 91.
  faces::FacePlugin& f = face();
  const bool assign = kind == script::CallKind::Let || kind == script::CallKind::Set;
  // A Let or Set on a method is rejected before its arguments are counted.
  if (assign && !isProperty(id)) script::raise(faces::kErrNoSuchMember);
  if (isProperty(id)) {
    // Get takes no argument and Let one: reading ScaleWidth with one argument raises 450.
    expectArgs(a, assign ? 1 : 0);
    switch (id) {
      case kScaleWidth:
        if (assign)
          f.setScaleWidth(static_cast<float>(a[0].toDouble()));
        else
          return script::Value::single(f.ScaleWidth());
        break;
      case kScaleHeight:
        if (assign)
          f.setScaleHeight(static_cast<float>(a[0].toDouble()));
        else
          return script::Value::single(f.ScaleHeight());
        break;
      case kAutoRedraw:
        if (assign)
          f.setAutoRedraw(a[0].toBool());
        else
          return script::Value::boolean(f.AutoRedraw());
        break;
      case kFaceExpression:
        if (assign)
          f.setFaceExpression(text(a, 0));
        else
          return script::Value::string(f.FaceExpression());
        break;
      case kBackColor:
        if (assign)
          f.setBackColor(static_cast<uint32_t>(a[0].toDouble()));
        else
          return script::Value::longValue(static_cast<int32_t>(f.BackColor()));
        break;
      case kTransparent:
        if (assign)
          f.setTransparent(a[0].toBool());
        else
          return script::Value::boolean(f.Transparent());
        break;
      default:
        break;
    }
    // Reached after a Let, which returns an empty value; each Get returns inside its case.
    return {};
  }
  switch (id) {
    case kRefresh:
      expectArgs(a, 0);
      f.Refresh();
      break;
    case kOptions:
      expectArgs(a, 0);
      f.Options();
      break;
    case kReSizeFace:
      expectArgs(a, 0);
      f.ReSizeFace();
      break;
    case kStartAnimation:
      expectArgs(a, 0);
      f.StartAnimation();
      break;
    case kStopAnimation:
      expectArgs(a, 0);
      f.StopAnimation();
      // Runs only after the face has stopped, and only when a handler is set.
      if (animationStopped) animationStopped();
      break;
    case kSpeak:
      expectArgs(a, 1);
      f.Speak(text(a, 0));
      break;
    case kMouthPos:
      expectArgs(a, 1);
      f.MouthPos(text(a, 0));
      break;
    case kLoadFace:
      expectArgs(a, 2);
      f.LoadFace(text(a, 0), text(a, 1));
      break;
    case kLoadEngine:
      expectArgs(a, 2);
      // LoadEngine is the only method whose result goes back to the caller.
      return script::Value::boolean(f.LoadEngine(text(a, 0), text(a, 1)));
    case kHapFile:
      expectArgs(a, 1);
      f.HapFile(text(a, 0));
      break;
    case kHapBack:
      expectArgs(a, 1);
      f.HapBack(text(a, 0));
      break;
    default:
      // Any id not handled above, including an unknown name's id, raises kErrNoSuchMember.
      script::raise(faces::kErrNoSuchMember);
  }
  return {};
}

}  // namespace charwin
