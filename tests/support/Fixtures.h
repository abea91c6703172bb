// Small fixed inputs for tests: a wall-clock time and a sequence of random draws.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace testing_support {

// A local time on the given day.
inline std::tm localTime(int year, int month, int day, int hour = 9, int minute = 41, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// Random draws in the given order; 0.99 once they run out.
inline std::function<float()> fixedDraws(std::vector<float> values) {
  auto queue = std::make_shared<std::vector<float>>(std::move(values));
  return [queue] {
    if (queue->empty()) return 0.99f;
    float v = queue->front();
    queue->erase(queue->begin());
    return v;
  };
}

}  // namespace testing_support
