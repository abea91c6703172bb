// The script Variant: every value a script variable holds, its conversions and its operators.
// Strings are Windows-1252 bytes; dates are days since 30 Dec 1899 (time as the fraction).
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Calendar.h"

namespace script {

class Object;
class Array;

// VarType numbers of the language. An array reports Array | Variant (8204).
enum class VarType : uint16_t {
  Empty = 0,
  Null = 1,
  Integer = 2,
  Long = 3,
  Single = 4,
  Double = 5,
  Currency = 6,
  Date = 7,
  String = 8,
  Object = 9,
  Error = 10,
  Boolean = 11,
  Variant = 12,
  Byte = 17,
  Array = 8192,
};

// Base of shared, reference-counted storage (strings, arrays, objects). Single-threaded.
class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  virtual ~RefCounted() = default;
  void addRef() const { ++m_refs; }
  void release() const {
    if (--m_refs == 0) lastRelease(const_cast<RefCounted*>(this));
  }
  int32_t refCount() const { return m_refs; }

 protected:
  // Frees an object whose last reference went. Long chains (a list of objects, arrays nested in
  // arrays) are freed one after the other, not by recursion, so no chain length can exhaust
  // the stack.
  static void lastRelease(RefCounted* obj);
  friend void finishRelease(RefCounted* obj);
  // Called when the last reference goes; deletes the object. An object that must run code
  // first (a script class's Class_Terminate) may take a reference again (resurrect) and
  // release it after.
  virtual void onLastRelease() { delete this; }
  void resurrect() const { m_refs = 1; }
  // Drops a reference; true when it was the last. For objects that free nothing else, which
  // can then delete themselves without the deferred-release machinery.
  bool dropRef() const { return --m_refs == 0; }

 private:
  mutable int32_t m_refs = 0;
};

// Intrusive owning pointer to a RefCounted.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : m_p(p) {  // NOLINT: implicit from a raw pointer, as an owning handle
    if (m_p) m_p->addRef();
  }
  Ref(const Ref& o) : Ref(o.m_p) {}
  Ref(Ref&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(o.get()) {}
  ~Ref() {
    if (m_p) m_p->release();
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(m_p, o.m_p);
    return *this;
  }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
};

template <class T, class... A>
Ref<T> makeRef(A&&... args) {
  return Ref<T>(new T(std::forward<A>(args)...));
}

// The Variant. 16 bytes; strings, arrays and objects are shared by reference count, so a copy
// is cheap. Arrays have value semantics: a shared array is copied before it is changed.
// Its copy, move, release and text access are inlined at every optimisation level: they run
// on nearly every step of a script, and a call each time is most of their cost.
class Value {
 public:
  Value() noexcept : m_type(VarType::Empty) { m_u.i64 = 0; }
  [[gnu::always_inline]] ~Value() {
    if (heap()) clear();
  }
  [[gnu::always_inline]] Value(const Value& o) noexcept : m_type(o.m_type), m_u(o.m_u) {
    if (!o.heap()) return;
    if (m_type != VarType::Array) {  // a string or an object: one more reference
      if (m_u.ref) m_u.ref->addRef();
    } else {
      copyFrom(o);
    }
  }
  [[gnu::always_inline]] Value(Value&& o) noexcept : m_type(o.m_type), m_u(o.m_u) {
    o.m_type = VarType::Empty;
  }
  [[gnu::always_inline]] Value& operator=(const Value& o) noexcept {
    if (!heap() && !o.heap()) {
      m_type = o.m_type;
      m_u = o.m_u;
      return *this;
    }
    return assignSlow(o);
  }
  [[gnu::always_inline]] Value& operator=(Value&& o) noexcept {
    if (!heap()) {
      m_type = o.m_type;
      m_u = o.m_u;
      o.m_type = VarType::Empty;
      return *this;
    }
    return moveSlow(std::move(o));
  }

  // Makers, one per type.
  static Value null() { return make(VarType::Null, 0); }
  static Value boolean(bool v) { return make(VarType::Boolean, v ? -1 : 0); }
  static Value byte(uint8_t v) { return make(VarType::Byte, v); }
  static Value integer(int16_t v) { return make(VarType::Integer, v); }
  static Value longValue(int32_t v) { return make(VarType::Long, v); }
  static Value single(float v);
  static Value dbl(double v) {
    Value r;
    r.m_type = VarType::Double;
    r.m_u.dbl = v;
    return r;
  }
  static Value currency(int64_t scaledBy10000);
  static Value date(double days) {
    Value r;
    r.m_type = VarType::Date;
    r.m_u.dbl = days;
    return r;
  }
  static Value string(std::string text);
  static Value string(std::string_view text);
  static Value string(const char* text) { return string(std::string_view(text)); }
  // A String of `first` followed by `second`, built where it is kept.
  static Value joined(std::string_view first, std::string_view second);
  // A String of the texts of `count` String values one after the other, `total` bytes in all,
  // built where it is kept.
  static Value joined(const Value* const* strings, size_t count, size_t total);
  // A String of `text` with each character replaced by its entry in `table` (256 entries, by
  // byte value), built where it is kept.
  static Value mapped(std::string_view text, const char* table);
  static Value object(Ref<Object> obj);  // a null pointer gives Nothing
  static Value nothing();
  // An omitted argument (VarType 10, the "parameter not found" error code).
  static Value missing() { return make(VarType::Error, kMissingCode); }
  static constexpr int32_t kMissingCode = static_cast<int32_t>(0x80020004u);
  static Value array(Ref<Array> arr);
  // The smallest of Integer, Long, Double that holds v.
  static Value number(int64_t v) { return whole(v, WholeWidth::Integer); }
  // The narrowest whole-number type at least as wide as `narrowest` that holds the result of an
  // operator: a Byte result stays Byte within 0..255, an Integer one Integer within 16 bits; past
  // those it becomes Long, and past 32 bits Double. The one rule of every arithmetic path.
  enum class WholeWidth { Byte, Integer, Long };
  static Value whole(int64_t v, WholeWidth narrowest) {
    if (narrowest == WholeWidth::Byte && v >= 0 && v <= 255) return byte(static_cast<uint8_t>(v));
    if (narrowest != WholeWidth::Long && v >= INT16_MIN && v <= INT16_MAX)
      return integer(static_cast<int16_t>(v));
    if (v >= INT32_MIN && v <= INT32_MAX) return longValue(static_cast<int32_t>(v));
    return dbl(static_cast<double>(v));
  }

  VarType type() const { return m_type; }
  bool isEmpty() const { return m_type == VarType::Empty; }
  bool isNull() const { return m_type == VarType::Null; }
  bool isString() const { return m_type == VarType::String; }
  bool isObject() const { return m_type == VarType::Object; }  // Nothing included
  bool isNothing() const { return m_type == VarType::Object && m_u.obj == nullptr; }
  bool isArray() const { return m_type == VarType::Array; }
  // Byte, Integer, Long, Single, Double, Currency (not Boolean, Date or String).
  bool isNumber() const;

  // Raw access; valid only for the matching type.
  bool asBool() const { return m_u.i32 != 0; }
  int32_t asInt() const { return m_u.i32; }    // Byte, Integer, Long, Boolean (-1/0)
  double asDouble() const { return m_u.dbl; }  // Double, Date
  float asSingle() const { return m_u.sng; }
  int64_t asCurrency() const { return m_u.i64; }
  [[gnu::always_inline]] inline const std::string& asString() const;
  Object* asObject() const { return m_u.obj; }
  Array* asArray() const { return m_u.arr; }
  // The string buffer, copied first when shared, for in-place growth. Only for String values.
  inline std::string& mutableString();
  // The array, copied first when shared, for in-place change. Only for Array values.
  Array& mutableArray();

  // The language's conversions. They throw ScriptError: 13 type mismatch, 6 overflow,
  // 94 invalid use of Null where the target cannot be Null.
  double toDouble() const;       // CDbl
  std::string toString() const;  // CStr
  bool toBool() const;           // CBool
  int32_t toLong() const;        // CLng: banker's rounding
  int16_t toInteger() const;     // CInt
  uint8_t toByte() const;        // CByte
  float toSingle() const;        // CSng
  int64_t toCurrency() const;    // CCur, scaled by 10000
  double toDate() const;         // CDate of numbers and dates; strings go through parseDate

  int varType() const;                // VarType(): arrays give 8204
  std::string_view typeName() const;  // TypeName(): "Integer", "String", "Nothing", "Variant()"...

 private:
  static Value make(VarType t, int32_t i) {
    Value r;
    r.m_type = t;
    // One 8-byte store (the upper half zero, as the constructor leaves it): a whole-Value copy
    // right after then reads what was stored instead of waiting on two overlapping stores.
    if constexpr (std::endian::native == std::endian::little)
      r.m_u.i64 = static_cast<uint32_t>(i);
    else
      r.m_u.i32 = i;
    return r;
  }
  bool heap() const {
    // String and Object are 8 and 9.
    return static_cast<unsigned>(m_type) - 8u < 2u || m_type == VarType::Array;
  }
  static const std::string& emptyString();
  // A String of the box (null for ""), which it takes its reference to.
  static Value ofBox(struct StringBox* box);
  // mutableString when the buffer is missing or shared.
  std::string& mutableStringSlow();
  void clear() noexcept;
  void copyFrom(const Value& o) noexcept;
  Value& assignSlow(const Value& o) noexcept;
  Value& moveSlow(Value&& o) noexcept;

  VarType m_type;
  union U {
    int32_t i32;
    int64_t i64;
    float sng;
    double dbl;
    RefCounted* ref;
    Object* obj;
    Array* arr;
    struct StringBox* str;
  } m_u;
};

// A string buffer shared between Values. It holds no references, so its last release deletes
// it at once.
struct StringBox final : RefCounted {
  explicit StringBox(std::string&& t) : text(std::move(t)) {}
  explicit StringBox(std::string_view t) : text(t) {}
  StringBox(std::string_view first, std::string_view second);
  explicit StringBox(size_t length) : text(length, '\0') {}
  ~StringBox() override {
    if (text.capacity() >= kLongText) keepBuffer();
  }
  void release() const {
    if (dropRef()) delete this;
  }
  // Boxes come from a cache of freed ones kept by each thread: strings are made and dropped at
  // a high rate.
  static void* operator new(size_t size);
  static void operator delete(void* p) noexcept;
  // Texts whose buffer, when freed, may be kept for the next long text that grows.
  static constexpr size_t kLongText = size_t{128} << 10;
  std::string text;

 private:
  void keepBuffer();
};

// Makes room in `text`, a string that grows by appending, for `length` bytes in all. A long
// text takes over the buffer of a long one freed before (one kept by each thread, up to a
// bound) when that is large enough: a script that builds a long text again and again then
// writes into memory it already has instead of copying into freshly mapped pages each time.
void reserveForAppend(std::string& text, size_t length);

const std::string& Value::asString() const {
  return m_u.str ? m_u.str->text : emptyString();
}
std::string& Value::mutableString() {
  if (m_u.str && m_u.str->refCount() == 1) return m_u.str->text;
  return mutableStringSlow();
}

// An array of any rank; every dimension starts at 0. `fixed` arrays (Dim a(3)) cannot be
// ReDim'd; `locks` counts element references handed to running procedures.
class Array : public RefCounted {
 public:
  // One upper bound per dimension; -1 gives an empty dimension.
  explicit Array(const std::vector<int32_t>& upperBounds);
  Array(const Array& other);  // copies the elements, never the fixed/lock state
  // A one-dimensional array of the elements; error 7 past the largest array.
  explicit Array(std::vector<Value> elements);

  size_t rank() const { return m_upper.size(); }
  int32_t upper(size_t dim) const { return m_upper[dim]; }
  size_t size() const { return m_data.size(); }
  std::vector<Value>& data() { return m_data; }
  const std::vector<Value>& data() const { return m_data; }
  // The element at the given subscripts; error 9 when the count or a subscript is out of range.
  Value& at(const Value* subscripts, size_t count);
  Value& at(const std::vector<int32_t>& subscripts);
  Value& at(const int32_t* subscripts, size_t count);
  // ReDim [Preserve]; error 10 when fixed or locked, 9 when Preserve changes another than the
  // last dimension or the rank.
  void redim(const std::vector<int32_t>& upperBounds, bool preserve);

  bool fixed = false;
  int32_t locks = 0;

 private:
  std::vector<int32_t> m_upper;
  std::vector<Value> m_data;
};

// Longest string and largest array a script may make (error 14 / 7 beyond).
inline constexpr size_t kMaxStringLength = size_t{64} << 20;
inline constexpr size_t kMaxArrayElements = size_t{1} << 24;

// Builds a one-dimensional array from values (the Array() function, Split...).
Value makeArray(std::vector<Value> elements);

// Operators, with the language's rules for result types, overflow promotion, Null and Empty.
Value opAdd(const Value& a, const Value& b);
Value opSub(const Value& a, const Value& b);
Value opMul(const Value& a, const Value& b);
Value opDiv(const Value& a, const Value& b);
Value opIntDiv(const Value& a, const Value& b);
Value opMod(const Value& a, const Value& b);
Value opPow(const Value& a, const Value& b);
Value opNeg(const Value& a);
Value opConcat(const Value& a, const Value& b);
Value opNot(const Value& a);
Value opAnd(const Value& a, const Value& b);
Value opOr(const Value& a, const Value& b);
Value opXor(const Value& a, const Value& b);
Value opEqv(const Value& a, const Value& b);
Value opImp(const Value& a, const Value& b);

// Comparison of two values (=, <, ... and Select Case). textCompare compares strings without
// regard to case (vbTextCompare). Null on either side gives Compare::Null.
enum class Compare { Less, Equal, Greater, Null };
Compare compareValues(const Value& a, const Value& b, bool textCompare = false);
enum class CompareOp { Eq, Ne, Lt, Gt, Le, Ge };
Value opCompare(CompareOp op, const Value& a, const Value& b);  // Boolean, or Null

// Is: the same object (Nothing Is Nothing is True). Error 424 when either is not an object.
bool opIs(const Value& a, const Value& b);

// Text of a number as CStr writes it (15 significant digits, "1E+20", "1.5E-05").
std::string doubleToString(double v);
std::string singleToString(float v);
std::string currencyToString(int64_t scaled);
// The number a text reads as under the language's rules (blanks around, sign, decimals,
// exponent, &H / &O); false when it is not numeric.
bool parseNumber(std::string_view text, double& out);

// Dates. Days since 30 Dec 1899; negative days count back, the time fraction is always forward.
using DateParts = vel::calendar::DateTime;
DateParts partsFromDate(double date);
// "m/d/yyyy", "h:mm:ss AM", or both, as CStr writes a Date (the time alone when the day is 0,
// the date alone when the time is 0).
std::string dateToString(double date);
// Reads a date text ("1/15/2003", "2003-01-15", "January 15, 2003", "10:30 PM", "1/15/2003 10:30").
bool parseDate(std::string_view text, double& out);

}  // namespace script
