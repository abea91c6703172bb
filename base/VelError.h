// The one failure type of the program's own code: an error number and a description, as the
// run-time error object of the scripts carries them.
#pragma once

#include <stdexcept>
#include <string>

#include "base/ErrorNumbers.h"

namespace vel {

class VelError : public std::runtime_error {
 public:
  VelError(int number, const std::string& description) : std::runtime_error(description), m_number(number) {}
  int number() const { return m_number; }
  std::string description() const { return what(); }

 private:
  int m_number;
};

}  // namespace vel
