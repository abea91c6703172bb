// The built-in library's conformance tables, run straight through the built-in table and, when
// the interpreter is present, through the script host as expressions.
#include <gtest/gtest.h>

#include "conformance_cases.h"
#include "script/ScriptControl.h"

namespace {

using namespace libtest;

// A named slice of one case table, so a failure message can say which table the case came from.
struct Group {
  const char* name;
  const Case* cases;
  size_t count;
};

// N is deduced from the array's size, so count always matches the table it points at and adding a
// row needs no other change.
template <size_t N>
Group group(const char* name, const Case (&cases)[N]) {
  return {name, cases, N};
}

// Both conformance tests walk these seven groups in this order. A case table that is not listed
// here is never run.
const Group kGroups[] = {group("string", kStringCases), group("conversion", kConversionCases),
                         group("math", kMathCases),     group("date", kDateCases),
                         group("format", kFormatCases), group("inspection", kInspectionCases),
                         group("host", kHostCases)};

// Every case is evaluated by MiniEval with its own context, so one case's error cannot carry into
// the next. The failure message carries the group name and the expression text.
TEST(LibraryConformance, EveryCaseThroughTheBuiltinTable) {
  for (const Group& g : kGroups) {
    for (size_t i = 0; i < g.count; ++i) {
      // EXPECT rather than ASSERT, so every failing case of every group is reported in one run
      // instead of stopping at the first.
      EXPECT_EQ(evalDirect(g.cases[i].expr), g.cases[i].expected) << g.name << ": " << g.cases[i].expr;
    }
  }
}

// The host's value of an expression, described as the table describes it.
std::string evalScript(script::ScriptControl& host, const char* expr) {
  // The host keeps its error between calls. Clearing it first stops an earlier case's error number
  // from turning a later, successful case into "Err:n".
  host.Error().Clear();
  // The same text MiniEval reads is handed to the host unchanged, doubled quotes and #-delimited
  // dates included.
  const script::Value v = host.Eval(expr);
  // Any nonzero error number wins over whatever value Eval returned.
  if (host.Error().Number != 0) return "Err:" + std::to_string(host.Error().Number);
  return describe(v);
}

// One host serves every case of every group, which is why evalScript clears the error before each
// one. The expected texts are the same ones the direct test checks.
TEST(LibraryConformance, EveryCaseThroughTheInterpreter) {
  script::ScriptControl host;
  for (const Group& g : kGroups) {
    for (size_t i = 0; i < g.count; ++i) {
      // A case expected to give "Err:n" passes here only if the host sets that same Number.
      EXPECT_EQ(evalScript(host, g.cases[i].expr), g.cases[i].expected) << g.name << ": " << g.cases[i].expr;
    }
  }
}

// Checks presence only: each name must resolve in the table, whatever its arity or result.
TEST(LibraryConformance, EveryKeywordListFunctionIsInTheTable) {
  // The built-in functions a brain script may call, as the script editor lists them.
  const char* names[] = {"Abs",
                         "Array",
                         "Asc",
                         "Atn",
                         "CBool",
                         "CByte",
                         "CCur",
                         "CDate",
                         "CDbl",
                         "Chr",
                         "CInt",
                         "CLng",
                         "Cos",
                         "CreateObject",
                         "CSng",
                         "CStr",
                         "Date",
                         "DateAdd",
                         "DateDiff",
                         "DatePart",
                         "DateSerial",
                         "DateValue",
                         "Day",
                         "Exp",
                         "Filter",
                         "FormatCurrency",
                         "FormatDateTime",
                         "Fix",
                         "FormatNumber",
                         "FormatPercent",
                         "GetLocale",
                         "GetObject",
                         "Hex",
                         "Hour",
                         "InputBox",
                         "InStr",
                         "InStrRev",
                         "Int",
                         "IsArray",
                         "IsDate",
                         "IsEmpty",
                         "IsNull",
                         "IsNumeric",
                         "IsObject",
                         "Join",
                         "LBound",
                         "LCase",
                         "Left",
                         "Len",
                         "LoadPicture",
                         "Log",
                         "LTrim",
                         "Mid",
                         "Minute",
                         "Month",
                         "MonthName",
                         "MsgBox",
                         "Now",
                         "Oct",
                         "Replace",
                         "RGB",
                         "Right",
                         "Rnd",
                         "Round",
                         "RTrim",
                         "ScriptEngine",
                         "ScriptEngineBuildVersion",
                         "ScriptEngineMajorVersion",
                         "ScriptEngineMinorVersion",
                         "Second",
                         "SetLocale",
                         "Sgn",
                         "Sin",
                         "Space",
                         "Split",
                         "Sqr",
                         "StrComp",
                         "String",
                         "StrReverse",
                         "Tan",
                         "Time",
                         "Timer",
                         "TimeValue",
                         "Trim",
                         "TypeName",
                         "UBound",
                         "UCase",
                         "VarType",
                         "Weekday",
                         "WeekdayName",
                         "Year",
                         "Randomize"};
  // find returns a negative slot for unknown names. Each name is checked and reported on its own,
  // so one missing entry does not hide the others.
  for (const char* name : names) EXPECT_GE(table().find(name), 0) << name;
  // Constants are looked up with each spelling exactly as written, the capital V of VbCrLf
  // included, so the look-up has to find that spelling.
  const char* constants[] = {"vbBlack",
                             "vbRed",
                             "vbGreen",
                             "vbYellow",
                             "vbBlue",
                             "vbMagenta",
                             "vbCyan",
                             "vbWhite",
                             "vbBinaryCompare",
                             "vbTextCompare",
                             "vbSunday",
                             "vbMonday",
                             "vbTuesday",
                             "vbWednesday",
                             "vbThursday",
                             "vbFriday",
                             "vbSaturday",
                             "vbUseSystemDayOfWeek",
                             "vbFirstJan1",
                             "vbFirstFourDays",
                             "vbFirstFullWeek",
                             "vbGeneralDate",
                             "vbLongDate",
                             "vbShortDate",
                             "vbLongTime",
                             "vbShortTime",
                             "vbObjectError",
                             "vbOKOnly",
                             "vbOKCancel",
                             "vbAbortRetryIgnore",
                             "vbYesNoCancel",
                             "vbYesNo",
                             "vbRetryCancel",
                             "vbCritical",
                             "vbQuestion",
                             "vbExclamation",
                             "vbInformation",
                             "vbDefaultButton1",
                             "vbDefaultButton2",
                             "vbDefaultButton3",
                             "vbDefaultButton4",
                             "vbApplicationModal",
                             "vbSystemModal",
                             "vbOK",
                             "vbCancel",
                             "vbAbort",
                             "vbRetry",
                             "vbIgnore",
                             "vbYes",
                             "vbNo",
                             "vbCr",
                             "VbCrLf",
                             "vbFormFeed",
                             "vbLf",
                             "vbNewLine",
                             "vbNullChar",
                             "vbNullString",
                             "vbTab",
                             "vbVerticalTab",
                             "vbUseDefault",
                             "vbTrue",
                             "vbFalse",
                             "vbEmpty",
                             "vbNull",
                             "vbInteger",
                             "vbLong",
                             "vbSingle",
                             "vbDouble",
                             "vbCurrency",
                             "vbDate",
                             "vbString",
                             "vbObject",
                             "vbError",
                             "vbBoolean",
                             "vbVariant",
                             "vbDataObject",
                             "vbDecimal",
                             "vbByte",
                             "vbArray"};
  // A null pointer means the table holds no constant of that name.
  for (const char* name : constants) EXPECT_NE(table().constant(name), nullptr) << name;
}

}  // namespace
