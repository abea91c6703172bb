// The inspection and array functions: IsArray, IsDate, IsEmpty, IsNull, IsNumeric, IsObject,
// TypeName, VarType, Array, LBound, UBound.
#include "script/builtins/DateText.h"
#include "script/builtins/LibSupport.h"

namespace script::lib {

namespace {

Value fnIsArray(Context&, Args a) {
  return Value::boolean(a[0].isArray());
}
Value fnIsEmpty(Context&, Args a) {
  return Value::boolean(a[0].isEmpty());
}
Value fnIsNull(Context&, Args a) {
  return Value::boolean(a[0].isNull());
}
Value fnIsObject(Context&, Args a) {
  return Value::boolean(a[0].isObject());
}

// Date values are always True and other non-strings False, even numbers. A string is True when
// parseDate accepts it with the current year and the context locale.
Value fnIsDate(Context& ctx, Args a) {
  if (a[0].type() == VarType::Date) return Value::boolean(true);
  if (!a[0].isString()) return Value::boolean(false);
  return Value::boolean(datetext::parseDate(a[0].asString(), currentYear(), ctx.localeId).has_value());
}

// Empty and Boolean count as numeric. Null, Date, objects and arrays fall to the default and give
// False.
Value fnIsNumeric(Context&, Args a) {
  const Value& v = a[0];
  switch (v.type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
      return Value::boolean(true);
    case VarType::String: {
      double d = 0;
      return Value::boolean(parseNumber(v.asString(), d));
    }
    default:
      return Value::boolean(false);
  }
}

Value fnTypeName(Context&, Args a) {
  // A live object reports its own typeName, for example "Dictionary". Nothing falls through to the
  // value's typeName.
  if (a[0].isObject() && !a[0].isNothing()) return Value::string(a[0].asObject()->typeName());
  return Value::string(std::string(a[0].typeName()));
}
Value fnVarType(Context&, Args a) {
  return Value::integer(static_cast<int16_t>(a[0].varType()));
}

// Each argument is copied into a new array, and no arguments give an empty array.
Value fnArray(Context&, Args a) {
  std::vector<Value> values;
  values.reserve(a.size());
  for (size_t i = 0; i < a.size(); ++i) values.push_back(a[i]);
  return makeArray(std::move(values));
}

// The array argument and the 0-based dimension named by the optional second argument.
const Array& arrayAndDim(Args a, size_t& dim) {
  // Checks run in this order: Null, then non-array, then the dimension. The dimension defaults to
  // 1, so UBound(x, 2) on a one-dimension array raises a subscript error.
  if (a[0].isNull()) raise(kErrInvalidUseOfNull);
  if (!a[0].isArray()) raise(kErrTypeMismatch);
  const Array& arr = *a[0].asArray();
  const int32_t d = longArg(a, 1, 1);
  if (d < 1 || static_cast<size_t>(d) > arr.rank()) raise(kErrSubscript);
  dim = static_cast<size_t>(d - 1);
  return arr;
}

Value fnLBound(Context&, Args a) {
  size_t dim = 0;
  arrayAndDim(a, dim);
  // The lower bound is always 0, and arrayAndDim is called only so that its argument errors still
  // apply.
  return Value::longValue(0);
}

Value fnUBound(Context&, Args a) {
  size_t dim = 0;
  const Array& arr = arrayAndDim(a, dim);
  // A 1-based dimension d reads upper(d - 1).
  return Value::longValue(arr.upper(dim));
}

}  // namespace

void addInspectionFunctions(Builtins& t) {
  t.add("IsArray", 1, 1, fnIsArray);
  t.add("IsDate", 1, 1, fnIsDate);
  t.add("IsEmpty", 1, 1, fnIsEmpty);
  t.add("IsNull", 1, 1, fnIsNull);
  t.add("IsNumeric", 1, 1, fnIsNumeric);
  t.add("IsObject", 1, 1, fnIsObject);
  t.add("TypeName", 1, 1, fnTypeName);
  t.add("VarType", 1, 1, fnVarType);
  // Array accepts from 0 to 255 elements.
  t.add("Array", 0, 255, fnArray);
  t.add("LBound", 1, 2, fnLBound);
  t.add("UBound", 1, 2, fnUBound);
}

}  // namespace script::lib
