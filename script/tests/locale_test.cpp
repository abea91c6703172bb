// The language reads and writes numbers with a point whatever the process locale: its own locale
// functions (FormatNumber, FormatDateTime, CDate of a text...) follow the script's locale
// (SetLocale, United States English until then), never the desktop's.
#include <gtest/gtest.h>

#include "script/tests/ScriptHarness.h"
#include "tests/support/CommaLocale.h"

namespace {

using script_test::runMain;

// The process locale is switched to one that writes a decimal comma. The test stops if that fails,
// since the checks would then prove nothing about the process locale. Only the Format functions
// group with commas here, following the script's default locale.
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
      {"IsNumeric", "Function Main: Main = IsNumeric(\"1.5\") & IsNumeric(\"1,5x\"): End Function",
       "TrueFalse"},
      {"CSng", "Function Main: Main = CStr(CSng(1 / 3)): End Function", "0.3333333"},
      {"exponent", "Function Main: Main = CStr(1.5E-07): End Function", "1.5E-07"},
      {"FormatNumber", "Function Main: Main = FormatNumber(1234.5): End Function", "1,234.50"},
      {"FormatPercent", "Function Main: Main = FormatPercent(0.125): End Function", "12.50%"},
  };
  // The one-argument runMain runs each case without a host of the test's own.
  for (const auto& c : cases) EXPECT_EQ(runMain(c.code), c.expected) << c.name;
}

}  // namespace

namespace {

// The script's own locale (SetLocale) drives the formats and date texts; the process locale
// still plays no part.
struct LocaleCase {
  // Numeric ids and quoted names are both passed, as written here, into the script text.
  const char* locale;  // what the script passes to SetLocale
  // FormatNumber(1234567.891), then FormatNumber(-0.5, 1, 0), whose 0 drops the leading zero to
  // give -.5.
  const char* numbers;
  const char* currency;
  const char* general;
  const char* longDate;
  // "3/4/2026" reads month first only in the first locale, so the others give 4/3.
  const char* read;  // month and day of CDate("3/4/2026"), then of a date written in the locale
};

// Adjacent literals are split after each hex escape, because a hex escape in C++ would otherwise
// swallow the hex digits that follow it. The rows are matched by index with written[] in the test
// below.
const LocaleCase kLocales[] = {
    {"1033", "1,234,567.89 -.5", "($1,234.50) $0.25", "12/13/2026 2:05:09 PM 2:05:09 PM",
     "Sunday, December 13, 2026 14:05 Dec Mon", "3/4 12/25"},
    {"\"en-gb\"", "1,234,567.89 -.5",
     "-\xA3"
     "1,234.50 \xA3"
     "0.25",
     "13/12/2026 14:05:09 14:05:09", "13 December 2026 14:05 Dec Mon", "4/3 12/25"},
    {"1031", "1.234.567,89 -,5", "-1.234,50 \x80 0,25 \x80", "13.12.2026 14:05:09 14:05:09",
     "Sonntag, 13. Dezember 2026 14:05 Dez Mon", "4/3 3/25"},
    {"\"FR-fr\"",
     "1\xA0"
     "234\xA0"
     "567,89 -,5",
     "-1\xA0"
     "234,50 \x80 0,25 \x80",
     "13/12/2026 14:05:09 14:05:09",
     "dimanche 13 d\xE9"
     "cembre 2026 14:05 d\xE9"
     "c lun",
     "4/3 8/1"},
};

TEST(ScriptLocale, SetLocaleDrivesFormatsAndDateTexts) {
  testing_support::CommaLocale comma;
  ASSERT_TRUE(comma.active());
  // written[i] is a date in the i-th locale's own way of writing dates. Its month and day make the
  // second half of kLocales[i].read.
  const char* written[] = {"12/25/2026", "25/12/2026", "25. M\xE4rz 2026", "1 ao\xFBt 2026"};
  for (size_t i = 0; i < std::size(kLocales); ++i) {
    const LocaleCase& c = kLocales[i];
    // d is December 13, 2026 at 14:05:09, built the same way in each run, so only the locale
    // changes between rows.
    const std::string prefix = std::string("Function Main\nSetLocale ") + c.locale +
                               "\nd = DateSerial(2026, 12, 13) + TimeValue(\"14:05:09\")\nMain = ";
    auto run = [&](const std::string& expr) {
      const std::string code = prefix + expr + "\nEnd Function";
      return runMain(code.c_str());
    };
    EXPECT_EQ(run("FormatNumber(1234567.891) & \" \" & FormatNumber(-0.5, 1, 0)"), c.numbers) << c.locale;
    EXPECT_EQ(run("FormatCurrency(-1234.5) & \" \" & FormatCurrency(0.25)"), c.currency) << c.locale;
    EXPECT_EQ(run("FormatDateTime(d) & \" \" & FormatDateTime(d, vbLongTime)"), c.general) << c.locale;
    EXPECT_EQ(run("FormatDateTime(d, vbLongDate) & \" \" & FormatDateTime(d, vbShortTime) & \" \" & "
                  "MonthName(12, True) & \" \" & WeekdayName(2, True)"),
              c.longDate)
        << c.locale;
    // The first pair reads the same text "3/4/2026" in each locale. The second reads the locale's
    // own written date, once through CDate for the month and once through DateValue for the day.
    const std::string reads = std::string(
                                  "Month(CDate(\"3/4/2026\")) & \"/\" & Day(CDate(\"3/4/2026\")) & \" \" & "
                                  "Month(CDate(\"") +
                              written[i] + "\")) & \"/\" & Day(DateValue(\"" + written[i] + "\"))";
    EXPECT_EQ(run(reads), c.read) << c.locale;
  }
}

// SetLocale returns the id in force before it, and 0 goes back to the default. An unknown name
// fails with error 5. An id with no formats of its own is kept by GetLocale but formats as the
// default.
TEST(ScriptLocale, LocaleIdsAndNames) {
  const script_test::MainCase cases[] = {
      {"default", "Function Main: Main = GetLocale: End Function", "1033"},
      {"name", "Function Main: SetLocale \"de-DE\": Main = GetLocale: End Function", "1031"},
      {"language alone", "Function Main: SetLocale \"fr\": Main = GetLocale: End Function", "1036"},
      {"previous returned",
       "Function Main: SetLocale 2057: Main = SetLocale(1031) & \" \" & GetLocale: End Function",
       "2057 1031"},
      {"zero resets", "Function Main: SetLocale 1031: SetLocale 0: Main = FormatNumber(1.5): End Function",
       "1.50"},
      {"unknown name", "Function Main: Main = SetLocale(\"xx-yy\"): End Function", "Err:5"},
      {"untabled id formats as default",
       "Function Main: SetLocale 1043: Main = GetLocale & \" \" & FormatNumber(1234.5): End Function",
       "1043 1,234.50"},
      {"IsDate follows",
       "Function Main: SetLocale 1031: Main = IsDate(\"31.12.2026\") & IsDate(\"12/31/2026\"): End Function",
       "TrueTrue"},
      {"CStr stays fixed",
       "Function Main: SetLocale 1031: Main = CStr(1.5) & \" \" & (0.5 + 1): End Function", "1.5 1.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(runMain(c.code), c.expected) << c.name;
}

}  // namespace
