// The Variant: storage, makers and the language's conversions.
#include "script/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "base/Text.h"
#include "script/Object.h"
#include "script/ScriptError.h"

namespace script {

namespace {

// Banker's rounding to a whole number.
double roundEven(double v) {
  // std::nearbyint rounds in the current floating-point mode; under the default round-to-nearest
  // mode ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(v);
}

// The types whose union member is a counted pointer that needs addRef and release.
bool isHeap(VarType t) {
  return t == VarType::String || t == VarType::Object || t == VarType::Array;
}

// Drops the reference a Value of type t held.
void releaseHeld(VarType t, RefCounted* ref, StringBox* str) {
  // Strings keep their pointer in the str member and may hold null for the empty string, so they
  // are released through str rather than ref.
  if (t == VarType::String) {
    if (str) str->release();
  } else if (isHeap(t) && ref) {
    ref->release();
  }
}

#if defined(__SANITIZE_ADDRESS__)
// Either compiler's way of reporting AddressSanitizer turns the caching below off; kCacheBoxes
// also guards the spare buffer.
#define VEL_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEL_SANITIZED_HEAP 1
#endif
#endif

#ifdef VEL_SANITIZED_HEAP
constexpr bool kCacheBoxes = false;  // every box from the heap, so every use after free is seen
#else
constexpr bool kCacheBoxes = true;
#endif

// Freed string boxes a thread keeps for the next strings it makes, up to a bound.
class BoxCache {
 public:
  BoxCache() = default;
  BoxCache(const BoxCache&) = delete;
  BoxCache& operator=(const BoxCache&) = delete;
  ~BoxCache();
  // Pops the most recently kept block, or returns null when the list is empty so operator new
  // falls back to the heap.
  void* take() {
    Node* n = m_head;
    if (!n) return nullptr;
    m_head = n->next;
    --m_count;
    return n;
  }
  // Builds the list node inside the freed block itself, so the cache needs no memory of its own;
  // once 256 blocks are kept it refuses and the caller frees the block.
  bool keep(void* p) {
    if (m_count == kKept) return false;
    m_head = new (p) Node{m_head};
    ++m_count;
    return true;
  }

 private:
  struct Node {
    Node* next;
  };
  static constexpr size_t kKept = 256;
  Node* m_head = nullptr;
  size_t m_count = 0;
};

// Set by the cache's destructor; after that the operator new and delete below bypass the cache,
// since boxes freed by later thread-exit destructors would otherwise write into a destroyed
// object.
thread_local bool t_boxCacheGone = false;  // the thread's cache was destroyed (thread exit)
thread_local BoxCache t_boxCache;

// Frees the kept blocks with the global operator delete, matching the global operator new they
// first came from.
BoxCache::~BoxCache() {
  t_boxCacheGone = true;
  while (m_head) {
    Node* next = m_head->next;
    ::operator delete(m_head);
    m_head = next;
  }
}

// The buffer of a long string freed last, kept by each thread for the next long string that
// grows by appending. Buffers from kSpareMin to kSpareMax bytes are kept: shorter ones cost
// little to grow, longer ones would hold too much memory.
class SpareBuffer {
 public:
  static constexpr size_t kSpareMin = StringBox::kLongText;
  static constexpr size_t kSpareMax = size_t{2} << 20;
  ~SpareBuffer() { gone = true; }
  // Keeps the buffer of `text` (about to be freed) when it is larger than the one kept.
  void offer(std::string& text) {
    // The two buffers trade places: the larger one stays here and the smaller goes back into text,
    // to be freed with its box.
    if (text.capacity() >= kSpareMin && text.capacity() <= kSpareMax && text.capacity() > m_text.capacity())
      m_text.swap(text);
  }
  // Moves `text` into the kept buffer when that holds `length` bytes; false when it does not.
  bool growInto(std::string& text, size_t length) {
    // Only capacity against the final length is checked, so the reused buffer may be smaller than
    // the doubled size reserveForAppend wanted.
    if (m_text.capacity() < length) return false;
    // Copies the current text into the kept buffer, hands that buffer to text, then drops the old
    // one; the spare is used up and stays empty until the next offer.
    m_text.assign(text);
    m_text.swap(text);
    std::string().swap(m_text);  // the old, shorter buffer goes
    return true;
  }
  static thread_local bool gone;  // the thread's buffer was destroyed (thread exit)

 private:
  std::string m_text;
};

thread_local bool SpareBuffer::gone = false;
thread_local SpareBuffer t_spare;

}  // namespace

void StringBox::keepBuffer() {
  // Called for a box about to be freed; skipped with caching off or after the thread's spare is
  // destroyed.
  if (kCacheBoxes && !SpareBuffer::gone) t_spare.offer(text);
}

void reserveForAppend(std::string& text, size_t length) {
  const size_t capacity = text.capacity();
  if (length <= capacity) return;
  // Growth at least doubles capacity, so a run of appends costs amortised linear time: capacity
  // 100 with length 150 grows to 200, with length 250 to 250.
  const size_t grown = std::max(length, 2 * capacity);
  // The spare is tried only for growth in its size range; otherwise, or when the spare is too
  // small, the string reserves normally.
  if (kCacheBoxes && grown >= SpareBuffer::kSpareMin && !SpareBuffer::gone && t_spare.growInto(text, length))
    return;
  text.reserve(grown);
}

void* StringBox::operator new(size_t size) {
  if (kCacheBoxes && !t_boxCacheGone) {
    // A cached block is returned whatever size is asked for; every block in the cache came from
    // this class's operator delete.
    if (void* p = t_boxCache.take()) return p;
  }
  return ::operator new(size);
}

void StringBox::operator delete(void* p) noexcept {
  // When the cache is full or already destroyed, the block goes back to the global heap.
  if (kCacheBoxes && !t_boxCacheGone && t_boxCache.keep(p)) return;
  ::operator delete(p);
}

void finishRelease(RefCounted* obj) {
  obj->onLastRelease();
}

// Freeing one object can release the objects it holds and so recurse; past 64 nested frees further
// ones are queued instead, which bounds stack depth on long chains of objects.
void RefCounted::lastRelease(RefCounted* obj) {
  // Single-threaded engine state: the pending frees of the current thread.
  thread_local int depth = 0;
  thread_local std::vector<RefCounted*> pending;
  if (depth > 64) {
    pending.push_back(obj);
    return;
  }
  ++depth;
  finishRelease(obj);
  // Only the outermost call drains the queue, last queued first; frees done while draining may
  // queue more, and the loop runs until none remain.
  if (depth == 1) {
    while (!pending.empty()) {
      RefCounted* next = pending.back();
      pending.pop_back();
      finishRelease(next);
    }
  }
  --depth;
}

Value& Value::assignSlow(const Value& o) noexcept {
  if (this != &o) {
    // Copying into a temporary before replacing this keeps o alive when o is owned by what this
    // holds, for example an element of the array this Value refers to.
    Value tmp(o);
    *this = std::move(tmp);
  }
  return *this;
}

Value& Value::moveSlow(Value&& o) noexcept {
  if (this != &o) {
    // The old contents are released only after o's have been taken and o left Empty, so a release
    // that destroys o's owner or reenters this Value sees a consistent state.
    VarType t = m_type;
    U u = m_u;
    m_type = o.m_type;
    m_u = o.m_u;
    o.m_type = VarType::Empty;
    releaseHeld(t, u.ref, u.str);
  }
  return *this;
}

void Value::copyFrom(const Value& o) noexcept {
  // When the array is locked, this Value gets a fresh copy of o's array instead of sharing it.
  if (m_type == VarType::Array && m_u.arr && m_u.arr->locks > 0) {
    // An array with element references out is copied now: the references must not see the copy.
    m_u.arr = new Array(*o.m_u.arr);
  }
  // Every heap value takes a reference here, the fresh array copy included.
  if (isHeap(m_type) && m_u.ref) m_u.ref->addRef();
}

void Value::clear() noexcept {
  const VarType t = m_type;
  // The type becomes Empty before the release, so code run by the release that reaches this Value
  // finds nothing to release again.
  m_type = VarType::Empty;
  releaseHeld(t, m_u.ref, m_u.str);
}

Value Value::single(float f) {
  Value v;
  v.m_type = VarType::Single;
  // Zeroing the whole 64-bit member first leaves no stale bytes beside the 4-byte float.
  v.m_u.i64 = 0;
  v.m_u.sng = f;
  return v;
}
Value Value::currency(int64_t c) {
  Value v;
  v.m_type = VarType::Currency;
  v.m_u.i64 = c;
  return v;
}
Value Value::ofBox(StringBox* box) {
  Value v;
  v.m_type = VarType::String;
  v.m_u.str = box;
  // A null box stands for the empty string and takes no reference.
  if (box) box->addRef();
  return v;
}
Value Value::string(std::string text) {
  // An empty text makes no box and allocates nothing.
  return ofBox(text.empty() ? nullptr : new StringBox(std::move(text)));
}
Value Value::string(std::string_view text) {
  return ofBox(text.empty() ? nullptr : new StringBox(text));
}
Value Value::joined(std::string_view first, std::string_view second) {
  return ofBox(first.empty() && second.empty() ? nullptr : new StringBox(first, second));
}

namespace {

// Copies n bytes; the short parts a join is mostly made of (a blank, a word) without a library
// call, as two copies of a fixed size that may overlap.
inline void copyPart(char* out, const char* in, size_t n) {
  // For 8 to 16 bytes, two 8-byte copies cover the head and the tail and may overlap; with n = 10
  // they copy bytes 0..7 and 2..9. The 4-to-7 case works the same way with 4-byte words.
  if (n >= 8 && n <= 16) {
    uint64_t a, b;
    std::memcpy(&a, in, 8);
    std::memcpy(&b, in + n - 8, 8);
    std::memcpy(out, &a, 8);
    std::memcpy(out + n - 8, &b, 8);
  } else if (n >= 4 && n < 8) {
    uint32_t a, b;
    std::memcpy(&a, in, 4);
    std::memcpy(&b, in + n - 4, 4);
    std::memcpy(out, &a, 4);
    std::memcpy(out + n - 4, &b, 4);
  } else if (n < 4) {
    // Under 4 bytes a plain loop is used, which does nothing for 0.
    for (size_t i = 0; i < n; ++i) out[i] = in[i];
  } else {
    std::memcpy(out, in, n);
  }
}

}  // namespace

Value Value::joined(const Value* const* strings, size_t count, size_t total) {
  // total must be the sum of the parts' lengths: the parts are written back to back into a box of
  // that size, and 0 gives the empty string without a box.
  if (total == 0) return ofBox(nullptr);
  auto* box = new StringBox(total);
  char* out = box->text.data();
  for (size_t i = 0; i < count; ++i) {
    const StringBox* part = strings[i]->m_u.str;
    // A null box is an empty part and adds nothing.
    if (!part) continue;
    copyPart(out, part->text.data(), part->text.size());
    out += part->text.size();
  }
  return ofBox(box);
}

Value Value::mapped(std::string_view text, const char* table) {
  if (text.empty()) return ofBox(nullptr);
  auto* box = new StringBox(text.size());
  char* out = box->text.data();
  // Each byte is replaced by the table entry it indexes as an unsigned char, so the table needs
  // 256 entries.
  for (size_t i = 0; i < text.size(); ++i) out[i] = table[static_cast<unsigned char>(text[i])];
  return ofBox(box);
}

StringBox::StringBox(std::string_view first, std::string_view second) {
  // Reserving the combined size first means one allocation for the join.
  text.reserve(first.size() + second.size());
  text.append(first).append(second);
}
Value Value::object(Ref<Object> obj) {
  Value v;
  v.m_type = VarType::Object;
  v.m_u.obj = obj.get();
  if (v.m_u.obj) v.m_u.obj->addRef();
  return v;
}
Value Value::nothing() {
  Value v;
  v.m_type = VarType::Object;
  // Nothing is an Object with a null pointer, which typeName reports as "Nothing".
  v.m_u.obj = nullptr;
  return v;
}
Value Value::array(Ref<Array> arr) {
  Value v;
  v.m_type = VarType::Array;
  v.m_u.arr = arr.get();
  if (v.m_u.arr) v.m_u.arr->addRef();
  return v;
}
bool Value::isNumber() const {
  switch (m_type) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
      return true;
    default:
      return false;
  }
}

const std::string& Value::emptyString() {
  static const std::string empty;
  return empty;
}

std::string& Value::mutableStringSlow() {
  // Copy-on-write: the empty string is given a box of its own, and a box shared with another Value
  // (count above 1) is copied so that edits stay private.
  if (!m_u.str) {
    m_u.str = new StringBox(std::string());
    m_u.str->addRef();
  } else if (m_u.str->refCount() > 1) {
    StringBox* copy = new StringBox(std::string(m_u.str->text));
    copy->addRef();
    m_u.str->release();
    m_u.str = copy;
  }
  return m_u.str->text;
}

Array& Value::mutableArray() {
  // The same copy-on-write rule applied to arrays; m_u.arr must not be null here.
  if (m_u.arr->refCount() > 1) {
    Array* copy = new Array(*m_u.arr);
    copy->addRef();
    m_u.arr->release();
    m_u.arr = copy;
  }
  return *m_u.arr;
}

// The value of an object where a plain value is wanted: its default member.
static Value defaultValue(const Value& v) {
  Object* obj = v.asObject();
  // A null object raises kErrObjectNotSet.
  if (!obj) raise(kErrObjectNotSet);
  throw ScriptError(kErrNoSuchMember);
}

double Value::toDouble() const {
  switch (m_type) {
    case VarType::Empty:
      // Empty converts to 0, while Null is an error.
      return 0;
    case VarType::Null:
      raise(kErrInvalidUseOfNull);
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
      return m_u.i32;
    case VarType::Single:
      return m_u.sng;
    case VarType::Double:
    case VarType::Date:
      return m_u.dbl;
    case VarType::Currency:
      return static_cast<double>(m_u.i64) / 10000.0;
    case VarType::String: {
      double d;
      // A string is read as a number first and only then as a date; toDate tries the other order.
      if (parseNumber(asString(), d)) return d;
      double dt;
      if (parseDate(asString(), dt)) return dt;
      raise(kErrTypeMismatch);
    }
    case VarType::Object:
      return defaultValue(*this).toDouble();
    default:
      raise(kErrTypeMismatch);
  }
}

std::string Value::toString() const {
  switch (m_type) {
    case VarType::Empty:
      return {};
    case VarType::Null:
      raise(kErrInvalidUseOfNull);
    case VarType::Boolean:
      // Booleans print as True or False, never as a number.
      return m_u.i32 ? "True" : "False";
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
      return std::to_string(m_u.i32);
    case VarType::Single:
      return singleToString(m_u.sng);
    case VarType::Double:
      return doubleToString(m_u.dbl);
    case VarType::Currency:
      return currencyToString(m_u.i64);
    case VarType::Date:
      return dateToString(m_u.dbl);
    case VarType::String:
      return asString();
    case VarType::Object:
      return defaultValue(*this).toString();
    default:
      raise(kErrTypeMismatch);
  }
}

bool Value::toBool() const {
  switch (m_type) {
    case VarType::Empty:
      return false;
    case VarType::Null:
      raise(kErrInvalidUseOfNull);
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
      return m_u.i32 != 0;
    case VarType::Single:
      return m_u.sng != 0;
    case VarType::Double:
    case VarType::Date:
      return m_u.dbl != 0;
    case VarType::Currency:
      return m_u.i64 != 0;
    case VarType::String: {
      const std::string& s = asString();
      // Only the True/False check uses the trimmed text; the number parse gets the original
      // string.
      std::string t = vel::trim(s);
      if (vel::equalsNoCase(t, "True")) return true;
      if (vel::equalsNoCase(t, "False")) return false;
      double d;
      if (parseNumber(s, d)) return d != 0;
      raise(kErrTypeMismatch);
    }
    case VarType::Object:
      return defaultValue(*this).toBool();
    default:
      raise(kErrTypeMismatch);
  }
}

int32_t Value::toLong() const {
  switch (m_type) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
      return m_u.i32;
    default: {
      // Non-integer types go through double and round to even before the range check; NaN fails
      // both comparisons and so also raises overflow. 2.5 gives 2, while 2147483647.6 rounds up
      // and overflows.
      double d = roundEven(toDouble());
      if (!(d >= -2147483648.0 && d <= 2147483647.0)) raise(kErrOverflow);
      return static_cast<int32_t>(d);
    }
  }
}

int16_t Value::toInteger() const {
  int32_t v;
  if (m_type == VarType::Long || m_type == VarType::Integer || m_type == VarType::Byte ||
      m_type == VarType::Boolean) {
    v = m_u.i32;
  } else {
    double d = roundEven(toDouble());
    if (!(d >= -32768.0 && d <= 32767.0)) raise(kErrOverflow);
    return static_cast<int16_t>(d);
  }
  // Integer-stored types are range-checked too, so a Long of 40000 overflows.
  if (v < INT16_MIN || v > INT16_MAX) raise(kErrOverflow);
  return static_cast<int16_t>(v);
}

uint8_t Value::toByte() const {
  double d = roundEven(toDouble());
  // Rounding first lets -0.4 through (it rounds to -0), while -0.6 rounds to -1 and overflows.
  if (!(d >= 0 && d <= 255)) raise(kErrOverflow);
  return static_cast<uint8_t>(d);
}

float Value::toSingle() const {
  double d = toDouble();
  // Only finite values beyond float's maximum overflow; infinities and NaN convert unchanged.
  if (std::isfinite(d) && std::fabs(d) > 3.402823466e38) raise(kErrOverflow);
  return static_cast<float>(d);
}

int64_t Value::toCurrency() const {
  if (m_type == VarType::Currency) return m_u.i64;
  // The value is scaled before rounding, so 1.23456 becomes 12345.6 and then 12346.
  double d = roundEven(toDouble() * 10000.0);
  // The upper bound is exclusive because 2^63 is exact as a double but does not fit an int64.
  if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)) raise(kErrOverflow);
  return static_cast<int64_t>(d);
}

double Value::toDate() const {
  if (m_type == VarType::String) {
    double d;
    if (parseDate(asString(), d)) return d;
    if (parseNumber(asString(), d)) return d;
    raise(kErrTypeMismatch);
  }
  double d = toDouble();
  if (!(d >= -657434.0 && d < 2958466.0)) raise(kErrOverflow);
  return d;
}

int Value::varType() const {
  // Arrays report 8204 instead of their enumerator's value; every other type reports its
  // enumerator's value.
  if (m_type == VarType::Array) return 8204;
  return static_cast<int>(m_type);
}

std::string_view Value::typeName() const {
  switch (m_type) {
    case VarType::Empty:
      return "Empty";
    case VarType::Null:
      return "Null";
    case VarType::Boolean:
      return "Boolean";
    case VarType::Byte:
      return "Byte";
    case VarType::Integer:
      return "Integer";
    case VarType::Long:
      return "Long";
    case VarType::Single:
      return "Single";
    case VarType::Double:
      return "Double";
    case VarType::Currency:
      return "Currency";
    case VarType::Date:
      return "Date";
    case VarType::String:
      return "String";
    case VarType::Object:
      return m_u.obj ? "Object" : "Nothing";
    case VarType::Array:
      return "Variant()";
    case VarType::Error:
      return "Error";
    default:
      return "Unknown";
  }
}

// ---- Arrays ----

Array::Array(const std::vector<int32_t>& upperBounds) : m_upper(upperBounds) {
  size_t total = 1;
  for (int32_t u : m_upper) {
    // An upper bound of -1 gives a dimension with no elements; anything below that is a subscript
    // error.
    if (u < -1) raise(kErrSubscript);
    size_t n = static_cast<size_t>(static_cast<int64_t>(u) + 1);  // 2147483647 + 1 does not overflow
    // The product is checked before each multiply, so it cannot wrap: bounds {2, 3} give 3 * 4 =
    // 12 elements, and a zero-length dimension skips the check and makes the total 0.
    if (n != 0 && total > kMaxArrayElements / n) raise(kErrOutOfMemory);
    total *= n;
  }
  // No dimensions at all means no elements, not the 1 the loop starts with.
  if (m_upper.empty()) total = 0;
  m_data.resize(total);
}

Array::Array(std::vector<Value> elements)
    : m_upper{static_cast<int32_t>(elements.size()) - 1}, m_data(std::move(elements)) {
  if (m_data.size() > kMaxArrayElements) raise(kErrOutOfMemory);
}

// RefCounted() gives the copy a count of its own instead of the source's.
Array::Array(const Array& other) : RefCounted(), m_upper(other.m_upper), m_data(other.m_data) {}

Value& Array::at(const Value* subscripts, size_t count) {
  // Column-major, as the language stores arrays: the first subscript varies fastest.
  if (count != m_upper.size()) raise(kErrSubscript);
  size_t index = 0;
  for (size_t d = count; d-- > 0;) {
    int32_t i = subscripts[d].toLong();
    if (i < 0 || i > m_upper[d]) raise(kErrSubscript);
    // Walking from the last subscript folds each one into a column-major offset: with bounds {2,
    // 3} and subscripts (1, 2), index = 0*4 + 2 = 2, then 2*3 + 1 = 7.
    index = index * (static_cast<size_t>(m_upper[d]) + 1) + static_cast<size_t>(i);
  }
  return m_data[index];
}

Value& Array::at(const std::vector<int32_t>& subscripts) {
  return at(subscripts.data(), subscripts.size());
}

Value& Array::at(const int32_t* subscripts, size_t count) {
  if (count != m_upper.size()) raise(kErrSubscript);
  // One dimension, the common case, skips the loop.
  if (count == 1) {
    int32_t i = subscripts[0];
    if (i < 0 || i > m_upper[0]) raise(kErrSubscript);
    return m_data[static_cast<size_t>(i)];
  }
  size_t index = 0;
  for (size_t d = count; d-- > 0;) {
    int32_t i = subscripts[d];
    if (i < 0 || i > m_upper[d]) raise(kErrSubscript);
    index = index * (static_cast<size_t>(m_upper[d]) + 1) + static_cast<size_t>(i);
  }
  return m_data[index];
}

void Array::redim(const std::vector<int32_t>& upperBounds, bool preserve) {
  // Fixed arrays and arrays with element references out cannot be resized.
  if (fixed || locks > 0) raise(kErrArrayLocked);
  if (preserve && !m_upper.empty()) {
    // Only the last dimension may change; with the first subscript fastest, the kept elements
    // are a prefix of the storage.
    if (upperBounds.size() != m_upper.size()) raise(kErrSubscript);
    for (size_t d = 0; d + 1 < upperBounds.size(); ++d) {
      if (upperBounds[d] != m_upper[d]) raise(kErrSubscript);
    }
    // Built only to run the constructor's checks on the new bounds; its storage is dropped.
    Array fresh(upperBounds);  // checks the bounds and the size
    // Resizing keeps the prefix and fills new slots with default Values: bounds {2, 3} to {2, 5}
    // grow 12 elements to 18, with each kept element at its old subscripts. Shrinking drops the
    // tail.
    m_data.resize(fresh.m_data.size());
    m_upper = upperBounds;
    return;
  }
  // Without Preserve, or on an array never dimensioned, the contents are replaced by fresh
  // elements.
  Array fresh(upperBounds);
  m_upper = std::move(fresh.m_upper);
  m_data = std::move(fresh.m_data);
}

Value makeArray(std::vector<Value> elements) {
  return Value::array(makeRef<Array>(std::move(elements)));
}

// ---- Object helpers ----

ArgValues::ArgValues(std::vector<Value> values) : m_values(std::move(values)) {
  m_refs.reserve(m_values.size());
  // The pointers point into m_values, so they stay valid only while m_values is not resized.
  for (Value& v : m_values) m_refs.push_back(&v);
}

std::vector<Value> Object::elements(Context&) {
  // The default for objects that cannot be enumerated.
  raise(kErrNotCollection);
}

Value plainValue(Context& ctx, const Value& v) {
  if (!v.isObject()) return v;
  Object* obj = v.asObject();
  if (!obj) raise(kErrObjectNotSet);
  // The extra reference keeps the object alive while its default member runs, even if that call
  // releases the Value it came from.
  Value hold = v;
  return obj->invoke(ctx, kDefaultMember, CallKind::Get, Args());
}

Value invokeByName(Context& ctx, Object& obj, std::string_view name, CallKind kind, Args args) {
  MemberId id = obj.memberId(name);
  // A name the object does not know raises before any call is made.
  if (id == kUnknownMember) raise(kErrNoSuchMember);
  return obj.invoke(ctx, id, kind, args);
}

}  // namespace script
