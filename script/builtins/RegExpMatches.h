// The results of RegExp.Execute: the Matches collection, each Match and its SubMatches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "script/Object.h"

namespace script {

// The captured groups of one match; a group that took no part is Empty.
class SubMatches : public Object {
 public:
  explicit SubMatches(std::vector<std::optional<std::string>> groups) : m_groups(std::move(groups)) {}
  size_t count() const { return m_groups.size(); }
  // Error 5 for an index outside 0..count-1.
  Value item(int32_t index) const;

  std::string typeName() const override { return "ISubMatches"; }
  MemberId memberId(std::string_view name) const override;
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;
  std::vector<Value> elements(Context& ctx) override;

 private:
  std::vector<std::optional<std::string>> m_groups;
};

// One match: Value (the default member), FirstIndex (0-based), Length, SubMatches.
class Match : public Object {
 public:
  Match(std::string value, int32_t firstIndex, Ref<SubMatches> subMatches)
      : m_value(std::move(value)), m_firstIndex(firstIndex), m_subMatches(std::move(subMatches)) {}
  const std::string& value() const { return m_value; }
  int32_t firstIndex() const { return m_firstIndex; }
  const Ref<SubMatches>& subMatches() const { return m_subMatches; }

  std::string typeName() const override { return "IMatch2"; }
  MemberId memberId(std::string_view name) const override;
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;

 private:
  std::string m_value;
  int32_t m_firstIndex;
  Ref<SubMatches> m_subMatches;
};

// The matches of one Execute, in order: Count and Item (the default member), and For Each.
class MatchCollection : public Object {
 public:
  explicit MatchCollection(std::vector<Ref<Match>> matches) : m_matches(std::move(matches)) {}
  size_t count() const { return m_matches.size(); }
  // Error 5 for an index outside 0..count-1.
  const Ref<Match>& item(int32_t index) const;

  std::string typeName() const override { return "IMatchCollection2"; }
  MemberId memberId(std::string_view name) const override;
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;
  std::vector<Value> elements(Context& ctx) override;

 private:
  std::vector<Ref<Match>> m_matches;
};

}  // namespace script
