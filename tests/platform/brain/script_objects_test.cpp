// The brain and dictionary objects called by name from a script, arguments by reference.
#include <gtest/gtest.h>

#include "platform/brain/BrainObject.h"
#include "platform/brain/WordNetObject.h"
#include "script/ScriptControl.h"
#include "tests/support/TempDir.h"

namespace {

using script::Value;
using testing_support::TempDir;

// The host gets one brain and one dictionary as the named globals "Brain" and "WN", so expressions
// reach them without CreateObject.
class ScriptObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.AddObject("Brain", script::makeRef<brain::BrainObject>());
    m_host.AddObject("WN", script::makeRef<brain::WordNetObject>());
  }
  // A script error becomes a non-fatal failure tagged with the expression. The value is still
  // returned as text, so the caller's comparison also runs.
  std::string eval(const std::string& expression) {
    const Value v = m_host.Eval(expression);
    EXPECT_EQ(m_host.Error().Number, 0) << expression << ": " << m_host.Error().Description;
    return v.toString();
  }
  // The error is cleared first, so the number returned belongs to this statement alone; 0 means it
  // ran cleanly.
  int errorOf(const std::string& statement) {
    m_host.Error().Clear();
    m_host.ExecuteStatement(statement);
    return m_host.Error().Number;
  }
  script::ScriptControl m_host;
};

TEST_F(ScriptObjects, TextOperationsByNameInAnyCase) {
  struct Case {
    const char* expression;
    const char* result;
  };
  // Member and object names resolve in any case. ReadSent past the last sentence gives empty text,
  // and Word2Num also accepts a number. Learn's result is fed straight into DecodeVar to pick its
  // Response1 field.
  const Case cases[] = {
      {R"(Brain.SwitchPerson("i love you"))", "YOU LOVE ME"},
      {R"(brain.switchperson("do you like me"))", "DO I LIKE YOU"},
      {R"(Brain.RemoveExtraSpaces("a    b"))", "a b"},
      {R"(Brain.FixCaps("hi. i am here"))", "Hi. I am here"},
      {R"(Brain.Word2Num("twenty one"))", "21"},
      {R"(Brain.ReadSent("One. Two.", 2))", "Two."},
      {R"(Brain.ReadSent("One. Two.", 3))", ""},
      {R"(Brain.ExtractKeywords("What is the capital of France?"))", " CAPITAL FRANCE "},
      {R"(Brain.DecodeVar(Brain.Learn("my sister's name is Anna"), "Response1"))",
       "Your sister's name is Anna."},
      {R"(Brain.Word2Num(3))", "3"},
      {R"(WN.RewordSentence("Buy a big car."))", "Purchase a large automobile."},
  };
  for (const auto& c : cases) EXPECT_EQ(eval(c.expression), c.result) << c.expression;
  // A look-up answer is long, so only the presence of its first sense is checked.
  EXPECT_NE(eval(R"(WN.GetWN("dog -synsn"))").find("Sense 1"), std::string::npos);
}

TEST_F(ScriptObjects, RecallVarsWritesTheStateArgumentsByReference) {
  // The variables are script globals so eval can read them after Run. h, s and m4 are preset to
  // show which slots the tail overwrites and which it leaves alone.
  ASSERT_TRUE(m_host.AddCode(R"(
Dim cmd, h, s, i, c, p, l, m2, m3, m4, m5
Function Recall(answer)
  h = 9 : s = 8 : m4 = "kept"
  Recall = Brain.RecallVars(answer, cmd, h, s, i, c, p, l, m2, m3, m4, m5)
End Function
)"));
  std::vector<Value> args = {
      Value::string("Hi!<storevars>Emotion=<SHOWVEL>&Hate=3&Insults=1&Compliment=2&PrevSent=Hi!"
                    "&LastResponseTime=10:15&ScriptMem2=a&ScriptMem3=b&ScriptMem5=c")};
  // Hate=3 makes h the Integer 3. Swear and ScriptMem4 are absent, so s keeps 8 and m4 keeps
  // "kept". "12Hi!10:15abkeptc" traces to Insults 1, Compliment 2, PrevSent "Hi!", time "10:15",
  // then a, b, kept and c.
  EXPECT_EQ(m_host.Run("Recall", args).toString(), "Hi!");
  EXPECT_EQ(eval("cmd"), "<SHOWVEL>");
  EXPECT_EQ(eval("h & \",\" & TypeName(h)"), "3,Integer");
  EXPECT_EQ(eval("s"), "8");
  EXPECT_EQ(eval("i & c & p & l & m2 & m3 & m4 & m5"), "12Hi!10:15abkeptc");
}

TEST_F(ScriptObjects, VelformatLeavesItsArgument) {
  // Velformat is called as a statement with t by reference, and t must come back with every blank
  // in place.
  ASSERT_TRUE(m_host.ExecuteStatement("Dim t : t = \"  a    b \" : Brain.Velformat t"));
  EXPECT_EQ(eval("t"), "  a    b ");
}

TEST_F(ScriptObjects, MatchingFunctionsWriteTheirReplyArgument) {
  TempDir dir;
  // A single CRLF-ended record with the keyword CAT and the reply "Meow.".
  dir.write("keys.brn", "\"CAT\",\"\",\"\",\"Meow.\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n");
  const std::string path = (dir / "keys.brn").string();
  // A matching keyword makes keybrain return 0 and write the reply into r.
  ASSERT_TRUE(m_host.ExecuteStatement("Dim r, n : r = \"before\" : n = Brain.keybrain(\"a cat\", \"" + path +
                                      "\", r, 0)"));
  EXPECT_EQ(eval("n & \"|\" & r"), "0|Meow.");
  ASSERT_TRUE(
      m_host.ExecuteStatement("r = \"before\" : n = Brain.qbrain(\"hello\", \"" + path + ".missing\", r)"));
  EXPECT_EQ(eval("n & \"|\" & r"), "-1|before");
  ASSERT_TRUE(
      m_host.ExecuteStatement("r = \"before\" : n = Brain.fragmatch(\"hello\", \"" + path + "\", r)"));
  // Text that matches no fragment returns 0 and also leaves r as it was.
  EXPECT_EQ(eval("n & \"|\" & r"), "0|before");
}

TEST_F(ScriptObjects, FailuresReachTheScriptAsErrors) {
  TempDir dir;
  // The expected numbers are the script's standard ones: 76 for a path whose folder is missing,
  // 450 for a wrong argument count, 438 for an unknown member, and 94 for Null where text is
  // needed.
  EXPECT_EQ(errorOf("Brain.AppendFile \"" + (dir / "no" / "f.brn").string() + "\", \"x\""), 76);
  EXPECT_EQ(errorOf("x = Brain.SwitchPerson(\"a\", \"b\")"), 450);
  EXPECT_EQ(errorOf("x = Brain.NoSuchThing(\"a\")"), 438);
  EXPECT_EQ(errorOf("x = WN.GetWN()"), 450);
  EXPECT_EQ(errorOf("x = Brain.SwitchPerson(Null)"), 94);
}

}  // namespace
