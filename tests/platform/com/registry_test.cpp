// The ProgID registry: standard and program objects, running objects for GetObject, typed
// access, calls by name with arguments by reference, and the same registry behind a script's
// CreateObject.
#include "platform/com/Registry.h"

#include <gtest/gtest.h>

#include "platform/com/Dispatch.h"
#include "script/ObjectHelpers.h"
#include "script/ScriptControl.h"
#include "script/StandardObjects.h"
#include "script/tests/ScriptHarness.h"

using namespace script;

namespace {

// A program object in the manner of the brain component: a typed C++ interface and members a
// script calls by name, one of which changes its arguments.
class Greeter : public Object {
 public:
  // Reached directly through createAs, and by name as member 1.
  std::string greet(const std::string& name) const { return "Hello, " + name; }

  std::string typeName() const override { return "Greeter"; }
  MemberId memberId(std::string_view name) const override {
    // The two names map to ids 1 and 2; callers below write them as "SWAP" and "greet", so the
    // lookup ignores case.
    return script::findMember({{"Greet", 1}, {"Swap", 2}}, name);
  }
  Value invoke(Context&, MemberId id, CallKind, Args a) override {
    if (id == 1) return Value::string(greet(a[0].toString()));
    if (id == 2) {
      // Swapping the two argument values in place is how a by-reference write reaches the caller.
      std::swap(a[0], a[1]);
      return Value();
    }
    script::noSuchMember();
  }
};

using script_test::errorOf;

// A new Registry already knows the standard script objects, but a program ProgID fails with
// kErrCantCreateObject until registerClass adds a factory. createAs on an object of another class
// gives kErrTypeMismatch, and unregisterClass removes the entry again.
TEST(Registry, KnowsTheStandardObjectsAndTheProgramsOwn) {
  com::Registry reg;
  EXPECT_TRUE(reg.isRegistered("scripting.dictionary"));
  EXPECT_EQ(reg.createObject("Scripting.Dictionary")->typeName(), "Dictionary");
  EXPECT_EQ(reg.createObject("SCRIPTING.FILESYSTEMOBJECT")->typeName(), "FileSystemObject");
  EXPECT_EQ(reg.createObject("VBScript.RegExp")->typeName(), "IRegExp2");
  EXPECT_EQ(errorOf([&] { reg.createObject("BrivoVelAsst.Brain"); }), kErrCantCreateObject);
  reg.registerClass("BrivoVelAsst.Brain", [] { return Ref<Object>(makeRef<Greeter>()); });
  EXPECT_EQ(reg.createObject("brivovelasst.brain")->typeName(), "Greeter");
  EXPECT_EQ(reg.createAs<Greeter>("BrivoVelAsst.Brain")->greet("Vel"), "Hello, Vel");
  EXPECT_EQ(errorOf([&] { reg.createAs<Greeter>("Scripting.Dictionary"); }), kErrTypeMismatch);
  reg.unregisterClass("BrivoVelAsst.Brain");
  EXPECT_FALSE(reg.isRegistered("BrivoVelAsst.Brain"));
}

// registerRunning ties a ProgID to a live object, and getObject with an empty path returns that
// very object. Registering nullptr drops it, so getObject then builds a fresh one through the
// class factory. A non-empty path gives error 432, and an unknown ProgID gives
// kErrCantCreateObject.
TEST(Registry, GetObjectGivesTheRunningObject) {
  com::Registry reg;
  Ref<Object> live = makeRef<Greeter>();
  reg.registerClass("Vel.Greeter", [] { return Ref<Object>(makeRef<Greeter>()); });
  reg.registerRunning("Vel.Greeter", live);
  EXPECT_EQ(reg.getObject("", "vel.greeter").get(), live.get());
  reg.registerRunning("Vel.Greeter", nullptr);
  EXPECT_NE(reg.getObject("", "Vel.Greeter").get(), live.get());
  EXPECT_EQ(errorOf([&] { reg.getObject("c:\\x.doc", "Vel.Greeter"); }), 432);
  EXPECT_EQ(errorOf([&] { reg.getObject("", "No.Such"); }), kErrCantCreateObject);
}

TEST(Dispatch, CallsByNameWithArgumentsByReference) {
  Greeter g;
  // The vector is the argument list, so Swap's exchange shows in args afterwards: "a" and 2 trade
  // places.
  std::vector<Value> args{Value::string("a"), Value::number(2)};
  com::callByName(g, "SWAP", args);
  EXPECT_EQ(args[0].asInt(), 2);
  EXPECT_EQ(args[1].asString(), "a");
  std::vector<Value> name{Value::string("Ann")};
  EXPECT_EQ(com::callByName(g, "greet", name).asString(), "Hello, Ann");
  // A name the object does not know gives kErrNoSuchMember.
  EXPECT_EQ(errorOf([&] { com::callByName(g, "Dance"); }), kErrNoSuchMember);
  Ref<Object> d = createStandardObject("Scripting.Dictionary");
  // Property set and get work by name on standard objects as well.
  com::setProperty(*d, "CompareMode", Value::number(1));
  EXPECT_EQ(com::getProperty(*d, "CompareMode").asInt(), 1);
}

TEST(Registry, ScriptsCreateThroughTheSameRegistry) {
  com::Registry reg;
  reg.registerClass("Vel.Greeter", [] { return Ref<Object>(makeRef<Greeter>()); });
  ScriptControl host;
  // The script's CreateObject resolves through reg. "g.Swap a, b" passes the script variables by
  // reference, so a and b come back exchanged as "yx".
  host.setObjectFactory(&reg);
  ASSERT_TRUE(
      host.AddCode("Function T()\n"
                   "  Dim g, a, b: Set g = CreateObject(\"Vel.Greeter\")\n"
                   "  a = \"x\": b = \"y\": g.Swap a, b\n"
                   "  T = g.Greet(\"Bo\") & \"|\" & a & b\n"
                   "End Function\n"
                   "Function Missing()\n"
                   "  Dim g: Set g = CreateObject(\"Vel.Greeter\"): g.Dance\n"
                   "End Function\n"
                   "Function Unknown()\n"
                   "  Set Unknown = CreateObject(\"No.Such.Object\")\n"
                   "End Function\n"))
      << host.Error().Description;
  EXPECT_EQ(host.Run("T").toString(), "Hello, Bo|yx");
  // A failing Run leaves its error in host.Error() instead of reaching the test, so each call is
  // followed by a check of the number.
  host.Run("Missing");
  EXPECT_EQ(host.Error().Number, kErrNoSuchMember);
  host.Run("Unknown");
  EXPECT_EQ(host.Error().Number, kErrCantCreateObject);
}

}  // namespace
