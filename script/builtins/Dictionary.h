// Scripting.Dictionary: keys of any type (numbers by value, texts exactly or case-blind,
// objects by identity) mapped to items, in the order they were added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/Object.h"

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
  size_t count() const { return m_count; }
  // 0 binary (exact texts), 1 text (case-blind); can change only while empty (error 5).
  int compareMode() const { return m_textMode ? 1 : 0; }
  void setCompareMode(int mode);
  std::vector<Value> keys() const;
  std::vector<Value> items() const;

  std::string typeName() const override { return "Dictionary"; }
  MemberId memberId(std::string_view name) const override;
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;
  std::vector<Value> elements(Context&) override { return keys(); }
  const Value* defaultItemIn(const Value& key) override {
    const Entry* e = find(key);
    return e ? &e->item : nullptr;  // a missing key is added the general way
  }
  Value* defaultItemSlot(const Value& key) override { return &item(key); }

 private:
  struct Entry {
    Value key;
    Value item;
    uint32_t hash = 0;  // 32 bits pick among at most 2^32 slots and keep an entry at 40 bytes
    bool alive = true;
  };
  static_assert(sizeof(Entry) <= 40);
  // What a key is compared by: its kind ('s' text, 'n' number, 'd' date, 'o' object, 'e'
  // Empty, 'z' Null) and its text, number or identity. Error 13 for arrays.
  struct KeyView {
    char kind;
    std::string_view text;
    double number;
    const void* object;
  };
  KeyView viewOf(const Value& key) const;
  uint32_t hashOf(const KeyView& k) const;
  uint64_t rawHash(const KeyView& k) const;
  bool sameKey(const KeyView& k, const Value& other) const;
  // Index in m_slots of the key, or of the empty slot where it would go (then `found` is false).
  size_t probe(const KeyView& k, uint32_t hash, bool& found) const;
  const Entry* recall(const Value& key) const;
  void remember(const Value& key, size_t entry) const { m_last = key.isString() ? entry : kNoEntry; }
  void forget() { m_last = kNoEntry; }
  Entry* find(const Value& key);
  const Entry* find(const Value& key) const;
  // Adds a new entry for a key known to be missing; returns it.
  Entry& insert(const Value& key, uint32_t hash, size_t slot, Value item);
  void rebuild(size_t capacity);

  // A slot holds the entry's index + 1 in the bits of m_indexMask and the key's hash in the
  // bits above them, so a probe passes the slots of other keys without reading their entries.
  uint32_t slotOf(size_t entry, uint32_t hash) const {
    return (hash & ~m_indexMask) | static_cast<uint32_t>(entry + 1);
  }
  size_t entryAt(uint32_t slot) const { return (slot & m_indexMask) - 1; }

  std::vector<Entry> m_entries;   // in the order added; removed ones stay until a rebuild
  std::vector<uint32_t> m_slots;  // open addressing: slotOf(...), 0 empty, kTombstone removed
  uint32_t m_indexMask = 0;       // room for every entry index + 1 the table can hold
  size_t m_count = 0;
  size_t m_dead = 0;  // removed entries still in m_entries
  size_t m_tombstones = 0;
  bool m_textMode = false;
  static constexpr size_t kNoEntry = SIZE_MAX;
  mutable size_t m_last = kNoEntry;  // the entry a text key was found at last
};

}  // namespace script
