// Scripting.Dictionary: an insertion-ordered hash map from Variant keys to items.
#include "platform/script/builtins/Dictionary.h"

#include <cstring>

#include "base/Text.h"
#include "platform/script/ScriptError.h"
#include "platform/script/builtins/ObjectSupport.h"

namespace script {

namespace {

// kItem takes the default member id, so a call on the dictionary without a member name reaches
// Item; the other ids follow in order.
enum Member : MemberId { kItem = kDefaultMember, kAdd, kExists, kItems, kKeys, kRemove, kRemoveAll, kCount, kKey, kCompareMode };

// The look-up form of a number is the tag byte followed by the eight raw bytes of the double, so
// equal values give equal keys whatever their numeric type: Long 3 and Double 3.0 both become 'n'
// plus the bytes of 3.0. The tag keeps a date apart from a plain number of the same value.
std::string numberKey(char tag, double d) {
  // -0 compares equal to 0 but has other bits; the assignment stores +0 so both map to one key.
  if (d == 0) d = 0;  // -0 and 0 are one key
  std::string k(1 + sizeof d, tag);
  std::memcpy(k.data() + 1, &d, sizeof d);
  return k;
}

[[noreturn]] void notFound() { raise(kErrElementNotFound); }
[[noreturn]] void keyExists() { raise(kErrKeyExists); }

}  // namespace

std::string Dictionary::lookupKey(const Value& key) const {
  switch (key.type()) {
    case VarType::String: {
      std::string k = m_textMode ? vel::toLower(key.asString()) : key.asString();
      k.insert(k.begin(), 's');
      return k;
    }
    case VarType::Empty: return "e";
    case VarType::Null: return "z";
    case VarType::Date: return numberKey('d', key.asDouble());
    case VarType::Object: {
      const Object* p = key.asObject();
      std::string k(1 + sizeof p, 'o');
      std::memcpy(k.data() + 1, &p, sizeof p);
      return k;
    }
    case VarType::Array: raise(kErrTypeMismatch);
    default: return numberKey('n', key.toDouble());
  }
}

Dictionary::Entry* Dictionary::find(const Value& key) {
  const auto it = m_index.find(lookupKey(key));
  return it == m_index.end() ? nullptr : &m_entries[it->second];
}

void Dictionary::add(const Value& key, Value item) {
  // The index entry is made pointing at m_entries.size() before push_back, so it names the slot
  // the new entry lands in; on a duplicate nothing changes before the error.
  auto [it, inserted] = m_index.try_emplace(lookupKey(key), m_entries.size());
  if (!inserted) keyExists();
  m_entries.push_back({key, std::move(item), true});
}

bool Dictionary::exists(const Value& key) const { return m_index.count(lookupKey(key)) != 0; }

// Reading a missing key adds it with an Empty item, so Count grows. The reference stays valid only
// until the next insertion or compaction moves the vector.
Value& Dictionary::item(const Value& key) {
  auto [it, inserted] = m_index.try_emplace(lookupKey(key), m_entries.size());
  if (inserted) m_entries.push_back({key, Value(), true});
  return m_entries[it->second].item;
}

void Dictionary::setItem(const Value& key, Value value) { item(key) = std::move(value); }

// A rename keeps the entry in its slot, so its place in the order is kept. When both keys give one
// look-up form (1 to 1.0, or a case change in text mode), only the stored key changes. The
// duplicate check comes before the erase, so a failing rename leaves the dictionary as it was.
void Dictionary::setKey(const Value& key, const Value& newKey) {
  const std::string oldLookup = lookupKey(key);
  const auto it = m_index.find(oldLookup);
  if (it == m_index.end()) notFound();
  std::string newLookup = lookupKey(newKey);
  if (newLookup == oldLookup) {
    m_entries[it->second].key = newKey;
    return;
  }
  if (m_index.count(newLookup)) keyExists();
  const size_t slot = it->second;
  m_index.erase(it);
  m_index.emplace(std::move(newLookup), slot);
  m_entries[slot].key = newKey;
}

// Removal leaves a dead slot so the slot numbers in m_index stay valid, and clears key and item so
// their values are released. Compaction runs once more than 16 slots are dead and dead outnumber
// live: 17 dead with 10 live compacts, 17 dead with 20 live does not.
void Dictionary::remove(const Value& key) {
  const auto it = m_index.find(lookupKey(key));
  if (it == m_index.end()) notFound();
  Entry& e = m_entries[it->second];
  e = Entry{Value(), Value(), false};
  m_index.erase(it);
  if (++m_dead > 16 && m_dead > m_index.size()) compact();
}

// Live entries keep their order but move to lower slots, so the whole index is rebuilt from the
// stored keys in the current compare mode.
void Dictionary::compact() {
  std::vector<Entry> live;
  live.reserve(m_index.size());
  for (Entry& e : m_entries)
    if (e.alive) live.push_back(std::move(e));
  m_entries = std::move(live);
  m_index.clear();
  for (size_t i = 0; i < m_entries.size(); ++i) m_index.emplace(lookupKey(m_entries[i].key), i);
  m_dead = 0;
}

void Dictionary::removeAll() {
  m_entries.clear();
  m_index.clear();
  m_dead = 0;
}

// Any mode other than 1, for example 2, gives binary comparison; a negative mode or a non-empty
// dictionary raises.
void Dictionary::setCompareMode(int mode) {
  if (mode < 0 || !m_index.empty()) raise(kErrInvalidCall);
  m_textMode = mode == 1;
}

// Dead slots are skipped; the reserve uses the live count from m_index.
std::vector<Value> Dictionary::keys() const {
  std::vector<Value> out;
  out.reserve(m_index.size());
  for (const Entry& e : m_entries)
    if (e.alive) out.push_back(e.key);
  return out;
}

std::vector<Value> Dictionary::items() const {
  std::vector<Value> out;
  out.reserve(m_index.size());
  for (const Entry& e : m_entries)
    if (e.alive) out.push_back(e.item);
  return out;
}

MemberId Dictionary::memberId(std::string_view name) const {
  return lib::findMember({{"Item", kItem}, {"Add", kAdd}, {"Exists", kExists}, {"Items", kItems},
                          {"Keys", kKeys}, {"Remove", kRemove}, {"RemoveAll", kRemoveAll}, {"Count", kCount},
                          {"Key", kKey}, {"CompareMode", kCompareMode}},
                         name);
}

// The first switch serves the members that accept assignment (Item, Key, CompareMode); any other
// member used with Let or Set is refused before the second switch.
Value Dictionary::invoke(Context&, MemberId id, CallKind kind, Args a) {
  const bool assign = kind == CallKind::Let || kind == CallKind::Set;
  switch (id) {
    case kItem:
      if (assign) {
        lib::expectArgs(a, 2, 2);
        // In an assignment the last argument is the value, so a[1] is the new item for key a[0].
        setItem(a[0], a[1]);
        return Value();
      }
      lib::expectArgs(a, 1, 1);
      // Returns a copy of the item; reading a missing key still adds it.
      return item(a[0]);
    case kKey:
      if (!assign) lib::noSuchMember();
      lib::expectArgs(a, 2, 2);
      setKey(a[0], a[1]);
      return Value();
    case kCompareMode:
      if (assign) {
        lib::expectArgs(a, 1, 1);
        setCompareMode(a[0].toLong());
        return Value();
      }
      lib::expectArgs(a, 0, 0);
      return Value::longValue(compareMode());
    default: break;
  }
  if (assign) lib::noSuchMember();
  switch (id) {
    case kAdd: lib::expectArgs(a, 2, 2); add(a[0], a[1]); return Value();
    case kExists: lib::expectArgs(a, 1, 1); return Value::boolean(exists(a[0]));
    case kItems: lib::expectArgs(a, 0, 0); return makeArray(items());
    case kKeys: lib::expectArgs(a, 0, 0); return makeArray(keys());
    case kRemove: lib::expectArgs(a, 1, 1); remove(a[0]); return Value();
    case kRemoveAll: lib::expectArgs(a, 0, 0); removeAll(); return Value();
    // Count is returned as a 32-bit Long.
    case kCount: lib::expectArgs(a, 0, 0); return Value::longValue(static_cast<int32_t>(count()));
    default: lib::noSuchMember();
  }
}

}  // namespace script
