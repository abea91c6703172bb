// Scripting.Dictionary: keys of any type (numbers by value, texts exactly or case-blind,
// objects by identity) mapped to items, in the order they were added.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/script/Object.h"

namespace script {

class Dictionary : public Object {
 public:
  // Error 457 when the key is there already.
  void add(const Value& key, Value item);
  bool exists(const Value& key) const;
  // The item of a key; a key that is not there is added with an Empty item, as reading does.
  Value& item(const Value& key);
  void setItem(const Value& key, Value item);
  // Renames a key: 32811 when it is not there, 457 when the new key is.
  void setKey(const Value& key, const Value& newKey);
  // Error 32811 when the key is not there.
  void remove(const Value& key);
  void removeAll();
  size_t count() const { return m_index.size(); }
  // 0 binary (exact texts), 1 text (case-blind); can change only while empty (error 5).
  int compareMode() const { return m_textMode ? 1 : 0; }
  void setCompareMode(int mode);
  std::vector<Value> keys() const;
  std::vector<Value> items() const;

  std::string typeName() const override { return "Dictionary"; }
  MemberId memberId(std::string_view name) const override;
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;
  std::vector<Value> elements(Context&) override { return keys(); }

 private:
  struct Entry {
    Value key;
    Value item;
    bool alive = true;
  };
  // The look-up form of a key. Error 13 for arrays.
  std::string lookupKey(const Value& key) const;
  Entry* find(const Value& key);
  void compact();

  std::vector<Entry> m_entries;
  std::unordered_map<std::string, size_t> m_index;
  size_t m_dead = 0;
  bool m_textMode = false;
};

}  // namespace script
