// FormatNumber, FormatCurrency and FormatPercent.
#include "script/builtins/LibSupport.h"
#include "script/builtins/NumberText.h"

namespace script::lib {

namespace {

// -1, 0 and kUseDefault pass through unchanged. Any other value reaches the return with v nonzero,
// so it becomes -1, for example 1 gives -1.
int tristateArg(Args a, size_t i) {
  const int v = longArg(a, i, numtext::kUseDefault);
  if (v != -1 && v != 0 && v != numtext::kUseDefault) return v != 0 ? -1 : 0;
  return v;
}

// (expression[, digits[, leadingdigit[, parensfornegative[, groupdigits]]]])
numtext::NumberStyle styleArgs(Args a) {
  numtext::NumberStyle style;
  // An absent digits argument gives -1. Only -1 through 255 are accepted, anything else raises
  // invalid call.
  style.digits = longArg(a, 1, -1);
  if (style.digits < -1 || style.digits > 255) raise(kErrInvalidCall);
  style.leadingDigit = tristateArg(a, 2);
  style.parensForNegative = tristateArg(a, 3);
  style.groupDigits = tristateArg(a, 4);
  return style;
}

double numberArg(const Value& v) {
  // Null raises invalid use of Null instead of being converted.
  if (v.isNull()) raise(kErrInvalidUseOfNull);
  return v.toDouble();
}

Value fnFormatNumber(Context& ctx, Args a) {
  return Value::string(numtext::formatNumber(numberArg(a[0]), styleArgs(a), ctx.localeId));
}
Value fnFormatCurrency(Context& ctx, Args a) {
  return Value::string(numtext::formatCurrency(numberArg(a[0]), styleArgs(a), ctx.localeId));
}
Value fnFormatPercent(Context& ctx, Args a) {
  return Value::string(numtext::formatPercent(numberArg(a[0]), styleArgs(a), ctx.localeId));
}

}  // namespace

// Each takes the expression plus up to four optional style arguments.
void addFormatFunctions(Builtins& t) {
  t.add("FormatNumber", 1, 5, plainArgs<fnFormatNumber>);
  t.add("FormatCurrency", 1, 5, plainArgs<fnFormatCurrency>);
  t.add("FormatPercent", 1, 5, plainArgs<fnFormatPercent>);
}

}  // namespace script::lib
