// RegExp on PCRE2: compiling with the language's options, matching, Replace and Execute.
#include "script/builtins/RegExp.h"

// Selects PCRE2's 8-bit API before the header is read; texts are matched as bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstring>
#include <vector>

#include "base/Text.h"
#include "script/ObjectHelpers.h"
#include "script/ScriptError.h"

namespace script {

namespace {
// Ids run from 1 upward in this order, and memberId maps the names onto them.
enum Member : MemberId { kPattern = 1, kIgnoreCase, kGlobal, kMultiline, kTest, kReplace, kExecute };

// PCRE2's character tables with Windows-1252 letter case (so IgnoreCase folds accented
// letters too); the classes \w, \d and \s stay ASCII as the language has them. The first 256
// bytes map each character to lower case, the next 256 to the other case.
const uint8_t* windows1252Tables() {
  // Built once on first call and kept for the program's lifetime, so the pointer given to each
  // compile context stays valid.
  static const std::vector<uint8_t> tables = [] {
    const uint8_t* base = pcre2_maketables(nullptr);
    // 1088 bytes is the size of the block pcre2_maketables returns. Only the first two 256-byte
    // case tables are rewritten; the class and type tables stay as built.
    std::vector<uint8_t> t(base, base + 1088);
    pcre2_maketables_free(nullptr, base);
    for (int c = 0; c < 256; ++c) {
      const char ch = static_cast<char>(c);
      const auto lower = static_cast<uint8_t>(vel::lowerChar(ch));
      const auto upper = static_cast<uint8_t>(vel::upperChar(ch));
      t[static_cast<size_t>(c)] = lower;
      // A character whose lower case differs maps to that lower case. Otherwise it maps to its
      // upper case, which for a non-letter is itself.
      t[256 + static_cast<size_t>(c)] = lower != c ? lower : upper;
    }
    return t;
  }();
  return tables.data();
}
}  // namespace

// Owns the compiled code and its match data together; the destructor frees the match data before
// the code.
struct RegExp::Compiled {
  pcre2_code* code = nullptr;
  pcre2_match_data* match = nullptr;
  ~Compiled() {
    pcre2_match_data_free(match);
    pcre2_code_free(code);
  }
};

RegExp::RegExp() = default;

RegExp::~RegExp() {
  invalidate();
}

// compiled() rebuilds from the current settings on the next match, so every setter that affects
// compilation calls this.
void RegExp::invalidate() {
  delete m_compiled;
  m_compiled = nullptr;
}

void RegExp::setPattern(std::string pattern) {
  m_pattern = std::move(pattern);
  invalidate();
}

void RegExp::setIgnoreCase(bool on) {
  // Global is not a compile option, so setGlobal never invalidates.
  if (on != m_ignoreCase) invalidate();
  m_ignoreCase = on;
}

void RegExp::setMultiline(bool on) {
  if (on != m_multiline) invalidate();
  m_multiline = on;
}

RegExp::Compiled& RegExp::compiled() {
  if (m_compiled) return *m_compiled;
  // DOLLAR_ENDONLY stops $ matching before a final newline. MATCH_UNSET_BACKREF lets a back
  // reference to an unset group match empty.
  uint32_t options = PCRE2_DOLLAR_ENDONLY | PCRE2_MATCH_UNSET_BACKREF;
  if (m_ignoreCase) options |= PCRE2_CASELESS;
  if (m_multiline) options |= PCRE2_MULTILINE;
  pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
  // CR, LF and CRLF all count as line ends, for ^ and $ under Multiline.
  pcre2_set_newline(cc, PCRE2_NEWLINE_ANYCRLF);
  pcre2_set_character_tables(cc, windows1252Tables());
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(m_pattern.data()), m_pattern.size(), options,
                                   &error, &offset, cc);
  // The context is freed before the check, so raise leaves nothing behind. The error code and
  // offset are not reported.
  pcre2_compile_context_free(cc);
  if (!code) raise(kErrRegExpSyntax);
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // falls back to the interpreter when unavailable
  // Match data sized from the pattern holds one pair for the whole match and one for each group.
  m_compiled = new Compiled{code, pcre2_match_data_create_from_pattern(code, nullptr)};
  return *m_compiled;
}

bool RegExp::matchAt(std::string_view text, size_t offset, const size_t*& ovector, int& pairs) {
  Compiled& c = compiled();
  const int rc = pcre2_match(c.code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset, 0,
                             c.match, nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  if (rc < 0) raise(kErrRegExpSyntax);
  // The ovector lives inside the shared match data, so it changes with the next match and goes
  // when the pattern is recompiled.
  ovector = pcre2_get_ovector_pointer(c.match);
  pairs = static_cast<int>(pcre2_get_ovector_count(c.match));
  return true;
}

template <class F>
void RegExp::forEachMatch(std::string_view text, F onMatch) {
  size_t offset = 0;
  while (offset <= text.size()) {
    const size_t* ov = nullptr;
    int pairs = 0;
    if (!matchAt(text, offset, ov, pairs)) return;
    onMatch(ov, pairs);
    if (!m_global) return;
    // After an empty match at 3, the next search starts at 4; restarting at 3 would find the same
    // empty match forever. The loop stops once offset passes the end.
    offset = ov[1] > ov[0] ? ov[1] : ov[1] + 1;  // an empty match moves on by one
  }
}

bool RegExp::test(std::string_view text) {
  const size_t* ov = nullptr;
  int pairs = 0;
  // Searches from 0 for a single match, whatever Global says.
  return matchAt(text, 0, ov, pairs);
}

namespace {

// Appends the replacement with $n, $nn, $&, $`, $' and $$ expanded for one match.
void expand(std::string& out, std::string_view text, std::string_view repl, const size_t* ov, int pairs) {
  const auto group = [&](int n) {
    // Groups past the pattern or not taken part in append nothing.
    if (n < pairs && ov[2 * n] != PCRE2_UNSET) out.append(text.substr(ov[2 * n], ov[2 * n + 1] - ov[2 * n]));
  };
  for (size_t i = 0; i < repl.size(); ++i) {
    const char c = repl[i];
    const char next = i + 1 < repl.size() ? repl[i + 1] : '\0';
    // A $ that is the last character stays literal.
    if (c != '$' || next == '\0') {
      out += c;
    } else if (next == '$') {
      out += '$', ++i;
    } else if (next == '&') {
      group(0), ++i;
    } else if (next == '`') {
      out.append(text.substr(0, ov[0])), ++i;
    } else if (next == '\'') {
      out.append(text.substr(ov[1])), ++i;
    } else if (next >= '0' && next <= '9') {
      int n = next - '0';
      const char third = i + 2 < repl.size() ? repl[i + 2] : '\0';
      // Two digits are taken only when they name group 1 to pairs-1. With three groups, $12 is
      // group 1 followed by a literal 2.
      const bool two =
          third >= '0' && third <= '9' && n * 10 + (third - '0') < pairs && n * 10 + (third - '0') > 0;
      if (two) n = n * 10 + (third - '0');
      // Only the $ goes out here; the digit is copied as a plain character on the next pass.
      if (n == 0 || n >= pairs) {
        out += c;  // not a group of the pattern: taken literally
        continue;
      }
      group(n);
      i += two ? 2 : 1;
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string RegExp::replace(std::string_view text, std::string_view replacement) {
  std::string out;
  size_t copied = 0;
  forEachMatch(text, [&](const size_t* ov, int pairs) {
    // copied marks the end of the previous match. The text between matches goes in unchanged, then
    // the tail after the last one.
    out.append(text.substr(copied, ov[0] - copied));
    expand(out, text, replacement, ov, pairs);
    copied = ov[1];
  });
  out.append(text.substr(copied));
  return out;
}

Ref<MatchCollection> RegExp::execute(std::string_view text) {
  std::vector<Ref<Match>> matches;
  forEachMatch(text, [&](const size_t* ov, int pairs) {
    std::vector<std::optional<std::string>> groups;
    // Group 0 is the whole match and goes into the Match itself. Groups that did not take part
    // stay empty optionals, unlike groups that matched an empty string.
    for (int g = 1; g < pairs; ++g) {
      if (ov[2 * g] == PCRE2_UNSET)
        groups.emplace_back();
      else
        groups.emplace_back(std::string(text.substr(ov[2 * g], ov[2 * g + 1] - ov[2 * g])));
    }
    // FirstIndex is the zero-based byte offset of the match in the text.
    matches.push_back(makeRef<Match>(std::string(text.substr(ov[0], ov[1] - ov[0])),
                                     static_cast<int32_t>(ov[0]), makeRef<SubMatches>(std::move(groups))));
  });
  return makeRef<MatchCollection>(std::move(matches));
}

MemberId RegExp::memberId(std::string_view name) const {
  return script::findMember({{"Pattern", kPattern},
                             {"IgnoreCase", kIgnoreCase},
                             {"Global", kGlobal},
                             {"Multiline", kMultiline},
                             {"Test", kTest},
                             {"Replace", kReplace},
                             {"Execute", kExecute}},
                            name);
}

Value RegExp::invoke(Context&, MemberId id, CallKind kind, Args a) {
  // Let and Set may only assign the four properties, each with exactly one argument.
  const bool assign = kind == CallKind::Let || kind == CallKind::Set;
  if (assign) {
    script::expectArgs(a, 1, 1);
    switch (id) {
      case kPattern:
        setPattern(a[0].toString());
        return Value();
      case kIgnoreCase:
        setIgnoreCase(a[0].toBool());
        return Value();
      case kGlobal:
        setGlobal(a[0].toBool());
        return Value();
      case kMultiline:
        setMultiline(a[0].toBool());
        return Value();
      default:
        script::noSuchMember();
    }
  }
  // Reading a property takes no arguments; Test, Replace and Execute take theirs and convert them
  // with toString.
  switch (id) {
    case kPattern:
      script::expectArgs(a, 0, 0);
      return Value::string(m_pattern);
    case kIgnoreCase:
      script::expectArgs(a, 0, 0);
      return Value::boolean(m_ignoreCase);
    case kGlobal:
      script::expectArgs(a, 0, 0);
      return Value::boolean(m_global);
    case kMultiline:
      script::expectArgs(a, 0, 0);
      return Value::boolean(m_multiline);
    case kTest:
      script::expectArgs(a, 1, 1);
      return Value::boolean(test(a[0].toString()));
    case kReplace:
      script::expectArgs(a, 2, 2);
      return Value::string(replace(a[0].toString(), a[1].toString()));
    case kExecute:
      script::expectArgs(a, 1, 1);
      return Value::object(execute(a[0].toString()));
    default:
      script::noSuchMember();
  }
}

}  // namespace script
