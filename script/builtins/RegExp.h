// The RegExp object over PCRE2: Pattern, IgnoreCase, Global, Multiline, Test, Replace and
// Execute, with the script language's pattern and replacement rules ($1..$99, $&, $`, $', $$).
// Texts are single-byte; the compiled pattern is kept until a property changes.
#pragma once

#include <string>

#include "script/Object.h"
#include "script/builtins/RegExpMatches.h"

namespace script {

class RegExp : public Object {
 public:
  RegExp();
  ~RegExp() override;
  RegExp(const RegExp&) = delete;
  RegExp& operator=(const RegExp&) = delete;

  const std::string& pattern() const { return m_pattern; }
  void setPattern(std::string pattern);
  void setIgnoreCase(bool on);
  bool global() const { return m_global; }
  void setGlobal(bool on) { m_global = on; }
  void setMultiline(bool on);

  // Error 5017 when the pattern does not compile.
  bool test(std::string_view text);
  std::string replace(std::string_view text, std::string_view replacement);
  Ref<MatchCollection> execute(std::string_view text);

  std::string typeName() const override { return "IRegExp2"; }
  MemberId memberId(std::string_view name) const override;
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;

 private:
  struct Compiled;
  Compiled& compiled();
  // Runs one match at `offset`; fills `ovector` pairs; false when there is none.
  bool matchAt(std::string_view text, size_t offset, const size_t*& ovector, int& pairs);
  // Calls `onMatch(ovector, pairs)` for each match (all with Global, else the first).
  template <class F>
  void forEachMatch(std::string_view text, F onMatch);
  void invalidate();

  std::string m_pattern;
  bool m_ignoreCase = false;
  bool m_global = false;
  bool m_multiline = false;
  Compiled* m_compiled = nullptr;
};

}  // namespace script
