// The math functions: Abs, Atn, Cos, Exp, Log, Sin, Sqr, Sgn, Tan, Rnd, Randomize and RGB.
#include <cmath>

#include "script/builtins/LibSupport.h"
#include "script/builtins/RndGenerator.h"

namespace script::lib {

namespace {

Value fnAbs(Context&, Args a) {
  const Value& v = a[0];
  switch (v.type()) {
    case VarType::Null:
      return Value::null();
    case VarType::Empty:
      return Value::integer(0);
    case VarType::Byte:
      return v;
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
      // Boolean, Integer and Long are negated through opNeg, and only when the stored whole number
      // is below zero.
      return v.asInt() < 0 ? opNeg(v) : v;
    case VarType::Single:
      return Value::single(std::fabs(v.asSingle()));
    case VarType::Currency:
      return Value::currency(v.asCurrency() < 0 ? -v.asCurrency() : v.asCurrency());
    default:
      return Value::dbl(std::fabs(v.toDouble()));
  }
}

// Turns non-finite results into script errors: infinity becomes overflow, as with Exp(1000), and
// NaN becomes invalid call.
double checked(double r) {
  if (std::isinf(r)) raise(kErrOverflow);
  if (std::isnan(r)) raise(kErrInvalidCall);
  return r;
}

Value fnAtn(Context&, Args a) {
  return Value::dbl(std::atan(a[0].toDouble()));
}
Value fnCos(Context&, Args a) {
  return Value::dbl(checked(std::cos(a[0].toDouble())));
}
Value fnSin(Context&, Args a) {
  return Value::dbl(checked(std::sin(a[0].toDouble())));
}
Value fnTan(Context&, Args a) {
  return Value::dbl(checked(std::tan(a[0].toDouble())));
}
Value fnExp(Context&, Args a) {
  return Value::dbl(checked(std::exp(a[0].toDouble())));
}

Value fnLog(Context&, Args a) {
  const double d = a[0].toDouble();
  // Zero and negatives raise before std::log, which would give minus infinity or NaN.
  if (d <= 0) raise(kErrInvalidCall);
  return Value::dbl(std::log(d));
}

Value fnSqr(Context&, Args a) {
  const double d = a[0].toDouble();
  if (d < 0) raise(kErrInvalidCall);
  return Value::dbl(std::sqrt(d));
}

Value fnSgn(Context&, Args a) {
  const double d = a[0].toDouble();
  return Value::integer(static_cast<int16_t>(d > 0 ? 1 : d < 0 ? -1 : 0));
}

// The generator state lives in ctx.random.seed. Each call rebuilds a generator from it, writes the
// advanced seed back and records the returned number in last.
Value fnRnd(Context& ctx, Args a) {
  RndGenerator gen(ctx.random.seed);
  const float r = missing(a, 0) ? gen.rnd() : gen.rnd(a[0].toSingle());
  ctx.random.seed = gen.seed();
  ctx.random.last = r;
  return Value::single(r);
}

// Declared ahead of its definition because fnRandomize uses it first.
double timerSeconds();

Value fnRandomize(Context& ctx, Args a) {
  RndGenerator gen(ctx.random.seed);
  // Without an argument, the seed comes from the seconds elapsed since local midnight.
  gen.randomize(missing(a, 0) ? timerSeconds() : a[0].toDouble());
  ctx.random.seed = gen.seed();
  return Value();
}

double timerSeconds() {
  const double now = nowSerial();
  // The fraction of the day times 86400. For example, a serial ending in .5 gives 43200.
  return (now - std::floor(now)) * 86400.0;
}

// RGB(red, green, blue): each part above 255 counts as 255; a negative part is error 5.
Value fnRGB(Context&, Args a) {
  int32_t parts[3];
  for (size_t i = 0; i < 3; ++i) {
    const int32_t v = a[i].toLong();
    if (v < 0) raise(kErrInvalidCall);
    parts[i] = v > 255 ? 255 : v;
  }
  // Red is the low byte, so RGB(255, 128, 0) = 255 + 128*256 = 33023.
  return Value::longValue(parts[0] + parts[1] * 256 + parts[2] * 65536);
}

}  // namespace

// Each function is wrapped in plainArgs, so an object argument arrives as its default value. The
// two numbers bound the argument count: Rnd takes zero or one, RGB exactly three.
void addMathFunctions(Builtins& t) {
  t.add("Abs", 1, 1, plainArgs<fnAbs>);
  t.add("Atn", 1, 1, plainArgs<fnAtn>);
  t.add("Cos", 1, 1, plainArgs<fnCos>);
  t.add("Exp", 1, 1, plainArgs<fnExp>);
  t.add("Log", 1, 1, plainArgs<fnLog>);
  t.add("Sin", 1, 1, plainArgs<fnSin>);
  t.add("Sqr", 1, 1, plainArgs<fnSqr>);
  t.add("Sgn", 1, 1, plainArgs<fnSgn>);
  t.add("Tan", 1, 1, plainArgs<fnTan>);
  t.add("Rnd", 0, 1, plainArgs<fnRnd>);
  t.add("Randomize", 0, 1, plainArgs<fnRandomize>);
  t.add("RGB", 3, 3, plainArgs<fnRGB>);
}

}  // namespace script::lib
