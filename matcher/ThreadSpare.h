// One spare object of a type kept on each thread between calls, so that a large buffer is used
// again by the next call rather than given back and faulted in afresh.
#pragma once

#include <utility>

namespace matcher {

template <typename T>
class ThreadSpare {
 public:
  // The spare object, leaving an empty one in its place.
  static T take() { return std::exchange(slot(), T{}); }
  // Keeps `value` as the spare object, dropping the one kept before.
  static void keep(T&& value) { slot() = std::move(value); }

 private:
  static T& slot() {
    thread_local T spare;
    return spare;
  }
};

}  // namespace matcher
