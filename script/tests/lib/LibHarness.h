// Test harness of the built-in library: evaluates a call expression with literal arguments
// ("InStr(2, ""abcabc"", ""c"")", nested calls and named constants allowed) straight through
// the built-in table, and describes results as "TypeName:text", "Null", "Empty" or "Err:n",
// so the same case tables also run through the interpreter.
#pragma once

#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"
#include "script/Builtins.h"
#include "script/Context.h"
#include "script/ScriptError.h"
#include "script/builtins/DateText.h"
#include "script/tests/ScriptHarness.h"

namespace libtest {

using namespace script;

// Context used by every direct evaluation. It resolves no script procedures, so a built-in that
// tries to call one back raises kErrSubNotDefined, which evalDirect reports as "Err:" followed by
// that number.
class TestContext : public Context {
 public:
  Value callProcedure(std::string_view, Args) override { script::raise(kErrSubNotDefined); }
};

// The standard built-in table. call, the constant look-up in MiniEval and the name checks of the
// conformance test all use it.
inline const Builtins& table() {
  return Builtins::standard();
}

// Calls a built-in by name with the given arguments (by reference), checking the arity.
inline Value call(Context& ctx, std::string_view name, std::vector<Value> values) {
  // A negative slot means the name is not in the table. That, or an argument count outside minArgs
  // to maxArgs, raises before the function runs, so b.fn only ever sees an accepted count.
  const int32_t slot = table().find(name);
  if (slot < 0) script::raise(kErrSubNotDefined);
  const Builtin& b = table().at(slot);
  if (values.size() < b.minArgs || values.size() > b.maxArgs) script::raise(kErrWrongArgCount);
  // ArgValues keeps the moved values alive while b.fn runs on the view that args() gives.
  ArgValues args(std::move(values));
  return b.fn(ctx, args.args());
}

// A reader of literal call expressions.
class MiniEval {
 public:
  // m_text is a view, so the text must outlive the evaluator; reading starts at position 0.
  MiniEval(Context& ctx, std::string_view text) : m_ctx(ctx), m_text(text) {}

  // The whole text must be one expression. Anything left after it, such as an extra closing
  // parenthesis, raises kErrSyntax.
  Value run() {
    Value v = expr();
    skipBlanks();
    if (m_pos != m_text.size()) script::raise(kErrSyntax);
    return v;
  }

 private:
  void skipBlanks() {
    while (m_pos < m_text.size() && m_text[m_pos] == ' ') ++m_pos;
  }
  bool accept(char c) {
    skipBlanks();
    if (m_pos < m_text.size() && m_text[m_pos] == c) return ++m_pos, true;
    return false;
  }
  // Dispatches on the first non-blank character. A leading minus negates the whole next
  // expression, so "-Abs(-3)" is opNeg applied to the result of Abs, and "--1" nests two
  // negations.
  Value expr() {
    skipBlanks();
    if (accept('-')) return opNeg(expr());
    const char c = m_pos < m_text.size() ? m_text[m_pos] : '\0';
    if (c == '"') return stringLiteral();
    if (c == '#') return dateLiteral();
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return number();
    if (c == '&') return hexNumber();
    return nameOrCall();
  }
  // A doubled quote inside the literal stands for one quote, so the text "a""b" yields a"b.
  // Reaching the end without a closing quote raises kErrSyntax.
  Value stringLiteral() {
    std::string s;
    for (++m_pos; m_pos < m_text.size(); ++m_pos) {
      if (m_text[m_pos] == '"') {
        if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '"') {
          s += '"', ++m_pos;
          continue;
        }
        ++m_pos;
        return Value::string(s);
      }
      s += m_text[m_pos];
    }
    script::raise(kErrSyntax);
  }
  // Takes the text up to the next '#'. parseDate is given 2026 as the year for texts that have
  // none, so #12/31# is 31 Dec 2026.
  Value dateLiteral() {
    const size_t end = m_text.find('#', m_pos + 1);
    const auto d = datetext::parseDate(m_text.substr(m_pos + 1, end - m_pos - 1), 2026);
    m_pos = end + 1;
    if (!d) script::raise(kErrSyntax);
    return Value::date(*d);
  }
  // Digits, dots and E/e are taken as one token, and any non-digit marks it real. Real tokens go
  // through parseDecimal, falling back to 0.0, so "1.5E3" becomes a Double, while "42" goes
  // through stoll to Value::number. A sign is never part of the token; expr handles it.
  Value number() {
    const size_t start = m_pos;
    bool real = false;
    while (m_pos < m_text.size() && (std::isdigit(static_cast<unsigned char>(m_text[m_pos])) ||
                                     m_text[m_pos] == '.' || m_text[m_pos] == 'E' || m_text[m_pos] == 'e')) {
      real = real || !std::isdigit(static_cast<unsigned char>(m_text[m_pos]));
      ++m_pos;
    }
    const std::string t(m_text.substr(start, m_pos - start));
    if (real) return Value::dbl(vel::parseDecimal(t).value_or(0.0));
    return Value::number(std::stoll(t));
  }
  // After skipping the two-character prefix, hex digits are read base 16. Values up to 0x7FFF
  // become Integer and larger ones Long, so &H10 is Integer 16 and &H8000 is Long 32768.
  Value hexNumber() {
    m_pos += 2;  // &H
    const size_t start = m_pos;
    while (m_pos < m_text.size() && std::isxdigit(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
    const long long v = std::stoll(std::string(m_text.substr(start, m_pos - start)), nullptr, 16);
    return v <= 0x7FFF ? Value::integer(static_cast<int16_t>(v)) : Value::longValue(static_cast<int32_t>(v));
  }
  // The name runs over letters, digits and underscores. The five keyword literals are matched
  // case-blind before the constant table is tried. Anything else is called, with or without
  // parentheses, so "Now" and "Now()" both call with no arguments.
  Value nameOrCall() {
    const size_t start = m_pos;
    while (m_pos < m_text.size() &&
           (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '_'))
      ++m_pos;
    const std::string name(m_text.substr(start, m_pos - start));
    if (name.empty()) script::raise(kErrSyntax);
    const std::string upper = vel::toUpper(name);
    if (upper == "NULL") return Value::null();
    if (upper == "EMPTY") return Value();
    if (upper == "TRUE") return Value::boolean(true);
    if (upper == "FALSE") return Value::boolean(false);
    if (upper == "NOTHING") return Value::nothing();
    if (const Value* c = table().constant(name)) return *c;
    std::vector<Value> args;
    // accept(')') right after '(' handles empty parentheses. Otherwise comma-separated expressions
    // are read until a ')' that must be present.
    if (accept('(') && !accept(')')) {
      do args.push_back(expr());
      while (accept(','));
      if (!accept(')')) script::raise(kErrSyntax);
    }
    return call(m_ctx, name, std::move(args));
  }

  Context& m_ctx;
  std::string_view m_text;
  size_t m_pos = 0;
};

// "TypeName:text" of a value; arrays as "Variant():(a|b|c)".
inline std::string describe(const Value& v) {
  if (v.isEmpty()) return "Empty";
  if (v.isNull()) return "Null";
  if (v.isArray()) {
    std::string out = "Variant():(";
    const auto& data = v.asArray()->data();
    for (size_t i = 0; i < data.size(); ++i)
      out += (i ? "|" : "") + (data[i].isNull() ? "Null" : data[i].toString());
    return out + ")";
  }
  if (v.isObject()) return v.isNothing() ? "Nothing" : "Object:" + v.asObject()->typeName();
  return std::string(v.typeName()) + ":" + v.toString();
}

// Evaluates a case through the built-in table: its description or "Err:n".
inline std::string evalDirect(std::string_view expr) {
  // Each case gets a fresh context. Only ScriptError is turned into "Err:n"; any other exception
  // leaves this function.
  TestContext ctx;
  try {
    return describe(MiniEval(ctx, expr).run());
  } catch (const ScriptError& e) {
    return "Err:" + std::to_string(e.number());
  }
}

// One table row: the expression text and the expected text in the form describe or "Err:n"
// produces.
struct Case {
  const char* expr;
  const char* expected;
};

using script_test::errorOf;

}  // namespace libtest
