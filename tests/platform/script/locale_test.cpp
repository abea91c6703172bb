// The language reads and writes numbers with a point whatever the process locale: its own locale
// functions (GetLocale, FormatNumber...) follow the language's default locale, never the desktop's.
#include <gtest/gtest.h>

#include "tests/platform/script/ScriptHarness.h"
#include "tests/support/CommaLocale.h"

namespace {

using script_test::runMain;

TEST(ScriptLocale, NumbersIgnoreTheProcessLocale) {
  testing_support::CommaLocale comma;
  ASSERT_TRUE(comma.active());
  const script_test::MainCase cases[] = {
      {"literal", "Function Main: Main = 1.5 * 2: End Function", "3"},
      {"Eval", "Function Main: Main = Eval(\"1.5 * 2\"): End Function", "3"},
      {"CDbl", "Function Main: Main = CDbl(\"2.25\") * 2: End Function", "4.5"},
      {"CStr", "Function Main: Main = CStr(3 / 2): End Function", "1.5"},
      {"concatenation", "Function Main: Main = \"x\" & 0.25: End Function", "x0.25"},
      {"text in arithmetic", "Function Main: Main = \"1.5\" + 1: End Function", "2.5"},
      {"IsNumeric", "Function Main: Main = IsNumeric(\"1.5\") & IsNumeric(\"1,5x\"): End Function", "TrueFalse"},
      {"CSng", "Function Main: Main = CStr(CSng(1 / 3)): End Function", "0.3333333"},
      {"exponent", "Function Main: Main = CStr(1.5E-07): End Function", "1.5E-07"},
      {"FormatNumber", "Function Main: Main = FormatNumber(1234.5): End Function", "1,234.50"},
      {"FormatPercent", "Function Main: Main = FormatPercent(0.125): End Function", "12.50%"},
  };
  for (const auto& c : cases) EXPECT_EQ(runMain(c.code), c.expected) << c.name;
}

}  // namespace
