// Matches, Match and SubMatches of the RegExp object.
#include "script/builtins/RegExpMatches.h"

#include "script/ObjectHelpers.h"
#include "script/ScriptError.h"

namespace script {

namespace {
// Item and Value share the default id, so m(0) or a Match used as a plain value resolves to them;
// the members after follow in order.
enum CollectionMember : MemberId { kItem = kDefaultMember, kCount };
enum MatchMember : MemberId { kValue = kDefaultMember, kFirstIndex, kLength, kSubMatches };

// All three objects are read-only: any Let or Set is reported as no such member.
void readOnly(CallKind kind) {
  if (kind == CallKind::Let || kind == CallKind::Set) script::noSuchMember();
}
}  // namespace

Value SubMatches::item(int32_t index) const {
  // Indexes start at 0; outside the range raises invalid call. A group that took no part gives
  // Empty, while an empty match gives an empty string.
  if (index < 0 || static_cast<size_t>(index) >= m_groups.size()) raise(kErrInvalidCall);
  const auto& g = m_groups[static_cast<size_t>(index)];
  return g ? Value::string(*g) : Value();
}

MemberId SubMatches::memberId(std::string_view name) const {
  return script::findMember({{"Item", kItem}, {"Count", kCount}}, name);
}

Value SubMatches::invoke(Context&, MemberId id, CallKind kind, Args a) {
  readOnly(kind);
  if (id == kItem) {
    script::expectArgs(a, 1, 1);
    return item(a[0].toLong());
  }
  if (id == kCount) {
    script::expectArgs(a, 0, 0);
    return Value::longValue(static_cast<int32_t>(count()));
  }
  script::noSuchMember();
}

std::vector<Value> SubMatches::elements(Context&) {
  std::vector<Value> out;
  // One value per group in order, built through item so that unset groups come out Empty.
  for (size_t i = 0; i < m_groups.size(); ++i) out.push_back(item(static_cast<int32_t>(i)));
  return out;
}

MemberId Match::memberId(std::string_view name) const {
  return script::findMember(
      {{"Value", kValue}, {"FirstIndex", kFirstIndex}, {"Length", kLength}, {"SubMatches", kSubMatches}},
      name);
}

Value Match::invoke(Context&, MemberId id, CallKind kind, Args a) {
  readOnly(kind);
  // With one argument, SubMatches indexes straight into the groups, so m.SubMatches(1) returns a
  // group's text.
  if (id == kSubMatches && a.size() == 1) return m_subMatches->item(a[0].toLong());  // m.SubMatches(i)
  script::expectArgs(a, 0, 0);
  switch (id) {
    case kValue:
      return Value::string(m_value);
    case kFirstIndex:
      return Value::longValue(m_firstIndex);
    case kLength:
      // The length in bytes of the matched text.
      return Value::longValue(static_cast<int32_t>(m_value.size()));
    case kSubMatches:
      return Value::object(m_subMatches);
    default:
      script::noSuchMember();
  }
}

const Ref<Match>& MatchCollection::item(int32_t index) const {
  // Zero-based like SubMatches. The reference points into m_matches and lives as long as the
  // collection.
  if (index < 0 || static_cast<size_t>(index) >= m_matches.size()) raise(kErrInvalidCall);
  return m_matches[static_cast<size_t>(index)];
}

MemberId MatchCollection::memberId(std::string_view name) const {
  return script::findMember({{"Item", kItem}, {"Count", kCount}}, name);
}

Value MatchCollection::invoke(Context&, MemberId id, CallKind kind, Args a) {
  readOnly(kind);
  if (id == kItem) {
    script::expectArgs(a, 1, 1);
    return Value::object(item(a[0].toLong()));
  }
  if (id == kCount) {
    script::expectArgs(a, 0, 0);
    return Value::longValue(static_cast<int32_t>(count()));
  }
  script::noSuchMember();
}

std::vector<Value> MatchCollection::elements(Context&) {
  std::vector<Value> out;
  out.reserve(m_matches.size());
  // Each Match becomes an object value, kept in the order the matches were found.
  for (const Ref<Match>& m : m_matches) out.push_back(Value::object(m));
  return out;
}

}  // namespace script
