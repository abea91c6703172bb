// The conversion functions: CBool, CByte, CCur, CDate, CDbl, CInt, CLng, CSng, CStr, Hex, Oct,
// Fix, Int and Round (half to even).
#include <cmath>

#include "script/builtins/LibSupport.h"
#include "script/builtins/NumberText.h"

namespace script::lib {

namespace {

// CBool through CStr do no checks of their own: the argument's to-conversion decides the result
// and raises any error for a value it cannot convert.
Value fnCBool(Context&, Args a) {
  return Value::boolean(a[0].toBool());
}
Value fnCByte(Context&, Args a) {
  return Value::byte(a[0].toByte());
}
Value fnCCur(Context&, Args a) {
  return Value::currency(a[0].toCurrency());
}
Value fnCDbl(Context&, Args a) {
  return Value::dbl(a[0].toDouble());
}
Value fnCInt(Context&, Args a) {
  return Value::integer(a[0].toInteger());
}
Value fnCLng(Context&, Args a) {
  return Value::longValue(a[0].toLong());
}
Value fnCSng(Context&, Args a) {
  return Value::single(a[0].toSingle());
}
Value fnCStr(Context&, Args a) {
  // A String argument is returned as it is, so no new text is built; every other type goes through
  // toString.
  return a[0].isString() ? a[0] : Value::string(a[0].toString());
}

Value fnCDate(Context& ctx, Args a) {
  // Null raises invalid use of Null here, before dateArg sees it. DateValue and TimeValue instead
  // return Null for the same input.
  if (a[0].isNull()) raise(kErrInvalidUseOfNull);
  return Value::date(dateArg(a[0], ctx.localeId));
}

// Picks the 16-bit width for Hex and Oct text. Empty counts as 16-bit, so it is treated like an
// Integer 0.
bool sixteenBit(const Value& v) {
  return v.type() == VarType::Integer || v.type() == VarType::Byte || v.type() == VarType::Boolean ||
         v.isEmpty();
}

Value fnHex(Context&, Args a) {
  // Null in gives Null out. Other values are widened with toLong, and sixteenBit of the original
  // value chooses the width of the text.
  if (a[0].isNull()) return Value::null();
  return Value::string(numtext::hexText(a[0].toLong(), sixteenBit(a[0])));
}

Value fnOct(Context&, Args a) {
  if (a[0].isNull()) return Value::null();
  return Value::string(numtext::octText(a[0].toLong(), sixteenBit(a[0])));
}

// Applies a rounding rule keeping the value's numeric type; texts and dates become Double
// (dates stay Date), Empty becomes Integer 0, Null stays Null.
template <class Rule>
Value keepType(const Value& v, Rule rule) {
  // Integer-valued types need no rounding. Byte, Integer and Long come back unchanged, and Boolean
  // becomes an Integer of its number.
  switch (v.type()) {
    case VarType::Null:
      return Value::null();
    case VarType::Empty:
      return Value::integer(0);
    case VarType::Boolean:
      return Value::integer(static_cast<int16_t>(v.asInt()));
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
      return v;
    case VarType::Single:
      return Value::single(static_cast<float>(rule(static_cast<double>(v.asSingle()))));
    case VarType::Currency: {
      // Currency is held in ten-thousandths. For example, 123456 becomes 12.3456, Int floors it to
      // 12, and 12 * 10000 stores 120000. The cast is exact because the rule has already made the
      // value integral.
      const double units = rule(static_cast<double>(v.asCurrency()) / 10000.0);
      return Value::currency(static_cast<int64_t>(units) * 10000);
    }
    case VarType::Date:
      return Value::date(rule(v.asDouble()));
    default:
      return Value::dbl(rule(v.toDouble()));
  }
}

Value fnInt(Context&, Args a) {
  return keepType(a[0], [](double d) { return std::floor(d); });
}
Value fnFix(Context&, Args a) {
  return keepType(a[0], [](double d) { return std::trunc(d); });
}

// Round(expression[, numdecimalplaces])
Value fnRound(Context&, Args a) {
  // The optional second argument defaults to 0 decimal places, and a negative count raises invalid
  // call.
  const int32_t digits = longArg(a, 1, 0);
  if (digits < 0) raise(kErrInvalidCall);
  const Value& v = a[0];
  const auto rule = [digits](double d) { return numtext::roundHalfEven(d, digits); };
  if (v.type() == VarType::Currency) {
    // Currency cannot go through keepType, whose cast would drop the kept decimals. For example,
    // 23450 (2.345) with 2 digits rounds half to even to 2.34, and llround(23400.0) absorbs any
    // tiny error in r * 10000.
    const double r = rule(static_cast<double>(v.asCurrency()) / 10000.0);
    return Value::currency(static_cast<int64_t>(std::llround(r * 10000.0)));
  }
  // Dates and texts become Double here, so Round drops the Date type while Int and Fix keep it.
  if (v.type() == VarType::Date || v.isString()) return Value::dbl(rule(v.toDouble()));
  return keepType(v, rule);
}

}  // namespace

void addConversionFunctions(Builtins& t) {
  // Each entry gives the script name, the minimum and maximum argument count, and the handler.
  // Only Round accepts an optional argument.
  t.add("CBool", 1, 1, plainArgs<fnCBool>);
  t.add("CByte", 1, 1, plainArgs<fnCByte>);
  t.add("CCur", 1, 1, plainArgs<fnCCur>);
  t.add("CDate", 1, 1, plainArgs<fnCDate>);
  t.add("CDbl", 1, 1, plainArgs<fnCDbl>);
  t.add("CInt", 1, 1, plainArgs<fnCInt>);
  t.add("CLng", 1, 1, plainArgs<fnCLng>);
  t.add("CSng", 1, 1, plainArgs<fnCSng>);
  t.add("CStr", 1, 1, plainArgs<fnCStr>);
  t.add("Hex", 1, 1, plainArgs<fnHex>);
  t.add("Oct", 1, 1, plainArgs<fnOct>);
  t.add("Int", 1, 1, plainArgs<fnInt>);
  t.add("Fix", 1, 1, plainArgs<fnFix>);
  t.add("Round", 1, 2, plainArgs<fnRound>);
}

}  // namespace script::lib
