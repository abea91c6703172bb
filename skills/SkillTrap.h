// The common error trap around the fallible statements of one skill call.
#pragma once

#include <utility>

#include "base/ErrorTrap.h"
#include "core/App.h"

namespace Assistant {

// Runs statements under one trap; Abort leaves the skill by throwing SkillTrap::Abort, which the
// skill catches to return its empty reply.
class SkillTrap {
 public:
  struct Abort {};

  explicit SkillTrap(const char* place) : m_trap(core::app().ui(), core::app().appTitle(), place) {}

  template <class F>
  void operator()(F&& statement) {
    if (!m_trap.run(std::forward<F>(statement))) throw Abort{};
  }

 private:
  vel::ErrorTrap m_trap;
};

}  // namespace Assistant
