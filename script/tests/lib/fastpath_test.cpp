// The quick paths of built-in calls and object members against the general rules: arguments
// read in place must still be seen as they were when evaluated, and never be written.
#include <gtest/gtest.h>

#include "script/ScriptControl.h"
#include "script/tests/ScriptHarness.h"

using namespace script;

namespace {

using ScriptCase = script_test::MainCase;
using script_test::runMain;

const ScriptCase kScripts[] = {
    {"a later argument changes an earlier variable",
     "Function Grow(ByRef t): t = t & \"xyz\": Grow = 1: End Function\n"
     "Function Main()\n"
     "  Dim s: s = \"ab\"\n"
     "  Main = Mid(s, Grow(s)) & \"|\" & s\n"
     "End Function",
     "ab|abxyz"},
    {"a default member changes another argument's variable",
     "Dim g\n"
     "Class C\n"
     "  Public Default Property Get V(): g = \"changed\": V = 2: End Property\n"
     "End Class\n"
     "Function T(ByRef p, o): T = Mid(p, o) & \"|\" & p: End Function\n"
     "Function Main()\n"
     "  Dim c: Set c = New C\n"
     "  g = \"abcdef\"\n"
     "  Main = T(g, c)\n"
     "End Function",
     "bcdef|changed"},
    {"an object argument stays an object",
     "Class D: Public Default Property Get V(): V = \"xyz\": End Property: End Class\n"
     "Function Main()\n"
     "  Dim c: Set c = New D\n"
     "  Main = Len(c) & IsObject(c) & TypeName(c) & InStr(c, \"y\") & InStr(2, c, c)\n"
     "End Function",
     "3TrueD20"},
    {"literals are not changed by the calls that read them",
     "Function Main()\n"
     "  Dim i, s\n"
     "  For i = 1 To 3: s = s & Replace(\"aXa\", \"a\", i) & UCase(\"b\") & Len(\"cc\"): Next\n"
     "  Main = s\n"
     "End Function",
     "1X1B22X2B23X3B2"},
    {"an argument drops the object being called",
     "Function Drop(ByRef x): Set x = Nothing: Drop = \"a\": End Function\n"
     "Function Main()\n"
     "  Dim d: Set d = CreateObject(\"Scripting.Dictionary\")\n"
     "  d.Add \"a\", 5\n"
     "  Main = d(Drop(d)) & TypeName(d)\n"
     "End Function",
     "5Nothing"},
    {"members take variables, elements and values by reference",
     "Class Bump: Public Sub Up(ByRef a, ByRef b, ByRef c, ByRef e, ByRef g): a = a + 1: b = b + 1: c = c + 1: e = e + 1: g = g + 1: End Sub: End Class\n"
     "Function Main()\n"
     "  Dim o, x, arr(1), y: Set o = New Bump: x = 1: arr(1) = 10: y = 100\n"
     "  o.Up x, arr(1), (y), 7, y + 1\n"
     "  Main = x & \",\" & arr(1) & \",\" & y\n"
     "End Function",
     "2,11,100"},
    {"numbers of every whole type joined to text",
     "Function Main()\n"
     "  Dim i: i = -32768\n"
     "  Main = \"k\" & CByte(7) & i & 2147483647 & (-2147483647 - 1) & Null & Empty & True & 1.5 & CLng(-3) & \"|\" & "
     "5 & 6 & \"|\" & IsNull(Null & Null) & \"|\" & (i Mod 5000) & \"x\"\n"
     "End Function",
     "k7-327682147483647-2147483648True1.5-3|56|True|-2768x"},
    {"more arguments than fit on the stack",
     "Function Main()\n"
     "  Dim a, x: x = \"x\"\n"
     "  a = Array(1, 2, 3, 4, 5, 6, 7, 8, 9, \"ten\", Len(\"eleven\"), x)\n"
     "  Main = Join(a, \",\") & \"|\" & UBound(Array(1, 2, 3, 4, 5, 6, 7, 8, 9, x))\n"
     "End Function",
     "1,2,3,4,5,6,7,8,9,ten,6,x|9"},
    {"one argument evaluated, the rest read in place",
     "Function Main()\n"
     "  Dim s, n: s = \"ab\": n = 3\n"
     "  Main = Mid(s & \"cdef\", 2, n) & Len(s & s) & Left(UCase(s), n) & InStr(s & \"b\", \"bb\")\n"
     "End Function",
     "bcd4AB2"},
    {"members given only variables change them",
     "Class Swap: Public Sub Run(ByRef a, ByRef b): Dim t: t = a: a = b: b = t: End Sub\n"
     "  Public Property Let Item(ByRef k, v): k = k & v: End Property: End Class\n"
     "Function Main()\n"
     "  Dim o, x, y, z: Set o = New Swap: x = 1: y = 2: z = \"!\"\n"
     "  o.Run x, y\n"
     "  o.Item(z) = y\n"
     "  Main = x & \",\" & y & \",\" & z\n"
     "End Function",
     "2,1,!1"},
    {"a case change that changes nothing gives a text of its own",
     "Function Main()\n"
     "  Dim s, t, u: s = \"ABC\": t = UCase(s): t = t & \"D\": u = LCase(\"x\" & 1): u = u & u\n"
     "  Main = s & \"|\" & t & \"|\" & UCase(s) & LCase(s) & \"|\" & u\n"
     "End Function",
     "ABC|ABCD|ABCabc|x1x1"},
    {"a built-in replaced by a script function",
     "Function Main()\n"
     "  Main = Len(\"abc\") & InStr(\"abc\", \"c\")\n"
     "  ExecuteGlobal \"Function Len(x) : Len = 9 : End Function\"\n"
     "  Main = Main & Len(\"abc\") & InStr(\"abc\", \"c\")\n"
     "End Function",
     "3393"},
};

TEST(FastPaths, ArgumentsKeepTheirMeaning) {
  for (const ScriptCase& c : kScripts) EXPECT_EQ(runMain(c.code), c.expected) << c.name;
}

}  // namespace
