// The one failure type of the program's own code: an error number and a description, as the
// run-time error object of the scripts carries them.
#pragma once

#include <stdexcept>
#include <string>

namespace vel {

// Error numbers used across the program (the run-time's standard ones).
enum ErrorNumber : int {
  kErrInvalidCall = 5,
  kErrOverflow = 6,
  kErrSubscript = 9,
  kErrDivisionByZero = 11,
  kErrTypeMismatch = 13,
  kErrBadFileName = 52,
  kErrFileNotFound = 53,
  kErrDeviceIo = 57,
  kErrPermissionDenied = 70,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
};

class VelError : public std::runtime_error {
 public:
  VelError(int number, const std::string& description)
      : std::runtime_error(description), m_number(number) {}
  int number() const { return m_number; }
  std::string description() const { return what(); }

 private:
  int m_number;
};

}  // namespace vel
