// The error numbers of the run-time that the program raises and traps, with their standard texts:
// one table for the whole program. The script host adds its compilation errors to it.
#pragma once

#include <string_view>

namespace vel {

enum ErrorNumber : int {
  kErrInvalidCall = 5,
  kErrOverflow = 6,
  kErrOutOfMemory = 7,
  kErrSubscript = 9,
  kErrArrayLocked = 10,
  kErrDivByZero = 11,
  kErrTypeMismatch = 13,
  kErrOutOfStringSpace = 14,
  kErrOutOfStack = 28,
  kErrSubNotDefined = 35,
  kErrDllLoad = 48,
  kErrInternal = 51,
  kErrBadFileName = 52,
  kErrFileNotFound = 53,
  kErrBadFileMode = 54,
  kErrDeviceIo = 57,
  kErrFileExists = 58,
  kErrInputPastEnd = 62,
  kErrPermissionDenied = 70,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
  kErrObjectNotSet = 91,
  kErrForNotInitialized = 92,
  kErrInvalidUseOfNull = 94,
  kErrObjectRequired = 424,
  kErrCantCreateObject = 429,
  kErrNoSuchMember = 438,
  kErrNoSuchAction = 445,
  kErrArgNotOptional = 449,
  kErrWrongArgCount = 450,
  kErrNotCollection = 451,
  kErrDllEntryPoint = 453,
  kErrKeyExists = 457,
  kErrInvalidPicture = 481,
  kErrUndefinedVariable = 500,
  kErrIllegalAssignment = 501,
  kErrClassNotDefined = 506,
  kErrRegExpSyntax = 5017,
  kErrElementNotFound = 32811,
};

// The standard text of a run-time error number; empty when the table has none.
std::string_view errorText(int number);

}  // namespace vel
