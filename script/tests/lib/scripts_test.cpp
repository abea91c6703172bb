// Whole scripts through the host, for the objects and class features: each script defines
// Main, whose text result is compared with the expected one. Skipped until the interpreter runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "script/ScriptControl.h"
#include "script/tests/ScriptHarness.h"
#include "tests/support/ScopedCurrentFolder.h"
#include "tests/support/TempDir.h"

using namespace script;

namespace {

using ScriptCase = script_test::MainCase;
using script_test::runMain;

// Each case's script is run in a fresh host by the test below, and Main's text result must match
// the expected text exactly. An expected text such as Err:457 is what runMain is expected to give
// when the script stops with that error number. In the first case the keys come back in insertion
// order b, a, c. Assigning d("c") adds a key, while d.Item("a") = 20 overwrites one. Exists("B")
// is False under the default binary compare mode.
const ScriptCase kObjectScripts[] = {
    {"dictionary basics",
     "Function Main()\n"
     "  Dim d: Set d = CreateObject(\"Scripting.Dictionary\")\n"
     "  d.Add \"b\", 1: d.Add \"a\", 2: d(\"c\") = 3: d.Item(\"a\") = 20\n"
     "  Dim k, s: For Each k In d: s = s & k & \"=\" & d(k) & \";\": Next\n"
     "  Main = s & d.Count & TypeName(d) & d.Exists(\"B\")\n"
     "End Function",
     "b=1;a=20;c=3;3DictionaryFalse"},
    {"dictionary keys items rename remove",
     "Function Main()\n"
     "  Dim d: Set d = CreateObject(\"Scripting.Dictionary\")\n"
     "  d.CompareMode = vbTextCompare\n"
     "  d.Add \"One\", 1: d.Add 2, \"two\": d.Key(\"ONE\") = \"uno\"\n"
     "  Dim x: x = d(\"missing\")\n"
     "  d.Remove 2\n"
     "  Main = Join(d.Keys, \",\") & \"|\" & UBound(d.Items) & \"|\" & IsEmpty(x)\n"
     "End Function",
     "uno,missing|1|True"},
    {"dictionary duplicate key",
     "Function Main()\n Dim d: Set d = CreateObject(\"Scripting.Dictionary\")\n d.Add 1, 1: d.Add 1, 2\nEnd Function",
     "Err:457"},
    {"dictionary remove missing",
     "Function Main()\n Dim d: Set d = CreateObject(\"Scripting.Dictionary\")\n d.Remove \"x\"\nEnd Function",
     "Err:32811"},
    {"missing member",
     "Function Main()\n Dim d: Set d = CreateObject(\"Scripting.Dictionary\")\n d.Frob 1\nEnd Function",
     "Err:438"},
    {"missing progid", "Function Main()\n Set Main = CreateObject(\"Nope.Nothing\")\nEnd Function",
     "Err:429"},
    {"regexp",
     "Function Main()\n"
     "  Dim re, m, s: Set re = New RegExp\n"
     "  re.Pattern = \"(\\w+)@(\\w+)\\.com\": re.Global = True: re.IgnoreCase = True\n"
     "  For Each m In re.Execute(\"a@b.com, C@D.COM\")\n"
     "    s = s & m.FirstIndex & \":\" & m.Value & \":\" & m.SubMatches(1) & \";\"\n"
     "  Next\n"
     "  Main = s & re.Test(\"x@y.com\") & \"|\" & re.Replace(\"a@b.com\", \"$2 at $1\")\n"
     "End Function",
     "0:a@b.com:b;9:C@D.COM:D;True|b at a"},
    {"regexp by progid and matches count",
     "Function Main()\n"
     "  Dim re: Set re = CreateObject(\"VBScript.RegExp\")\n"
     "  re.Pattern = \"\\d+\": re.Global = True\n"
     "  Dim ms: Set ms = re.Execute(\"1 22 333\")\n"
     "  Main = ms.Count & \":\" & ms(2).Length & \":\" & ms.Item(1).Value & \":\" & TypeName(ms)\n"
     "End Function",
     "3:3:22:IMatchCollection2"},
    {"regexp syntax error",
     "Function Main()\n Dim re: Set re = New RegExp\n re.Pattern = \"(\"\n Main = re.Test(\"x\")\nEnd Function",
     "Err:5017"},
    {"class properties and default member",
     "Class Counter\n"
     "  Private m_n\n"
     "  Public Name\n"
     "  Private Sub Class_Initialize(): m_n = 10: End Sub\n"
     "  Public Default Property Get Value(): Value = m_n: End Property\n"
     "  Public Property Let Value(v): m_n = v: End Property\n"
     "  Public Function Bump(by): m_n = m_n + by: Set Bump = Me: End Function\n"
     "End Class\n"
     "Function Main()\n"
     "  Dim c: Set c = New Counter\n"
     "  c.Name = \"x\": c.Value = 5: c.Bump(2).Bump 3\n"
     "  Main = c.Name & c & \":\" & c.Value & \":\" & TypeName(c)\n"
     "End Function",
     "x10:10:Counter"},
    {"class property set and terminate",
     "Dim log\n"
     "Class Holder\n"
     "  Private m_obj\n"
     "  Public Property Set Obj(o): Set m_obj = o: End Property\n"
     "  Public Property Get Obj(): Set Obj = m_obj: End Property\n"
     "  Private Sub Class_Terminate(): log = log & \"bye\": End Sub\n"
     "End Class\n"
     "Function Main()\n"
     "  Dim h: Set h = New Holder\n"
     "  Set h.Obj = CreateObject(\"Scripting.Dictionary\")\n"
     "  h.Obj.Add \"k\", 1\n"
     "  log = h.Obj.Count & \";\"\n"
     "  Set h = Nothing\n"
     "  Main = log\n"
     "End Function",
     "1;bye"},
    {"private member",
     "Class P\n Private x\nEnd Class\nFunction Main()\n Dim p: Set p = New P\n Main = p.x\nEnd Function",
     "Err:438"},
    {"class in dictionary",
     "Class Pt: Public X: End Class\n"
     "Function Main()\n"
     "  Dim d, p: Set d = CreateObject(\"Scripting.Dictionary\")\n"
     "  Set p = New Pt: p.X = 4: d.Add \"p\", p\n"
     "  d(\"p\").X = 9\n"
     "  Main = p.X & IsObject(d(\"p\"))\n"
     "End Function",
     "9True"},
    {"split join filter in a loop",
     "Function Main()\n"
     "  Dim words, i, s: words = Split(\"the quick brown fox\")\n"
     "  For i = UBound(words) To 0 Step -1: s = s & UCase(Left(words(i), 1)) & Mid(words(i), 2) & \" \": Next\n"
     "  Main = RTrim(s) & \"|\" & Join(Filter(words, \"o\"), \"+\")\n"
     "End Function",
     "Fox Brown Quick The|brown+fox"},
    {"eval execute executeglobal getref",
     "Function Twice(n): Twice = n * 2: End Function\n"
     "Function Main()\n"
     "  Dim x, f: Execute \"x = 5\"\n"
     "  ExecuteGlobal \"Function Thrice(n): Thrice = n * 3: End Function\"\n"
     "  Set f = GetRef(\"Twice\")\n"
     "  Main = Eval(\"1 + 2 * 3\") & \":\" & x & \":\" & Eval(\"Thrice(4)\") & \":\" & f(21)\n"
     "End Function",
     "7:5:12:42"},
    {"byref through builtin results",
     "Function Main()\n Dim a: a = Array(3, 1, 2)\n a(0) = Round(2.5) + Round(3.5)\n Main = Join(a, \",\")\nEnd Function",
     "6,1,2"},
};

// A new ScriptControl per case keeps the globals, classes and locale of one script out of the
// next.
TEST(LibraryScripts, ObjectsAndClasses) {
  for (const ScriptCase& c : kObjectScripts) {
    ScriptControl host;
    EXPECT_EQ(runMain(host, c.code), c.expected) << c.name;
  }
}

// The data file is written with CRLF line endings and a high byte, and its folder and name differ
// in case from the script's "DATA" and "names.TXT", so lookup must ignore case.
TEST(LibraryScripts, DataFilesThroughTheFileSystemObject) {
  testing_support::TempDir dir;
  dir.write("Data/Names.txt", "Ann\r\nBo\xE9\r\n");
  std::string result;
  {
    // Relative paths in the script resolve against the temporary folder. The braces end this
    // scope, and the host's, before the files are read back.
    testing_support::ScopedCurrentFolder here{dir.path()};
    ScriptControl host;
    result = runMain(host,
                     "Const ForReading = 1, ForWriting = 2, ForAppending = 8\n"
                     "Function Main()\n"
                     "  Dim fso, ts, s, path: Set fso = CreateObject(\"Scripting.FileSystemObject\")\n"
                     "  path = fso.BuildPath(\"DATA\", \"names.TXT\")\n"
                     "  Set ts = fso.OpenTextFile(path, ForReading)\n"
                     "  Do Until ts.AtEndOfStream: s = s & ts.ReadLine & \"/\": Loop\n"
                     "  ts.Close\n"
                     "  Set ts = fso.OpenTextFile(path, ForAppending): ts.WriteLine \"Cy\": ts.Close\n"
                     "  Set ts = fso.CreateTextFile(\"data\\out.txt\", True): ts.Write s: ts.Close\n"
                     "  Main = s & fso.FileExists(\"data\\OUT.txt\") & fso.GetFile(path).Size\n"
                     "End Function");
  }
  // Size is read after the append: "Ann\r\n" (5) + "Bo?\r\n" (5) + "Cy\r\n" (4) = 14 bytes.
  EXPECT_EQ(result, "Ann/Bo\xE9/True14");
  // WriteLine appends the CRLF ending that the file already uses.
  EXPECT_EQ(dir.read("Data/Names.txt"), "Ann\r\nBo\xE9\r\nCy\r\n");
  // "data\\out.txt" uses a backslash and lowercase, yet must land in the existing Data folder.
  EXPECT_EQ(dir.read("Data/out.txt"), "Ann/Bo\xE9/");
}

// A small brain in the manner of the real ones: keyword replies read from a data file into a
// Dictionary, matched case-blindly, one picked by Rnd, the state handed back by reference.
TEST(LibraryScripts, ABrainAnswersFromItsDataFile) {
  // The file holds one line per keyword, with the keyword before the first "|" and its replies
  // after it, also split on "|".
  testing_support::TempDir dir;
  dir.write("Brain/Replies.txt", "HELLO|Hi there!|Hello, friend.\r\nWEATHER|I like rain.\r\n");
  ScriptControl host;
  ASSERT_TRUE(
      host.AddCode("Dim replies\n"
                   "Function GetResponse(sentence, dataPath, count)\n"
                   "  Dim fso, ts, parts, key\n"
                   "  If Not IsObject(replies) Then\n"
                   "    Set replies = CreateObject(\"Scripting.Dictionary\")\n"
                   "    Set fso = CreateObject(\"Scripting.FileSystemObject\")\n"
                   "    Set ts = fso.OpenTextFile(fso.BuildPath(dataPath, \"REPLIES.TXT\"), 1)\n"
                   "    Do While Not ts.AtEndOfStream\n"
                   "      parts = Split(ts.ReadLine, \"|\", 2)\n"
                   "      replies.Add parts(0), Split(parts(1), \"|\")\n"
                   "    Loop\n"
                   "    ts.Close\n"
                   "    Randomize 1\n"
                   "  End If\n"
                   "  count = count + 1\n"
                   "  For Each key In replies.Keys\n"
                   "    If InStr(1, sentence, key, vbTextCompare) > 0 Then\n"
                   "      GetResponse = replies(key)(Int(Rnd * (UBound(replies(key)) + 1)))\n"
                   "      Exit Function\n"
                   "    End If\n"
                   "  Next\n"
                   "  GetResponse = \"Tell me more.\"\n"
                   "End Function\n"))
      << host.Error().Description;
  // The path names "brain" in lowercase with a trailing backslash, and the script asks BuildPath
  // for "REPLIES.TXT". Both must still reach Brain/Replies.txt.
  const std::string data = (dir.path() / "brain").string() + "\\";
  // The arguments are passed as a vector so that the script's count = count + 1 comes back in
  // args[2].
  std::vector<Value> args{Value::string("well hello you"), Value::string(data), Value::number(0)};
  // Only this first call reads the file. replies is a global of the host and stays an object for
  // the later Run calls. Either of the two HELLO replies is accepted, since Rnd picks between
  // them.
  const std::string first = host.Run("GetResponse", args).toString();
  EXPECT_TRUE(first == "Hi there!" || first == "Hello, friend.") << first << " " << host.Error().Description;
  args[0] = Value::string("How is the Weather?");
  // "Weather" matches the key WEATHER only because InStr is called with vbTextCompare.
  EXPECT_EQ(host.Run("GetResponse", args).toString(), "I like rain.");
  args[0] = Value::string("nothing known");
  // No key occurs in the sentence, so the loop ends and the fallback text is returned.
  EXPECT_EQ(host.Run("GetResponse", args).toString(), "Tell me more.");
  // Three calls, each adding one to the by-reference count that started at 0.
  EXPECT_EQ(args[2].toString(), "3");
}

// The script loops forever under On Error Resume Next. The test expects the step budget of 100000
// to end Run anyway, with kErrScriptTimeout and a description, instead of the error being resumed
// past.
TEST(LibraryScripts, AnEndlessScriptIsStoppedByTheBudget) {
  ScriptControl host;
  host.setStepBudget(100000);
  ASSERT_TRUE(
      host.AddCode("Function Main()\n Dim d: Set d = CreateObject(\"Scripting.Dictionary\")\n"
                   " On Error Resume Next\n Do: d(\"n\") = d(\"n\") + 1: Loop\nEnd Function"));
  host.Run("Main");
  EXPECT_EQ(host.Error().Number, kErrScriptTimeout);
  EXPECT_FALSE(host.Error().Description.empty());
}

}  // namespace
