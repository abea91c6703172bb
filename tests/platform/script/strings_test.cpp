// String storage: strings made on one thread and dropped on another, and threads that end while
// holding freed string storage, leave every other string whole.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/script/Value.h"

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

}  // namespace
