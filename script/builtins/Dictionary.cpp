// Scripting.Dictionary: an insertion-ordered, open-addressing hash table from Variant keys to items.
#include "script/builtins/Dictionary.h"

#include <algorithm>
#include <cstring>

#include "base/Text.h"
#include "script/ObjectHelpers.h"
#include "script/ScriptError.h"
#include "script/builtins/StringSearch.h"

namespace script {

namespace {

// Item takes the default member id, so d(k) reaches it. The other members follow in order.
enum Member : MemberId {
  kItem = kDefaultMember,
  kAdd,
  kExists,
  kItems,
  kKeys,
  kRemove,
  kRemoveAll,
  kCount,
  kKey,
  kCompareMode
};

// A slot holds 0 when empty, kTombstone after a removal, and otherwise the value slotOf packs from
// an entry index and hash bits. m_indexMask separates those two parts.
constexpr uint32_t kTombstone = 0xFFFFFFFFu;
constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;

uint64_t mix(uint64_t h, uint64_t v) {
  h = (h ^ v) * kMul;
  return h ^ (h >> 29);
}

// The final avalanche, so the low bits that pick a slot depend on every input bit.
uint64_t finish(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

uint64_t bitsOf(double d) {
  // Numbers compare by their bits, so this step is what makes -0 and 0 one key.
  if (d == 0) d = 0;  // -0 and 0 are one key
  uint64_t b = 0;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

// The last n < 8 bytes of a text as one number (with the length, which the hash holds too,
// they fix the bytes).
uint64_t tailBits(const char* p, size_t n) {
  // For 4 to 7 bytes the two 4-byte reads overlap. "abcdef" reads "abcd" and "cdef". For 1 to 3
  // bytes the first, middle and last bytes are taken.
  if (n >= 4) {
    uint32_t first = 0, last = 0;
    std::memcpy(&first, p, 4);
    std::memcpy(&last, p + n - 4, 4);
    return first | static_cast<uint64_t>(last) << 32;
  }
  if (n == 0) return 0;
  const auto byte = [p](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(p[i])); };
  return byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
}

[[noreturn]] void notFound() {
  raise(kErrElementNotFound);
}
[[noreturn]] void keyExists() {
  raise(kErrKeyExists);
}

}  // namespace

inline Dictionary::KeyView Dictionary::viewOf(const Value& key) const {
  switch (key.type()) {
    case VarType::String:
      return {'s', key.asString(), 0, nullptr};
    case VarType::Empty:
      return {'e', {}, 0, nullptr};
    case VarType::Null:
      return {'z', {}, 0, nullptr};
    case VarType::Date:
      return {'d', {}, key.asDouble(), nullptr};
    case VarType::Object:
      return {'o', {}, 0, key.asObject()};
    case VarType::Array:
      raise(kErrTypeMismatch);
    default:
      return {'n', {}, key.toDouble(), nullptr};
  }
}

inline uint32_t Dictionary::hashOf(const KeyView& k) const {
  return static_cast<uint32_t>(finish(rawHash(k)));
}

inline uint64_t Dictionary::rawHash(const KeyView& k) const {
  // The kind letter seeds the hash, so equal payloads of different kinds usually land apart.
  uint64_t h = static_cast<uint64_t>(k.kind) * kMul;
  switch (k.kind) {
    case 's': {
      const char* p = k.text.data();
      size_t n = k.text.size();
      h = mix(h, n);
      // Text mode lowers each byte before hashing, so keys that are equal ignoring case hash
      // alike. Binary mode hashes eight-byte chunks and then the tail.
      if (m_textMode) {
        for (size_t i = 0; i < n; ++i)
          h = (h ^ static_cast<unsigned char>(vel::lowerChar(p[i]))) * 0x100000001B3ull;
        return mix(h, n);
      }
      for (; n >= 8; p += 8, n -= 8) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, p, 8);
        h = mix(h, chunk);
      }
      return mix(h, tailBits(p, n));
    }
    case 'n':
    case 'd':
      return mix(h, bitsOf(k.number));
    case 'o':
      // Objects are keyed by identity: the pointer value is hashed and compared.
      return mix(h, reinterpret_cast<uintptr_t>(k.object));
    default:
      return h;
  }
}

[[gnu::always_inline]] inline bool Dictionary::sameKey(const KeyView& k, const Value& other) const {
  if (k.kind == 's') {
    if (!other.isString()) return false;
    const std::string& text = other.asString();
    if (text.size() != k.text.size()) return false;
    // Two texts with the same data pointer are the same storage and need no byte comparison.
    if (text.data() == k.text.data()) return true;  // the same string
    return m_textMode ? vel::equalsNoCase(k.text, text)
                      : strsearch::sameBytes(text.data(), k.text.data(), text.size());
  }
  // Non-text keys need the same kind and then equal bits or the same object. Empty matches any
  // Empty, and Null any Null.
  const KeyView o = viewOf(other);
  if (o.kind != k.kind) return false;
  switch (k.kind) {
    case 'n':
    case 'd':
      return bitsOf(k.number) == bitsOf(o.number);
    case 'o':
      return k.object == o.object;
    default:
      return true;
  }
}

inline size_t Dictionary::probe(const KeyView& k, uint32_t hash, bool& found) const {
  const size_t mask = m_slots.size() - 1;
  // Slots keep the hash bits above the index mask, so most non-matching slots are skipped without
  // reading their entry.
  const uint32_t hashBits = hash & ~m_indexMask;
  size_t firstFree = SIZE_MAX;
  // Linear probing stops at the first empty slot. The first tombstone passed is returned instead,
  // so an insertion reuses it. The growth rule in insert keeps empty slots in the table, so the
  // loop ends.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint32_t s = m_slots[i];
    if (s == 0) {
      found = false;
      return firstFree != SIZE_MAX ? firstFree : i;
    }
    if (s == kTombstone) {
      if (firstFree == SIZE_MAX) firstFree = i;
      continue;
    }
    if ((s & ~m_indexMask) != hashBits) continue;
    const Entry& e = m_entries[entryAt(s)];
    if (e.hash == hash && sameKey(k, e.key)) {
      found = true;
      return i;
    }
  }
}

void Dictionary::rebuild(size_t capacity) {
  // Rebuilding moves entries, so the remembered entry is dropped first.
  forget();
  // Dead entries are dropped while the live ones keep their insertion order.
  if (m_dead) {
    std::vector<Entry> live;
    live.reserve(m_count);
    for (Entry& e : m_entries)
      if (e.alive) live.push_back(std::move(e));
    m_entries = std::move(live);
    m_dead = 0;
  }
  m_slots.assign(capacity, 0);
  m_tombstones = 0;
  // Entries never reach the capacity (the table grows at three quarters full).
  m_indexMask = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{2} * capacity - 1, UINT32_MAX));
  // Re-placement compares no keys, because the entries are already distinct and the fresh table
  // has no tombstones.
  const size_t mask = capacity - 1;
  for (size_t n = 0; n < m_entries.size(); ++n) {
    size_t i = m_entries[n].hash & mask;
    while (m_slots[i] != 0) i = (i + 1) & mask;
    m_slots[i] = slotOf(n, m_entries[n].hash);
  }
}

Dictionary::Entry& Dictionary::insert(const Value& key, uint32_t hash, size_t slot, Value item) {
  // Reusing a tombstone lowers the tombstone count.
  if (m_slots[slot] == kTombstone) --m_tombstones;
  m_slots[slot] = slotOf(m_entries.size(), hash);
  m_entries.push_back({key, std::move(item), hash, true});
  ++m_count;
  // Live entries, dead entries and tombstones all count toward three quarters of the slots. With
  // 16 slots the 12th entry triggers it (48 >= 48), and capacity doubles until the count is below
  // half: 12 gives 32. Few live entries keep the size and only clear tombstones.
  if ((m_count + m_dead + m_tombstones) * 4 >= m_slots.size() * 3) {
    size_t capacity = m_slots.size();
    while (m_count * 2 >= capacity) capacity *= 2;
    rebuild(capacity);
  }
  // back() is still the new entry after a rebuild, since compaction keeps order.
  return m_entries.back();
}

// The entry found last, when `key` is a text equal to its key (d.Exists(w) followed by
// d(w) = d(w) + 1 looks the same text up three times): compared, not hashed and probed again.
// Whatever moves, renames or removes entries forgets it.
[[gnu::always_inline]] inline const Dictionary::Entry* Dictionary::recall(const Value& key) const {
  // Only text keys use the remembered entry, and it still has to compare equal.
  if (m_last == kNoEntry || !key.isString()) return nullptr;
  const Entry& e = m_entries[m_last];
  return sameKey(viewOf(key), e.key) ? &e : nullptr;
}

const Dictionary::Entry* Dictionary::find(const Value& key) const {
  // A table that is new or emptied by RemoveAll has no slots, and probe needs a power-of-two slot
  // count.
  if (m_slots.empty()) return nullptr;
  if (const Entry* e = recall(key)) return e;
  const KeyView k = viewOf(key);
  bool found = false;
  const size_t slot = probe(k, hashOf(k), found);
  if (!found) return nullptr;
  const size_t entry = entryAt(m_slots[slot]);
  // The entry is remembered so the next lookup of the same text skips hashing and probing.
  remember(key, entry);
  return &m_entries[entry];
}

Dictionary::Entry* Dictionary::find(const Value& key) {
  return const_cast<Entry*>(static_cast<const Dictionary*>(this)->find(key));
}

void Dictionary::add(const Value& key, Value item) {
  // The table is made on first use with 16 slots, and rebuild keeps the count a power of two for
  // the mask.
  if (m_slots.empty()) rebuild(16);
  const KeyView k = viewOf(key);
  const uint32_t hash = hashOf(k);
  bool found = false;
  const size_t slot = probe(k, hash, found);
  // A duplicate key raises key exists and inserts nothing.
  if (found) keyExists();
  insert(key, hash, slot, std::move(item));
}

bool Dictionary::exists(const Value& key) const {
  return find(key) != nullptr;
}

Value& Dictionary::item(const Value& key) {
  if (m_slots.empty()) rebuild(16);
  // Reading or writing a key that is absent adds it with an Empty item, so d(k) alone creates k.
  if (const Entry* e = recall(key)) return const_cast<Entry*>(e)->item;
  const KeyView k = viewOf(key);
  const uint32_t hash = hashOf(k);
  bool found = false;
  const size_t slot = probe(k, hash, found);
  if (found) {
    const size_t entry = entryAt(m_slots[slot]);
    remember(key, entry);
    return m_entries[entry].item;
  }
  return insert(key, hash, slot, Value()).item;
}

void Dictionary::setItem(const Value& key, Value value) {
  item(key) = std::move(value);
}

// The old key must exist, otherwise element not found is raised. A new key held by another entry
// raises key exists.
void Dictionary::setKey(const Value& key, const Value& newKey) {
  if (m_slots.empty()) notFound();
  forget();
  const KeyView oldView = viewOf(key);
  bool found = false;
  const size_t oldSlot = probe(oldView, hashOf(oldView), found);
  if (!found) notFound();
  const size_t entry = entryAt(m_slots[oldSlot]);
  const KeyView newView = viewOf(newKey);
  const uint32_t newHash = hashOf(newView);
  bool taken = false;
  const size_t newSlot = probe(newView, newHash, taken);
  if (taken) {
    // Finding the new key in the old key's own slot means it equals the old key, for example
    // differing only in case in text mode. Only the stored key is replaced, and the hash stays the
    // same.
    if (newSlot != oldSlot) keyExists();
    m_entries[entry].key = newKey;  // the same key written another way (text mode)
    return;
  }
  // The entry keeps its place in the order; only its slot in the table moves.
  m_slots[oldSlot] = kTombstone;
  // The vacated slot becomes a tombstone and is counted.
  ++m_tombstones;
  // The new slot may be the tombstone just made, in which case it is taken back.
  if (m_slots[newSlot] == kTombstone) --m_tombstones;
  m_slots[newSlot] = slotOf(entry, newHash);
  m_entries[entry].key = newKey;
  m_entries[entry].hash = newHash;
}

void Dictionary::remove(const Value& key) {
  if (m_slots.empty()) notFound();
  const KeyView k = viewOf(key);
  bool found = false;
  const size_t slot = probe(k, hashOf(k), found);
  if (!found) notFound();
  forget();
  Entry& e = m_entries[entryAt(m_slots[slot])];
  // The key and item are released now, while the dead entry keeps its place so the other entries'
  // slot indexes stay valid.
  e.key = Value();
  e.item = Value();
  e.alive = false;
  m_slots[slot] = kTombstone;
  ++m_tombstones;
  --m_count;
  ++m_dead;
  // Dead entries are compacted once there are more than 16 of them and they outnumber the live
  // ones, keeping the same capacity.
  if (m_dead > 16 && m_dead > m_count) rebuild(m_slots.size());
}

void Dictionary::removeAll() {
  forget();
  m_entries.clear();
  // With no slots left, the next Add or Item starts again at 16.
  m_slots.clear();
  m_count = m_dead = m_tombstones = 0;
}

void Dictionary::setCompareMode(int mode) {
  // The mode may change only while the dictionary is empty, because existing hashes depend on it.
  // Only 1 selects text mode; 0 and other positive values compare bytes.
  if (mode < 0 || m_count != 0) raise(kErrInvalidCall);
  m_textMode = mode == 1;
}

std::vector<Value> Dictionary::keys() const {
  std::vector<Value> out;
  // Keys come back in insertion order, with removed entries skipped.
  out.reserve(m_count);
  for (const Entry& e : m_entries)
    if (e.alive) out.push_back(e.key);
  return out;
}

std::vector<Value> Dictionary::items() const {
  std::vector<Value> out;
  out.reserve(m_count);
  for (const Entry& e : m_entries)
    if (e.alive) out.push_back(e.item);
  return out;
}

MemberId Dictionary::memberId(std::string_view name) const {
  return script::findMember({{"Item", kItem},
                             {"Add", kAdd},
                             {"Exists", kExists},
                             {"Items", kItems},
                             {"Keys", kKeys},
                             {"Remove", kRemove},
                             {"RemoveAll", kRemoveAll},
                             {"Count", kCount},
                             {"Key", kKey},
                             {"CompareMode", kCompareMode}},
                            name);
}

Value Dictionary::invoke(Context&, MemberId id, CallKind kind, Args a) {
  // Let and Set both count as assignment. Item and CompareMode can be read or assigned, Key can
  // only be assigned, and every other member raises no such member when assigned.
  const bool assign = kind == CallKind::Let || kind == CallKind::Set;
  switch (id) {
    case kItem:
      if (assign) {
        script::expectArgs(a, 2, 2);
        setItem(a[0], a[1]);
        return Value();
      }
      script::expectArgs(a, 1, 1);
      // A key that is absent is added with an Empty item, and that Empty is returned.
      return item(a[0]);
    case kKey:
      if (!assign) script::noSuchMember();
      script::expectArgs(a, 2, 2);
      setKey(a[0], a[1]);
      return Value();
    case kCompareMode:
      if (assign) {
        script::expectArgs(a, 1, 1);
        setCompareMode(a[0].toLong());
        return Value();
      }
      script::expectArgs(a, 0, 0);
      return Value::longValue(compareMode());
    default:
      break;
  }
  if (assign) script::noSuchMember();
  switch (id) {
    case kAdd:
      script::expectArgs(a, 2, 2);
      add(a[0], a[1]);
      return Value();
    case kExists:
      script::expectArgs(a, 1, 1);
      return Value::boolean(exists(a[0]));
    case kItems:
      script::expectArgs(a, 0, 0);
      return makeArray(items());
    case kKeys:
      script::expectArgs(a, 0, 0);
      return makeArray(keys());
    case kRemove:
      script::expectArgs(a, 1, 1);
      remove(a[0]);
      return Value();
    case kRemoveAll:
      script::expectArgs(a, 0, 0);
      removeAll();
      return Value();
    case kCount:
      script::expectArgs(a, 0, 0);
      // The live count is narrowed to a 32-bit Long.
      return Value::longValue(static_cast<int32_t>(count()));
    default:
      script::noSuchMember();
  }
}

}  // namespace script
