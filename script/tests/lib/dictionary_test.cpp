// Scripting.Dictionary: keys of each type, order, compare modes, errors, and calls by name.
#include "script/builtins/Dictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LibHarness.h"

using namespace script;

namespace {

// Invokes a member by name through invokeByName with a fresh context. The values are moved into
// ArgValues, and kind Let selects assignment, as used for Item and Key.
Value callMember(Object& obj, const char* name, std::vector<Value> values, CallKind kind = CallKind::Method) {
  libtest::TestContext ctx;
  ArgValues args(std::move(values));
  return invokeByName(ctx, obj, name, kind, args.args());
}

using libtest::errorOf;

// Keys of different types stay apart even with the same text: the number 2 and the string "2" are
// two entries. Numbers compare by value across types, so the Double 2.0 finds the Integer key. The
// default compare mode is case-exact.
TEST(Dictionary, KeysKeepTheirOrderAndType) {
  Dictionary d;
  d.add(Value::string("b"), Value::number(1));
  d.add(Value::number(2), Value::string("two"));
  d.add(Value::string("2"), Value::string("text two"));
  d.add(Value::string("a"), Value::number(3));
  ASSERT_EQ(d.count(), 4u);
  const auto keys = d.keys();
  EXPECT_EQ(keys[0].asString(), "b");
  EXPECT_EQ(keys[1].type(), VarType::Integer);
  EXPECT_EQ(keys[2].asString(), "2");
  EXPECT_EQ(d.item(Value::dbl(2.0)).asString(), "two");  // numbers are keys by value
  EXPECT_EQ(d.item(Value::string("2")).asString(), "text two");
  EXPECT_FALSE(d.exists(Value::string("B")));
}

// Item on an absent key adds it with an Empty value rather than raising, so a look-up changes
// Count.
TEST(Dictionary, ReadingAMissingKeyAddsIt) {
  Dictionary d;
  EXPECT_TRUE(d.item(Value::string("x")).isEmpty());
  EXPECT_TRUE(d.exists(Value::string("x")));
  EXPECT_EQ(d.count(), 1u);
}

// Compare mode 1 folds case, so "key" collides with "Key". The mode can only change while the
// dictionary is empty, and here it holds one entry.
TEST(Dictionary, TextModeIsCaseBlindAndOnlySetWhileEmpty) {
  Dictionary d;
  d.setCompareMode(1);
  d.add(Value::string("Key"), Value::number(1));
  EXPECT_TRUE(d.exists(Value::string("KEY")));
  EXPECT_EQ(errorOf([&] { d.add(Value::string("key"), Value()); }), kErrKeyExists);
  EXPECT_EQ(errorOf([&] { d.setCompareMode(0); }), kErrInvalidCall);
}

// Removing the even keys leaves 50 in their first order, so 1 comes first and 99 maps to 9801.
// setKey renames in place and keeps the entry's position. Renaming onto an existing key or from a
// missing one raises, and an array is not a valid key.
TEST(Dictionary, RemoveRenameAndTheirErrors) {
  Dictionary d;
  for (int i = 0; i < 100; ++i) d.add(Value::number(i), Value::number(i * i));
  for (int i = 0; i < 100; i += 2) d.remove(Value::number(i));
  EXPECT_EQ(d.count(), 50u);
  EXPECT_EQ(d.keys().front().asInt(), 1);
  EXPECT_EQ(d.item(Value::number(99)).asInt(), 9801);
  EXPECT_EQ(errorOf([&] { d.remove(Value::number(0)); }), kErrElementNotFound);
  d.setKey(Value::number(1), Value::string("one"));
  EXPECT_EQ(d.item(Value::string("one")).asInt(), 1);
  EXPECT_EQ(d.keys().front().asString(), "one");
  EXPECT_EQ(errorOf([&] { d.setKey(Value::number(3), Value::string("one")); }), kErrKeyExists);
  EXPECT_EQ(errorOf([&] { d.setKey(Value::number(1000), Value::string("x")); }), kErrElementNotFound);
  d.removeAll();
  EXPECT_EQ(d.count(), 0u);
  EXPECT_EQ(errorOf([&] { d.add(makeArray({}), Value()); }), kErrTypeMismatch);
}

// Member names are matched case-blind. A Let call on Item sets the value and a Let call on Key
// renames. Add with one argument fails the arity check, and an unknown name raises
// kErrNoSuchMember.
TEST(Dictionary, MembersByName) {
  Ref<Dictionary> d = makeRef<Dictionary>();
  callMember(*d, "Add", {Value::string("k"), Value::string("v")});
  EXPECT_EQ(callMember(*d, "Item", {Value::string("k")}).asString(), "v");
  callMember(*d, "item", {Value::string("k"), Value::string("w")}, CallKind::Let);
  EXPECT_EQ(callMember(*d, "ITEM", {Value::string("k")}).asString(), "w");
  EXPECT_TRUE(callMember(*d, "Exists", {Value::string("k")}).asBool());
  EXPECT_EQ(callMember(*d, "Count", {}).asInt(), 1);
  EXPECT_EQ(callMember(*d, "Keys", {}).asArray()->size(), 1u);
  EXPECT_EQ(callMember(*d, "Items", {}).asArray()->data()[0].asString(), "w");
  callMember(*d, "Key", {Value::string("k"), Value::string("k2")}, CallKind::Let);
  EXPECT_EQ(callMember(*d, "CompareMode", {}).asInt(), 0);
  callMember(*d, "Remove", {Value::string("k2")});
  EXPECT_EQ(errorOf([&] { callMember(*d, "Frobnicate", {}); }), kErrNoSuchMember);
  EXPECT_EQ(errorOf([&] { callMember(*d, "Add", {Value::string("x")}); }), kErrWrongArgCount);
  callMember(*d, "Add", {Value::string("a"), Value()});
  libtest::TestContext ctx;
  // After k is renamed to k2, k2 removed and "a" added, one entry is left to enumerate.
  EXPECT_EQ(d->elements(ctx).size(), 1u);
  callMember(*d, "RemoveAll", {});
  EXPECT_EQ(d->count(), 0u);
}

// Two distinct objects are two keys, and passing the same object again finds its entry.
TEST(Dictionary, ObjectKeysByIdentity) {
  Dictionary d;
  Ref<Dictionary> a = makeRef<Dictionary>(), b = makeRef<Dictionary>();
  d.add(Value::object(a), Value::number(1));
  d.add(Value::object(b), Value::number(2));
  EXPECT_EQ(d.item(Value::object(b)).asInt(), 2);
}

// Renames and removals in a table that grows past them and is rebuilt: every key, old and new,
// is found or not as a plain map of the same steps says.
TEST(Dictionary, RenamesAndRemovalsAcrossGrowthMatchAPlainMap) {
  Dictionary d;
  std::map<std::string, int> model;
  const auto key = [](const char* prefix, int i) { return prefix + std::to_string(i); };
  for (int i = 0; i < 3000; ++i) {
    d.add(Value::string(key("k", i)), Value::number(i));
    model[key("k", i)] = i;
    // When i is 1 mod 3, k(i/2) is renamed to r(i); when i is 4 mod 5, k(i-2) is removed. At i = 4
    // both rules meet: k2 becomes r4, so the removal of k2 is skipped because the model no longer
    // has it.
    if (i % 3 == 1 && model.count(key("k", i / 2))) {  // rename an earlier key as the table grows
      d.setKey(Value::string(key("k", i / 2)), Value::string(key("r", i)));
      model[key("r", i)] = model[key("k", i / 2)];
      model.erase(key("k", i / 2));
    }
    if (i % 5 == 4 && model.count(key("k", i - 2))) {
      d.remove(Value::string(key("k", i - 2)));
      model.erase(key("k", i - 2));
    }
  }
  // Every name of both prefixes is then checked both ways: present in the model means found with
  // the same value, absent means not found.
  ASSERT_EQ(d.count(), model.size());
  for (const char* prefix : {"k", "r"}) {
    for (int i = 0; i < 3000; ++i) {
      const auto it = model.find(key(prefix, i));
      ASSERT_EQ(d.exists(Value::string(key(prefix, i))), it != model.end()) << key(prefix, i);
      if (it != model.end()) {
        EXPECT_EQ(d.item(Value::string(key(prefix, i))).asInt(), it->second);
      }
    }
  }
}

}  // namespace

// The same string looked up again after the entries moved, were renamed or removed.
TEST(Dictionary, AStringLookedUpAgainSeesEveryChange) {
  // The same Value k is reused for every look-up, so each result must follow the changes made to
  // the table in between.
  Dictionary d;
  const Value k = Value::string("key");
  d.add(k, Value::number(1));
  ASSERT_TRUE(d.exists(k));
  d.setKey(k, Value::string("other"));
  EXPECT_FALSE(d.exists(k));
  EXPECT_EQ(d.item(Value::string("other")).asInt(), 1);
  d.add(k, Value::number(2));
  EXPECT_EQ(d.item(k).asInt(), 2);
  d.remove(k);
  EXPECT_FALSE(d.exists(k));
  for (int i = 0; i < 40; ++i) d.add(Value::string("n" + std::to_string(i)), Value::number(i));
  d.add(k, Value::number(3));
  ASSERT_EQ(d.item(k).asInt(), 3);
  // After k was removed, the table holds "other", n0 to n39 and k again, 42 entries; removing n0
  // to n34 leaves 7.
  for (int i = 0; i < 35; ++i) d.remove(Value::string("n" + std::to_string(i)));  // entries are packed
  EXPECT_EQ(d.item(k).asInt(), 3);
  EXPECT_EQ(d.item(Value::string("n37")).asInt(), 37);
  EXPECT_EQ(d.count(), 7u);
  d.removeAll();
  EXPECT_FALSE(d.exists(k));
  d.add(Value::string("x"), Value::number(4));
  // After removeAll and a different new key, k is still absent. Item then returns Empty and adds
  // it.
  EXPECT_FALSE(d.exists(k));
  EXPECT_TRUE(d.item(k).isEmpty());
}

// Growing the table packs out removed entries; a string looked up before still finds its own.
TEST(Dictionary, AStringLookedUpBeforeTheTableGrowsFindsItsEntry) {
  Dictionary d;
  for (const char* key : {"a", "b", "c", "d", "e"}) d.add(Value::string(key), Value::string(key));
  // Removing "a" leaves b to e. The 40 number keys then grow the table, yet e is still found and b
  // stays the first key.
  d.remove(Value::string("a"));
  const Value k = Value::string("e");
  ASSERT_EQ(d.item(k).asString(), "e");
  for (int i = 0; i < 40; ++i) d.add(Value::number(i), Value::number(i));
  EXPECT_EQ(d.item(k).asString(), "e");
  EXPECT_EQ(d.keys().front().asString(), "b");
}

// A string changed in place after a look-up is looked up by its new text.
TEST(Dictionary, AStringGrownInPlaceIsANewKey) {
  Dictionary d;
  Value k = Value::string("ab");
  d.add(k, Value::number(1));
  ASSERT_TRUE(d.exists(k));
  // Changes the text of k itself to "abc", so the next look-up must use "abc" and not the entry
  // found for "ab".
  k.mutableString() += "c";
  EXPECT_FALSE(d.exists(k));
  d.add(k, Value::number(2));
  EXPECT_EQ(d.item(Value::string("ab")).asInt(), 1);
  EXPECT_EQ(d.item(k).asInt(), 2);
}

// A text looked up right after another equal text finds the entry under the compare mode: the
// same entry case-blind, a new key when exact.
TEST(Dictionary, ALookUpAgainComparesUnderTheCompareMode) {
  for (int mode : {0, 1}) {
    Dictionary d;
    d.setCompareMode(mode);
    d.add(Value::string("Key"), Value::number(1));
    ASSERT_TRUE(d.exists(Value::string("Key")));
    EXPECT_EQ(d.exists(Value::string("KEY")), mode == 1);
    // item's result is assignable. Writing through it for "KEY" adds a second entry in mode 0 and
    // updates the existing one in mode 1.
    d.item(Value::string("KEY")) = Value::number(2);
    EXPECT_EQ(d.count(), mode == 1 ? 1u : 2u) << mode;
    EXPECT_EQ(d.item(Value::string("Key")).asInt(), mode == 1 ? 2 : 1) << mode;
  }
}

// Texts of every short length that differ in one byte only, wherever it is, are different keys.
TEST(Dictionary, TextsDifferingInOneByteAreDifferentKeys) {
  Dictionary d;
  std::vector<std::string> keys;
  // Each length from 1 to 20 gives the all-'a' text plus one text per position holding a 'b', that
  // is 1 + length keys. That makes 230 keys in all, each mapped to its index.
  for (size_t length = 1; length <= 20; ++length) {
    keys.push_back(std::string(length, 'a'));
    for (size_t at = 0; at < length; ++at) {
      keys.push_back(std::string(length, 'a'));
      keys.back()[at] = 'b';
    }
  }
  for (size_t i = 0; i < keys.size(); ++i)
    d.add(Value::string(keys[i]), Value::number(static_cast<int64_t>(i)));
  ASSERT_EQ(d.count(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(d.item(Value::string(keys[i])).asInt(), static_cast<int32_t>(i)) << keys[i];
}
