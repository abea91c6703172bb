// Conformance of the language core: each case is a script and the lines it must echo.
#include <gtest/gtest.h>

#include "script/tests/ScriptHarness.h"

namespace {

using Case = script_test::EchoCase;

// Empty parameterised fixture that ties the single test body to the EchoCase type, so every case
// array below can be instantiated against it under its own prefix.
class Language : public testing::TestWithParam<Case> {};

// Name generator handed to every instantiation; gtest requires each name it yields within one
// instantiation to be unique and made only of letters, digits and underscores, and the first
// strings of the entries keep to that form.
constexpr auto caseName = script_test::echoCaseName;

// The only test body: each entry of every instantiated array becomes one test named
// Prefix/Language.EchoesExpectedLines/CaseName, so adding a case means adding a row, not a test.
TEST_P(Language, EchoesExpectedLines) {
  // All running and comparing lives in the harness; the body just passes the current entry, whose
  // second string is the script and third the expected output, one line per echo ending in a
  // newline, with comma-separated echo arguments joined by single spaces.
  script_test::expectEchoes(GetParam());
}

// Lexical cases. HexAndOctal relies on width: &HFFFF fits 16 bits and reads as signed, giving -1,
// and &H8000 gives -32768, while &H10000 needs 32 bits and stays 65536. IntegerLiteralTypes picks
// the smallest type that holds the value: 32768 exceeds the Integer maximum 32767 so it is Long,
// and 2147483648 exceeds the Long maximum so it is Double. LineContinuation joins three lines into
// 1 + 2 + 3 = 6.
const Case kLexical[] = {
    {"CaseBlindNames", "dim Abc\nABC = 1\nwscript.ECHO abc", "1\n"},
    {"LineContinuation", "x = 1 + _\n    2 _\n  + 3\nWScript.Echo x", "6\n"},
    {"ColonSeparators", "a = 1 : b = 2 : WScript.Echo a + b", "3\n"},
    {"Comments", "' first\nx = 1 ' trailing\nRem whole line\nx = x + 1 : Rem after colon\nWScript.Echo x",
     "2\n"},
    {"DoubledQuotes", "WScript.Echo \"He said \"\"hi\"\"\"", "He said \"hi\"\n"},
    {"IntegerLiteralTypes", "WScript.Echo TypeName(1), TypeName(32768), TypeName(2147483648), TypeName(1.5)",
     "Integer Long Double Double\n"},
    {"HexAndOctal", "WScript.Echo &H10, &O10, &HFFFF, &H8000, &HFFFFFFFF, &H10000",
     "16 8 -1 -32768 -1 65536\n"},
    {"DateLiterals", "WScript.Echo #1/15/2003#, #2003-01-15 10:30#, TypeName(#1/1/2000#)",
     "1/15/2003 1/15/2003 10:30:00 AM Date\n"},
    {"FloatLiterals", "WScript.Echo 1.5, .5, 1E+20, 1.5E-05, 123456789012345",
     "1.5 0.5 1E+20 1.5E-05 123456789012345\n"},
    {"BracketedName", "[my var] = 3\nWScript.Echo [my var]", "3\n"},
};
// The Lexical prefix keeps these test names apart from other instantiations even where a case name
// repeats in another array.
INSTANTIATE_TEST_SUITE_P(Lexical, Language, testing::ValuesIn(kLexical), caseName);

const Case kOperators[] = {
    {"PowerLeftAssociative", "WScript.Echo 2^3^2", "64\n"},
    {"NegationBelowPower", "WScript.Echo -2^2, 2^-1", "-4 0.5\n"},
    {"MulBeforeIntDivBeforeMod", "WScript.Echo 7 \\ 2 * 2, 10 Mod 4 \\ 2, 2 + 3 * 4", "1 0 14\n"},
    {"IntegerDivisionAndMod", "WScript.Echo 7 \\ 2, -7 \\ 2, 7 Mod -3, -7 Mod 3, 5.5 \\ 2, 2.5 \\ 1",
     "3 -3 1 -1 3 2\n"},
    {"Division", "WScript.Echo 10 / 4, 1 / 3, 0.1 + 0.2, TypeName(4 / 2)",
     "2.5 0.333333333333333 0.3 Double\n"},
    {"PlusVersusAmpersand", "WScript.Echo \"1\" + 1, \"1\" & 1, \"a\" + \"b\", 1 & 2, TypeName(\"1\" + 1)",
     "2 11 ab 12 Double\n"},
    {"ConcatBelowAdd", "WScript.Echo \"a\" & 1 + 2", "a3\n"},
    {"ComparisonBelowConcat", "WScript.Echo \"a\" & \"b\" = \"ab\"", "True\n"},
    {"NotBelowComparison", "WScript.Echo Not 1 = 2, Not 0, Not True, Not -1", "True -1 False 0\n"},
    {"Logical", "WScript.Echo 5 And 3, 5 Or 3, 5 Xor 3, True Eqv False, False Imp True, True Imp False",
     "1 7 6 False True False\n"},
    {"LogicalPrecedence", "WScript.Echo True Or False And False, (True Or False) And False", "True False\n"},
    {"NullPropagation",
     "WScript.Echo IsNull(Null + 1), IsNull(Null & Null), Null & \"x\", Null And False, Null Or True",
     "True True x False True\n"},
    {"TrueIsMinusOne", "WScript.Echo True + 0, CInt(True), False * 1, True = -1", "-1 -1 0 True\n"},
    {"EmptyInArithmetic", "WScript.Echo Empty + 1, TypeName(Empty + Empty), Empty & \"x\"", "1 Integer x\n"},
    {"IsOperator",
     "Class Cls\nEnd Class\nSet a = New Cls : Set b = a : Set c = New Cls\nWScript.Echo a Is b, a Is c, Nothing Is Nothing",
     "True False True\n"},
};
// Bitwise cases rest on binary values: 5 And 3 is 101 & 011 = 1, Or gives 7, Xor gives 6; Not 0
// gives -1 because True is all bits set.
INSTANTIATE_TEST_SUITE_P(Operators, Language, testing::ValuesIn(kOperators), caseName);

// Value typing and comparison. Overflow widens instead of failing: 32767 + 1 becomes Long 32768,
// 300 * 300 = 90000 becomes Long, and 100000 * 100000 = 1E10 becomes Double. In
// StringNumberComparison a string variable is greater than any numeric variable ("10" > 100 is
// True), but against a numeric literal the string is converted, so a > 100 is False. VarType 8204
// is the array flag 8192 plus 12 for Variant elements.
const Case kValues[] = {
    {"IntegerOverflowToLong", "Dim i : i = 32767 : i = i + 1 : WScript.Echo i, TypeName(i)", "32768 Long\n"},
    {"LongOverflowToDouble", "l = 2147483647 : l = l + 1 : WScript.Echo l, TypeName(l)",
     "2147483648 Double\n"},
    {"MultiplyPromotes", "WScript.Echo TypeName(300 * 300), TypeName(100000 * 100000), -32768 - 1",
     "Long Double -32769\n"},
    // Operand types the engine does not take inline (Byte, Boolean, Empty, numbers in strings,
    // array elements and properties next to them) go through the general rule: each 16-bit and
    // byte bound is crossed by one from both sides.
    {"WholeNumberBoundsThroughTheGeneralRule",
     "Class Box\nPublic N\nEnd Class\nDim b, e, a(1), o : b = CByte(255) : Set o = New Box\n"
     "WScript.Echo b * b, TypeName(b * b), TypeName(b + CByte(0)), TypeName(b + CByte(1)), TypeName(CByte(0) - CByte(1))\n"
     "WScript.Echo TypeName(CInt(32766) + CByte(1)), TypeName(CInt(32767) + CByte(1)), "
     "TypeName(CInt(-32767) - CByte(1)), TypeName(CInt(-32768) - CByte(1))\n"
     "WScript.Echo TypeName(CInt(32766) - True), TypeName(CInt(32767) - True), "
     "TypeName(CInt(-32767) + True), TypeName(CInt(-32768) + True), TypeName(True * CInt(-32768))\n"
     "WScript.Echo TypeName(e + CInt(32767)), TypeName(e - CInt(-32768)), CInt(\"32767\") + CByte(1)\n"
     "a(0) = CInt(32767) : o.N = CInt(-32768)\n"
     "WScript.Echo TypeName(a(0) + CByte(0)), TypeName(a(0) + CByte(1)), TypeName(o.N - CByte(0)), "
     "TypeName(o.N - CByte(1)), o.N * CByte(2)",
     "65025 Long Byte Integer Integer\nInteger Long Integer Long\nInteger Long Integer Long Long\n"
     "Integer Long 32768\nInteger Long Integer Long -65536\n"},
    {"NegateMinInteger", "i = -32768 : j = -i : WScript.Echo j, TypeName(j)", "32768 Long\n"},
    {"StringNumberComparison",
     "a = \"10\" : b = 100 : c = 9\nWScript.Echo a > b, a > c, a > 100, a = 10, 10 = \"10\", b < \"abc\"",
     "True True False True True True\n"},
    {"NumberBelowNonNumericString",
     "n = 5 : s = \"abc\" : d = #1/1/2000#\nWScript.Echo n < s, s > n, n = s, True < s, d < s, 5 < \"abc\", \"x\" > 1.5, n >= \"5a\"",
     "True True False True True True True False\n"},
    {"StringsCompareBinary", "WScript.Echo \"abc\" < \"abd\", \"B\" < \"a\", \"a\" = \"A\", \"\" < \"a\"",
     "True True False True\n"},
    {"EmptyComparesAsZeroOrBlank", "WScript.Echo Empty = 0, Empty = \"\", x = 0, x = \"\", Empty < 1",
     "True True True True True\n"},
    {"NullComparison", "WScript.Echo IsNull(Null = Null), IsNull(1 < Null)", "True True\n"},
    {"BooleanText", "WScript.Echo True, False, CStr(True) & \"\", 1 = 1", "True False True True\n"},
    {"DoubleText", "WScript.Echo 1E15, 1E14, 0.0001, 0.00001, -0.5, 3.0",
     "1E+15 100000000000000 0.0001 1E-05 -0.5 3\n"},
    {"VarTypes",
     "Dim a(2)\nWScript.Echo VarType(Empty), VarType(Null), VarType(1), VarType(\"s\"), VarType(a), VarType(True)",
     "0 1 2 8 8204 11\n"},
    {"DateArithmetic", "d = #1/31/2003# + 1 : WScript.Echo d, TypeName(d), #1/2/2003# - #1/1/2003#",
     "2/1/2003 Date 1\n"},
};
// In the whole-number bound case, True counts as -1, so CInt(32767) - True is 32768 and must widen
// to Long, and o.N * CByte(2) gives -65536 as a Long.
INSTANTIATE_TEST_SUITE_P(Values, Language, testing::ValuesIn(kValues), caseName);

// Declaration and array cases. ReDim without Preserve empties existing elements; ReDim Preserve
// may change only the last dimension, as ReDimPreserveLastDimension shows by growing m(1, 1) to
// m(1, 3) and keeping m(1, 1) = 4. Erase on a fixed array empties the elements but keeps UBound 1.
// Assigning an array copies it, so changing b(0) leaves a(0) at 1.
const Case kDeclarations[] = {
    {"ConstAndDim", "Const Pi = 3.5, Name = \"n\"\nDim a, b\nWScript.Echo Pi, Name, IsEmpty(a)",
     "3.5 n True\n"},
    {"FixedArray", "Dim a(2)\na(0) = 1 : a(2) = 3\nWScript.Echo UBound(a), a(0), a(2), IsEmpty(a(1))",
     "2 1 3 True\n"},
    {"MultiDimArray",
     "Dim m(1, 2)\nm(1, 2) = 7 : m(0, 1) = 5\nWScript.Echo UBound(m, 1), UBound(m, 2), m(1, 2), m(0, 1)",
     "1 2 7 5\n"},
    {"ReDimPreserve",
     "ReDim a(1)\na(0) = \"x\" : a(1) = \"y\"\nReDim Preserve a(3)\na(3) = \"z\"\nWScript.Echo UBound(a), a(0), a(1), a(3)",
     "3 x y z\n"},
    {"ReDimPreserveLastDimension",
     "ReDim m(1, 1)\nm(1, 1) = 4\nReDim Preserve m(1, 3)\nm(0, 3) = 9\nWScript.Echo m(1, 1), m(0, 3), UBound(m, 2)",
     "4 9 3\n"},
    {"ReDimClears", "ReDim a(1)\na(0) = 1\nReDim a(2)\nWScript.Echo IsEmpty(a(0)), UBound(a)", "True 2\n"},
    {"EraseFixedClears", "Dim a(1)\na(0) = 5\nErase a\nWScript.Echo IsEmpty(a(0)), UBound(a)", "True 1\n"},
    {"ArraysCopyOnAssignment", "a = Array(1, 2)\nb = a\nb(0) = 9\nWScript.Echo a(0), b(0)", "1 9\n"},
    {"PublicPrivateAtTopLevel", "Public p : Private q\np = 1 : q = 2\nWScript.Echo p + q", "3\n"},
    {"SetAndNothing",
     "Class Cls\nPublic V\nEnd Class\nSet o = New Cls\no.V = 3\nSet p = o\np.V = 4\nWScript.Echo o.V\nSet o = Nothing\nWScript.Echo o Is Nothing, TypeName(o)",
     "4\nTrue Nothing\n"},
};
// SetAndNothing shows that Set shares one object: writing p.V = 4 is seen through o, and after Set
// o = Nothing, TypeName reports Nothing.
INSTANTIATE_TEST_SUITE_P(Declarations, Language, testing::ValuesIn(kDeclarations), caseName);

// Procedure argument passing. Parameters are ByRef unless marked ByVal, but a parenthesised or
// computed argument is passed as a copy. Worked trace for ByRefArrayElement: arr(1) starts at 5,
// Inc arr(1) makes it 6, Call Inc(arr(1)) makes it 7, and Inc (arr(1)) only changes a copy,
// leaving 7.
const Case kProcedures[] = {
    {"ByRefIsDefault", "Sub Inc(a)\na = a + 1\nEnd Sub\nx = 1\nInc x\nWScript.Echo x", "2\n"},
    {"ByValCopies", "Sub Inc(ByVal a)\na = a + 1\nEnd Sub\nx = 1\nInc x\nWScript.Echo x", "1\n"},
    {"ParenthesesPassByValue",
     "Sub Inc(a)\na = a + 1\nEnd Sub\nx = 1\nInc (x)\nWScript.Echo x\nCall Inc(x)\nWScript.Echo x", "1\n2\n"},
    {"ByRefArrayElement",
     "Sub Inc(a)\na = a + 1\nEnd Sub\nDim arr(2)\narr(1) = 5\nInc arr(1)\nCall Inc(arr(1))\nInc (arr(1))\nWScript.Echo arr(1)",
     "7\n"},
    {"ByRefMultiDimElement", "Sub Put(a)\na = \"v\"\nEnd Sub\nDim m(2, 2)\nPut m(1, 2)\nWScript.Echo m(1, 2)",
     "v\n"},
    {"ByRefWholeArray",
     "Sub Grow(a)\nReDim Preserve a(5)\na(5) = 1\nEnd Sub\nReDim arr(1)\nGrow arr\nWScript.Echo UBound(arr), arr(5)",
     "5 1\n"},
    {"ExpressionArgumentIsCopy", "Sub Inc(a)\na = a + 1\nEnd Sub\nx = 1\nInc x + 0\nWScript.Echo x", "1\n"},
    {"FunctionResult",
     "Function Twice(n)\nTwice = n * 2\nEnd Function\nWScript.Echo Twice(21), IsEmpty(Nothing2())\nFunction Nothing2()\nEnd Function",
     "42 True\n"},
    {"Recursion",
     "Function Fact(n)\nIf n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)\nEnd Function\nWScript.Echo Fact(10)",
     "3628800\n"},
    {"LocalsAreLocal", "x = 1\nSub S\nDim x\nx = 5\nEnd Sub\nS\nWScript.Echo x", "1\n"},
    {"UndeclaredInProcedureUsesGlobal", "g = 1\nSub S\ng = 2\nh = 3\nEnd Sub\nS\nWScript.Echo g, IsEmpty(h)",
     "2 True\n"},
    {"CallWithoutParentheses",
     "Sub Show(a, b)\nWScript.Echo a & b\nEnd Sub\nShow \"x\", \"y\"\nShow (\"p\"), \"q\"\nCall Show(1, 2)",
     "xy\npq\n12\n"},
    {"ProceduresDefinedBeforeTopLevelRuns",
     "WScript.Echo Later()\nFunction Later()\nLater = \"ok\"\nEnd Function", "ok\n"},
    {"ExitSubAndFunction",
     "Sub S\nWScript.Echo 1\nExit Sub\nWScript.Echo 2\nEnd Sub\nFunction F\nF = 3\nExit Function\nF = 4\nEnd Function\nS\nWScript.Echo F",
     "1\n3\n"},
    {"OmittedArgumentsAreMissing",
     "Sub Show(a, b, c)\nWScript.Echo VarType(a), VarType(b), TypeName(b), VarType(c)\nEnd Sub\n"
     "Show 1, , 3\nCall Show(1, , 3)\nShow , 2, 3\nWScript.Echo Mid(\"abcdef\", 2, ), Replace(\"aXbX\", \"X\", \"-\", , 1)",
     "2 10 Error 2\n2 10 Error 2\n10 2 Integer 2\nbcdef a-bX\n"},
    {"FunctionNameWithoutArgsIsResult", "Function F(n)\nF = n\nF = F + 1\nEnd Function\nWScript.Echo F(1)",
     "2\n"},
};
// OmittedArgumentsAreMissing expects a skipped argument to arrive with VarType 10 and TypeName
// Error, while built-ins treat it as absent: Mid("abcdef", 2, ) gives "bcdef" and Replace with
// count 1 changes only the first X, giving "a-bX".
INSTANTIATE_TEST_SUITE_P(Procedures, Language, testing::ValuesIn(kProcedures), caseName);

// Control-flow cases. ForStep runs 10, 7, 4, 1 and leaves i at -2, one step past the bound.
// ForBodyMayChangeCounter adds 1 in the body and 1 at Next, so i takes 1, 3, 5, 7, 9 and c ends at
// 5. ForBoundsReadOnce fixes the limit at 3 even though n changes. In OneLineIf the Else covers
// the whole colon-separated list after it; in NestedOneLineIf the Else binds to the inner If,
// giving "b".
const Case kControl[] = {
    {"BlockIf",
     "x = 5\nIf x > 3 Then\nWScript.Echo \"big\"\nElseIf x > 1 Then\nWScript.Echo \"mid\"\nElse\nWScript.Echo \"small\"\nEnd If",
     "big\n"},
    {"ElseIfChain",
     "For Each x In Array(0, 2, 5)\nIf x > 3 Then\nWScript.Echo \"big\"\nElseIf x > 1 Then\nWScript.Echo \"mid\"\nElse\nWScript.Echo \"small\"\nEnd If\nNext",
     "small\nmid\nbig\n"},
    {"OneLineIf",
     "x = 1\nIf x = 1 Then WScript.Echo \"a\" : WScript.Echo \"b\" Else WScript.Echo \"c\"\nIf x = 2 Then WScript.Echo \"d\" Else WScript.Echo \"e\" : WScript.Echo \"f\"",
     "a\nb\ne\nf\n"},
    {"NestedOneLineIf",
     "x = 1 : y = 2\nIf x = 1 Then If y = 3 Then WScript.Echo \"a\" Else WScript.Echo \"b\"", "b\n"},
    {"NullConditionIsFalse", "If Null Then\nWScript.Echo \"t\"\nElse\nWScript.Echo \"f\"\nEnd If", "f\n"},
    {"SelectCase",
     "For Each v In Array(1, 3, \"x\", 9)\nSelect Case v\nCase 1, 2\nWScript.Echo \"low\"\nCase 3 : WScript.Echo \"three\"\nCase \"x\"\nWScript.Echo \"ex\"\nCase Else\nWScript.Echo \"else\"\nEnd Select\nNext",
     "low\nthree\nex\nelse\n"},
    {"SelectWithoutMatch", "Select Case 5\nCase 1\nWScript.Echo 1\nEnd Select\nWScript.Echo \"done\"",
     "done\n"},
    {"ForStep", "For i = 10 To 1 Step -3\ns = s & i & \",\"\nNext\nWScript.Echo s, i", "10,7,4,1, -2\n"},
    {"ForFractionalStep", "For x = 0 To 1 Step 0.25\ns = s & x & \" \"\nNext\nWScript.Echo s",
     "0 0.25 0.5 0.75 1 \n"},
    {"ForBoundsReadOnce", "n = 3\nFor i = 1 To n\nn = 10\nc = c + 1\nNext\nWScript.Echo c", "3\n"},
    {"ForBodyMayChangeCounter", "For i = 1 To 10\ni = i + 1\nc = c + 1\nNext\nWScript.Echo c", "5\n"},
    {"ForNotEntered", "For i = 5 To 1\nWScript.Echo \"no\"\nNext\nWScript.Echo i", "5\n"},
    {"ForEachArray", "For Each x In Array(\"a\", \"b\", \"c\")\ns = s & x\nNext\nWScript.Echo s", "abc\n"},
    {"ForEachObject",
     "For Each a In WScript.Arguments\ns = s & a & \";\"\nNext\nWScript.Echo s, WScript.Arguments.Count, WScript.Arguments(1)",
     "one;two; 2 two\n"},
    {"DoWhile", "Do While i < 3\ni = i + 1\nLoop\nWScript.Echo i", "3\n"},
    {"DoUntil", "Do Until i >= 4\ni = i + 1\nLoop\nWScript.Echo i", "4\n"},
    {"LoopWhileRunsOnce", "Do\ni = i + 1\nLoop While i > 100\nWScript.Echo i", "1\n"},
    {"LoopUntil", "Do\ni = i + 2\nLoop Until i >= 5\nWScript.Echo i", "6\n"},
    {"PlainDoWithExit", "Do\ni = i + 1\nIf i = 7 Then Exit Do\nLoop\nWScript.Echo i", "7\n"},
    {"WhileWend", "While i < 5\ni = i + 2\nWend\nWScript.Echo i", "6\n"},
    {"ExitForLeavesInnerLoopOnly",
     "For i = 1 To 3\nFor j = 1 To 3\nIf j = 2 Then Exit For\nc = c + 1\nNext\nNext\nWScript.Echo c, i",
     "3 4\n"},
    {"ExitDoFromNestedFor",
     "Do\nFor i = 1 To 10\nIf i = 4 Then Exit Do\nNext\nWScript.Echo \"never\"\nLoop\nWScript.Echo i", "4\n"},
    {"ExitForFromNestedDo", "For i = 1 To 5\nDo\nExit For\nLoop\nNext\nWScript.Echo i", "1\n"},
    {"ExitFunctionFromLoops",
     "Function F\nFor i = 1 To 10\nDo\nF = i\nIf i = 3 Then Exit Function\nExit Do\nLoop\nNext\nEnd Function\nWScript.Echo F",
     "3\n"},
    {"With",
     "Class P\nPublic A, B\nEnd Class\nSet o = New P\nWith o\n.A = 1\n.B = .A + 1\nEnd With\nWScript.Echo o.A, o.B",
     "1 2\n"},
    {"NestedWith",
     "Class P\nPublic A, Child\nEnd Class\nSet o = New P : Set o.Child = New P\nWith o\n.A = 1\nWith .Child\n.A = 2\nEnd With\nEnd With\nWScript.Echo o.A, o.Child.A",
     "1 2\n"},
};
// ForEachObject expects the harness to pass exactly the two script arguments "one" and "two".
// ExitForLeavesInnerLoopOnly counts one pass per outer iteration, so c is 3 and i ends at 4.
// Nested With blocks resolve a leading dot against the innermost With object.
INSTANTIATE_TEST_SUITE_P(Control, Language, testing::ValuesIn(kControl), caseName);

// Error handling under On Error Resume Next. A run-time error inside a callee that has no handler
// abandons the rest of that callee and resumes the caller at its next statement. A failing If
// condition still enters the Then branch. Err.Raise with only a number fills in the standard
// description, e.g. 9 gives "Subscript out of range". vbObjectError + 1 is -2147221504 + 1 =
// -2147221503. Err used as a value yields its Number.
const Case kErrors[] = {
    {"ResumeNextSetsErr",
     "On Error Resume Next\nx = 1 / 0\nWScript.Echo Err.Number, Err.Description\nWScript.Echo \"after\"",
     "11 Division by zero\nafter\n"},
    {"ResumeNextAfterFailingCall",
     "Sub Bad\nx = 1 / 0\nWScript.Echo \"not reached\"\nEnd Sub\nOn Error Resume Next\nBad\nWScript.Echo Err.Number\nWScript.Echo \"next\"",
     "11\nnext\n"},
    {"ResumeNextInsideCallee",
     "Sub Ok\nOn Error Resume Next\nx = 1 / 0\nWScript.Echo \"inside\", Err.Number\nEnd Sub\nOk\nWScript.Echo \"outside\"",
     "inside 11\noutside\n"},
    {"ResumeNextContinuesInsideBlock",
     "On Error Resume Next\nFor i = 1 To 3\nx = 1 / (i - 2)\ns = s & i\nNext\nWScript.Echo s", "123\n"},
    {"FailingIfConditionEntersThen",
     "On Error Resume Next\nIf 1 / 0 Then\nWScript.Echo \"then\"\nElse\nWScript.Echo \"else\"\nEnd If",
     "then\n"},
    {"ErrClearAndGoToZero",
     "On Error Resume Next\nx = 1 / 0\nErr.Clear\nWScript.Echo Err.Number\nx = 1 / 0\nOn Error GoTo 0\nWScript.Echo Err.Number",
     "0\n0\n"},
    {"ErrRaise",
     "On Error Resume Next\nErr.Raise 1000, \"Mine\", \"My text\"\nWScript.Echo Err.Number, Err.Source, Err.Description\nErr.Raise 9\nWScript.Echo Err.Number, Err.Description",
     "1000 Mine My text\n9 Subscript out of range\n"},
    {"ErrRaiseObjectError", "On Error Resume Next\nErr.Raise vbObjectError + 1\nWScript.Echo Err.Number",
     "-2147221503\n"},
    {"ErrIsNumberByDefault", "On Error Resume Next\nx = Array(1)(5)\nIf Err Then WScript.Echo \"err\", Err",
     "err 9\n"},
    {"ErrorsInsideFunctionResumeCaller",
     "Function F\nF = 1\nF = 1 / 0\nEnd Function\nOn Error Resume Next\ny = F()\nWScript.Echo IsEmpty(y), Err.Number",
     "True 11\n"},
};
// ErrClearAndGoToZero expects both Err.Clear and On Error GoTo 0 to reset Err.Number to 0.
INSTANTIATE_TEST_SUITE_P(Errors, Language, testing::ValuesIn(kErrors), caseName);

// Class cases. Reading a Private member from outside fails with 438, the same number as calling a
// member that does not exist. New of a name that is not a class, including a built-in function
// name such as Cos or Now, fails with 506. Class_Terminate runs as soon as the last reference
// goes, either through Set to Nothing or when a local holding the object goes out of scope at End
// Sub, so "term" comes before "out".
const Case kClasses[] = {
    {"FieldsAndMethods",
     "Class Counter\nPublic Count\nPublic Sub Add(n)\nCount = Count + n\nEnd Sub\nPublic Function Twice()\nTwice = Count * 2\nEnd Function\nEnd Class\nSet c = New Counter\nc.Add 2\nc.Add 3\nWScript.Echo c.Count, c.Twice()",
     "5 10\n"},
    {"PropertyGetLetSet",
     "Class Box\nPrivate m_v, m_o\nPublic Property Get V\nV = m_v\nEnd Property\nPublic Property Let V(x)\nm_v = x * 2\nEnd Property\nPublic Property Set O(x)\nSet m_o = x\nEnd Property\nPublic Property Get O\nSet O = m_o\nEnd Property\nEnd Class\nSet b = New Box\nb.V = 4\nSet b.O = b\nWScript.Echo b.V, b.O.V, TypeName(b)",
     "8 8 Box\n"},
    {"PropertyWithArguments",
     "Class Lst\nPrivate m(3)\nPublic Default Property Get Item(i)\nItem = m(i)\nEnd Property\nPublic Property Let Item(i, v)\nm(i) = v\nEnd Property\nEnd Class\nSet l = New Lst\nl.Item(2) = \"two\"\nl(1) = \"one\"\nWScript.Echo l(2), l.Item(1)",
     "two one\n"},
    {"InitializeAndTerminate",
     "Class Tc\nPrivate Sub Class_Initialize\nWScript.Echo \"init\"\nEnd Sub\nPrivate Sub Class_Terminate\nWScript.Echo \"term\"\nEnd Sub\nEnd Class\nSet t = New Tc\nWScript.Echo \"use\"\nSet t = Nothing\nWScript.Echo \"end\"",
     "init\nuse\nterm\nend\n"},
    {"TerminateWhenLocalGoes",
     "Class Tc\nPrivate Sub Class_Terminate\nWScript.Echo \"term\"\nEnd Sub\nEnd Class\nSub S\nDim t\nSet t = New Tc\nWScript.Echo \"in\"\nEnd Sub\nS\nWScript.Echo \"out\"",
     "in\nterm\nout\n"},
    {"MeAndPrivateMembers",
     "Class Pc\nPrivate secret\nPublic Function Init(v)\nsecret = v\nSet Init = Me\nEnd Function\nPublic Function Reveal()\nReveal = Me.Hidden() & secret\nEnd Function\nPrivate Function Hidden()\nHidden = \"#\"\nEnd Function\nEnd Class\nSet p = (New Pc).Init(5)\nWScript.Echo p.Reveal()\nOn Error Resume Next\nx = p.secret\nWScript.Echo Err.Number",
     "#5\n438\n"},
    {"DefaultMethodAsValue",
     "Class Dc\nPublic Default Function Value\nValue = 42\nEnd Function\nEnd Class\nSet d = New Dc\nx = d\nWScript.Echo x, d + 1, \"v\" & d",
     "42 43 v42\n"},
    {"MissingMemberIs438",
     "Class Ec\nEnd Class\nSet e = New Ec\nOn Error Resume Next\ne.Nope\nWScript.Echo Err.Number", "438\n"},
    {"ClassArrayField",
     "Class Ac\nPublic Items(2)\nEnd Class\nSet a = New Ac\na.Items(1) = \"x\"\nWScript.Echo a.Items(1), UBound(a.Items)",
     "x 2\n"},
    {"MethodCallsSiblingsByBareName",
     "Class Mc\nPrivate n\nPrivate Sub Bump\nn = n + 1\nEnd Sub\nPublic Function Run\nBump\nBump\nRun = n\nEnd Function\nEnd Class\nSet m = New Mc\nWScript.Echo m.Run",
     "2\n"},
    {"NewOfUnknownClassIs506", "On Error Resume Next\nSet x = New Nope\nWScript.Echo Err.Number", "506\n"},
    {"NewOfAFunctionIs506",
     "On Error Resume Next\nSet x = New Cos\nWScript.Echo Err.Number\nErr.Clear\nSet y = New Now\nWScript.Echo Err.Number",
     "506\n506\n"},
};
// Mixed cases. MemberCallForms traces passing to a method: b.Add (v) adds 5 to a copy, so v stays
// 5; Call b.Add(v) is ByRef, so Total is 10 and v is zeroed by the method; .Add 7 inside With
// brings Total to 17. Erasing a dynamic array drops its bounds, so UBound fails with 9.
// NestedArrays shows that copying copies inner arrays too, so a(1)(0) stays 3. String Select Case
// compares binary, matching "b" but not "B".
const Case kMore[] = {
    {"ExitProperty",
     "Class Pc\nPublic Property Get V\nV = 1\nExit Property\nV = 2\nEnd Property\nEnd Class\nSet p = New Pc\nWScript.Echo p.V",
     "1\n"},
    {"ByRefChain",
     "Sub Inner(b)\nb = b * 10\nEnd Sub\nSub Outer(a)\nInner a\nEnd Sub\nx = 2\nOuter x\nWScript.Echo x",
     "20\n"},
    {"MemberCallForms",
     "Class Bag\nPublic Total\nPublic Sub Add(n)\nTotal = Total + n\nn = 0\nEnd Sub\nEnd Class\nSet b = New Bag\nv = 5\nb.Add (v)\nWScript.Echo v\nCall b.Add(v)\nWScript.Echo v, b.Total\nWith b\n.Add 7\nEnd With\nWScript.Echo b.Total",
     "5\n0 10\n17\n"},
    {"ErrorInsideMethodResumesCaller",
     "Class Qc\nPublic Function Bad()\nBad = 1 / 0\nEnd Function\nEnd Class\nSet q = New Qc\nOn Error Resume Next\nr = q.Bad()\nWScript.Echo Err.Number, IsEmpty(r)",
     "11 True\n"},
    {"EraseDynamicArray", "ReDim a(3)\nErase a\nOn Error Resume Next\nx = UBound(a)\nWScript.Echo Err.Number",
     "9\n"},
    {"SelectOnStrings",
     "s = \"b\"\nSelect Case s\nCase \"a\"\nWScript.Echo 1\nCase \"B\"\nWScript.Echo 2\nCase \"b\"\nWScript.Echo 3\nEnd Select",
     "3\n"},
    {"FunctionReturningArray",
     "Function Make()\nMake = Array(1, 2, 3)\nEnd Function\nWScript.Echo Make()(2), UBound(Make())", "3 2\n"},
    {"NestedArrays",
     "a = Array(Array(1, 2), Array(3, 4))\nWScript.Echo a(1)(0)\nb = a\nb(1)(0) = 9\nWScript.Echo a(1)(0)",
     "3\n3\n"},
    {"DefaultPropertyOfErrInText", "On Error Resume Next\nErr.Raise 13\nWScript.Echo \"n=\" & Err", "n=13\n"},
    {"RandomizeStatement", "Randomize 1\nx = Rnd\nWScript.Echo x >= 0 And x < 1", "True\n"},
};
// Registered before Classes although declared after it; each prefix keeps its own test names, so
// the order only affects the order in which tests are listed.
INSTANTIATE_TEST_SUITE_P(More, Language, testing::ValuesIn(kMore), caseName);

// Instantiates the class cases declared above kMore.
INSTANTIATE_TEST_SUITE_P(Classes, Language, testing::ValuesIn(kClasses), caseName);

// Dynamic code. Eval treats = as comparison, so Eval("x = 4") is True, while Execute treats it as
// assignment. Names that Execute creates inside a procedure are locals of that one call: the
// second call to S starts from Empty and again yields 6, 12, 6, and in Depth(3) each recursion
// level keeps its own v, concatenating "0123". Globals that already exist are still reached.
// GetRef names are case-blind, and inside a class GetRef prefers the method over a global of the
// same name; an unknown name fails with 5.
const Case kDynamic[] = {
    {"Eval", "x = 4\nWScript.Echo Eval(\"x * 2 + 1\"), Eval(\"x = 4\")", "9 True\n"},
    {"ExecuteSeesLocals", "Sub S\nDim y\ny = 1\nExecute \"y = y + 10\"\nWScript.Echo y\nEnd Sub\nS", "11\n"},
    {"ExecuteGlobalDefines",
     "ExecuteGlobal \"Function G(a) : G = a & a : End Function\"\nWScript.Echo G(\"z\")", "zz\n"},
    {"ExecuteGlobalRedefines",
     "Function F : F = 1 : End Function\nExecuteGlobal \"Function F : F = 2 : End Function\"\nWScript.Echo F",
     "2\n"},
    {"EvalStatementAfterIndexedAssignment",
     "ReDim a(1)\na(0) = \"x\" : Execute \"b = 1\"\nWScript.Echo a(0), b", "x 1\n"},
    {"GetRef",
     "Function Add2(a, b)\nAdd2 = a + b\nEnd Function\nSet f = GetRef(\"Add2\")\nWScript.Echo f(1, 2)",
     "3\n"},
    {"EvalInsideClassMethod",
     "Class Cc\nPrivate v\nPublic Function F\nv = 3\nF = Eval(\"v * 2\")\nEnd Function\nEnd Class\nSet c = New Cc\nWScript.Echo c.F",
     "6\n"},
    {"GetRefOfMethodInsideClass",
     "Class Cnt\nPublic N\nPublic Sub Bump(k)\nN = N + k\nEnd Sub\nPrivate Function Twice(x)\nTwice = x * 2 + N\nEnd Function\n"
     "Public Function Refs()\nRefs = Array(GetRef(\"Bump\"), GetRef(\"twice\"))\nEnd Function\nEnd Class\n"
     "Set c = New Cnt : r = c.Refs()\nSet b = r(0) : Set t = r(1)\nb 3\nCall b(4)\nWScript.Echo c.N, t(5)",
     "7 17\n"},
    {"GetRefOfMethodKeepsItsObject",
     "Class Greeter\nPublic Name\nPublic Function Hello()\nHello = \"hi \" & Name\nEnd Function\n"
     "Public Function Handler()\nSet Handler = GetRef(\"Hello\")\nEnd Function\nEnd Class\n"
     "Function Make(n)\nDim g : Set g = New Greeter : g.Name = n\nSet Make = g.Handler()\nEnd Function\n"
     "Set h1 = Make(\"ann\") : Set h2 = Make(\"bob\")\nWScript.Echo h1(), h2()",
     "hi ann hi bob\n"},
    {"GetRefPrefersTheClassMethod",
     "Function Hello : Hello = \"global\" : End Function\n"
     "Class K\nFunction Hello : Hello = \"method\" : End Function\nFunction R : Set R = GetRef(\"Hello\") : End Function\n"
     "Function G : Set G = GetRef(\"Undefined1\") : End Function\nEnd Class\n"
     "Set k1 = New K : Set f = k1.R() : Set g = GetRef(\"Hello\")\nWScript.Echo f(), g()\n"
     "On Error Resume Next\nSet x = k1.G()\nWScript.Echo Err.Number",
     "method global\n5\n"},
    {"ExecuteCreatesLocals",
     "Sub S\nExecute \"x = 5\"\nExecute \"x = x + 1 : y = x * 2\"\nWScript.Echo Eval(\"x\"), Eval(\"y\"), x\nEnd Sub\n"
     "S\nWScript.Echo IsEmpty(x), IsEmpty(y), TypeName(Eval(\"x\"))\nS",
     "6 12 6\nTrue True Empty\n6 12 6\n"},
    {"ExecuteDimIsLocalToTheCall",
     "Function F(n)\nExecute \"Dim z : z = \" & n\nExecute \"z = z * 10\"\nF = Eval(\"z\")\nEnd Function\n"
     "WScript.Echo F(2), F(3)\nOn Error Resume Next\nWScript.Echo IsEmpty(z)",
     "20 30\nTrue\n"},
    {"ExecuteStillReachesGlobals",
     "Dim g : g = 1\nSub S\nExecute \"g = g + 1 : h = 7\"\nWScript.Echo g, Eval(\"h\")\nEnd Sub\nS\nWScript.Echo g, IsEmpty(h)",
     "2 7\n2 True\n"},
    {"ExecuteLocalsOfEachCallApart",
     "Function Depth(n)\nExecute \"v = n\"\nIf n > 0 Then Depth = Depth(n - 1) & Eval(\"v\") Else Depth = Eval(\"v\")\nEnd Function\n"
     "WScript.Echo Depth(3)",
     "0123\n"},
    {"ExecuteInMethodMakesLocalsNotFields",
     "Class Bag\nPublic Kept\nPublic Function Run()\nExecute \"tmp = 4 : Kept = tmp * 2\"\nRun = Eval(\"tmp\")\nEnd Function\nEnd Class\n"
     "Set b = New Bag\nWScript.Echo b.Run(), b.Kept, IsEmpty(tmp)",
     "4 8 True\n"},
    {"ExecuteAtTopLevelMakesGlobals", "Execute \"top = 3\"\nSub S\nWScript.Echo top\nEnd Sub\nS", "3\n"},
};
// In GetRefOfMethodInsideClass, b 3 and Call b(4) bring N to 7, so t(5) is 5 * 2 + 7 = 17; each
// GetRef of a method stays bound to the object it came from, which is why h1 and h2 greet
// different names.
INSTANTIATE_TEST_SUITE_P(Dynamic, Language, testing::ValuesIn(kDynamic), caseName);

// Plain "=" on a variable that holds an object assigns through the object's default member.
const Case kDefaultAssign[] = {
    {"ObjectVariableTakesValueThroughDefault",
     "Class Cell\nPrivate m\nPublic Default Property Get Value\nValue = m\nEnd Property\nPublic Property Let Value(v)\nm = v\nEnd Property\nEnd Class\n"
     "Set c = New Cell : Set keep = c\nc = 5\nc = c + 1\nWScript.Echo TypeName(c), c, keep\n"
     "Sub Local\nDim o : Set o = New Cell\no = \"in sub\"\nWScript.Echo TypeName(o), o\nEnd Sub\nLocal",
     "Cell 6 6\nCell in sub\n"},
    {"DefaultAssignInEveryPosition",
     "Class Cell\nPrivate m\nPublic Default Property Get Value\nValue = m\nEnd Property\nPublic Property Let Value(v)\nm = v\nEnd Property\nEnd Class\n"
     "Class Holder\nPublic F\nPrivate p\nPrivate Sub Class_Initialize\nSet F = New Cell : Set p = New Cell\nEnd Sub\n"
     "Public Sub Fill\nF = \"field\" : p = \"private\"\nEnd Sub\nPublic Property Get Inner\nSet Inner = p\nEnd Property\nEnd Class\n"
     "Dim a(1) : Set a(0) = New Cell : a(0) = \"element\"\n"
     "Set h = New Holder : h.Fill\nWith h\n.F = .F & \"+with\"\nEnd With\n"
     "Sub ByParam(x)\nx = \"param\"\nEnd Sub\nSet q = New Cell : ByParam q\n"
     "WScript.Echo a(0), h.F, h.Inner, TypeName(q), q",
     "element field+with private Cell param\n"},
    {"DictionaryCountsThroughDefaultItem",
     "Set d = CreateObject(\"Scripting.Dictionary\")\n"
     "d(\"k\") = 1 : d(\"k\") = d(\"k\") + 1\n"
     "Sub Local\nDim e : Set e = CreateObject(\"Scripting.Dictionary\")\ne(\"w\") = e(\"w\") + 1 : e(\"w\") = e(\"w\") + 1\nWScript.Echo e(\"w\")\nEnd Sub\nLocal\n"
     "Class Counts\nPublic D\nPrivate mine\nPrivate Sub Class_Initialize\nSet D = CreateObject(\"Scripting.Dictionary\") : Set mine = CreateObject(\"Scripting.Dictionary\")\nEnd Sub\n"
     "Public Function Bump(k)\nmine(k) = mine(k) + 1 : Me.D(k) = Me.D(k) + 10 : Bump = mine(k)\nEnd Function\n"
     "Public Property Get Items\nSet Items = D\nEnd Property\nEnd Class\n"
     "Set c = New Counts : c.Bump \"x\" : c.Bump \"x\"\nc.D(\"x\") = c.D(\"x\") + 1 : c.Items(\"x\") = c.Items(\"x\") + 100\n"
     "Dim arr(0) : Set arr(0) = d : arr(0)(\"k\") = arr(0)(\"k\") + 1\n"
     "With c.D\n.Item(\"y\") = 1 : c.D(\"y\") = c.D(\"y\") * 5\nEnd With\n"
     "Function Same(o)\nSet Same = o\nEnd Function\nSame(d)(\"k\") = Same(d)(\"k\") * 10\n"
     "WScript.Echo d(\"k\"), c.Bump(\"x\"), c.D(\"x\"), c.D(\"y\"), d.Count",
     "2\n30 3 131 5 1\n"},
    {"NothingIsReplacedNotAssignedThrough",
     "Class Cell\nPrivate m\nPublic Default Property Get Value\nValue = m\nEnd Property\nPublic Property Let Value(v)\nm = v\nEnd Property\nEnd Class\n"
     "Set n = Nothing : n = 4\nDim a(1) : Set a(1) = Nothing : a(1) = \"x\"\nWScript.Echo n, TypeName(n), a(1)",
     "4 Integer x\n"},
    {"ObjectWithoutDefaultRefusesPlainAssign",
     "Class Plain\nPublic V\nEnd Class\nSet p = New Plain\nOn Error Resume Next\np = 3\nWScript.Echo Err.Number, TypeName(p)",
     "438 Plain\n"},
};
// Worked trace for the dictionary case: d("k") goes 1, 2, then 3 through arr(0), then 30 through
// Same(d). In c, each Bump adds 10 to D("x"), so 20, then +1 and +100 give 121, and the Bump
// inside the final echo runs before D("x") is read, giving 131 and a Bump result of 3. A variable
// holding Nothing is replaced by plain assignment, becoming an Integer, while an object without a
// default member rejects it with 438 and keeps its type.
INSTANTIATE_TEST_SUITE_P(DefaultAssign, Language, testing::ValuesIn(kDefaultAssign), caseName);

// The evaluator's shortcuts for numbers, string appends and counted loops keep the general rules.
const Case kShortcuts[] = {
    {"DoubleArithmetic",
     "x = 1.5 : i = 2 : WScript.Echo x + i, i - x, x * i, i / 4, TypeName(i / 2), TypeName(x + i)",
     "3.5 0.5 3 0.5 Double Double\n"},
    {"DoubleComparisons",
     "x = 2.5 : i = 2 : WScript.Echo x > i, i < x, x = 2.5, i = 2.0, x <> i, x >= 2.5, i <= 1.5",
     "True True True True True True False\n"},
    {"DoubleFailures",
     "On Error Resume Next\nx = 1.5 : z = 0\ny = x / z : WScript.Echo Err.Number : Err.Clear\ny = z / z : WScript.Echo Err.Number : Err.Clear\n"
     "b = 1E+308 : y = b * 10 : WScript.Echo Err.Number : Err.Clear\ny = b + b : WScript.Echo Err.Number",
     "11\n6\n6\n6\n"},
    {"WholeDivision", "i = 7 : j = 2 : WScript.Echo i / j, TypeName(i / j), -i \\ j, i Mod -j",
     "3.5 Double -3 1\n"},
    {"AppendLiteralsAndLocals",
     "Sub S\nDim s, i, d, e\ns = \"\" : d = 0.5\nFor i = 1 To 3\ns = s & i & \",\" & d & e\nNext\nWScript.Echo s\nEnd Sub\nS",
     "1,0.52,0.53,0.5\n"},
    {"AppendTargetToItself",
     "Sub S\nDim s\ns = \"ab\"\ns = s & s & \"x\"\ns = s & s\nWScript.Echo s\nEnd Sub\nS", "ababxababx\n"},
    {"AppendSharedString", "Sub S\nDim s, t\ns = \"a\"\nt = s\ns = s & \"b\"\nWScript.Echo s, t\nEnd Sub\nS",
     "ab a\n"},
    {"AppendLiteralPastTheLongestString",
     "Sub S\nDim s\ns = Space(67108864)\nOn Error Resume Next\ns = s & \"x\"\nWScript.Echo Err.Number, Len(s)\nEnd Sub\nS",
     "14 67108864\n"},
    {"AppendNullAndTrue",
     "Sub S\nDim s, n\ns = \"a\" : n = Null\ns = s & n & True\nWScript.Echo s\nEnd Sub\nS", "aTrue\n"},
    {"ConditionsCompareInPlace",
     "Sub S\nDim a(2), i, t, n\na(0) = 5 : a(1) = \"5\" : t = 5 : x = 2.5 : n = Null\nIf a(0) = t Then WScript.Echo \"eq\"\n"
     "If a(1) = t Then WScript.Echo \"str\"\nIf x > 2 Then WScript.Echo \"dbl\"\nIf n = 1 Then WScript.Echo 1 Else WScript.Echo \"null\"\n"
     "Do While i < 3 : i = i + 1 : Loop\nDo Until a(2) >= 4 : a(2) = a(2) + 1 : Loop\nWScript.Echo i, a(2)\nEnd Sub\nS",
     "eq\ndbl\nnull\n3 4\n"},
    {"LoopVariableChangedInBody",
     "Sub S\nDim i, n\nFor i = 1 To 10\nn = n + 1\ni = i + 2\nNext\nWScript.Echo n, i\nEnd Sub\nS", "4 13\n"},
};
// Fast-path checks. DoubleFailures expects 11 for x / 0 but 6 for 0 / 0 and for any result beyond
// the Double range. AppendLiteralPastTheLongestString expects appending to a string of 67108864
// characters to fail with 14 and leave the length unchanged. AppendNullAndTrue treats Null as
// empty text in a concatenation. In ConditionsCompareInPlace, a string element "5" does not equal
// the number 5, and a Null condition takes the Else branch. LoopVariableChangedInBody steps i
// through 1, 4, 7, 10 and leaves it at 13.
INSTANTIATE_TEST_SUITE_P(Shortcuts, Language, testing::ValuesIn(kShortcuts), caseName);

}  // namespace
