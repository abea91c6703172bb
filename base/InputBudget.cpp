// The time budget of one user input.
#include "base/InputBudget.h"

#include <algorithm>

#include "base/VelError.h"

namespace vel {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kErrTimeout = 1100;

// Shared by budgets and checks on this thread; while t_open is false, budgetSpent is false
// whatever t_deadline holds.
thread_local bool t_open = false;
thread_local Clock::time_point t_deadline;

}  // namespace

InputBudget::InputBudget(std::chrono::milliseconds limit) : m_outer(t_deadline), m_hadOuter(t_open) {
  const auto deadline = Clock::now() + limit;
  // Nested budgets keep the earlier deadline: 500 ms opened with 100 ms of the outer left still
  // ends with the outer.
  t_deadline = t_open ? std::min(t_deadline, deadline) : deadline;
  t_open = true;
}

InputBudget::~InputBudget() {
  t_deadline = m_outer;
  t_open = m_hadOuter;
}

bool budgetSpent() {
  return t_open && Clock::now() >= t_deadline;
}

void checkBudget() {
  if (budgetSpent()) throw VelError(kErrTimeout, "The time for this input has run out");
}

}  // namespace vel
