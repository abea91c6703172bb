// Shared argument rules of the built-in functions, and addStandardLibrary.
#include "script/builtins/LibSupport.h"

#include <sys/time.h>
#include <cmath>
#include <ctime>

#include "script/builtins/DateMath.h"
#include "script/builtins/DateText.h"

namespace script::lib {

// An Error-typed value marks an argument left out between commas, so it takes the fallback just
// like one past the end. Empty does the same, and every other value goes through toLong.
int32_t longArg(Args args, size_t i, int32_t fallback) {
  if (i >= args.size() || args[i].type() == VarType::Error) return fallback;
  if (args[i].isEmpty()) return fallback;
  return args[i].toLong();
}

// The mode comes from longArg, so a missing mode means binary. For example, 1 gives Text, while 2
// or -1 raise the invalid-call error.
strsearch::Compare compareArg(Args args, size_t i) {
  const int32_t mode = longArg(args, i, 0);
  if (mode == 0) return strsearch::Compare::Binary;
  if (mode == 1) return strsearch::Compare::Text;
  raise(kErrInvalidCall);
}

int32_t positionArg(const Value& v) {
  const int32_t n = v.toLong();
  if (n < 1) raise(kErrInvalidCall);
  return n;
}

int32_t lengthArg(const Value& v) {
  const int32_t n = v.toLong();
  if (n < 0) raise(kErrInvalidCall);
  return n;
}

void checkLength(size_t length) {
  if (length > kMaxStringLength) raise(kErrOutOfStringSpace);
}

ArgValues plainCopies(Context& ctx, Args args) {
  std::vector<Value> values;
  values.reserve(args.size());
  for (size_t i = 0; i < args.size(); ++i) values.push_back(args[i]);
  // This runs only after every argument has been copied, so it is the copies that get replaced and
  // the caller's values stay as they were.
  for (Value& v : values)
    if (v.isObject()) v = plainValue(ctx, v);
  return ArgValues(std::move(values));
}

int currentYear() {
  std::tm now{};
  const std::time_t t = std::time(nullptr);
  localtime_r(&t, &now);
  // tm_year counts from 1900, so a tm_year of 124 gives 2024.
  return now.tm_year + 1900;
}

// Only strings go through the date-text parser, with the current year and the locale passed along.
// Every other type is converted by toDate.
double dateArg(const Value& v, int32_t localeId) {
  if (v.isString()) {
    const auto parsed = datetext::parseDate(v.asString(), currentYear(), localeId);
    if (!parsed) raise(kErrTypeMismatch);
    return *parsed;
  }
  return v.toDate();
}

double nowSerial() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm local{};
  // Only whole seconds reach the serial, because tv_usec is never read. The local date picks the
  // day number, and the local clock gives the fraction added to it.
  localtime_r(&tv.tv_sec, &local);
  const double day =
      static_cast<double>(datemath::dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
  return day + datemath::timeFraction(local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace script::lib
