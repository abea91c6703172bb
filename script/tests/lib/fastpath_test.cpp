// The quick paths of built-in calls, object members, joins and updates against the general rules:
// arguments read in place must still be seen as they were when evaluated, and never be written.
#include <gtest/gtest.h>

#include "script/ScriptControl.h"
#include "script/tests/ScriptHarness.h"

using namespace script;

namespace {

using ScriptCase = script_test::MainCase;
using script_test::runMain;

// Each entry holds a case name, the script, and the text expected from runMain for that script's
// Main result. The first case shows the rule: Mid(s, Grow(s)) reads s as "ab" when that argument
// is evaluated, and Grow then makes s "abxyz". So Mid("ab", 1) gives "ab" and the later & s gives
// "abxyz". In the ByRef case x and arr(1) go up by one, while (y), 7 and y + 1 are passed as
// copies, so y stays 100. The Len case gives 3 and 3 before ExecuteGlobal, then 9 from the
// script's Len and 3 from InStr, hence "3393".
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

// Joins, searches and read-modify-write updates that take a quicker way than the general rules.
const ScriptCase kUpdates[] = {
    {"a joined part is read as it was when the join reached it",
     "Function Grow(ByRef t): t = t & \"+\": Grow = \"|\": End Function\n"
     "Function Main()\n"
     "  Dim s: s = \"a\"\n"
     "  Main = s & Grow(s) & s & \".\" & s\n"
     "End Function",
     "a|a+.a+"},
    {"an object among joined parts: every part taken before its default value runs",
     "Dim g\n"
     "Class C: Public Default Property Get V(): g = g & \"!\": V = \"c\": End Property: End Class\n"
     "Function T(ByRef p, o): T = p & o & p: End Function\n"
     "Function Main()\n"
     "  Dim c: Set c = New C\n"
     "  g = \"x\"\n"
     "  Main = T(g, c) & \"|\" & g\n"
     "End Function",
     "xcx|x!"},
    {"InStr from a start position; needles whose first and last characters recur",
     "Function Main()\n"
     "  Dim s, n: s = \" ab ab \": n = 2\n"
     "  Main = InStr(1, s, \" ab \") & InStr(n, s, \" ab \") & InStr(9, \"abc\", \"c\") & InStr(n, \"abc\", \"\") & _\n"
     "    InStr(1, \"a xyz b xaz c\", \"xaz\") & \",\" & InStr(1, \"x123456789012345y x123456789012345z\", \"x123456789012345z\") & _\n"
     "    \",\" & InStr(1, \"abcdeXgY abcdefgY\", \"abcdefgY\") & InStr(1, \"ab\", \"abc\") & InStr(CByte(1), \"aXbX\", \"X\" & \"b\") & _\n"
     "    \",\" & InStr(1, Null, \"a\") & \",\" & InStr(1, \"AbC\", \"b\", 1)\n"
     "End Function",
     "14029,19,1002,,2"},
    {"a default property read and written back: Get and Let each given the key the general way",
     "Class Tally\n"
     "  Private m_d\n"
     "  Private Sub Class_Initialize: Set m_d = CreateObject(\"Scripting.Dictionary\"): End Sub\n"
     "  Public Default Property Get Item(k): k = k & \"*\": If m_d.Exists(k) Then Item = m_d(k) Else Item = 0\n"
     "  End Property\n"
     "  Public Property Let Item(k, v): m_d(k) = v: End Property\n"
     "  Public Function Dump(): Dump = Join(m_d.Keys, \",\") & \"=\" & Join(m_d.Items, \",\"): End Function\n"
     "End Class\n"
     "Function Main()\n"
     "  Dim t, k: Set t = New Tally: k = \"a\"\n"
     "  t(k) = t(k) + 1: t(k) = t(k) + 1: t(\"b\") = t(\"b\") + 5: t(\"b\") = t(\"b\") & 5\n"
     "  Main = t.Dump() & \"|\" & k\n"
     "End Function",
     "a*,a**,b=1,1,05|a**"},
    {"a default property Get that replaces the object: the Let goes to the new one",
     "Dim gt\n"
     "Class Box\n"
     "  Public Tag\n"
     "  Public Default Property Get V(k): Set gt = New Box: gt.Tag = \"new\": V = 1: End Property\n"
     "  Public Property Let V(k, x): Tag = Tag & \"<\" & x: End Property\n"
     "End Class\n"
     "Sub Upd(ByRef t): t(\"a\") = t(\"a\") + 1: End Sub\n"
     "Function Main()\n"
     "  Dim first: Set gt = New Box: gt.Tag = \"old\": Set first = gt\n"
     "  Upd gt\n"
     "  Main = first.Tag & \"|\" & gt.Tag\n"
     "End Function",
     "old|new<2"},
    {"an item's text grown in place leaves a copy taken before as it was",
     "Function Main()\n"
     "  Dim d, s, k: Set d = CreateObject(\"Scripting.Dictionary\"): k = \"a\"\n"
     "  d(k) = \"x\": s = d(k): d(k) = d(k) & \"y\": d(k) = d(k) & \"z\": d(\"n\") = d(\"n\") & \"q\": d(\"m\") = d(\"m\") & 1\n"
     "  Main = s & \"|\" & d(k) & \"|\" & d(\"n\") & \"|\" & d(\"m\") & TypeName(d(\"m\"))\n"
     "End Function",
     "x|xyz|q|1String"},
    {"an item updated through Item with a worked-out key; a key holding an object is worked out twice",
     "Class K: Public Calls: Public Default Property Get V(): Calls = Calls + 1: V = \"k\": End Property: End Class\n"
     "Function Main()\n"
     "  Dim d, k, i, o: Set d = CreateObject(\"Scripting.Dictionary\"): k = \"w\": Set o = New K\n"
     "  For i = 1 To 3: d.Item(k & \"n\") = d.Item(k & \"n\") + i: d.item(k & i Mod 2) = d.Item(k & i Mod 2) & \"x\": Next\n"
     "  d.Item(o & \"\") = d.Item(o & \"\") + 1\n"
     "  d.Item(-i) = d.Item(-i) - 1\n"
     "  Main = Join(d.Keys, \",\") & \"=\" & Join(d.Items, \",\") & \"|\" & o.Calls\n"
     "End Function",
     "wn,w1,w0,k,-4=6,xx,x,1,-1|2"},
};

// Variables of the script (globals) read, written and passed where they are, as locals are.
const ScriptCase kGlobals[] = {
    {"a global holding an object takes a value through its default member",
     "Class Box\n"
     "  Public V\n"
     "  Public Default Property Get Item(): Item = V: End Property\n"
     "  Public Property Let Item(x): V = x * 2: End Property\n"
     "End Class\n"
     "Dim g\n"
     "Function Main()\n"
     "  Set g = New Box\n"
     "  g = 21\n"
     "  Main = TypeName(g) & g.V\n"
     "End Function",
     "Box42"},
    {"a global that is a procedure is called, one that is not yet a variable is made",
     "Function F(): F = \"f\": End Function\n"
     "Function Main()\n"
     "  Dim s\n"
     "  s = F & \"-\" & F\n"
     "  made = s & \"!\"\n"
     "  Main = made & made & F\n"
     "End Function",
     "f-f!f-f!f"},
    {"Option Explicit refuses a global name never declared",
     "Option Explicit\n"
     "Dim g\n"
     "Function Main()\n"
     "  g = 1\n"
     "  undeclared = g + 1\n"
     "  Main = undeclared\n"
     "End Function",
     "Err:500"},
    {"a join reads a global after a part that made it a procedure",
     "Dim g, h\n"
     "Function Redefine(): ExecuteGlobal \"Function g(): h = \"\"changed\"\": g = \"\"fn\"\": End Function\": Redefine = \"+\": End Function\n"
     "Function Main()\n"
     "  g = \"v\": h = \"h\"\n"
     "  Main = g & Redefine() & h & g\n"
     "  Main = Main & \"|\" & h & \"|\" & TypeName(g)\n"
     "End Function",
     "v+hfn|changed|String"},
    {"a join sees a global as the parts before it left it",
     "Dim g\n"
     "Function Grow(): g = g & \"y\": Grow = \"-\": End Function\n"
     "Function Main()\n"
     "  g = \"x\"\n"
     "  Main = g & Grow() & g & Grow() & g\n"
     "End Function",
     "x-xy-xyy"},
    {"counts kept in a global Dictionary under global keys",
     "Dim d, k, w, one\n"
     "Set d = CreateObject(\"Scripting.Dictionary\")\n"
     "one = 1\n"
     "For Each w In Split(\"a b a c a b\")\n"
     "  k = w\n"
     "  If d.Exists(k) Then d(k) = d(k) + one Else d.Add k, one\n"
     "  d(k & \"s\") = d(k & \"s\") & w\n"
     "Next\n"
     "Function Main()\n"
     "  Dim local: Set local = d\n"
     "  local(k) = local(k) + one\n"
     "  local(k) = local(k) & w\n"
     "  d(\"n\") = d(\"n\") + 5\n"
     "  Main = Join(d.Keys, \",\") & \"=\" & Join(d.Items, \",\")\n"
     "End Function",
     "a,as,b,bs,c,cs,n=3,aaa,3b,bb,1,c,5"},
    {"a global script object's default property updated the general way",
     "Class Tally\n"
     "  Private m\n"
     "  Private Sub Class_Initialize(): Set m = CreateObject(\"Scripting.Dictionary\"): End Sub\n"
     "  Public Default Property Get Item(k): Item = m(k) & \"g\": End Property\n"
     "  Public Property Let Item(k, v): m(k) = v & \"l\": End Property\n"
     "End Class\n"
     "Dim t, key\n"
     "Set t = New Tally\n"
     "key = \"a\"\n"
     "Function Main()\n"
     "  t(key) = t(key) & \"x\"\n"
     "  t(key) = t(key) & \"y\"\n"
     "  Main = t(key)\n"
     "End Function",
     "gxlgylg"},
    {"a global array's element is read from the array as it was before its subscript",
     "Dim a\n"
     "Function Change(): a = Array(7, 8, 9): Change = 1: End Function\n"
     "Function Main()\n"
     "  a = Array(1, 2, 3)\n"
     "  Main = a(Change()) & a(1) & a(2)\n"
     "End Function",
     "289"},
    {"global elements and Dictionary items stored in place",
     "Dim a(2), d, i\n"
     "Set d = CreateObject(\"Scripting.Dictionary\")\n"
     "Function Main()\n"
     "  For i = 0 To 2: a(i) = i * 10: d(i) = a(i) + 1: Next\n"
     "  a(1) = d.Count\n"
     "  Main = a(0) & a(1) & a(2) & \"|\" & Join(d.Items, \",\")\n"
     "End Function",
     "0320|1,11,21"},
    {"members take global variables by reference",
     "Class Bump: Public Sub Up(ByRef a, ByRef b): a = a + 1: b = b & \"!\": End Sub: End Class\n"
     "Dim o, x, s\n"
     "Set o = New Bump\n"
     "x = 1: s = \"s\"\n"
     "Function Main()\n"
     "  o.Up x, s\n"
     "  o.Up x, (s)\n"
     "  Main = x & s\n"
     "End Function",
     "3s!"},
    {"a built-in reads global arguments as a later one left them",
     "Dim s\n"
     "Function Grow(ByRef t): t = t & \"xyz\": Grow = 1: End Function\n"
     "Function Main()\n"
     "  s = \"ab\"\n"
     "  Main = Mid(s, Grow(s)) & \"|\" & InStr(s, \"z\") & Len(s) & UCase(s)\n"
     "End Function",
     "ab|55ABXYZ"},
    {"a For loop over a global counter the body changes",
     "Dim i, t\n"
     "Function Main()\n"
     "  For i = 1 To 10\n"
     "    t = t & i\n"
     "    If i = 3 Then i = 8\n"
     "  Next\n"
     "  Main = t & \"|\" & i\n"
     "End Function",
     "123910|11"},
};

// Runs the twelve kScripts cases in one test. In the default-member case T(g, c) binds p to g,
// which holds "abcdef". Evaluating o runs V, which sets g to "changed" and gives 2. Mid still sees
// the "abcdef" it read for p and gives "bcdef", while the later & p reads "changed". In the Drop
// case d is read as the Dictionary before Drop sets it to Nothing. The lookup of "a" therefore
// still gives 5, and TypeName then reports Nothing.
TEST(FastPaths, ArgumentsKeepTheirMeaning) {
  // EXPECT_EQ rather than ASSERT_EQ lets every case run after a failure, and the streamed name
  // tells which one failed. In the literals case each pass of the loop must start from the
  // unchanged "aXa", "b" and "cc", so pass i gives iXi, B and 2. A literal changed by an earlier
  // pass would show up in the later ones.
  for (const ScriptCase& c : kScripts) EXPECT_EQ(runMain(c.code), c.expected) << c.name;
}

// Runs the kUpdates cases. In the Tally case, t(k) = t(k) + 1 hands k by reference to Get, which
// appends "*", and the Let then receives that changed k. The first update stores 1 under "a*". The
// second, with k turned from "a*" into "a**" by Get, stores 1 under "a**". With the literal "b",
// only Get's own copy gains the star, so the Let stores under "b". Since Get never finds "b*", the
// two updates store 0 + 5 and then 0 & 5, which is "05".
TEST(FastPaths, JoinsSearchesAndUpdatesKeepTheirMeaning) {
  // In the Item-key case & binds looser than Mod, so k & i Mod 2 gives "w1", "w0", "w1" for i = 1
  // to 3, leaving "xx" and "x", while "wn" sums 1 + 2 + 3 = 6. After the loop i is 4, so
  // d.Item(-4) starts Empty and ends at -1. The key o & "" is worked out once for the read and
  // once for the write, so o.Calls is 2. In the Box case the Get replaces gt, which t refers to.
  // The Let therefore lands on the new Box as "new<2", and first keeps "old".
  for (const ScriptCase& c : kUpdates) EXPECT_EQ(runMain(c.code), c.expected) << c.name;
}

// Runs the kGlobals cases, where script-level Dim variables take the place that locals had in the
// other tables. In the array case, a(Change()) has already read the array 1, 2, 3 when Change
// replaces it with 7, 8, 9. So it gives 2, and the later a(1) and a(2) give 8 and 9, hence "289".
// In the Redefine case g is read as "v" before the call turns g into a function, and h is still
// "h" when read. The last g calls the new function, which gives "fn" and sets h to "changed".
TEST(FastPaths, GlobalsKeepTheirMeaning) {
  // Errors come back as text: the Option Explicit case expects "Err:500" from runMain, not a
  // thrown exception. In the For case the body sets i to 8 after appending 3, so the loop goes on
  // with 9 and 10 and leaves i at 11, giving "123910|11". In the ByRef case the first call changes
  // both x and s, while (s) hands over a copy, so x ends at 3 and s at "s!".
  for (const ScriptCase& c : kGlobals) EXPECT_EQ(runMain(c.code), c.expected) << c.name;
}

}  // namespace
