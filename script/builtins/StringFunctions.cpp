// The string functions: Asc, Chr, InStr, InStrRev, LCase, UCase, Left, Right, Mid, Len, LTrim,
// RTrim, Trim, Replace, Split, Join, Filter, Space, String, StrComp, StrReverse.
#include <algorithm>
#include <stdexcept>

#include "base/Text.h"
#include "script/builtins/LibSupport.h"

namespace script::lib {

namespace {

using strsearch::Compare;

Value fnAsc(Context&, Args a) {
  const std::string s = a[0].toString();
  if (s.empty()) raise(kErrInvalidCall);
  // An empty text raises. The first byte is read unsigned, so bytes 128..255 give 128..255 rather
  // than negative codes.
  return Value::integer(static_cast<int16_t>(static_cast<unsigned char>(s[0])));
}

Value fnChr(Context&, Args a) {
  const int32_t code = a[0].toLong();
  // Codes outside 0..255 raise. The result is always a one-byte text.
  if (code < 0 || code > 255) raise(kErrInvalidCall);
  return Value::string(std::string(1, static_cast<char>(code)));
}

// InStr([start,] string1, string2[, compare])
[[gnu::noinline]] Value inStrGeneral(Args a) {
  // With three or more arguments the first is the start. For example, InStr(2, "abcabc", "c")
  // searches from position 2 and gives 3. A compare mode is read only in the four-argument form.
  const bool hasStart = a.size() >= 3;
  const int32_t start = hasStart ? positionArg(a[0]) : 1;
  const Value& s1 = a[hasStart ? 1 : 0];
  const Value& s2 = a[hasStart ? 2 : 1];
  const Compare mode = compareArg(a, 3);
  // Null in either text gives Null, but only after start and compare have been checked, so a bad
  // start still raises.
  if (s1.isNull() || s2.isNull()) return Value::null();
  return Value::longValue(static_cast<int32_t>(strsearch::inStr(start, TextArg(s1), TextArg(s2), mode)));
}

[[gnu::always_inline]] inline Value fnInStr(Context&, Args a) {
  if (a.size() == 2 && a[0].isString() && a[1].isString()) {  // InStr(text, what): an exact search
    const std::string_view text = a[0].asString(), what = a[1].asString();
    // An empty text gives 0 even for an empty what. A non-empty text with an empty what reaches
    // find, which returns 0, so the result is 1.
    if (text.empty()) return Value::longValue(0);
    if (what.size() == 1 && text.size() <= 32) {  // one character in a short text: a plain scan
      for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == what[0]) return Value::longValue(static_cast<int32_t>(i) + 1);
      return Value::longValue(0);
    }
    const size_t at = text.find(what);
    return Value::longValue(at == std::string_view::npos ? 0 : static_cast<int32_t>(at) + 1);
  }
  // This path requires a start of type Integer or Long that is at least 1, plus two Strings. A
  // Double start, Null or any other type goes to inStrGeneral, which validates and converts.
  if (a.size() == 3 && (a[0].type() == VarType::Integer || a[0].type() == VarType::Long) &&
      a[0].asInt() >= 1 && a[1].isString() &&
      a[2].isString()) {  // InStr(start, text, what): an exact search from start
    return Value::longValue(static_cast<int32_t>(
        strsearch::inStr(a[0].asInt(), a[1].asString(), a[2].asString(), strsearch::Compare::Binary)));
  }
  return inStrGeneral(a);
}

// InStrRev(string1, string2[, start[, compare]])
Value fnInStrRev(Context&, Args a) {
  // A missing start defaults to -1, meaning the whole text. Zero and values below -1 raise.
  const int32_t start = longArg(a, 2, -1);
  if (start == 0 || start < -1) raise(kErrInvalidCall);
  const Compare mode = compareArg(a, 3);
  if (a[0].isNull() || a[1].isNull()) return Value::null();
  return Value::longValue(
      static_cast<int32_t>(strsearch::inStrRev(TextArg(a[0]), TextArg(a[1]), start, mode)));
}

// Each byte's image under a character mapping, by byte value.
struct CaseTable {
  // Built once per mapping through the function-local statics in LCase and UCase, so each call
  // costs one table lookup per byte.
  explicit CaseTable(char (*map)(char)) {
    for (int b = 0; b < 256; ++b) chars[b] = map(static_cast<char>(b));
  }
  char chars[256];
};

// UCase / LCase: a String none of whose characters change is handed back as it is (its text is
// shared, not copied).
[[gnu::always_inline]] inline Value caseMapped(const Value& v, const CaseTable& table) {
  if (v.isNull()) return Value::null();
  // Non-string values, such as numbers, are converted to text and then mapped.
  if (!v.isString()) return Value::mapped(TextArg(v), table.chars);
  const std::string& text = v.asString();
  for (char c : text)
    if (table.chars[static_cast<unsigned char>(c)] != c) return Value::mapped(text, table.chars);
  // Reached only when every byte maps to itself, so LCase("abc") returns its argument without
  // allocating.
  return v;
}

Value fnLCase(Context&, Args a) {
  static const CaseTable lower(vel::lowerChar);
  return caseMapped(a[0], lower);
}
[[gnu::always_inline]] inline Value fnUCase(Context&, Args a) {
  static const CaseTable upper(vel::upperChar);
  return caseMapped(a[0], upper);
}

Value fnLeft(Context&, Args a) {
  // The length argument is read before the Null test, so its checks apply even when the text is
  // Null.
  const int32_t n = lengthArg(a[1]);
  if (a[0].isNull()) return Value::null();
  return Value::string(vel::left(TextArg(a[0]), static_cast<size_t>(n)));
}

Value fnRight(Context&, Args a) {
  const int32_t n = lengthArg(a[1]);
  if (a[0].isNull()) return Value::null();
  return Value::string(vel::right(TextArg(a[0]), static_cast<size_t>(n)));
}

// Mid(string, start[, length])
Value fnMid(Context&, Args a) {
  const int32_t start = positionArg(a[1]);
  const bool hasLength = !missing(a, 2);
  const int32_t length = hasLength ? lengthArg(a[2]) : 0;
  if (a[0].isNull()) return Value::null();
  const TextArg s(a[0]);
  // A start past the end gives "". For example, Mid("abc", 4) is empty and Mid("abc", 3) is "c".
  if (static_cast<size_t>(start) > s.view().size()) return Value::string(std::string());
  // Without a length, npos takes the rest. substr clamps the count, so Mid("abc", 2, 10) gives
  // "bc".
  const size_t count = hasLength ? static_cast<size_t>(length) : std::string::npos;
  return Value::string(s.view().substr(static_cast<size_t>(start) - 1, count));
}

[[gnu::always_inline]] inline Value fnLen(Context&, Args a) {
  if (a[0].isNull()) return Value::null();
  // A String's size is read directly. Other types are measured by their converted text.
  if (a[0].isString()) return Value::longValue(static_cast<int32_t>(a[0].asString().size()));
  return Value::longValue(static_cast<int32_t>(a[0].toString().size()));
}

Value fnLTrim(Context&, Args a) {
  return a[0].isNull() ? Value::null() : Value::string(vel::trimLeft(TextArg(a[0])));
}
Value fnRTrim(Context&, Args a) {
  return a[0].isNull() ? Value::null() : Value::string(vel::trimRight(TextArg(a[0])));
}
Value fnTrim(Context&, Args a) {
  return a[0].isNull() ? Value::null() : Value::string(vel::trim(TextArg(a[0])));
}

// Replace(expression, find, replacewith[, start[, count[, compare]]])
Value fnReplace(Context&, Args a) {
  // A missing start means 1 and a count of -1 means all. The result begins at start:
  // Replace("abcabc", "a", "x", 2) gives "bcxbc".
  const int32_t start = missing(a, 3) ? 1 : positionArg(a[3]);
  const int32_t count = longArg(a, 4, -1);
  if (count < -1) raise(kErrInvalidCall);
  const Compare mode = compareArg(a, 5);
  if (a[0].isNull() || a[1].isNull() || a[2].isNull()) return Value::null();
  try {
    return Value::string(strsearch::replace(TextArg(a[0]), TextArg(a[1]), TextArg(a[2]), start, count, mode,
                                            kMaxStringLength));
  } catch (const std::length_error&) {
    // strsearch::replace throws length_error when the result would pass kMaxStringLength. That
    // becomes the script's out-of-string-space error.
    raise(kErrOutOfStringSpace);
  }
}

Value stringArray(std::vector<std::string> parts) {
  std::vector<Value> values;
  values.reserve(parts.size());
  for (std::string& p : parts) values.push_back(Value::string(std::move(p)));
  return makeArray(std::move(values));
}

// Split(expression[, delimiter[, count[, compare]]])
Value fnSplit(Context&, Args a) {
  // Unlike most string functions here, a Null text raises instead of giving Null. A missing
  // delimiter means one blank.
  if (a[0].isNull()) raise(kErrInvalidUseOfNull);
  const std::string delimiter = missing(a, 1) ? std::string(" ") : a[1].toString();
  const int32_t count = longArg(a, 2, -1);
  if (count < -1) raise(kErrInvalidCall);
  const Compare mode = compareArg(a, 3);
  // The text must outlive the parts, which point into it. Each part is copied into its own String
  // before the function returns.
  const TextArg text(a[0]);  // the parts are views of it
  // The list of parts keeps its storage from call to call, up to a bound.
  thread_local std::vector<std::string_view> parts;
  strsearch::split(text, delimiter, count, mode, parts);
  std::vector<Value> values;
  values.reserve(parts.size());
  for (std::string_view p : parts) values.push_back(Value::string(p));
  // Any capacity above 4096 views is released, so one large split does not keep its memory for the
  // rest of the thread.
  if (parts.capacity() > 4096) parts = {};
  return makeArray(std::move(values));
}

// Only one-dimensional arrays are accepted. Null raises invalid use of Null, and every other value
// raises a type mismatch.
const Array& vectorArg(const Value& v) {
  if (v.isNull()) raise(kErrInvalidUseOfNull);
  if (!v.isArray() || v.asArray()->rank() != 1) raise(kErrTypeMismatch);
  return *v.asArray();
}

// Join(list[, delimiter])
Value fnJoin(Context&, Args a) {
  const Array& list = vectorArg(a[0]);
  const std::string delimiter = missing(a, 1) ? std::string(" ") : a[1].toString();
  std::string out;
  bool first = true;
  for (const Value& v : list.data()) {
    if (!first) out += delimiter;
    first = false;
    out += v.isString() ? v.asString() : v.toString();
    // The length is checked after each element, so an over-long result is caught while it grows,
    // not only at the end.
    checkLength(out.size());
  }
  return Value::string(std::move(out));
}

// Filter(InputStrings, Value[, Include[, Compare]])
Value fnFilter(Context&, Args a) {
  const Array& list = vectorArg(a[0]);
  if (a[1].isNull()) raise(kErrInvalidUseOfNull);
  // Include defaults to true. Each element is converted to text first, and an empty search value
  // matches every element.
  const bool include = missing(a, 2) ? true : a[2].toBool();
  const Compare mode = compareArg(a, 3);
  std::vector<std::string> items;
  items.reserve(list.size());
  for (const Value& v : list.data()) items.push_back(v.toString());
  return stringArray(strsearch::filter(items, a[1].toString(), include, mode));
}

Value fnSpace(Context&, Args a) {
  const auto n = static_cast<size_t>(lengthArg(a[0]));
  // The count is checked against the length limit before the text is allocated.
  checkLength(n);
  return Value::string(std::string(n, ' '));
}

// String(number, character): the character's code or the first character of a text.
Value fnString(Context&, Args a) {
  const int32_t n = lengthArg(a[0]);
  checkLength(static_cast<size_t>(n));
  if (a[1].isNull()) return Value::null();
  char c = 0;
  if (a[1].isString()) {
    if (a[1].asString().empty()) raise(kErrInvalidCall);
    c = a[1].asString()[0];
  } else {
    const int32_t code = a[1].toLong();
    if (code < 0) raise(kErrInvalidCall);
    // Codes above 255 wrap, so 321 gives the byte 65. Only negative codes raise. For a text, only
    // its first byte is used, and an empty text raises.
    c = static_cast<char>(code % 256);
  }
  return Value::string(std::string(static_cast<size_t>(n), c));
}

Value fnStrComp(Context&, Args a) {
  const Compare mode = compareArg(a, 2);
  if (a[0].isNull() || a[1].isNull()) return Value::null();
  // The -1, 0 or 1 from strComp is returned as an Integer. Null in either text gives Null.
  return Value::integer(static_cast<int16_t>(strsearch::strComp(TextArg(a[0]), TextArg(a[1]), mode)));
}

Value fnStrReverse(Context&, Args a) {
  std::string s = a[0].toString();
  // Reverses byte by byte.
  std::reverse(s.begin(), s.end());
  return Value::string(std::move(s));
}

}  // namespace

// Each entry gives the name, the least and most argument counts, and the wrapped function. For
// example, InStr takes 2 to 4 because start and compare are optional.
void addStringFunctions(Builtins& t) {
  t.add("Asc", 1, 1, plainArgs<fnAsc>);
  t.add("Chr", 1, 1, plainArgs<fnChr>);
  t.add("InStr", 2, 4, plainArgs<fnInStr>);
  t.add("InStrRev", 2, 4, plainArgs<fnInStrRev>);
  t.add("LCase", 1, 1, plainArgs<fnLCase>);
  t.add("UCase", 1, 1, plainArgs<fnUCase>);
  t.add("Left", 2, 2, plainArgs<fnLeft>);
  t.add("Right", 2, 2, plainArgs<fnRight>);
  t.add("Mid", 2, 3, plainArgs<fnMid>);
  t.add("Len", 1, 1, plainArgs<fnLen>);
  t.add("LTrim", 1, 1, plainArgs<fnLTrim>);
  t.add("RTrim", 1, 1, plainArgs<fnRTrim>);
  t.add("Trim", 1, 1, plainArgs<fnTrim>);
  t.add("Replace", 3, 6, plainArgs<fnReplace>);
  t.add("Split", 1, 4, plainArgs<fnSplit>);
  t.add("Join", 1, 2, plainArgs<fnJoin>);
  t.add("Filter", 2, 4, plainArgs<fnFilter>);
  t.add("Space", 1, 1, plainArgs<fnSpace>);
  t.add("String", 2, 2, plainArgs<fnString>);
  t.add("StrComp", 2, 3, plainArgs<fnStrComp>);
  t.add("StrReverse", 1, 1, plainArgs<fnStrReverse>);
}

}  // namespace script::lib
