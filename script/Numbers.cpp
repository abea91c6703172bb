// Numbers as text: how CStr writes them and how the language reads a numeric text.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Numbers.h"
#include "script/Value.h"

namespace script {

namespace {

// Zero, negative zero included, is written "0" without calling the formatter.
std::string formatG(double v, int digits) {
  if (v == 0) return "0";
  return vel::formatSignificant(v, digits);
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// &H / &O texts: whole numbers in hexadecimal or octal.
bool parseRadix(std::string_view t, bool negative, double& out) {
  if (t.size() < 3 || t[0] != '&') return false;
  char k = static_cast<char>(std::toupper(static_cast<unsigned char>(t[1])));
  int base = k == 'H' ? 16 : k == 'O' ? 8 : 0;
  if (!base) return false;
  uint64_t v = 0;
  for (size_t i = 2; i < t.size(); ++i) {
    int c = std::toupper(static_cast<unsigned char>(t[i]));
    int d = std::isdigit(c) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
    if (d >= base) return false;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    // Stopping above 32 bits keeps v from growing without bound and rejects texts that fit no
    // Long.
    if (v > 0xFFFFFFFFull) return false;
  }
  // Only short hex texts (at most four digits after &H) that fit 16 bits become Integer: "&HFFFF"
  // gives -1, while "&H0000FFFF" gives 65535 and "&HFFFFFFFF" gives -1 as Long. Octal always takes
  // the Long path.
  double r = v <= 0xFFFF && t.size() <= 6 && base == 16 ? static_cast<int16_t>(v)
                                                        : static_cast<double>(static_cast<int32_t>(v));
  out = negative ? -r : r;
  return true;
}

}  // namespace

std::string doubleToString(double v) {
  // Fifteen significant digits for Double, seven for Single below.
  return formatG(v, 15);
}
std::string singleToString(float v) {
  return formatG(v, 7);
}

std::string currencyToString(int64_t scaled) {
  bool neg = scaled < 0;
  // Negating in unsigned arithmetic also handles the most negative value without signed overflow.
  uint64_t a = neg ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  std::string s = std::to_string(a / 10000);
  uint64_t frac = a % 10000;
  if (frac) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04u", static_cast<unsigned>(frac));
    std::string f = buf;
    while (!f.empty() && f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return neg ? "-" + s : s;
}

bool parseNumber(std::string_view text, double& out) {
  // The common text: a whole number of up to 15 digits, maybe negative, and nothing else; it is
  // read exactly as the general rules below read it.
  if (const size_t sign = !text.empty() && text[0] == '-'; text.size() > sign && text.size() - sign <= 15) {
    int64_t whole = 0;
    size_t i = sign;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) whole = whole * 10 + (text[i] - '0');
    if (i == text.size()) {
      out = sign ? -static_cast<double>(whole) : static_cast<double>(whole);
      return true;
    }
  }
  // Leading and trailing blanks (space, tab, CR, LF) are dropped; a sign may be followed by
  // blanks, so "- 5" reads as -5.
  size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  std::string_view t = text.substr(b, e - b);
  if (t.empty()) return false;
  bool negative = false;
  size_t i = 0;
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    ++i;
    while (i < t.size() && isBlank(t[i])) ++i;
  }
  if (i < t.size() && t[i] == '&') return parseRadix(t.substr(i), negative, out);
  // "-$5" reads as -5: the sign comes before the currency symbol.
  if (i < t.size() && t[i] == '$') ++i;  // currency symbol of the default locale
  std::string digits;
  bool any = false, dot = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
      any = true;
    } else if (c == ',' && !dot && any) {
      continue;  // thousands separator
    } else if (c == '.' && !dot) {
      digits += c;
      dot = true;
    } else {
      break;
    }
  }
  if (!any) return false;
  // D works like E as the exponent mark; "1e" with no exponent digits makes the whole text fail.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exp += t[j++];
    bool expDigits = false;
    while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) {
      exp += t[j++];
      expDigits = true;
    }
    if (!expDigits) return false;
    digits += exp;
    i = j;
  }
  if (i != t.size()) return false;
  double v = vel::parseDecimal(digits).value_or(0.0);
  // An exponent too large for a double, such as "1e999", fails instead of giving infinity.
  if (!std::isfinite(v)) return false;
  out = negative ? -v : v;
  return true;
}

}  // namespace script
