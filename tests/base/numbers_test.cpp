/*
 * Checks the number routines that ignore the process locale. readDecimal returns how many leading
 * bytes form a decimal and stores the value, while parseDecimal and parseWhole accept only a text
 * that is one number in full. formatSignificant and formatScientific are compared with snprintf's
 * %G and %e output.
 */
#include "base/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/Text.h"
#include "tests/support/CommaLocale.h"

using namespace vel;

TEST(Numbers, ReadDecimalTakesTheLongestLeadingNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    size_t length;
    double value;
  };
  const Case cases[] = {
      {"1.5", 3, 1.5},
      {"-2.25x", 5, -2.25},
      {"+.5", 3, 0.5},
      {"7.", 2, 7},
      {"1e3", 3, 1000},
      {"1E-2;", 4, 0.01},
      {"2e", 1, 2},
      {"2e+", 1, 2},
      {"1,5", 1, 1},
      {"", 0, 0},
      {"-", 0, 0},
      {".", 0, 0},
      {"+-1", 0, 0},
      {"e5", 0, 0},
      {" 1", 0, 0},
      {"0x10", 1, 0},
      {"inf", 0, 0},
      {"nan", 0, 0},
      {"1e999", 5, inf},
      {"-1e999", 6, -inf},
      {"1e-999", 6, 0},
      {"0.0000e999", 10, 0},
      {"123456789012345678901234567890", 30, 1.2345678901234568e29},
  };
  for (const auto& c : cases) {
    // The -1 preset shows that the value is always written: each zero-length case expects 0. A
    // dangling exponent such as "2e+" is not consumed, so only "2" is read. Overflow gives
    // ±infinity and underflow gives 0.
    double value = -1;
    EXPECT_EQ(readDecimal(c.text, value), c.length) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  // Underflow keeps the sign: the result is -0.0, which compares equal to 0, so signbit is checked
  // on its own.
  double tiny = 1;
  readDecimal("-1e-999", tiny);
  EXPECT_TRUE(tiny == 0 && std::signbit(tiny));
  EXPECT_EQ(parseDecimal("2.5"), 2.5);
  EXPECT_EQ(parseDecimal("2.5 "), std::nullopt);
  EXPECT_EQ(parseDecimal(""), std::nullopt);
}

// 9223372036854775808 is one past INT64_MAX and fails, while the same digits with a minus sign are
// exactly INT64_MIN.
TEST(Numbers, ParseWholeReadsTheWholeTextOrNothing) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
  };
  const Case cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+7", 7},
      {"007", 7},
      {"", {}},
      {"+", {}},
      {"+-7", {}},
      {"++7", {}},
      {"4 2", {}},
      {" 42", {}},
      {"1.0", {}},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", {}},
      {"-9223372036854775808", INT64_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(parseWhole(c.text), c.value) << c.text;
}

// The formats are printf's; compared with the C library under the "C" locale over a spread of values.
TEST(Numbers, FormatsMatchTheCLibraryInTheCLocale) {
  // setlocale's returned text may be overwritten by the next call, so the name is copied before
  // the switch and restored at the end.
  const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "C");
  const double values[] = {0,         -0.0,    1,        -1.5,
                           0.1,       1.0 / 3, 2.0 / 3,  1e-5,
                           1.5e-7,    0.0001,  123456,   1234567,
                           9999999.5, 1e15,    1e16,     123456789012345.0,
                           1e100,     -1e-100, 5e-324,   1.7976931348623157e308,
                           0.75,      100,     12345.678};
  for (double v : values) {
    for (int digits : {1, 7, 15, 17}) {
      char expected[400];
      std::snprintf(expected, sizeof expected, "%.*G", digits, v);
      EXPECT_EQ(formatSignificant(v, digits), expected) << v << " " << digits;
    }
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.14e", v);
    EXPECT_EQ(formatScientific(v, 14), expected) << v;
  }
  EXPECT_EQ(formatSignificant(std::numeric_limits<double>::infinity(), 15), "INF");
  EXPECT_EQ(formatSignificant(-std::numeric_limits<double>::infinity(), 15), "-INF");
  EXPECT_EQ(formatSignificant(std::nan(""), 15), "NAN");
  std::setlocale(LC_NUMERIC, numeric.c_str());
}

// A desktop with decimal commas changes none of it.
TEST(Numbers, TheProcessLocaleChangesNothing) {
  testing_support::CommaLocale comma;
  ASSERT_TRUE(comma.active());
  EXPECT_EQ(numberValue("1.5"), 1.5);
  // Blanks inside the number are skipped, so " -2 .25e1 " reads as -2.25e1; a comma ends the
  // number even under the comma locale.
  EXPECT_EQ(numberValue(" -2 .25e1 "), -22.5);
  EXPECT_EQ(numberValue("1,5"), 1);
  EXPECT_EQ(parseDecimal("0.125"), 0.125);
  EXPECT_EQ(formatSignificant(1.5, 7), "1.5");
  EXPECT_EQ(formatSignificant(1.5e-7, 15), "1.5E-07");
  EXPECT_EQ(formatScientific(2.5, 3), "2.500e+00");
}
