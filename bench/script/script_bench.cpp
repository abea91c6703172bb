// The script host's speed and memory: re-adding a brain-sized script (time per call, memory over
// 100,000 re-adds), a set of workloads run in VBScript and in the system's python3 side by side,
// whole programs run by the runner and by python3, and the memory of a live class instance
// against a python object.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/PythonRunner.h"
#include "bench/ResidentMemory.h"
#include "script/Builtins.h"
#include "script/ScriptControl.h"

namespace {

// A brain-like script of about 50 KB: constants, globals and many functions.
std::string brainScript() {
  // Option Explicit makes every name need a declaration, so the Dim line must list the two globals
  // GetResponse touches; every line ends in CRLF.
  std::string s = "Option Explicit\r\nConst kVersion = 5\r\nDim gCount, gLast\r\n";
  // Functions are appended until the text passes 50 KB, so the last one may carry it a little
  // past; k only makes each function name and search word distinct (Topic0 looks for "word0",
  // Topic1 for "word1").
  for (int k = 0; s.size() < 50 * 1024; ++k) {
    std::string n = std::to_string(k);
    // Each function mixes a case-insensitive InStr (compare argument 1), a ByRef counter, an
    // ElseIf and a Select Case with single-line Case bodies, so adding the script exercises
    // several statement forms; the Len threshold grows with k.
    s += "Function Topic" + n +
         "(sent, ByRef mem)\r\n"
         "  Dim words, i, reply\r\n"
         "  reply = \"\"\r\n"
         "  If InStr(1, sent, \"word" +
         n +
         "\", 1) > 0 Then\r\n"
         "    reply = \"You said word " +
         n +
         ".\" & vbCrLf\r\n"
         "    mem = mem + 1\r\n"
         "  ElseIf Len(sent) > " +
         n +
         " Then\r\n"
         "    Select Case LCase(Left(sent, 1))\r\n"
         "      Case \"a\", \"e\", \"i\": reply = \"vowel\"\r\n"
         "      Case Else: reply = Mid(sent, 2)\r\n"
         "    End Select\r\n"
         "  End If\r\n"
         "  Topic" +
         n +
         " = reply\r\n"
         "End Function\r\n\r\n";
  }
  // GetResponse comes last and only bumps gCount, so BM_RunGetResponse times one call into a large
  // script rather than any of the topic functions.
  s += "Function GetResponse(sent)\r\n  gCount = gCount + 1\r\n  GetResponse = \"ok\"\r\nEnd Function\r\n";
  return s;
}

// Times one AddCode of the whole script into a host that already holds it, so every iteration
// re-adds the same constants, globals and functions.
void BM_ReAddBrainScript(benchmark::State& state) {
  std::string code = brainScript();
  script::ScriptControl host;
  // This first add, outside the timed loop, makes every timed call a re-add; its result is not
  // checked.
  host.AddCode(code);
  for (auto _ : state) {
    // SkipWithError marks the benchmark as failed at the first AddCode that returns false, so a
    // broken re-add shows as an error rather than as a time.
    if (!host.AddCode(code)) state.SkipWithError("AddCode failed");
  }
  // The label shows whole kilobytes, e.g. 51,300 bytes / 1024 gives "50 KB script".
  state.SetLabel(std::to_string(code.size() / 1024) + " KB script");
}
BENCHMARK(BM_ReAddBrainScript);

// Times one call of GetResponse with a single string argument; the host and its globals live for
// the whole run, so gCount keeps growing across iterations.
void BM_RunGetResponse(benchmark::State& state) {
  script::ScriptControl host;
  host.AddCode(brainScript());
  // The argument list is built once outside the loop, so its construction is not part of the
  // timing.
  std::vector<script::Value> args{script::Value::string("hello there")};
  // DoNotOptimize keeps the returned Value from being dropped as unused by the compiler.
  for (auto _ : state) benchmark::DoNotOptimize(host.Run("GetResponse", args));
}
BENCHMARK(BM_RunGetResponse);

// Prints the time per re-add and how resident memory changes over 100,000 re-adds of the same
// script, which shows whether a re-add keeps holding what earlier adds built.
void reAddMemory() {
  std::string code = brainScript();
  script::ScriptControl host;
  host.AddCode(code);
  long before = bench::residentKb();
  // The clock starts before the first of the 100,000 adds, so the time per call includes the 1,000
  // settling adds.
  auto start = std::chrono::steady_clock::now();
  const int kAdds = 100000;
  for (int i = 0; i < kAdds; ++i) {
    host.AddCode(code);
    if (i == 999) before = bench::residentKb();  // after the allocator has settled
  }
  // For example 3.5 s over 100,000 calls prints 35.00 us per call.
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Growth is measured from add 1,000 to add 100,000, so a host that reuses its memory shows a
  // growth near zero.
  long after = bench::residentKb();
  std::printf(
      "re-add of a %zu KB script, %d times: %.2f us per call; resident %ld KB after 1,000, "
      "%ld KB after %d (growth %ld KB)\n\n",
      code.size() / 1024, kAdds, secs * 1e6 / kAdds, before, after, kAdds, after - before);
}

// One workload written twice; each side defines a no-argument function (Bench in VBScript, bench
// in python) whose result the two sides are compared on as text.
struct Algorithm {
  const char* name;
  const char* needs;  // a built-in the VBScript version calls ("" = none)
  // The VBScript must define Bench; the python text must define bench and end in a newline, since
  // timeBoth appends its driving loop at top level right after it.
  const char* vbs;
  const char* py;
};

// Each pair is written to compute the same value so the results column can be compared; a string
// result is compared by its length, e.g. string building returns 300,000 × 2 = 600,000 characters
// on both sides.
const Algorithm kAlgorithms[] = {
    {"string building", "",
     "Function Bench()\n Dim s, i\n s = \"\"\n For i = 1 To 300000\n  s = s & \"ab\"\n Next\n Bench = s\nEnd Function\n",
     "def bench():\n s = ''\n for i in range(1, 300001):\n  s += 'ab'\n return s\n"},
    {"string building with numbers", "",
     "Function Bench()\n Dim s, i\n For i = 1 To 200000\n  s = s & i & \",\"\n Next\n Bench = s\nEnd Function\n",
     "def bench():\n s = ''\n for i in range(1, 200001):\n  s += str(i) + ','\n return s\n"},
    {"InStr / Replace / Mid", "InStr",
     "Function Bench()\n Dim text, i, n\n text = \"the quick brown fox jumps over the lazy dog \"\n"
     " For i = 1 To 100000\n  n = n + InStr(text, \"lazy\")\n  n = n + Len(Replace(text, \"o\", \"0\"))\n"
     "  n = n + Len(Mid(text, 5, 10))\n Next\n Bench = n\nEnd Function\n",
     "def bench():\n text = 'the quick brown fox jumps over the lazy dog '\n n = 0\n for i in range(1, 100001):\n"
     "  n = n + text.find('lazy') + 1\n  n = n + len(text.replace('o', '0'))\n  n = n + len(text[4:14])\n return n\n"},
    {"numeric loop", "",
     "Function Bench()\n Dim i, total\n total = 0\n For i = 1 To 3000000\n  total = total + (i Mod 7) * 3\n Next\n"
     " Bench = total\nEnd Function\n",
     "def bench():\n total = 0\n for i in range(1, 3000001):\n  total = total + (i % 7) * 3\n return total\n"},
    {"floating-point loop", "Int",
     "Function Bench()\n Dim i, x\n x = 0\n For i = 1 To 2000000\n  x = x + i / 3 - i * 0.25\n Next\n"
     " Bench = Int(x)\nEnd Function\n",
     "import math\ndef bench():\n x = 0\n for i in range(1, 2000001):\n  x = x + i / 3 - i * 0.25\n return math.floor(x)\n"},
    {"array insertion sort", "",
     "Function Bench()\n Dim a(), i, j, t, n\n n = 3000\n ReDim a(n - 1)\n"
     " For i = 0 To n - 1 : a(i) = (i * 7919) Mod 1000 : Next\n For i = 1 To n - 1\n  t = a(i) : j = i - 1\n"
     "  Do While j >= 0\n   If a(j) <= t Then Exit Do\n   a(j + 1) = a(j) : j = j - 1\n  Loop\n  a(j + 1) = t\n Next\n"
     " Bench = a(0) + a(n - 1) * 1000 + a(n \\ 2)\nEnd Function\n",
     "def bench():\n n = 3000\n a = [0] * n\n for i in range(n):\n  a[i] = (i * 7919) % 1000\n for i in range(1, n):\n"
     "  t = a[i]\n  j = i - 1\n  while j >= 0:\n   if a[j] <= t:\n    break\n   a[j + 1] = a[j]\n   j = j - 1\n"
     "  a[j + 1] = t\n return a[0] + a[n - 1] * 1000 + a[n // 2]\n"},
    {"recursive calls", "",
     "Function Fib(n)\n If n < 2 Then\n  Fib = n\n Else\n  Fib = Fib(n - 1) + Fib(n - 2)\n End If\nEnd Function\n"
     "Function Bench()\n Bench = Fib(25)\nEnd Function\n",
     "def fib(n):\n if n < 2:\n  return n\n return fib(n - 1) + fib(n - 2)\ndef bench():\n return fib(25)\n"},
    {"Dictionary", "CreateObject",
     "Function Bench()\n Dim d, i, n, k\n Set d = CreateObject(\"Scripting.Dictionary\")\n For i = 1 To 200000\n"
     "  k = \"k\" & (i Mod 5000)\n  If d.Exists(k) Then\n   d(k) = d(k) + 1\n  Else\n   d.Add k, 1\n  End If\n Next\n"
     " For Each k In d.Keys\n  n = n + d(k)\n Next\n Bench = n + d.Count\nEnd Function\n",
     "def bench():\n d = {}\n for i in range(1, 200001):\n  k = 'k' + str(i % 5000)\n  if k in d:\n   d[k] = d[k] + 1\n"
     "  else:\n   d[k] = 1\n n = 0\n for k in list(d.keys()):\n  n = n + d[k]\n return n + len(d)\n"},
    {"RegExp", "RegExp",
     "Function Bench()\n Dim re, i, n, text\n Set re = New RegExp\n re.Pattern = \"(\\w+)@(\\w+)\\.com\"\n re.Global = True\n"
     " text = \"mail anna@example.com or bob@test.com today\"\n For i = 1 To 50000\n"
     "  If re.Test(text) Then n = n + re.Execute(text).Count\n  n = n + Len(re.Replace(text, \"$2\"))\n Next\n Bench = n\nEnd Function\n",
     "import re\ndef bench():\n rx = re.compile(r'(\\w+)@(\\w+)\\.com')\n text = 'mail anna@example.com or bob@test.com today'\n n = 0\n"
     " for i in range(1, 50001):\n  if rx.search(text):\n   n = n + len(rx.findall(text))\n  n = n + len(rx.sub(r'\\2', text))\n"
     " return n\n"},
    {"string building and parsing", "Split",
     "Function Bench()\n Dim s, i, parts, kv, total, p\n s = \"\"\n For i = 1 To 20000\n"
     "  s = s & \"name\" & i & \"=\" & (i * 3) & \";\"\n Next\n parts = Split(s, \";\")\n total = 0\n"
     " For Each p In parts\n  If Len(p) > 0 Then\n   kv = Split(p, \"=\")\n"
     "   total = total + CLng(kv(1)) + Len(Mid(kv(0), 5))\n  End If\n Next\n Bench = total\nEnd Function\n",
     "def bench():\n s = ''\n for i in range(1, 20001):\n  s += 'name' + str(i) + '=' + str(i * 3) + ';'\n total = 0\n"
     " for p in s.split(';'):\n  if len(p) > 0:\n   kv = p.split('=')\n   total = total + int(kv[1]) + len(kv[0][4:])\n"
     " return total\n"},
    {"class objects, properties, methods", "",
     "Class Acc\n Private m_total, m_n\n Public Property Get Total : Total = m_total : End Property\n"
     " Public Property Let Total(v) : m_total = v : End Property\n"
     " Public Sub Add(v) : m_total = m_total + v : m_n = m_n + 1 : End Sub\n"
     " Public Function Mean() : Mean = m_total \\ m_n : End Function\nEnd Class\n"
     "Function Bench()\n Dim objs(99), i, j, o, s\n For i = 0 To 99 : Set objs(i) = New Acc : objs(i).Total = i : Next\n"
     " For j = 1 To 2000\n  For i = 0 To 99\n   Set o = objs(i)\n   o.Add j\n  Next\n Next\n s = 0\n"
     " For i = 0 To 99 : s = s + objs(i).Mean() + objs(i).Total : Next\n Bench = s\nEnd Function\n",
     "class Acc:\n def __init__(self):\n  self._total = 0\n  self._n = 0\n @property\n def total(self):\n  return self._total\n"
     " @total.setter\n def total(self, v):\n  self._total = v\n def add(self, v):\n  self._total = self._total + v\n"
     "  self._n = self._n + 1\n def mean(self):\n  return self._total // self._n\n"
     "def bench():\n objs = [Acc() for i in range(100)]\n for i in range(100):\n  objs[i].total = i\n"
     " for j in range(1, 2001):\n  for i in range(100):\n   o = objs[i]\n   o.add(j)\n s = 0\n"
     " for i in range(100):\n  s = s + objs[i].mean() + objs[i].total\n return s\n"},
    {"dictionary-heavy", "CreateObject",
     "Function Bench()\n Dim d, i, k, n\n Set d = CreateObject(\"Scripting.Dictionary\")\n"
     " For i = 1 To 50000 : d.Add \"key\" & i, i : Next\n For i = 1 To 50000 Step 3 : d.Remove \"key\" & i : Next\n"
     " n = 0\n For i = 1 To 100000\n  k = \"key\" & (i Mod 50000 + 1)\n  If d.Exists(k) Then n = n + d.Item(k)\n Next\n"
     " For Each k In d.Keys : n = n + Len(k) : Next\n Bench = n + d.Count\nEnd Function\n",
     "def bench():\n d = {}\n for i in range(1, 50001):\n  d['key' + str(i)] = i\n for i in range(1, 50001, 3):\n"
     "  del d['key' + str(i)]\n n = 0\n for i in range(1, 100001):\n  k = 'key' + str(i % 50000 + 1)\n  if k in d:\n"
     "   n = n + d[k]\n for k in list(d.keys()):\n  n = n + len(k)\n return n + len(d)\n"},
    {"word count", "Split",
     "Function Bench()\n Dim text, words, w, d, i, n, r\n"
     " text = \"The quick brown fox jumps over the lazy dog and the dog sleeps while the fox runs away \"\n"
     " For i = 1 To 4 : text = text & text : Next\n Set d = CreateObject(\"Scripting.Dictionary\")\n n = 0\n"
     " For r = 1 To 100\n  words = Split(text, \" \")\n  For Each w In words\n   If Len(w) > 0 Then\n"
     "    w = UCase(w)\n    If InStr(w, \"O\") > 0 Then n = n + 1\n    d(w) = d(w) + 1\n   End If\n  Next\n Next\n"
     " Bench = n * 1000 + d.Count + d(\"THE\")\nEnd Function\n",
     "def bench():\n text = 'The quick brown fox jumps over the lazy dog and the dog sleeps while the fox runs away '\n"
     " for i in range(4):\n  text = text + text\n d = {}\n n = 0\n for r in range(100):\n  for w in text.split(' '):\n"
     "   if len(w) > 0:\n    w = w.upper()\n    if 'O' in w:\n     n = n + 1\n    d[w] = d.get(w, 0) + 1\n"
     " return n * 1000 + len(d) + d['THE']\n"},
    {"brain word loop", "Split",
     "Function Bench()\n Dim lines(3), d, r, w, words, list, n\n"
     " lines(0) = \"what is the capital of france and where is paris\"\n"
     " lines(1) = \"tell me about the weather in paris today\"\n"
     " lines(2) = \"i like to talk about music and films\"\n"
     " lines(3) = \"do you know where the capital of spain is\"\n"
     " list = \" CAPITAL PARIS MUSIC WEATHER SPAIN FRANCE FILMS TALK \"\n"
     " Set d = CreateObject(\"Scripting.Dictionary\")\n n = 0\n"
     " For r = 1 To 20000\n  words = Split(UCase(lines(r Mod 4)), \" \")\n  For Each w In words\n"
     "   If d.Exists(w) Then d(w) = d(w) + 1 Else d.Add w, 1\n"
     "   If InStr(1, list, \" \" & w & \" \") > 0 Then n = n + 1\n  Next\n Next\n"
     " Bench = n * 1000 + d.Count + d(\"PARIS\")\nEnd Function\n",
     "def bench():\n lines = ['what is the capital of france and where is paris',\n"
     "  'tell me about the weather in paris today', 'i like to talk about music and films',\n"
     "  'do you know where the capital of spain is']\n"
     " lst = ' CAPITAL PARIS MUSIC WEATHER SPAIN FRANCE FILMS TALK '\n d = {}\n n = 0\n"
     " for r in range(1, 20001):\n  words = lines[r % 4].upper().split(' ')\n  for w in words:\n"
     "   if w in d:\n    d[w] = d[w] + 1\n   else:\n    d[w] = 1\n"
     "   if lst.find(' ' + w + ' ') + 1 > 0:\n    n = n + 1\n"
     " return n * 1000 + len(d) + d['PARIS']\n"},
    {"read-modify-write through default properties", "CreateObject",
     "Class Tally\n Private m_d\n Private Sub Class_Initialize\n  Set m_d = CreateObject(\"Scripting.Dictionary\")\n End Sub\n"
     " Public Default Property Get Item(k)\n  If m_d.Exists(k) Then Item = m_d(k) Else Item = 0\n End Property\n"
     " Public Property Let Item(k, v)\n  m_d(k) = v\n End Property\nEnd Class\n"
     "Function Bench()\n Dim d, t, i, k, n\n Set d = CreateObject(\"Scripting.Dictionary\")\n Set t = New Tally\n"
     " For i = 1 To 60000\n  k = \"w\" & (i Mod 300)\n  d(k) = d(k) & \"x\"\n  d.Item(k & \"n\") = d.Item(k & \"n\") + i\n"
     "  t(k) = t(k) + 2\n Next\n n = 0\n For Each k In d.Keys\n  n = n + Len(d(k))\n Next\n"
     " Bench = n + d(\"w7n\") + t(\"w7\")\nEnd Function\n",
     "class Tally:\n def __init__(self):\n  self._d = {}\n def __getitem__(self, k):\n"
     "  return self._d[k] if k in self._d else 0\n def __setitem__(self, k, v):\n  self._d[k] = v\n"
     "def bench():\n d = {}\n t = Tally()\n for i in range(1, 60001):\n  k = 'w' + str(i % 300)\n"
     "  d[k] = d.get(k, '') + 'x'\n  d[k + 'n'] = d.get(k + 'n', 0) + i\n  t[k] = t[k] + 2\n n = 0\n"
     " for k in list(d.keys()):\n  v = d[k]\n  n = n + (len(v) if isinstance(v, str) else len(str(v)))\n"
     " return n + d['w7n'] + t['w7']\n"},
};

// Strings become their length so the printed result stays short and matches what the python side
// prints (len(r) for a str); other values use Value's own text form.
std::string resultText(const script::Value& v) {
  if (v.isString()) return std::to_string(v.asString().size());
  return v.toString();
}

// Processor time of this process, in seconds: on a busy machine, time spent waiting for a
// processor is not the interpreter's.
double cpuSeconds() {
  // The process clock counts processor time of the whole process; e.g. 2 s and 500,000,000 ns give
  // 2.5.
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Number of timed runs per side; timeBoth and wholePrograms each keep the minimum of them.
constexpr int kRuns = 15;

// The reference: Debian's own interpreter, what a user has (not whichever python3 is first on
// PATH). Both sides are timed inside their own process, so neither pays its start-up.
constexpr const char* kPython = "/usr/bin/python3";

// Best of kRuns runs on each side (the machine may be busy), in processor seconds, the two
// sides taking turns; the results in `vbsResult` and `pyResult`.
void timeBoth(const Algorithm& a, double& vbsBest, std::string& vbsResult, double& pyBest,
              std::string& pyResult) {
  // Zero means "no time" to the caller; it stays zero when the VBScript does not compile, and
  // python is then never started.
  vbsBest = pyBest = 0;
  script::ScriptControl host;
  if (!host.AddCode(a.vbs)) {
    vbsResult = "error " + host.Error().Description;
    return;
  }
  // The python child runs the workload's definitions and then a loop that calls bench once for
  // each line it reads on stdin, printing the result (its length for a str) and that call's
  // process time, flushed so each answer is written out at once.
  bench::PythonRunner python(
      {kPython, "-c",
       std::string(a.py) +
           "import sys, time\nfor _ in sys.stdin:\n t = time.process_time()\n r = bench()\n"
           " t = time.process_time() - t\n print(len(r) if isinstance(r, str) else r, t, flush=True)\n"});
  // Set high so the first run's time becomes the minimum; a value of 1e9 after the loop means
  // python gave no time at all.
  vbsBest = pyBest = 1e9;
  // The two sides alternate within each round, so a slow spell on the machine tends to fall on
  // both.
  for (int i = 0; i < kRuns; ++i) {
    // Only the Run call sits between the two clock readings; turning the result into text happens
    // after.
    const double start = cpuSeconds();
    script::Value v = host.Run("Bench");
    vbsBest = std::min(vbsBest, cpuSeconds() - start);
    // A runtime error ends the rounds and reports zero time for VBScript; if it happens in the
    // first round python has not run yet, and pyBest is turned from 1e9 to 0 below.
    if (host.Error().Number) {
      vbsResult = "error " + host.Error().Description;
      vbsBest = 0;
      break;
    }
    vbsResult = resultText(v);
    // Replacing the result with an empty Value drops what it held before python's turn, so a large
    // result such as a 600,000-character string is not carried into the next round.
    v = script::Value();
    // python answers "<result> <seconds>".
    const std::string answer = python.runOnce();
    const size_t sp = answer.find(' ');
    // The time follows the first space; an answer with no space, or one atof cannot read, gives py
    // = 0. For example "600000 0.0123" gives the result "600000" and 0.0123 s.
    const double py = sp == std::string::npos ? 0 : std::atof(answer.c_str() + sp + 1);
    if (py > 0) pyResult = answer.substr(0, sp);
    // Once a round yields no positive time pyBest becomes 0, and min keeps it at 0 for the
    // remaining rounds, so the row shows no python time.
    pyBest = py > 0 ? std::min(pyBest, py) : 0;
  }
  // 1e9 is left only if no round reached python; it is reported as 0.
  if (pyBest >= 1e9) pyBest = 0;
}

// Runs a python program and reads the last line it prints.
std::string runPython(const std::string& program) {
  // mkstemp replaces the six X's with a unique name and creates the file; the descriptor is closed
  // at once and the file is rewritten by path through ofstream.
  char path[] = "/tmp/script_bench_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  {
    std::ofstream out(path);
    out << program;
  }
  std::string cmd = std::string(kPython) + " " + path;
  std::string line;
  // Each fgets overwrites line, so only the last line read (at most 255 characters, newline kept)
  // remains; if the command cannot be started, line stays empty.
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) line = buf;
    pclose(p);
  }
  // The file is removed whether or not python ran.
  std::remove(path);
  return line;
}

// `only`: run the workloads whose name contains it ("" = all).
void sideBySide(const std::string& only) {
  std::printf("%-36s %12s %12s %8s  %s\n", "workload", "VBScript ms", "python3 ms", "ratio", "results");
  const script::Builtins& lib = script::Builtins::standard();
  bench::stayOnThisProcessor();
  for (const Algorithm& a : kAlgorithms) {
    // An empty `only` matches every name, since find("") returns 0.
    if (std::string(a.name).find(only) == std::string::npos) continue;
    // An empty needs string skips the check; otherwise a built-in the library does not find (a
    // negative result) lists the workload with dashes instead of running it.
    if (*a.needs && lib.find(a.needs) < 0) {
      std::printf("%-36s %12s %12s %8s  (needs the built-in library: %s)\n", a.name, "-", "-", "-", a.needs);
      continue;
    }
    std::string rv, rp;
    double tv = 0, tp = 0;
    timeBoth(a, tv, rv, tp, rp);
    // Ratio is VBScript time over python time, e.g. 120 ms against 80 ms prints 1.50; a zero
    // python time prints 0. MISMATCH marks any difference in the result texts, an error text on
    // the VBScript side included.
    std::printf("%-36s %12.2f %12.2f %8.2f  %s / %s%s\n", a.name, tv * 1e3, tp * 1e3, tp > 0 ? tv / tp : 0.0,
                rv.c_str(), rp.c_str(), rv == rp ? "" : "  MISMATCH");
  }
  std::printf(
      "(ratio = VBScript time / %s time, processor time, best of fifteen runs each, the two "
      "taking turns on one processor, start-up excluded; below 1 means the script host is faster)\n\n",
      kPython);
}

// Whole programs: the runner (vbsrun) and python3 each started on a program file, as a user
// runs a script, the loop written at the top level of the file (its variables then are the
// script's globals, a module's names in python). Each side's start-up is measured on a program
// that only prints, and taken off.
struct Program {
  const char* name;
  const char* vbs;
  const char* py;
};

// Each program prints one number at its end (WScript.Echo, print); runProgram keeps the last line
// of output, and the two lines are compared as text.
const Program kPrograms[] = {
    {"brain word loop, top level, 40,000 rounds",
     "Dim lines(3), d, r, w, words, list, n\n"
     "lines(0) = \"what is the capital of france and where is paris\"\n"
     "lines(1) = \"tell me about the weather in paris today\"\n"
     "lines(2) = \"i like to talk about music and films\"\n"
     "lines(3) = \"do you know where the capital of spain is\"\n"
     "list = \" CAPITAL PARIS MUSIC WEATHER SPAIN FRANCE FILMS TALK \"\n"
     "Set d = CreateObject(\"Scripting.Dictionary\")\nn = 0\n"
     "For r = 1 To 40000\n  words = Split(UCase(lines(r Mod 4)), \" \")\n  For Each w In words\n"
     "    If d.Exists(w) Then d(w) = d(w) + 1 Else d.Add w, 1\n"
     "    If InStr(1, list, \" \" & w & \" \") > 0 Then n = n + 1\n  Next\nNext\n"
     "WScript.Echo n * 1000 + d.Count + d(\"PARIS\")\n",
     "lines = ['what is the capital of france and where is paris',\n"
     "  'tell me about the weather in paris today', 'i like to talk about music and films',\n"
     "  'do you know where the capital of spain is']\n"
     "lst = ' CAPITAL PARIS MUSIC WEATHER SPAIN FRANCE FILMS TALK '\nd = {}\nn = 0\n"
     "for r in range(1, 40001):\n  words = lines[r % 4].upper().split(' ')\n  for w in words:\n"
     "    if w in d:\n      d[w] = d[w] + 1\n    else:\n      d[w] = 1\n"
     "    if lst.find(' ' + w + ' ') + 1 > 0:\n      n = n + 1\n"
     "print(n * 1000 + len(d) + d['PARIS'])\n"},
};

// A file in /tmp holding `text`, removed with the object.
class TempFile {
 public:
  // The suffix stays after the six X's; mkstemps is told its length so only the X's are replaced,
  // e.g. ".vbs" passes 4.
  TempFile(const std::string& text, const char* suffix) {
    m_path = "/tmp/script_bench_XXXXXX" + std::string(suffix);
    // mkstemps rewrites the template in place, so it gets a writable, NUL-terminated copy rather
    // than the string's own buffer.
    std::vector<char> name(m_path.begin(), m_path.end());
    name.push_back('\0');
    const int fd = mkstemps(name.data(), static_cast<int>(std::string(suffix).size()));
    // When no file can be made, m_ok stays false and m_path keeps the template.
    if (fd < 0) return;
    m_path = name.data();
    // One write call; ok() is true only when it wrote every byte, so a short write counts as
    // failure.
    const ssize_t written = write(fd, text.data(), text.size());
    close(fd);
    m_ok = written == static_cast<ssize_t>(text.size());
  }
  // Copying is deleted so that exactly one object removes its file.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { std::remove(m_path.c_str()); }
  const std::string& path() const { return m_path; }
  bool ok() const { return m_ok; }

 private:
  std::string m_path;
  bool m_ok = false;
};

// Runs a program to its end, its output read; the processor time it took (user and system, in
// seconds), or -1 when it could not run or failed. `output`: its last line.
double runProgram(const std::vector<std::string>& args, std::string& output) {
  // The child's stdout becomes the write end of a pipe; both original ends are closed in the
  // child, leaving stdout as its only copy of the write end.
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn does no PATH search, so args[0] must be a path to the executable, like kPython;
  // the child gets this process's environment.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end before reading, or read would never see end of file after the
  // child exits.
  close(out[1]);
  std::string text;
  char buf[4096];
  ssize_t got;
  while ((got = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(got));
  close(out[0]);
  // A failed spawn is only reported after the pipe is drained and closed, so no descriptor stays
  // open on that path.
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  // wait4 reaps the child and returns its resource usage in one call; death by signal or a nonzero
  // exit status counts as failure.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  output = text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
  const auto seconds = [](const timeval& tv) { return static_cast<double>(tv.tv_sec) + tv.tv_usec * 1e-6; };
  // User plus system time of the child alone, from the usage wait4 filled in.
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The best of kRuns runs of each of the four (program and start-up, on each side), taking turns.
void wholePrograms(const std::string& only) {
  std::printf("%-44s %12s %12s %8s  %s\n", "whole program (net of start-up)", "vbsrun ms", "python3 ms",
              "ratio", "results");
  bench::stayOnThisProcessor();
  // The start-up programs only print 1; their files are written once and shared by every program
  // below.
  const TempFile vbsEmpty("WScript.Echo 1\n", ".vbs"), pyEmpty("print(1)\n", ".py");
  for (const Program& p : kPrograms) {
    if (std::string(p.name).find(only) == std::string::npos) continue;
    const TempFile vbs(p.vbs, ".vbs"), py(p.py, ".py");
    if (!vbs.ok() || !py.ok() || !vbsEmpty.ok() || !pyEmpty.ok()) {
      std::printf("%-44s (cannot write the program files)\n", p.name);
      continue;
    }
    // The order is used below: index 0 and 1 are the runner on the program and on the start-up
    // file, 2 and 3 python likewise, and the net times subtract 1 from 0 and 3 from 2.
    const std::vector<std::string> runs[4] = {{VEL_VBSRUN, vbs.path()},
                                              {VEL_VBSRUN, vbsEmpty.path()},
                                              {kPython, py.path()},
                                              {kPython, pyEmpty.path()}};
    double best[4] = {1e9, 1e9, 1e9, 1e9};
    std::string results[4];
    for (int i = 0; i < kRuns; ++i) {
      // All four take turns within each round, so load on the machine falls on them alike.
      for (int k = 0; k < 4; ++k) {
        const double t = runProgram(runs[k], results[k]);
        // A failure sets -1, and min with any later positive time keeps -1, so one failed run
        // marks that entry failed for good.
        best[k] = t < 0 ? -1 : std::min(best[k], t);
      }
    }
    if (best[0] < 0 || best[1] < 0 || best[2] < 0 || best[3] < 0) {
      std::printf("%-44s (a program failed)\n", p.name);
      continue;
    }
    // For example 450 ms for the program less 20 ms for the start-up file gives 430 ms net.
    const double vbsNet = best[0] - best[1], pyNet = best[2] - best[3];
    std::printf("%-44s %12.1f %12.1f %8.2f  %s / %s%s\n", p.name, vbsNet * 1e3, pyNet * 1e3,
                pyNet > 0 ? vbsNet / pyNet : 0.0, results[0].c_str(), results[2].c_str(),
                results[0] == results[2] ? "" : "  MISMATCH");
    std::printf("%-44s %12.1f %12.1f\n", "  (start-up alone)", best[1] * 1e3, best[3] * 1e3);
  }
  std::printf(
      "(ratio = vbsrun's time / %s's time on the same program, processor time of the whole process "
      "less that of one that only prints, best of fifteen runs each, taking turns on one processor)\n\n",
      kPython);
}

// Heap bytes per element that a VBScript Make(n) keeps alive against what `pyMake` (python
// code that leaves its result in `kept`) allocates under tracemalloc, both for kCount elements.
void liveMemory(const char* what, const std::string& vbs, const std::string& pyMake) {
  // Both sides build 200,000 elements and divide by that count.
  const int kCount = 200000;
  script::ScriptControl host;
  host.AddCode(vbs);
  std::vector<script::Value> args{script::Value::number(kCount)};
  // Heap blocks in use plus blocks mapped on their own (a large array may be either, as the
  // allocator's thresholds stand after the workloads above).
  const auto inUse = [] {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
  };
  const size_t before = inUse();
  // `kept` holds the returned array or Dictionary until the function ends, so `after` counts what
  // Make built and still holds, along with anything else the call left allocated.
  script::Value kept = host.Run("Make", args);
  const size_t after = inUse();
  // For example 16,000,000 bytes over 200,000 elements give 80 bytes each.
  const double perVbs = static_cast<double>(after - before) / kCount;
  // tracemalloc starts before pyMake runs, so the difference counts only memory allocated from
  // then on and still traced after it, divided by n; the printed number is the last line runPython
  // returns.
  const std::string line = runPython("import tracemalloc\nn = " + std::to_string(kCount) +
                                     "\ntracemalloc.start()\nbase = tracemalloc.get_traced_memory()[0]\n" +
                                     pyMake + "print((tracemalloc.get_traced_memory()[0] - base) / n)\n");
  // An empty or unreadable line gives 0, and the ratio is then printed as 0.
  const double perPy = std::atof(line.c_str());
  std::printf("%s: VBScript %.0f bytes, %s %.0f bytes, ratio %.2f\n\n", what, perVbs, kPython, perPy,
              perPy > 0 ? perVbs / perPy : 0.0);
}

// A live object of a class with three fields against a python object with three attributes,
// 200,000 of them kept in an array (a list); and a Dictionary entry with a text key ("key1",
// "key2", ...) and a whole-number item against a python dict entry, 200,000 entries.
void instanceMemory() {
  // Make returns the array itself, so its slots are counted along with the instances they point
  // to.
  liveMemory("live class instance with three fields (array slot included)",
             "Class Item\n Public A, B, C\nEnd Class\n"
             "Function Make(n)\n Dim a(), i\n ReDim a(n - 1)\n For i = 0 To n - 1\n  Set a(i) = New Item\n"
             "  a(i).A = i : a(i).B = i + 1 : a(i).C = i + 2\n Next\n Make = a\nEnd Function\n",
             "class Item:\n def __init__(self, i):\n  self.a = i\n  self.b = i + 1\n  self.c = i + 2\n"
             "kept = [Item(i) for i in range(n)]\n");
  // Set is needed because d is an object; the key texts are built inside Make, so their memory is
  // counted.
  liveMemory("Dictionary entry, text key and whole-number item (key text included)",
             "Function Make(n)\n Dim d, i\n Set d = CreateObject(\"Scripting.Dictionary\")\n"
             " For i = 1 To n : d.Add \"key\" & i, i : Next\n Set Make = d\nEnd Function\n",
             "kept = {}\nfor i in range(1, n + 1):\n kept['key' + str(i)] = i\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Unbuffered stdout makes each row appear as soon as it is printed and keeps its order against
  // anything else written to the terminal.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // --only=TEXT: just the side-by-side workloads and whole programs whose name contains TEXT.
  const std::string kOnly = "--only=";
  // rfind(kOnly, 0) == 0 tests for the prefix; the match is case-sensitive, so "--only=Dict" picks
  // "Dictionary" but not "dictionary-heavy", and this mode skips the memory sections and the
  // library benchmarks.
  if (argc > 1 && std::string(argv[1]).rfind(kOnly, 0) == 0) {
    sideBySide(argv[1] + kOnly.size());
    wholePrograms(argv[1] + kOnly.size());
    return 0;
  }
  sideBySide("");
  wholePrograms("");
  instanceMemory();
  reAddMemory();
  // The benchmark library reads the command-line flags only here, after the sections above have
  // printed their tables.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
