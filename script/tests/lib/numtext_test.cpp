// Hex, Oct, Round, the number formats and the random-number generator.
#include "script/builtins/NumberText.h"

#include <gtest/gtest.h>

#include "script/builtins/RndGenerator.h"

using namespace script;
using namespace script::numtext;

namespace {

// The second argument asks for the 16-bit form: -1 gives FFFF with it and FFFFFFFF without. -32769
// lies outside 16 bits, so it comes out in 32-bit two's complement even though the 16-bit form was
// not asked for.
TEST(NumberText, HexAndOct) {
  EXPECT_EQ(hexText(255, false), "FF");
  EXPECT_EQ(hexText(0, false), "0");
  EXPECT_EQ(hexText(-1, true), "FFFF");
  EXPECT_EQ(hexText(-1, false), "FFFFFFFF");
  EXPECT_EQ(hexText(-32769, false), "FFFF7FFF");
  EXPECT_EQ(hexText(2147483647, false), "7FFFFFFF");
  EXPECT_EQ(octText(8, false), "10");
  EXPECT_EQ(octText(-1, true), "177777");
  EXPECT_EQ(octText(-1, false), "37777777777");
}

TEST(NumberText, RoundIsHalfToEven) {
  struct Case {
    double value;
    int digits;
    double expected;
  };
  const Case cases[] = {{2.5, 0, 2},    {3.5, 0, 4},    {-2.5, 0, -2},      {-3.5, 0, -4},
                        {0.5, 0, 0},    {1.5, 0, 2},    {2.4, 0, 2},        {2.6, 0, 3},
                        {1.25, 1, 1.2}, {1.35, 1, 1.4}, {3.14159, 2, 3.14}, {-0.4, 0, -0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.digits), c.expected) << c.value;
}

// As these cases use it, a brace list fills the style in order. The fields are digits after the
// point, leading zero (0 drops it), parentheses for negatives (-1 on, 0 off) and grouping (0 off),
// with -2 keeping the default. Unlike roundHalfEven, formatting rounds halves away from zero. A
// value such as -0.001 that rounds to zero shows no sign.
TEST(NumberText, FormatNumberFamily) {
  NumberStyle def;
  EXPECT_EQ(formatNumber(1234.5, def), "1,234.50");
  EXPECT_EQ(formatNumber(-1234.5, def), "-1,234.50");
  EXPECT_EQ(formatNumber(0.5, def), "0.50");
  EXPECT_EQ(formatNumber(2.5, {0}), "3");       // half away from zero
  EXPECT_EQ(formatNumber(2.675, {2}), "2.68");  // on the fifteen significant digits
  EXPECT_EQ(formatNumber(999.999, {2}), "1,000.00");
  EXPECT_EQ(formatNumber(1234567, {0}), "1,234,567");
  EXPECT_EQ(formatNumber(0.5, {2, 0}), ".50");
  EXPECT_EQ(formatNumber(-3, {1, -2, -1}), "(3.0)");
  EXPECT_EQ(formatNumber(1234.5, {2, -2, -2, 0}), "1234.50");
  EXPECT_EQ(formatNumber(-0.001, def), "0.00");
  EXPECT_EQ(formatNumber(1e20, {0}), "100,000,000,000,000,000,000");
  EXPECT_EQ(formatNumber(0.000123, {5}), "0.00012");
  EXPECT_EQ(formatCurrency(1234.5, def), "$1,234.50");
  EXPECT_EQ(formatCurrency(-1234.5, def), "($1,234.50)");
  EXPECT_EQ(formatCurrency(-1, {2, -2, 0}), "-$1.00");
  EXPECT_EQ(formatPercent(0.5, def), "50.00%");
  EXPECT_EQ(formatPercent(-0.125, {1}), "-12.5%");
  EXPECT_EQ(formatPercent(-0.5, {0, -2, -1}), "(50%)");
}

TEST(RndGenerator, RepeatsTheLanguagesSequence) {
  RndGenerator g;
  EXPECT_FLOAT_EQ(g.rnd(), 0.7055475f);
  EXPECT_FLOAT_EQ(g.rnd(), 0.533424f);
  EXPECT_FLOAT_EQ(g.rnd(0), 0.533424f);
  EXPECT_FLOAT_EQ(g.rnd(), 0.5795186f);
  EXPECT_FLOAT_EQ(g.rnd(-1), 0.224007f);
  EXPECT_FLOAT_EQ(g.rnd(-1), 0.224007f);  // a negative argument always gives the same number
}

// Each generator gets rnd(-1) first, so both enter randomize from the same state. Seeds 42 and 43
// then give different numbers, and a thousand draws stay within [0, 1).
TEST(RndGenerator, RandomizeWithTheSameSeedRepeats) {
  RndGenerator a, b;
  a.rnd(-1);
  b.rnd(-1);
  a.randomize(42);
  b.randomize(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.rnd(), b.rnd());
  RndGenerator c;
  c.rnd(-1);
  c.randomize(43);
  RndGenerator d;
  d.rnd(-1);
  d.randomize(42);
  EXPECT_NE(c.rnd(), d.rnd());
  for (int i = 0; i < 1000; ++i) {
    const float r = c.rnd();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
}

}  // namespace
