// The time budget of one user input: the response pipeline opens it, the script host and the
// brain's own operations check it, so a pasted text can never hold the program for long.
#pragma once

#include <chrono>

namespace vel {

// While one lives on this thread, every check below measures against its deadline; a budget
// opened inside another keeps the outer (earlier) deadline.
class InputBudget {
 public:
  explicit InputBudget(std::chrono::milliseconds limit);
  ~InputBudget();
  InputBudget(const InputBudget&) = delete;
  InputBudget& operator=(const InputBudget&) = delete;

 private:
  std::chrono::steady_clock::time_point m_outer;
  bool m_hadOuter;
};

// Whether an open budget's deadline has passed.
bool budgetSpent();
// Throws VelError 1100 (the script host's timeout) when the open budget is spent.
void checkBudget();

}  // namespace vel
