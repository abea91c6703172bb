// The brain component's objects created by ProgID, from C++ and from scripts.
#include <gtest/gtest.h>

#include "platform/brain/BrainObject.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/brain/WordNetObject.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Registry.h"
#include "script/ScriptControl.h"

namespace {

using script::Value;

// Each test gets a fresh Registry with the brain objects registered in SetUp, so registrations
// from one test never reach another.
class BrainRegistration : public ::testing::Test {
 protected:
  void SetUp() override { brain::registerBrainObjects(m_registry); }
  com::Registry m_registry;
};

// ProgID lookup ignores case in both isRegistered and createObject. Two creations with the same
// ProgID must give distinct objects, which is checked by pointer inequality.
TEST_F(BrainRegistration, BothProgIdsCreateNewObjectsInAnyCase) {
  EXPECT_TRUE(m_registry.isRegistered("BrivoVelAsst.Brain"));
  EXPECT_TRUE(m_registry.isRegistered("brivovelasst.wordnet"));
  const auto a = m_registry.createObject("BrivoVelAsst.Brain");
  const auto b = m_registry.createObject("BRIVOVELASST.BRAIN");
  EXPECT_EQ(a->typeName(), "Brain");
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(m_registry.createObject("BrivoVelAsst.WordNet")->typeName(), "WordNet");
}

TEST_F(BrainRegistration, TypedAccessAndCallsByNameReachTheSameObject) {
  // createAs hands back the concrete class, so the typed call through brain() and the call by name
  // below must reach the same object.
  const auto typed = m_registry.createAs<brain::BrainObject>("BrivoVelAsst.Brain");
  EXPECT_EQ(typed->brain().SwitchPerson("i am here"), "YOU ARE HERE");
  // RecallVars by name takes twelve arguments: the answer text, then eleven slots that the call
  // writes back through this vector. Only the command slot (index 1) and the Hate slot (index 2)
  // are checked; they are seeded with Empty and 0.
  std::vector<Value> args = {Value::string("ok<storevars>Emotion=<HIDEVEL>&Hate=4"),
                             Value(),
                             Value::integer(0),
                             Value(),
                             Value(),
                             Value(),
                             Value(),
                             Value(),
                             Value(),
                             Value(),
                             Value(),
                             Value()};
  EXPECT_EQ(com::callByName(*typed, "RecallVars", args).toString(), "ok");
  // Emotion lands in the command slot and Hate=4 in the next one as an integer, so the writes
  // reached the caller's vector.
  EXPECT_EQ(args[1].toString(), "<HIDEVEL>");
  EXPECT_EQ(args[2].toInteger(), 4);
  const auto dictionary = m_registry.createAs<brain::WordNetObject>("BrivoVelAsst.WordNet");
  // An unknown switch yields empty text, not an error.
  EXPECT_EQ(dictionary->wordNet().GetWN("dog -nonsense"), "");
}

TEST_F(BrainRegistration, ScriptsCreateThemWithCreateObject) {
  script::ScriptControl host;
  // The script's CreateObject resolves through the fixture's registry, which lives as long as the
  // fixture and so longer than this local host.
  host.setObjectFactory(&m_registry);
  ASSERT_TRUE(host.AddCode(R"(
Function Ask(text)
  Dim b, w
  Set b = CreateObject("BrivoVelAsst.Brain")
  Set w = CreateObject("BrivoVelAsst.WordNet")
  Ask = b.SwitchPerson(text) & "|" & w.RewordSentence("buy a car")
End Function
)")) << host.Error().Description;
  std::vector<Value> args = {Value::string("you like me")};
  // The result joins both objects' answers with "|", so one comparison covers creating both
  // ProgIDs from script.
  EXPECT_EQ(host.Run("Ask", args).toString(), "I LIKE YOU|purchase an automobile");
}

}  // namespace
