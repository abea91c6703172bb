// The language's operators: result types, overflow promotion, Null and Empty rules, comparison.
#include <charconv>
#include <cmath>
#include <cstring>

#include "base/Text.h"
#include "script/Object.h"
#include "script/ScriptError.h"
#include "script/Value.h"

namespace script {

namespace {

// Numeric classes of an operand, in widening order.
enum class Num { Byte, Integer, Long, Single, Double, Currency, Date };

// Only the field matching kind is meaningful; the others stay zero.
struct Operand {
  Num kind;
  int64_t i = 0;   // Byte / Integer / Long
  double d = 0;    // Single / Double / Date
  int64_t cy = 0;  // Currency, scaled
};

// Empty counts as Integer 0 and Boolean as Integer (True is -1); a String is read as a Double. An
// object is 91 when Nothing and 438 otherwise; Null, arrays and the rest are type mismatch.
Operand operand(const Value& v) {
  switch (v.type()) {
    case VarType::Empty:
      return {Num::Integer, 0};
    case VarType::Boolean:
    case VarType::Integer:
      return {Num::Integer, v.asInt()};
    case VarType::Byte:
      return {Num::Byte, v.asInt()};
    case VarType::Long:
      return {Num::Long, v.asInt()};
    case VarType::Single:
      return {Num::Single, 0, v.asSingle()};
    case VarType::Double:
      return {Num::Double, 0, v.asDouble()};
    case VarType::Date:
      return {Num::Date, 0, v.asDouble()};
    case VarType::Currency:
      return {Num::Currency, 0, 0, v.asCurrency()};
    case VarType::String:
      return {Num::Double, 0, v.toDouble()};
    case VarType::Object:
      if (!v.asObject()) raise(kErrObjectNotSet);
      raise(kErrNoSuchMember);
    default:
      raise(kErrTypeMismatch);
  }
}

bool integral(Num k) {
  return k == Num::Byte || k == Num::Integer || k == Num::Long;
}

// Currency is unscaled here, so 12345 scaled gives 1.2345.
double asDouble(const Operand& o) {
  if (integral(o.kind)) return static_cast<double>(o.i);
  if (o.kind == Num::Currency) return static_cast<double>(o.cy) / 10000.0;
  return o.d;
}

// Infinity and NaN both become error Overflow, so no operator yields a non-finite Double.
Value checkedDouble(double d) {
  if (!std::isfinite(d)) raise(kErrOverflow);
  return Value::dbl(d);
}

// A whole-number result in the narrowest type at least as wide as `kind`.
Value integralResult(int64_t r, Num kind) {
  using W = Value::WholeWidth;
  // Byte stays Byte and Long stays Long; every other integral kind asks for Integer.
  return Value::whole(r, kind == Num::Byte ? W::Byte : kind == Num::Long ? W::Long : W::Integer);
}

Value currencyResult(double d) {
  // Rounds to the nearest scaled unit: 1.23456 gives 12346. NaN fails the range test below because
  // every comparison with it is false.
  double scaled = std::nearbyint(d * 10000.0);
  if (!(scaled >= -9.2233720368547758e18 && scaled < 9.2233720368547758e18)) raise(kErrOverflow);
  return Value::currency(static_cast<int64_t>(scaled));
}

enum class Arith { Add, Sub, Mul };

Value arithmetic(Arith op, const Value& a, const Value& b) {
  // Null in either operand makes the result Null before any type check.
  if (a.isNull() || b.isNull()) return Value::null();
  Operand x = operand(a), y = operand(b);
  if (integral(x.kind) && integral(y.kind)) {
    // Operands are at most 32-bit, so even Long times Long fits int64 before the result's width is
    // chosen.
    int64_t r = op == Arith::Add ? x.i + y.i : op == Arith::Sub ? x.i - y.i : x.i * y.i;
    return integralResult(r, std::max(x.kind, y.kind));
  }
  double dx = asDouble(x), dy = asDouble(y);
  double r = op == Arith::Add ? dx + dy : op == Arith::Sub ? dx - dy : dx * dy;
  bool anyDate = x.kind == Num::Date || y.kind == Num::Date;
  // Date plus or minus a number stays a Date, checked against the range [-657434, 2958466); Date
  // minus Date is a Double count of days. A Date in a product falls through to Double.
  if (anyDate && op != Arith::Mul) {
    if (op == Arith::Sub && x.kind == Num::Date && y.kind == Num::Date) return checkedDouble(r);
    if (!(r >= -657434.0 && r < 2958466.0)) raise(kErrOverflow);
    return Value::date(r);
  }
  bool anyFloat =
      x.kind == Num::Double || y.kind == Num::Double || x.kind == Num::Date || y.kind == Num::Date;
  bool anySingle = x.kind == Num::Single || y.kind == Num::Single;
  // Currency mixed only with whole numbers or Currency stays Currency; with Single, Double or Date
  // it becomes Double.
  if (x.kind == Num::Currency || y.kind == Num::Currency) {
    if (!anyFloat && !anySingle) return currencyResult(r);
    return checkedDouble(r);
  }
  // Single with Byte, Integer or Single stays Single while it fits a float; any Long makes a
  // Double, so Single 1.5 + Long 2 gives Double 3.5.
  if (anySingle && !anyFloat && x.kind != Num::Long && y.kind != Num::Long) {
    if (std::isfinite(r) && std::fabs(r) <= 3.402823466e38) return Value::single(static_cast<float>(r));
  }
  return checkedDouble(r);
}

// Both operands as whole numbers for \, Mod and the logical operators. `narrow` tells whether
// both fit the Integer class (so the result is Integer).
struct IntPair {
  int64_t x, y;
  Num kind;
};

// Everything that is not Byte, Empty, Boolean or Integer counts as Long, Strings and Doubles
// included.
Num intKind(const Value& v) {
  switch (v.type()) {
    case VarType::Byte:
      return Num::Byte;
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
      return Num::Integer;
    default:
      return Num::Long;
  }
}

IntPair wholeOperands(const Value& a, const Value& b) {
  // Both sides are converted with toLong; the wider of the two classes picks the result width.
  return {a.toLong(), b.toLong(), std::max(intKind(a), intKind(b))};
}

}  // namespace

Value opAdd(const Value& a, const Value& b) {
  if (a.isString() && b.isString()) {
    // Joining two Strings is checked against kMaxStringLength before any memory is reserved.
    if (a.asString().size() + b.asString().size() > kMaxStringLength) raise(kErrOutOfStringSpace);
    std::string s;
    s.reserve(a.asString().size() + b.asString().size());
    s += a.asString();
    s += b.asString();
    return Value::string(std::move(s));
  }
  // Empty added to a String gives the String unchanged; a String with a number goes to arithmetic,
  // so "1" + 2 gives Double 3.
  if (a.isString() && b.isEmpty()) return a;
  if (b.isString() && a.isEmpty()) return b;
  return arithmetic(Arith::Add, a, b);
}

Value opSub(const Value& a, const Value& b) {
  return arithmetic(Arith::Sub, a, b);
}
Value opMul(const Value& a, const Value& b) {
  return arithmetic(Arith::Mul, a, b);
}

Value opDiv(const Value& a, const Value& b) {
  if (a.isNull() || b.isNull()) return Value::null();
  double x = asDouble(operand(a)), y = asDouble(operand(b));
  // 0 / 0 raises Overflow; any other division by zero raises Division by zero. The result is
  // always a Double.
  if (y == 0) raise(x == 0 ? kErrOverflow : kErrDivByZero);
  return checkedDouble(x / y);
}

Value opIntDiv(const Value& a, const Value& b) {
  if (a.isNull() || b.isNull()) return Value::null();
  IntPair p = wholeOperands(a, b);
  if (p.y == 0) raise(kErrDivByZero);
  return integralResult(p.x / p.y, p.kind == Num::Byte ? Num::Byte : p.kind);
}

Value opMod(const Value& a, const Value& b) {
  if (a.isNull() || b.isNull()) return Value::null();
  IntPair p = wholeOperands(a, b);
  if (p.y == 0) raise(kErrDivByZero);
  // The remainder takes the dividend's sign: -7 Mod 2 gives -1.
  return integralResult(p.x % p.y, p.kind);
}

Value opPow(const Value& a, const Value& b) {
  if (a.isNull() || b.isNull()) return Value::null();
  double x = asDouble(operand(a)), y = asDouble(operand(b));
  // A negative base needs a whole exponent, and zero cannot be raised to a negative power; both
  // raise Invalid procedure call.
  if (x < 0 && y != std::floor(y)) raise(kErrInvalidCall);
  if (x == 0 && y < 0) raise(kErrInvalidCall);
  return checkedDouble(std::pow(x, y));
}

Value opNeg(const Value& a) {
  if (a.isNull()) return Value::null();
  Operand x = operand(a);
  switch (x.kind) {
    case Num::Byte:
    case Num::Integer:
    case Num::Long:
      // A negated Byte becomes Integer because Byte cannot hold negatives; -Integer and -Long get
      // their width through integralResult.
      return integralResult(-x.i, x.kind == Num::Byte ? Num::Integer : x.kind);
    case Num::Single:
      return Value::single(-static_cast<float>(x.d));
    case Num::Currency:
      return Value::currency(-x.cy);
    case Num::Date:
      return Value::date(-x.d);
    default:
      // Double and String operands both end here, so -"3" gives Double -3.
      return Value::dbl(-x.d);
  }
}

namespace {

// The text of a concatenation operand: a String's own text, a whole number written into a small
// buffer, anything else as CStr writes it; nothing for Null.
class OperandText {
 public:
  explicit OperandText(const Value& v) {
    switch (v.type()) {
      case VarType::Null:
        break;
      case VarType::String:
        // The view points into v's text, so v must outlive this object.
        m_view = v.asString();
        break;
      case VarType::Byte:
      case VarType::Integer:
      case VarType::Long: {
        const char* end = std::to_chars(m_digits, m_digits + sizeof m_digits, v.asInt()).ptr;
        m_view = std::string_view(m_digits, static_cast<size_t>(end - m_digits));
        break;
      }
      default:
        m_own = v.toString();
        m_view = m_own;
    }
  }
  // Copying is deleted because m_view may point into this object's own buffers.
  OperandText(const OperandText&) = delete;
  OperandText& operator=(const OperandText&) = delete;
  std::string_view view() const { return m_view; }

 private:
  // Twelve characters hold any 32-bit value, sign included.
  char m_digits[12];
  std::string m_own;
  std::string_view m_view;
};

}  // namespace

Value opConcat(const Value& a, const Value& b) {
  // The common case, "key" & i: a text and a whole number.
  if (a.isString() && (b.type() == VarType::Integer || b.type() == VarType::Long)) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, b.asInt()).ptr;
    return Value::joined(a.asString(), std::string_view(digits, static_cast<size_t>(end - digits)));
  }
  // Only Null & Null gives Null; a single Null counts as the empty text, so Null & "x" gives "x".
  if (a.isNull() && b.isNull()) return Value::null();
  const OperandText first(a);
  const OperandText second(b);
  if (b.isString() && first.view().size() + second.view().size() > kMaxStringLength)
    raise(kErrOutOfStringSpace);
  return Value::joined(first.view(), second.view());
}

namespace {

bool isBoolLike(const Value& v) {
  return v.type() == VarType::Boolean;
}

// Integer or Long (or Byte) result of a bitwise operator.
Value bitwiseResult(int64_t r, Num kind) {
  // The result is cut to the width: Byte keeps the low 8 bits, Integer the low 16, Long the low
  // 32.
  if (kind == Num::Byte) return Value::byte(static_cast<uint8_t>(r & 0xFF));
  if (kind == Num::Integer) return Value::integer(static_cast<int16_t>(r));
  return Value::longValue(static_cast<int32_t>(r));
}

enum class Logic { And, Or, Xor, Eqv, Imp };

int64_t applyLogic(Logic op, int64_t x, int64_t y) {
  switch (op) {
    case Logic::And:
      return x & y;
    case Logic::Or:
      return x | y;
    case Logic::Xor:
      return x ^ y;
    case Logic::Eqv:
      // Eqv is the complement of Xor: True Eqv True gives ~(-1 ^ -1) = -1, True.
      return ~(x ^ y);
    case Logic::Imp:
      // Imp is (Not x) Or y: True Imp False gives ~(-1) | 0 = 0, False.
      return (~x) | y;
  }
  return 0;
}

// Null rules: And with False is False; Or with True is True; Imp: False Imp Null and
// Null Imp True are True; everything else with a Null is Null.
Value logicWithNull(Logic op, const Value& a, const Value& b) {
  bool aNull = a.isNull(), bNull = b.isNull();
  const Value& other = aNull ? b : a;
  if (aNull && bNull) return Value::null();
  switch (op) {
    case Logic::And:
      // Null And False gives False and Null And 0 gives Integer 0; a true other side leaves Null.
      if (!other.toBool()) return isBoolLike(other) ? Value::boolean(false) : Value::integer(0);
      return Value::null();
    case Logic::Or:
      // Only a Boolean True wins over Null: Null Or 1 stays Null.
      if (isBoolLike(other) && other.asBool()) return Value::boolean(true);
      return Value::null();
    case Logic::Imp:
      if (aNull) {
        if (isBoolLike(b) && b.asBool()) return Value::boolean(true);
        return Value::null();
      }
      if (isBoolLike(a) && !a.asBool()) return Value::boolean(true);
      return Value::null();
    default:
      // Xor and Eqv with any Null give Null.
      return Value::null();
  }
}

Value logicalOperand(const Value& v) {
  if (v.isString()) {
    // Trimmed "True" and "False", in any case, become Booleans; other Strings go on to toLong.
    std::string t = vel::trim(v.asString());
    if (vel::equalsNoCase(t, "True")) return Value::boolean(true);
    if (vel::equalsNoCase(t, "False")) return Value::boolean(false);
  }
  return v;
}

Value logic(Logic op, const Value& a0, const Value& b0) {
  Value a = logicalOperand(a0), b = logicalOperand(b0);
  if (a.isNull() || b.isNull()) return logicWithNull(op, a, b);
  int64_t r = applyLogic(op, a.toLong(), b.toLong());
  // Two Booleans give a Boolean; otherwise a Boolean counts as Integer, so True And 7 gives -1 & 7
  // = Integer 7.
  if (isBoolLike(a) && isBoolLike(b)) return Value::boolean(r != 0);
  Num ka = isBoolLike(a) ? Num::Integer : intKind(a);
  Num kb = isBoolLike(b) ? Num::Integer : intKind(b);
  return bitwiseResult(r, std::max(ka, kb));
}

}  // namespace

Value opNot(const Value& a0) {
  Value a = logicalOperand(a0);
  if (a.isNull()) return Value::null();
  if (isBoolLike(a)) return Value::boolean(!a.asBool());
  // Not Empty is Integer -1; Not of a Byte stays a Byte, so Not 5 gives 250.
  if (a.isEmpty()) return Value::integer(-1);
  return bitwiseResult(~static_cast<int64_t>(a.toLong()), intKind(a));
}

Value opAnd(const Value& a, const Value& b) {
  return logic(Logic::And, a, b);
}
Value opOr(const Value& a, const Value& b) {
  return logic(Logic::Or, a, b);
}
Value opXor(const Value& a, const Value& b) {
  return logic(Logic::Xor, a, b);
}
Value opEqv(const Value& a, const Value& b) {
  return logic(Logic::Eqv, a, b);
}
Value opImp(const Value& a, const Value& b) {
  return logic(Logic::Imp, a, b);
}

namespace {

Compare compareStrings(const std::string& x, const std::string& y, bool text) {
  int c;
  if (text) {
    // Text compare upper-cases both sides, then compares their bytes.
    std::string ux = vel::toUpper(x), uy = vel::toUpper(y);
    c = ux.compare(uy);
  } else {
    c = x.compare(y);  // std::string compares as unsigned char
  }
  return c < 0 ? Compare::Less : c > 0 ? Compare::Greater : Compare::Equal;
}

Compare compareDoubles(double x, double y) {
  return x < y ? Compare::Less : x > y ? Compare::Greater : Compare::Equal;
}

bool numericClass(const Value& v) {
  return v.isNumber() || v.type() == VarType::Boolean || v.type() == VarType::Date;
}

}  // namespace

Compare compareValues(const Value& a, const Value& b, bool textCompare) {
  if (a.isNull() || b.isNull()) return Compare::Null;
  // Null is handled first, so comparing Null with an object yields Null rather than an error.
  if (a.isObject() || b.isObject() || a.isArray() || b.isArray()) raise(kErrTypeMismatch);
  bool aStr = a.isString(), bStr = b.isString();
  if (aStr && bStr) return compareStrings(a.asString(), b.asString(), textCompare);
  if (a.isEmpty() && b.isEmpty()) return Compare::Equal;
  // Empty beside a String compares as the empty text; beside a number it compares as zero.
  if (aStr && b.isEmpty()) return compareStrings(a.asString(), std::string(), textCompare);
  if (bStr && a.isEmpty()) return compareStrings(std::string(), b.asString(), textCompare);
  if (aStr) return Compare::Greater;  // a number is less than a string
  if (bStr) return Compare::Less;
  if ((a.type() == VarType::Integer || a.type() == VarType::Long || a.isEmpty()) &&
      (b.type() == VarType::Integer || b.type() == VarType::Long || b.isEmpty())) {
    // Integer, Long and Empty compare exactly as 32-bit values.
    int32_t x = a.isEmpty() ? 0 : a.asInt(), y = b.isEmpty() ? 0 : b.asInt();
    return x < y ? Compare::Less : x > y ? Compare::Greater : Compare::Equal;
  }
  // Two Currency values compare on their scaled integers, so no double rounding can hide a
  // difference.
  if (a.type() == VarType::Currency && b.type() == VarType::Currency) {
    return a.asCurrency() < b.asCurrency()   ? Compare::Less
           : a.asCurrency() > b.asCurrency() ? Compare::Greater
                                             : Compare::Equal;
  }
  (void)numericClass;
  // Every other mix (Boolean, Byte, Single, Double, Date, Currency with another type) compares as
  // doubles.
  return compareDoubles(a.toDouble(), b.toDouble());
}

Value opCompare(CompareOp op, const Value& a, const Value& b) {
  // The text-compare flag is left to its declared default.
  Compare c = compareValues(a, b);
  if (c == Compare::Null) return Value::null();
  bool r = false;
  switch (op) {
    case CompareOp::Eq:
      r = c == Compare::Equal;
      break;
    case CompareOp::Ne:
      r = c != Compare::Equal;
      break;
    case CompareOp::Lt:
      r = c == Compare::Less;
      break;
    case CompareOp::Gt:
      r = c == Compare::Greater;
      break;
    case CompareOp::Le:
      // Le and Ge are the negations of Greater and Less, so Equal satisfies both.
      r = c != Compare::Greater;
      break;
    case CompareOp::Ge:
      r = c != Compare::Less;
      break;
  }
  return Value::boolean(r);
}

bool opIs(const Value& a, const Value& b) {
  if (!a.isObject() || !b.isObject()) raise(kErrObjectRequired);
  // Is compares identity: the two values must refer to the same object pointer.
  return a.asObject() == b.asObject();
}

}  // namespace script
