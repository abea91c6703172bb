// String storage: strings made on one thread and dropped on another, and threads that end while
// holding freed string storage, leave every other string whole.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "script/ScriptControl.h"
#include "script/Value.h"

using script::Value;

namespace {

std::string numbered(size_t i) {
  return "text " + std::to_string(i);
}

TEST(StringStorage, StringsCrossThreadsAndOutliveTheirMakers) {
  std::vector<Value> made;
  std::thread maker([&made] {
    for (size_t i = 0; i < 2000; ++i) made.push_back(Value::joined("text ", std::to_string(i)));
    for (int i = 0; i < 500; ++i) Value dropped = Value::string(std::string(40, 'x'));
  });
  maker.join();
  std::thread dropper([&made] {
    for (size_t i = 0; i < made.size(); i += 2) made[i] = Value();
  });
  dropper.join();
  std::vector<Value> later;
  for (size_t i = 0; i < 3000; ++i) later.push_back(Value::string(numbered(i + 5000)));
  for (size_t i = 1; i < made.size(); i += 2) EXPECT_EQ(made[i].asString(), numbered(i));
  for (size_t i = 0; i < later.size(); ++i) EXPECT_EQ(later[i].asString(), numbered(i + 5000));
}

// Long texts built by appending, one after the other in the same host, so that each may take
// over the memory of one freed before: shorter and longer than that one, and beyond the size
// whose memory is kept. A copy taken halfway keeps what it held.
TEST(StringStorage, LongTextsBuiltOneAfterAnotherKeepTheirText) {
  script::ScriptControl host;
  ASSERT_TRUE(host.AddCode(
      "Dim gHalf\nFunction Build(n, mark)\n Dim s, i\n s = \"\"\n For i = 1 To n\n  s = s & mark & i\n"
      "  If i = n \\ 2 Then gHalf = s\n Next\n Build = s\nEnd Function\n"));
  const struct {
    int count;
    const char* mark;
  } kBuilds[] = {{60000, "a"}, {30000, "bc"}, {120000, "d"}, {20, "e"}, {400000, "f"}, {60000, "gh"}};
  for (const auto& b : kBuilds) {
    std::vector<Value> args{Value::number(b.count), Value::string(b.mark)};
    const Value built = host.Run("Build", args);
    std::string expected, half;
    for (int i = 1; i <= b.count; ++i) {
      expected += b.mark + std::to_string(i);
      if (i == b.count / 2) half = expected;
    }
    EXPECT_EQ(built.asString(), expected) << b.mark;
    EXPECT_EQ(host.Eval("gHalf").asString(), half) << b.mark;
  }
}

}  // namespace
