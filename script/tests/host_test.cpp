// The host interface: Language, AddCode, Run with arguments by reference, ExecuteStatement, Eval,
// the Error object and event, budgets, and failures that must not bring the host down.
#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>

#include "script/ScriptControl.h"
#include "script/WScriptObject.h"
#include "script/tests/ScriptHarness.h"

namespace {

using script::ScriptControl;
using script::Value;

// The language name is matched without regard to case and reported back as "VBScript". A refused
// name sets error 5 with a description naming it, fires the handler once, and leaves the language
// as it was.
TEST(Host, AcceptsOnlyVBScript) {
  script_test::Host h;
  EXPECT_TRUE(h.control.setLanguage("vbscript"));
  EXPECT_EQ(h.control.Language(), "VBScript");
  int events = 0;
  h.control.setErrorHandler([&](const script::ScriptErrorInfo&) { ++events; });
  EXPECT_FALSE(h.control.setLanguage("JScript"));
  EXPECT_EQ(h.control.Error().Number, 5);
  EXPECT_NE(h.control.Error().Description.find("JScript"), std::string::npos);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(h.control.Language(), "VBScript");
}

TEST(Host, LaterDefinitionReplacesEarlier) {
  script_test::Host h;
  ASSERT_TRUE(h.control.AddCode("Function GetResponse(s)\nGetResponse = \"brain: \" & s\nEnd Function\n"));
  ASSERT_TRUE(h.control.AddCode("Function GetResponse(s)\nGetResponse = \"web: \" & s\nEnd Function\n"));
  std::vector<Value> args{Value::string("hi")};
  EXPECT_EQ(h.control.Run("GetResponse", args).toString(), "web: hi");
  // Adding the first text again makes it the newest again.
  ASSERT_TRUE(h.control.AddCode("Function GetResponse(s)\nGetResponse = \"brain: \" & s\nEnd Function\n"));
  // Run finds GetResponse from "getresponse", without regard to case.
  EXPECT_EQ(h.control.Run("getresponse", args).toString(), "brain: hi");
}

TEST(Host, TopLevelCodeRunsOnEveryAdd) {
  script_test::Host h;
  const std::string code = "n = n + 1\nWScript.Echo n\n";
  // n is a global kept between adds: Empty + 1 is 1, then 2, then 3, with one echo per add.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(h.control.AddCode(code));
  EXPECT_EQ(h.output, "1\n2\n3\n");
}

// A text compiled ahead defines and runs nothing until it is added; then it behaves as any added
// text. A text that does not compile is left for AddCode to report.
TEST(Host, CompileAheadDefinesNothingUntilTheTextIsAdded) {
  script_test::Host h;
  const std::string code = "WScript.Echo \"top\"\nFunction F()\nF = \"f\"\nEnd Function\n";
  int events = 0;
  h.control.setErrorHandler([&](const script::ScriptErrorInfo&) { ++events; });
  ASSERT_TRUE(h.control.CompileAhead(code));
  EXPECT_EQ(h.output, "");
  EXPECT_TRUE(h.control.Run("F").isEmpty());
  // Until the text is added, F is as unknown as any undefined name, with the same number Run gives
  // for Nope below.
  EXPECT_EQ(h.control.Error().Number, 35);
  h.control.Error().Clear();
  ASSERT_TRUE(h.control.AddCode(code));
  EXPECT_EQ(h.output, "top\n");
  EXPECT_EQ(h.control.Run("F").toString(), "f");

  const std::string broken = "Function G(\nEnd Function\n";
  events = 0;
  EXPECT_FALSE(h.control.CompileAhead(broken));
  // A failed compile ahead sets no error and fires no event; only the AddCode of the same text
  // reports it, once.
  EXPECT_EQ(h.control.Error().Number, 0);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(h.control.AddCode(broken));
  EXPECT_NE(h.control.Error().Number, 0);
  EXPECT_EQ(events, 1);
}

TEST(Host, RunPassesArgumentsByReference) {
  script_test::Host h;
  ASSERT_TRUE(
      h.control.AddCode("Function GetResponse(sent, hate, mem)\nhate = hate + 1\nmem = mem & \"|\" & sent\n"
                        "GetResponse = \"ok\"\nEnd Function\n"));
  std::vector<Value> args{Value::string("hello"), Value::integer(2), Value::string("x")};
  Value r = h.control.Run("GetResponse", args);
  EXPECT_EQ(r.toString(), "ok");
  // Run writes ByRef parameters back into the caller's vector: hate goes from 2 to 3 and mem from
  // "x" to "x|hello".
  EXPECT_EQ(args[1].toLong(), 3);
  EXPECT_EQ(args[2].toString(), "x|hello");
}

TEST(Host, RunTimeErrorReportedThroughErrorAndEvent) {
  script_test::Host h;
  ASSERT_TRUE(h.control.AddCode("Function F()\n  x = 1\n  F = x / 0\nEnd Function\n"));
  std::vector<script::ScriptErrorInfo> seen;
  h.control.setErrorHandler([&](const script::ScriptErrorInfo& e) { seen.push_back(e); });
  Value r = h.control.Run("F");
  EXPECT_TRUE(r.isEmpty());
  const script::ScriptErrorInfo& e = h.control.Error();
  EXPECT_EQ(e.Number, 11);
  EXPECT_EQ(e.Description, "Division by zero");
  EXPECT_EQ(e.Source, "Microsoft VBScript runtime error");
  EXPECT_EQ(e.Line, 3);
  EXPECT_EQ(e.Column, 3);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Number, 11);
  h.control.Error().Clear();
  EXPECT_EQ(h.control.Error().Number, 0);
  EXPECT_TRUE(h.control.Error().Description.empty());
}

TEST(Host, RunOfUnknownProcedureFails) {
  script_test::Host h;
  EXPECT_TRUE(h.control.Run("Nope").isEmpty());
  EXPECT_EQ(h.control.Error().Number, 35);
}

TEST(Host, RunWithWrongArgumentCountFails) {
  script_test::Host h;
  ASSERT_TRUE(h.control.AddCode("Sub S(a)\nEnd Sub\n"));
  EXPECT_TRUE(h.control.Run("S").isEmpty());
  // S takes one argument and Run passes none, so the call fails with 450 and returns Empty.
  EXPECT_EQ(h.control.Error().Number, 450);
}

TEST(Host, ExecuteStatementAndEvalShareGlobals) {
  script_test::Host h;
  ASSERT_TRUE(h.control.ExecuteStatement("total = 40 : total = total + 2"));
  EXPECT_EQ(h.control.Eval("total").toLong(), 42);
  ASSERT_TRUE(h.control.AddCode("Function Twice(n)\nTwice = n * 2\nEnd Function"));
  EXPECT_EQ(h.control.Eval("Twice(total)").toLong(), 84);
  // A statement cut short does not compile, and it reports the same number as the For line cut
  // short in the syntax table.
  EXPECT_FALSE(h.control.ExecuteStatement("total = "));
  EXPECT_EQ(h.control.Error().Number, 1023);
}

// Where the compiler must report the error: the number, the 1-based line and column, and the text
// of that line, which is empty when the error is found past the last line.
struct SyntaxCase {
  const char* code;
  int number;
  int line;
  int column;
  const char* text;
};

class SyntaxErrors : public testing::TestWithParam<SyntaxCase> {};

TEST_P(SyntaxErrors, ReportNumberLineColumnAndText) {
  const SyntaxCase& c = GetParam();
  script_test::RunResult r = script_test::runScript(c.code);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.Number, c.number) << r.error.Description;
  EXPECT_EQ(r.error.Line, c.line);
  EXPECT_EQ(r.error.Column, c.column);
  EXPECT_EQ(r.error.Text, c.text);
  EXPECT_EQ(r.error.Source, "Microsoft VBScript compilation error");
  EXPECT_TRUE(r.output.empty()) << "nothing of a text that does not compile runs";
}

// An If or Do left open is found only at the end: each text ends with a newline, so the error
// lands on the empty line after it, at column 1 with empty text. A second default member in a
// class is reported at the Class line.
const SyntaxCase kSyntax[] = {
    {"WScript.Echo 1\nx = (1 + 2\n", 1006, 2, 11, "x = (1 + 2"},
    {"x = \"open\n", 1033, 1, 5, "x = \"open"},
    {"If x Then\nWScript.Echo 1\n", 1014, 3, 1, ""},
    {"For i = 1 To\nNext\n", 1023, 1, 13, "For i = 1 To"},
    {"x = 1 $ 2\n", 1032, 1, 7, "x = 1 $ 2"},
    {"Sub S\nExit Function\nEnd Sub\n", 1039, 2, 6, "Exit Function"},
    {"Dim a, a\n", 1041, 1, 8, "Dim a, a"},
    {"Sub S\nDim a, a\nEnd Sub\n", 1041, 2, 8, "Dim a, a"},
    {"Loop\n", 1038, 1, 1, "Loop"},
    {"Do\nx = 1\n", 1019, 3, 1, ""},
    {"x = 1 2\n", 1025, 1, 7, "x = 1 2"},
    {"Class C\nPublic Default Sub S\nEnd Sub\nPublic Default Function F\nEnd Function\nEnd Class\n", 1052, 1,
     1, "Class C"},
};
// No name generator is given, so gtest numbers these cases by their place in the table.
INSTANTIATE_TEST_SUITE_P(Host, SyntaxErrors, testing::ValuesIn(kSyntax));

TEST(Host, UncaughtErrorStopsTopLevelCode) {
  script_test::RunResult r = script_test::runScript("WScript.Echo 1\nx = Array(1)(3)\nWScript.Echo 2\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.output, "1\n");
  EXPECT_EQ(r.error.Number, 9);
  EXPECT_EQ(r.error.Line, 2);
}

TEST(Host, OptionExplicitRejectsUndeclaredNames) {
  script_test::RunResult r = script_test::runScript("Option Explicit\nDim a\na = 1\nb = 2\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.Number, 500);
  EXPECT_EQ(r.error.Line, 4);
}

TEST(Host, StepBudgetStopsEndlessLoopEvenUnderResumeNext) {
  script_test::Host h;
  h.control.setStepBudget(100000);
  // Resume Next passes over each division by zero, so only the step budget of 100000 can end the
  // loop.
  EXPECT_FALSE(h.control.AddCode("On Error Resume Next\nDo\nx = 1 / 0\nLoop\n"));
  EXPECT_EQ(h.control.Error().Number, script::kErrScriptTimeout);
  EXPECT_FALSE(h.control.Error().Description.empty());
  // The budget is per call: the host goes on working.
  EXPECT_TRUE(h.control.AddCode("y = 1\n"));
  EXPECT_FALSE(h.control.AddCode("Do : Loop\n"));
  EXPECT_EQ(h.control.Error().Number, script::kErrScriptTimeout);
}

TEST(Host, TimeBudgetStopsEndlessRun) {
  script_test::Host h;
  // The loop can end only through the 50 ms budget. The five-second bound guards against a budget
  // that never fires.
  h.control.setTimeBudget(std::chrono::milliseconds(50));
  ASSERT_TRUE(h.control.AddCode("Function Spin()\nWhile True\nn = n + 1\nWend\nEnd Function\n"));
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(h.control.Run("Spin").isEmpty());
  EXPECT_EQ(h.control.Error().Number, script::kErrScriptTimeout);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(Host, EndlessRecursionIsOutOfStackSpace) {
  script_test::Host h;
  ASSERT_TRUE(h.control.AddCode("Function R(n)\nR = R(n + 1)\nEnd Function\n"));
  std::vector<Value> args{Value::integer(0)};
  EXPECT_TRUE(h.control.Run("R", args).isEmpty());
  EXPECT_EQ(h.control.Error().Number, 28);
}

// The guard measures the stack of the thread it runs on: on a 512 KiB or 1 MiB stack (as under
// "ulimit -s 1024") endless recursion is the script's error, not the end of the process.
TEST(Host, EndlessRecursionOnASmallStackIsOutOfStackSpace) {
  // Two stack sizes in bytes: 512 << 10 is 524288 and 1 << 20 is 1048576.
  for (size_t size : {size_t{512} << 10, size_t{1} << 20}) {
    struct Outcome {
      // Starts at -1, so a thread that never stores a number fails the check.
      int number = -1;
    } outcome;
    // The unary plus turns the captureless lambda into a plain function pointer, the form
    // pthread_create takes. The Host is built and destroyed on the new thread.
    auto body = +[](void* out) -> void* {
      script_test::Host h;
      h.control.AddCode("Function R(n)\nR = R(n + 1) & \"x\"\nEnd Function\n");
      std::vector<Value> args{Value::integer(0)};
      h.control.Run("R", args);
      static_cast<Outcome*>(out)->number = h.control.Error().Number;
      return nullptr;
    };
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, size);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, body, &outcome), 0);
    // The outcome is read only after the join, when the thread has finished writing it.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(outcome.number, 28) << size;
  }
}

TEST(Host, ReDimOfArrayWhoseElementIsPassedByReferenceFails) {
  script_test::RunResult r = script_test::runScript(
      "Dim a()\nReDim a(2)\nSub S(x)\nReDim a(10)\nx = 1\nEnd Sub\nOn Error Resume Next\nS a(1)\n"
      "WScript.Echo Err.Number, UBound(a)\n");
  EXPECT_TRUE(r.ok) << r.error.Description;
  // The ReDim inside S fails while a(1) is passed to it by reference. Resume Next goes on, and a
  // keeps its upper bound of 2.
  EXPECT_EQ(r.output, "10 2\n");
}

TEST(Host, TerminateRunsWhenTheHostCloses) {
  std::string log;
  {
    script::ScriptControl host(script_test::testLibrary());
    host.AddObject("WScript",
                   script::makeRef<script::WScriptObject>(
                       std::vector<std::string>{}, [&](const std::string& line) { log += line + ";"; }));
    ASSERT_TRUE(
        host.AddCode("Class Kc\nPrivate Sub Class_Terminate\nWScript.Echo \"bye\"\nEnd Sub\nEnd Class\n"
                     "Set k = New Kc\n"));
    // The object stays alive through the global k for as long as the host lives, so no Echo has
    // run yet.
    EXPECT_EQ(log, "");
  }
  // Destroying the host releases k and runs Class_Terminate, whose Echo still reaches the log.
  EXPECT_EQ(log, "bye;");
}

TEST(Host, ObjectsOutlivingTheHostAreSafe) {
  Value kept;
  {
    script_test::Host h;
    ASSERT_TRUE(h.control.AddCode(
        "Class K\nPublic V\nPrivate Sub Class_Terminate\nWScript.Echo \"bye\"\nEnd Sub\nEnd Class\n"
        "Function Make()\nSet Make = New K\nEnd Function\n"));
    kept = h.control.Run("Make");
    // kept now holds a reference to a script object that goes past the host's scope.
    ASSERT_TRUE(kept.isObject());
  }
  kept = Value();  // the engine is gone: no script code runs, nothing crashes
}

}  // namespace

namespace {

TEST(Host, LongChainsAreFreedWithoutRecursion) {
  // Builds a linked list 200000 nodes long and an array nested 200000 levels deep, then drops
  // both; the run must still reach the final Echo.
  script_test::RunResult r = script_test::runScript(
      "Class Node\nPublic NextNode\nEnd Class\nSet head = Nothing\nFor i = 1 To 200000\nSet n = New Node\n"
      "Set n.NextNode = head\nSet head = n\nNext\nSet n = Nothing\nSet head = Nothing\n"
      "a = Empty\nFor i = 1 To 200000\na = Array(a)\nNext\na = Empty\nWScript.Echo \"freed\"\n");
  EXPECT_TRUE(r.ok) << r.error.Description;
  EXPECT_EQ(r.output, "freed\n");
}

TEST(Host, RunawayStringIsOutOfStringSpace) {
  // The string doubles on every pass until it cannot grow, and that error must end the run with
  // number 14.
  script_test::RunResult r = script_test::runScript("s = \"x\"\nDo\ns = s & s\nLoop\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.Number, 14);
}

TEST(Host, HugeArrayIsOutOfMemory) {
  // Two dimensions of 0 to 100000 make 100001 * 100001, about ten thousand million elements.
  script_test::RunResult r = script_test::runScript("ReDim a(100000, 100000)\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.Number, 7);
}

}  // namespace

namespace {

// Bounds at the edge of the whole-number range are refused as too large, never computed past it.
TEST(Host, HugeArrayBoundsAreOutOfMemory) {
  // An upper bound of 2147483647 means 2147483648 elements in that dimension, one past the largest
  // Long. 65535, 65535 asks for 65536 * 65536 = 4294967296 elements. Each must end Main with error
  // 7 instead of making an array.
  for (const char* bounds : {"2147483647", "2147483647, 2", "1, 2147483647", "65535, 65535"}) {
    std::string code =
        std::string("Function Main()\nReDim a(") + bounds + ")\nMain = UBound(a)\nEnd Function\n";
    EXPECT_EQ(script_test::runMain(code.c_str()), "Err:7") << bounds;
  }
}

}  // namespace
