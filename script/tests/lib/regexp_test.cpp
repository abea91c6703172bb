// RegExp over PCRE2: the properties, Test, Replace with its $ forms, Execute with Matches and
// SubMatches, and the pattern error.
#include "script/builtins/RegExp.h"

#include <gtest/gtest.h>

#include "LibHarness.h"

using namespace script;

namespace {

// Without Multiline, ^ and $ match only at the ends of the whole text, so a trailing newline makes
// "hello\n" fail. The "hello" between CR LF lines is found only once Multiline is on.
TEST(RegExp, TestHonoursIgnoreCaseAndMultiline) {
  RegExp re;
  re.setPattern("^hello$");
  EXPECT_TRUE(re.test("hello"));
  EXPECT_FALSE(re.test("Hello"));
  EXPECT_FALSE(re.test("hello\n"));  // $ is the very end unless Multiline
  re.setIgnoreCase(true);
  EXPECT_TRUE(re.test("HELLO"));
  EXPECT_FALSE(re.test("x\r\nhello\r\ny"));
  re.setMultiline(true);
  EXPECT_TRUE(re.test("x\r\nhello\r\ny"));
  re.setPattern("caf\xE9 \\w");  // accented letters fold case; \w stays ASCII
  EXPECT_TRUE(re.test("CAF\xC9 X"));
  EXPECT_FALSE(re.test("caf\xE9 \xE9"));
}

// Without Global only the first match is replaced. $& is the match, $` the text before it, $' the
// text after it, and $$ a single dollar. x* matches empty text at every position, giving a dash
// between and around the letters.
TEST(RegExp, ReplaceFirstOrAllWithDollarForms) {
  RegExp re;
  re.setPattern("(\\w+)@(\\w+)");
  EXPECT_EQ(re.replace("a@b c@d", "$2@$1"), "b@a c@d");
  re.setGlobal(true);
  EXPECT_EQ(re.replace("a@b c@d", "$2@$1"), "b@a d@c");
  EXPECT_EQ(re.replace("a@b", "[$&]"), "[a@b]");
  EXPECT_EQ(re.replace("x a@b y", "<$`|$'>"), "x <x | y> y");
  EXPECT_EQ(re.replace("a@b", "$$1"), "$1");
  EXPECT_EQ(re.replace("a@b", "$3$0"), "$3$0");  // not groups of the pattern: kept as written
  re.setPattern("x*");
  EXPECT_EQ(re.replace("abc", "-"), "-a-b-c-");
}

// firstIndex counts from zero, so "10px" starts at 2. An optional group that took no part in the
// match gives Empty, not empty text.
TEST(RegExp, ExecuteGivesMatchesAndSubMatches) {
  RegExp re;
  re.setPattern("(\\d+)(px)?");
  re.setGlobal(true);
  Ref<MatchCollection> m = re.execute("w 10px h 20");
  ASSERT_EQ(m->count(), 2u);
  EXPECT_EQ(m->item(0)->value(), "10px");
  EXPECT_EQ(m->item(0)->firstIndex(), 2);
  EXPECT_EQ(m->item(1)->value(), "20");
  EXPECT_EQ(m->item(1)->subMatches()->item(0).asString(), "20");
  EXPECT_TRUE(m->item(1)->subMatches()->item(1).isEmpty());
  re.setGlobal(false);
  EXPECT_EQ(re.execute("w 10px h 20")->count(), 1u);
  EXPECT_EQ(re.execute("none")->count(), 0u);
}

// By name, Pattern and Global are set with Let. In "abbcb" the second match of b+ is the last b,
// at index 4. Item(9) lies past the two matches and raises.
TEST(RegExp, MembersByNameAndErrors) {
  Ref<RegExp> re = makeRef<RegExp>();
  libtest::TestContext ctx;
  ArgValues pattern({Value::string("b+")});
  invokeByName(ctx, *re, "Pattern", CallKind::Let, pattern.args());
  ArgValues on({Value::boolean(true)});
  invokeByName(ctx, *re, "Global", CallKind::Let, on.args());
  ArgValues text({Value::string("abbcb")});
  EXPECT_TRUE(invokeByName(ctx, *re, "Test", CallKind::Method, text.args()).asBool());
  const Value matches = invokeByName(ctx, *re, "Execute", CallKind::Method, text.args());
  EXPECT_EQ(invokeByName(ctx, *matches.asObject(), "Count", CallKind::Get, {}).asInt(), 2);
  ArgValues one({Value::number(1)});
  const Value second = invokeByName(ctx, *matches.asObject(), "Item", CallKind::Method, one.args());
  EXPECT_EQ(invokeByName(ctx, *second.asObject(), "FirstIndex", CallKind::Get, {}).asInt(), 4);
  EXPECT_EQ(matches.asObject()->elements(ctx).size(), 2u);
  ArgValues nine({Value::number(9)});
  EXPECT_THROW(invokeByName(ctx, *matches.asObject(), "Item", CallKind::Method, nine.args()), ScriptError);
  // setPattern accepts the broken pattern; the syntax error is raised only when test uses it.
  re->setPattern("(unclosed");
  try {
    re->test("x");
    FAIL() << "a bad pattern must raise";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.number(), kErrRegExpSyntax);
  }
}

}  // namespace
