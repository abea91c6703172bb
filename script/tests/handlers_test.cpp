// Operators, conditions, element reads and calls on procedure locals and literals, which run
// through the handlers made for those shapes: same results, types, overflows and errors as
// the general rules.
#include <gtest/gtest.h>

#include "script/tests/ScriptHarness.h"

namespace {

using Case = script_test::EchoCase;

// One fixture serves every echo table below; each INSTANTIATE line adds its rows under its own
// prefix.
class Handlers : public testing::TestWithParam<Case> {};

// Names each generated test after its row's name field.
constexpr auto caseName = script_test::echoCaseName;

TEST_P(Handlers, EchoesExpectedLines) {
  script_test::expectEchoes(GetParam());
}

// Each script runs its lines inside a Sub, so that its variables are locals.
const Case kOperators[] = {
    {"IntegerPlusLiteralOverflowsToLong",
     "Sub T\nDim x\nx = 32767\nWScript.Echo x + 1, TypeName(x + 1), TypeName(x + 0)\nEnd Sub\nT",
     "32768 Long Integer\n"},
    {"IntegerMinusLiteralOverflowsToLong",
     "Sub T\nDim x\nx = -32767\nx = x - 1\nWScript.Echo x - 1, TypeName(x - 1), TypeName(x)\nEnd Sub\nT",
     "-32769 Long Integer\n"},
    {"LongPlusLiteralOverflowsToDouble",
     "Sub T\nDim x\nx = 2147483647\nWScript.Echo x + 1, TypeName(x + 1)\nEnd Sub\nT", "2147483648 Double\n"},
    {"LocalTimesLocalOverflows",
     "Sub T\nDim x, y\nx = 300 : y = 300\nWScript.Echo x * y, TypeName(x * y), TypeName(x * 2)\n"
     "x = 65536 : y = 65536\nWScript.Echo x * y, TypeName(x * y)\nEnd Sub\nT",
     "90000 Long Integer\n4294967296 Double\n"},
    {"ExpressionTimesLiteralOverflows",
     "Sub T\nDim x\nx = 200\nWScript.Echo (x + 0) * 200, TypeName((x + 0) * 200), (x Mod 7) * 3\nEnd Sub\nT",
     "40000 Long 12\n"},
    {"ModAndIntDivOnLocals",
     "Sub T\nDim x, y\nx = -7 : y = 2\nWScript.Echo x Mod 3, x \\ 2, x Mod y, x \\ y, 7.5 Mod 2, TypeName(x \\ y)\nEnd Sub\nT",
     "-1 -3 -1 -3 0 Integer\n"},
    {"ModAndIntDivByMinusOne",
     "Sub T\nDim x, m\nx = -2147483647 - 1 : m = -1\nWScript.Echo x \\ m, TypeName(x \\ m), x Mod m, TypeName(x Mod m), "
     "x \\ -1, x Mod -1, 7 \\ m, TypeName(7 \\ m)\nEnd Sub\nT",
     "2147483648 Double 0 Long 2147483648 0 -7 Integer\n"},
    {"DivisionOnLocals",
     "Sub T\nDim x, y\nx = 7 : y = 2\nWScript.Echo x / 2, x / y, TypeName(x / y)\nEnd Sub\nT",
     "3.5 3.5 Double\n"},
    {"DoublesAndMixedTypes",
     "Sub T\nDim x, y\nx = 1.5 : y = 2\nWScript.Echo x + 1, x * y, y - x, TypeName(y - x)\nEnd Sub\nT",
     "2.5 3 0.5 Double\n"},
    {"StringLocalsFollowTheGeneralRules",
     "Sub T\nDim s, t\ns = \"5\" : t = \"7\"\nWScript.Echo s + 1, TypeName(s + 1), s + t, s & 1, s - t\nEnd Sub\nT",
     "6 Double 57 51 -2\n"},
    {"NullAndEmptyLocals",
     "Sub T\nDim n, e\nn = Null\nWScript.Echo IsNull(n + 1), IsNull(n * e), e + 1, TypeName(e + e)\nEnd Sub\nT",
     "True True 1 Integer\n"},
    {"ComparisonsAsValues",
     "Sub T\nDim x, y\nx = 3 : y = 4\nWScript.Echo x < 4, x = y, x <> y, x >= 3, y <= x\nEnd Sub\nT",
     "True False True True False\n"},
};
INSTANTIATE_TEST_SUITE_P(Operators, Handlers, testing::ValuesIn(kOperators), caseName);

// These rows are checked through If and Do conditions rather than as values. x < "10" compares the
// numbers 5 and 10 because x holds a number, while s < "10" compares texts, where "5" sorts after
// "10". True equals -1, and the element 4 drops to 1 and then -2 in the loop.
const Case kConditions[] = {
    {"WholeNumberComparisons",
     "Sub T\nDim x, y, s\nx = 3 : y = 70000\nIf x < 4 Then s = s & \"a\"\nIf y > 65535 Then s = s & \"b\"\n"
     "If x = y Then s = s & \"c\"\nIf x <> y Then s = s & \"d\"\nIf x >= 3 Then s = s & \"e\"\nIf y <= x Then s = s & \"f\"\n"
     "WScript.Echo s\nEnd Sub\nT",
     "abde\n"},
    {"NumberAgainstStringLiteralComparesNumbers",
     "Sub T\nDim x, s\nx = 5 : s = \"5\"\nIf x < \"10\" Then WScript.Echo \"numbers\"\nIf s < \"10\" Then WScript.Echo \"no\" Else WScript.Echo \"texts\"\nEnd Sub\nT",
     "numbers\ntexts\n"},
    {"NullConditionIsFalse",
     "Sub T\nDim n\nn = Null\nIf n < 1 Then WScript.Echo \"then\" Else WScript.Echo \"else\"\nEnd Sub\nT",
     "else\n"},
    {"DoublesAndBooleans",
     "Sub T\nDim d, b\nd = 0.5 : b = True\nIf d < 1 Then WScript.Echo \"d\"\nIf b = -1 Then WScript.Echo \"b\"\nEnd Sub\nT",
     "d\nb\n"},
    {"ConditionOnElementAndLocal",
     "Sub T\nDim a(2), t\na(1) = 4 : t = 4\nIf a(1) <= t Then WScript.Echo \"le\"\nIf a(1) < t Then WScript.Echo \"no\"\n"
     "Do While a(1) > 0\na(1) = a(1) - 3\nLoop\nWScript.Echo a(1)\nEnd Sub\nT",
     "le\n-2\n"},
    // The left operand runs first: a call that changes the local on the right is seen.
    {"RightLocalReadAfterLeft",
     "Function Bump(ByRef v)\nv = v + 10\nBump = 0\nEnd Function\nSub T\nDim n\nn = 1\nWScript.Echo Bump(n) + n\n"
     "If Bump(n) < n Then WScript.Echo \"read after\", n\nEnd Sub\nT",
     "11\nread after 21\n"},
    // A local on the left is taken before the right operand runs.
    {"LeftLocalTakenBeforeRight",
     "Function Bump(ByRef v)\nv = v + 10\nBump = 0\nEnd Function\nSub T\nDim n\nn = 1\nWScript.Echo n + Bump(n), n\n"
     "If n < Bump(n) Then WScript.Echo \"no\" Else WScript.Echo \"taken before\", n\n"
     "WScript.Echo Bump(n) - (n + 0), (n * 1) - Bump(n), n\nEnd Sub\nT",
     "1 11\ntaken before 21\n-31 31 41\n"},
    {"FailingConditionUnderResumeNext",
     "Sub T\nDim x, z\nOn Error Resume Next\nz = 0\nx = 5\nIf x \\ z < 1 Then WScript.Echo \"then\", Err.Number\nEnd Sub\nT",
     "then 11\n"},
};
// In Bump(n) + n, Bump runs first, makes n 11 and returns 0, so the sum is 11. In n + Bump(n) the
// 1 is taken first, so the sum is 1, with n now 11. The last line goes 0 - 31 = -31, then 31 - 0 =
// 31, leaving n at 41. Under Resume Next a condition that raises runs the Then arm, with
// Err.Number still set.
INSTANTIATE_TEST_SUITE_P(Conditions, Handlers, testing::ValuesIn(kConditions), caseName);

// Each row turns on Resume Next and echoes Err.Number after each failing statement. Err.Clear runs
// between them, so each echo shows only its own error.
const Case kErrors[] = {
    {"DivisionByZeroOnLocals",
     "Sub T\nDim x, z\nz = 0 : x = 5\nOn Error Resume Next\ny = x Mod 0\nWScript.Echo Err.Number\nErr.Clear\n"
     "y = x \\ z\nWScript.Echo Err.Number\nErr.Clear\ny = x / z\nWScript.Echo Err.Number\nErr.Clear\n"
     "y = (x + 1) Mod 0\nWScript.Echo Err.Number\nEnd Sub\nT",
     "11\n11\n11\n11\n"},
    {"ElementOutOfRange",
     "Sub T\nDim a(2), x\nOn Error Resume Next\nx = a(3)\nWScript.Echo Err.Number\nErr.Clear\nx = a(-1)\nWScript.Echo Err.Number\nEnd Sub\nT",
     "9\n9\n"},
    {"ElementOfTwoDimensionalArrayNeedsTwoSubscripts",
     "Sub T\nDim a(2, 2), x\na(1, 2) = 7\nWScript.Echo a(1, 2)\nOn Error Resume Next\nx = a(1)\nWScript.Echo Err.Number\nEnd Sub\nT",
     "7\n9\n"},
    {"ElementAssignmentOutOfRangeOrWrongRank",
     "Sub T\nDim a(2), b(1, 1)\nOn Error Resume Next\na(3) = 1\nWScript.Echo Err.Number\nErr.Clear\nb(0) = 1\n"
     "WScript.Echo Err.Number\nEnd Sub\nT",
     "9\n9\n"},
    {"ElementAssignmentToAPlainValue",
     "Sub T\nDim s\ns = 1\nOn Error Resume Next\ns(0) = 2\nWScript.Echo Err.Number, s\nEnd Sub\nT", "13 1\n"},
    {"IndexingAPlainValue",
     "Sub T\nDim s, x\ns = 5\nOn Error Resume Next\nx = s(0)\nWScript.Echo Err.Number\nEnd Sub\nT", "13\n"},
};
// Dim a(2) has elements 0 to 2, so a(3) and a(-1) are both out of range. A two-dimensional array
// read or written with one subscript fails with the same number. Indexing or assigning into a
// plain value gives another number and leaves the value, 1 here, unchanged.
INSTANTIATE_TEST_SUITE_P(Errors, Handlers, testing::ValuesIn(kErrors), caseName);

// A run-time error is reported at the innermost statement that raised it, also when that
// statement is alone in its block.
struct ErrorLineCase {
  const char* name;
  const char* code;
  // The error number the host must report.
  int number;
  // The 1-based line of the raising statement, counted in the script text as given.
  int line;
};

class ErrorLines : public testing::TestWithParam<ErrorLineCase> {};

TEST_P(ErrorLines, ReportTheRaisingStatement) {
  const ErrorLineCase& c = GetParam();
  script_test::RunResult r = script_test::runScript(c.code);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.Number, c.number) << r.error.Description;
  EXPECT_EQ(r.error.Line, c.line);
}

const ErrorLineCase kErrorLines[] = {
    {"InThenArm", "Sub T\nIf True Then\nx = 1 / 0\nEnd If\nEnd Sub\nT", 11, 3},
    {"InElseArm", "Sub T\nIf False Then\nx = 1\nElse\nx = Array(1)(5)\nEnd If\nEnd Sub\nT", 9, 5},
    {"InCondition", "Sub T\nDim z\nIf 1 \\ z Then\nx = 1\nEnd If\nEnd Sub\nT", 11, 3},
    {"InForBody", "Sub T\nFor i = 1 To 2\nx = Array(1)(5)\nNext\nEnd Sub\nT", 9, 3},
    {"InDoBody", "Sub T\nDo\nx = 1 / 0\nLoop\nEnd Sub\nT", 11, 3},
    {"InSelectCase", "Select Case 1\nCase 1\nx = 1 / 0\nEnd Select", 11, 3},
    {"InFunctionBody", "Function F()\nF = 1 / 0\nEnd Function\nx = F()", 11, 2},
    {"InSecondStatement", "Sub T\nx = 1\nx = 1 / 0\nEnd Sub\nT", 11, 3},
};
// The generator returns the row's name, as echoCaseName does for the echo rows.
INSTANTIATE_TEST_SUITE_P(Placement, ErrorLines, testing::ValuesIn(kErrorLines),
                         [](const testing::TestParamInfo<ErrorLineCase>& c) { return c.param.name; });

// The element "7" + 1 gives 8, while "7" & 6 gives 76. a(3) is Empty, so a(3) + 1 is 1, and 5 +
// 32767 needs a Long. Subscripts are rounded, so i = 1.6 reads a(2) and i - 0.6 reads a(1).
// Writing into b leaves a unchanged. T calls G before any G exists, and the second ExecuteGlobal
// replaces it, so G(2) is 3 first and 20 after.
const Case kElementsAndCalls[] = {
    {"ElementOperands",
     "Sub T\nDim a(3), i, t\na(0) = 5 : a(1) = \"7\" : a(2) = 2.5 : i = 1 : t = 6\n"
     "WScript.Echo a(0) + 1, a(i) + 1, a(2) * 2, a(i) & t, a(0) - t, a(3) + 1, TypeName(a(0) + 32767)\n"
     "If a(0) < t Then WScript.Echo \"less\"\nIf a(i) > t Then WScript.Echo \"text\"\nIf a(2) <= 2.5 Then WScript.Echo \"le\"\n"
     "End Sub\nT",
     "6 8 5 76 -1 1 Long\nless\ntext\nle\n"},
    {"ElementOperandWithDefaultMember",
     "Class C\nPublic Default Property Get V\nV = 5\nEnd Property\nEnd Class\n"
     "Sub T\nDim a(1), t\nSet a(0) = New C\nt = 5\nWScript.Echo a(0) + 1\nIf a(0) = t Then WScript.Echo \"same\"\nEnd Sub\nT",
     "6\nsame\n"},
    {"ElementOperandErrors",
     "Sub T\nDim a(1), b(1, 1), s, i\ni = 2 : s = 3\nOn Error Resume Next\nx = a(i) + 1\nWScript.Echo Err.Number\nErr.Clear\n"
     "x = b(0) + 1\nWScript.Echo Err.Number\nErr.Clear\nx = s(0) + 1\nWScript.Echo Err.Number\nEnd Sub\nT",
     "9\n9\n13\n"},
    {"ElementSubscriptsRoundAndConvert",
     "Sub T\nDim a(3), i\na(2) = \"two\" : a(1) = \"one\"\ni = 1.6\nWScript.Echo a(i), a(\"1\"), a(i - 0.6)\nEnd Sub\nT",
     "two one one\n"},
    {"ElementOfAnArrayInAVariant",
     "Sub T\nDim v\nv = Array(10, 20, 30)\nWScript.Echo v(2), v(0) + v(1)\nEnd Sub\nT", "30 30\n"},
    {"ElementWriteCopiesASharedArray",
     "Sub T\nDim a, b, i\na = Array(1, 2)\nb = a\ni = 1\nb(0) = 9 : b(i) = a(i) + 5\nWScript.Echo a(0), a(1), b(0), b(1)\nEnd Sub\nT",
     "1 2 9 7\n"},
    {"GlobalArrayInsideAProcedure",
     "Dim g(1)\ng(1) = \"x\"\nFunction F(i)\nF = g(i)\nEnd Function\nWScript.Echo F(1)", "x\n"},
    {"RecursiveFunction",
     "Function Fib(n)\nIf n < 2 Then\nFib = n\nElse\nFib = Fib(n - 1) + Fib(n - 2)\nEnd If\nEnd Function\nWScript.Echo Fib(15)",
     "610\n"},
    {"ProcedureDefinedAndReplacedLater",
     "Sub T\nWScript.Echo G(2), Len(\"abc\")\nEnd Sub\nExecuteGlobal \"Function G(x) : G = x + 1 : End Function\"\nT\n"
     "ExecuteGlobal \"Function G(x) : G = x * 10 : End Function\"\nT",
     "3 3\n20 3\n"},
};
// Fib(15) is 610 by the plain recursion. A class instance held in an element takes part through
// its default property, 5 here.
INSTANTIATE_TEST_SUITE_P(ElementsAndCalls, Handlers, testing::ValuesIn(kElementsAndCalls), caseName);

// d(k) = d(k) op x: the item updated where it is, with the same results as reading and writing it.
const Case kItemUpdates[] = {
    {"CountsInADictionaryKeepTheOrderOfFirstUse",
     "Sub T\nDim d, w\nSet d = CreateObject(\"Scripting.Dictionary\")\n"
     "For Each w In Split(\"b a b c a b\")\nd(w) = d(w) + 1\nNext\nd(\"z\") = d(\"z\") & \"x\"\n"
     "WScript.Echo Join(d.Keys), Join(d.Items), TypeName(d(\"a\"))\nEnd Sub\nT",
     "b a c z 3 2 1 x Integer\n"},
    {"ItemTypesOverflowsAndErrorsFollowTheOperator",
     "Sub T\nDim d, k, x\nSet d = CreateObject(\"Scripting.Dictionary\")\nk = 1 : x = 1\n"
     "d(k) = 32767 : d(k) = d(k) + x\nd(\"s\") = \"abc\" : d(\"n\") = Null : d(\"f\") = 1.5\n"
     "d(\"n\") = d(\"n\") + 1 : d(\"f\") = d(\"f\") * 2 : k = \"s\"\nOn Error Resume Next\nd(k) = d(k) - 1\n"
     "WScript.Echo Err.Number, d(k), d(1), TypeName(d(1)), IsNull(d(\"n\")), d(\"f\"), d.Count\nEnd Sub\nT",
     "13 abc 32768 Long True 3 4\n"},
    {"ObjectItemsAndOperandsGoTheGeneralWay",
     "Class C\nPublic Default Property Get V\nV = 5\nEnd Property\nEnd Class\n"
     "Sub T\nDim d, o, a(1)\nSet d = CreateObject(\"Scripting.Dictionary\")\nSet o = New C\n"
     "Set d(\"o\") = New C\nd(\"o\") = d(\"o\") + 1\nd(\"p\") = d(\"p\") + o\na(1) = 2 : a(1) = a(1) * 3\n"
     "WScript.Echo d(\"o\"), TypeName(d(\"o\")), d(\"p\"), a(1)\nEnd Sub\nT",
     "6 Integer 5 6\n"},
    {"TextModeFindsTheItemWrittenAnotherWay",
     "Sub T\nDim d, k\nSet d = CreateObject(\"Scripting.Dictionary\")\nd.CompareMode = 1\nd(\"Key\") = 1\n"
     "k = \"KEY\" : d(k) = d(k) + 1\nWScript.Echo d.Count, d(\"key\"), Join(d.Keys)\nEnd Sub\nT",
     "1 2 Key\n"},
    // Locals and globals are numbered apart, so some local has the number of the global g: each
    // still reads its own Dictionary, whichever side of the assignment it is on.
    {"ALocalAndAGlobalAreNeverTheSameDictionary",
     "Dim g\nSet g = CreateObject(\"Scripting.Dictionary\")\ng(\"a\") = 5\n"
     "Sub T\nDim d0, d1, d2, d3, s\n"
     "Set d0 = CreateObject(\"Scripting.Dictionary\") : Set d1 = CreateObject(\"Scripting.Dictionary\")\n"
     "Set d2 = CreateObject(\"Scripting.Dictionary\") : Set d3 = CreateObject(\"Scripting.Dictionary\")\n"
     "d0(\"a\") = 10 : d1(\"a\") = 20 : d2(\"a\") = 30 : d3(\"a\") = 40\n"
     "g(\"a\") = d0(\"a\") + 1 : s = g(\"a\")\ng(\"a\") = d1(\"a\") + 1 : s = s & \" \" & g(\"a\")\n"
     "g(\"a\") = d2(\"a\") + 1 : s = s & \" \" & g(\"a\")\ng(\"a\") = d3(\"a\") + 1 : s = s & \" \" & g(\"a\")\n"
     "g(\"a\") = 5\nd0(\"a\") = g(\"a\") + 1 : d1(\"a\") = g(\"a\") + 2 : d2(\"a\") = g(\"a\") + 3 : "
     "d3(\"a\") = g(\"a\") + 4\n"
     "WScript.Echo s, \"|\", d0(\"a\"), d1(\"a\"), d2(\"a\"), d3(\"a\"), g(\"a\")\nEnd Sub\nT",
     "11 21 31 41 | 6 7 8 9 5\n"},
};
// b a b c a b counts b 3, a 2 and c 1, and Empty & "x" gives z the text x; keys keep their
// first-use order. 32767 + 1 stored back is 32768 as Long, Null + 1 stays Null and 1.5 * 2 is 3.
// "abc" - 1 fails, leaving abc in place among four keys. An object item plus 1 becomes the Integer
// 6. In text mode "KEY" updates the item stored as "Key", which keeps its spelling.
INSTANTIATE_TEST_SUITE_P(ItemUpdates, Handlers, testing::ValuesIn(kItemUpdates), caseName);

// a & b & c ...: joined once when every part is a string, with the same results as joining pair by
// pair: parts worked out left to right, Null, numbers, objects' default values, long chains.
const Case kConcatChains[] = {
    {"PartsAreReadLeftToRightWhenOneChangesAnother",
     "Dim s\nFunction F()\ns = \"new\"\nF = \"-\"\nEnd Function\n"
     "Sub T\ns = \"old\"\nWScript.Echo s & F() & s & \"|\" & Len(\" \" & s & \" \")\nEnd Sub\nT",
     "old-new|5\n"},
    {"NullNumbersAndEmptyJoinAsTheOperatorJoinsThem",
     "Sub T\nDim n, e, x\nn = Null : x = 1.5\n"
     "WScript.Echo TypeName(n & n & n), \"a\" & n & \"b\" & e & 7 & x & True\nEnd Sub\nT",
     "Null ab71.5True\n"},
    {"ObjectsGiveTheirDefaultValue",
     "Class C\nPublic Default Property Get V\nV = \"v\"\nEnd Property\nEnd Class\n"
     "Sub T\nDim o\nSet o = New C\nWScript.Echo \"<\" & o & \">\" & o\nEnd Sub\nT",
     "<v>v\n"},
    {"LongChainsAndParenthesesKeepEveryPartInOrder",
     "Sub T\nDim a\na = \"x\"\n"
     "WScript.Echo \"1\" & a & \"2\" & a & \"3\" & a & \"4\" & a & \"5\" & a & \"6\" & (a & \"7\" & a) & a\nEnd Sub\nT",
     "1x2x3x4x5x6x7xx\n"},
    {"ALocalTextTakesANumberAppendedAsItsDigits",
     "Sub T\nDim s\ns = \"5\"\ns = s & + 1\ns = s & 2.5\nWScript.Echo s, Len(s)\nEnd Sub\nT", "512.5 5\n"},
};
// In s & F() & s, the first s is read as old before F sets it to new, giving old-new; Len(" new ")
// is 5. Null & Null & Null stays Null, but among texts Null and Empty add nothing: a, Null, b,
// Empty, 7, 1.5 and True make ab71.5True. s & + 1 appends the digits of +1, so "5" becomes "51",
// then "512.5", five characters long.
INSTANTIATE_TEST_SUITE_P(ConcatChains, Handlers, testing::ValuesIn(kConcatChains), caseName);

}  // namespace
