// The script host's speed and memory: re-adding a brain-sized script (time per call, memory over
// 100,000 re-adds) and a set of algorithms run in VBScript and in python3 side by side.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/script/Builtins.h"
#include "platform/script/ScriptControl.h"

namespace {

// A brain-like script of about 50 KB: constants, globals and many functions.
std::string brainScript() {
  std::string s = "Option Explicit\r\nConst kVersion = 5\r\nDim gCount, gLast\r\n";
  for (int k = 0; s.size() < 50 * 1024; ++k) {
    std::string n = std::to_string(k);
    s += "Function Topic" + n + "(sent, ByRef mem)\r\n"
         "  Dim words, i, reply\r\n"
         "  reply = \"\"\r\n"
         "  If InStr(1, sent, \"word" + n + "\", 1) > 0 Then\r\n"
         "    reply = \"You said word " + n + ".\" & vbCrLf\r\n"
         "    mem = mem + 1\r\n"
         "  ElseIf Len(sent) > " + n + " Then\r\n"
         "    Select Case LCase(Left(sent, 1))\r\n"
         "      Case \"a\", \"e\", \"i\": reply = \"vowel\"\r\n"
         "      Case Else: reply = Mid(sent, 2)\r\n"
         "    End Select\r\n"
         "  End If\r\n"
         "  Topic" + n + " = reply\r\n"
         "End Function\r\n\r\n";
  }
  s += "Function GetResponse(sent)\r\n  gCount = gCount + 1\r\n  GetResponse = \"ok\"\r\nEnd Function\r\n";
  return s;
}

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_ReAddBrainScript(benchmark::State& state) {
  std::string code = brainScript();
  script::ScriptControl host;
  host.AddCode(code);
  for (auto _ : state) {
    if (!host.AddCode(code)) state.SkipWithError("AddCode failed");
  }
  state.SetLabel(std::to_string(code.size() / 1024) + " KB script");
}
BENCHMARK(BM_ReAddBrainScript);

void BM_RunGetResponse(benchmark::State& state) {
  script::ScriptControl host;
  host.AddCode(brainScript());
  std::vector<script::Value> args{script::Value::string("hello there")};
  for (auto _ : state) benchmark::DoNotOptimize(host.Run("GetResponse", args));
}
BENCHMARK(BM_RunGetResponse);

void reAddMemory() {
  std::string code = brainScript();
  script::ScriptControl host;
  host.AddCode(code);
  long before = residentKb();
  auto start = std::chrono::steady_clock::now();
  const int kAdds = 100000;
  for (int i = 0; i < kAdds; ++i) {
    host.AddCode(code);
    if (i == 999) before = residentKb();  // after the allocator has settled
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  long after = residentKb();
  std::printf("re-add of a %zu KB script, %d times: %.2f us per call; resident %ld KB after 1,000, "
              "%ld KB after %d (growth %ld KB)\n\n",
              code.size() / 1024, kAdds, secs * 1e6 / kAdds, before, after, kAdds, after - before);
}

struct Algorithm {
  const char* name;
  const char* needs;  // a built-in the VBScript version calls ("" = none)
  const char* vbs;
  const char* py;
};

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
};

std::string resultText(const script::Value& v) {
  if (v.isString()) return std::to_string(v.asString().size());
  return v.toString();
}

// Best of seven runs (the machine may be busy), in seconds; the result in `result`.
double timeVbs(const Algorithm& a, std::string& result) {
  script::ScriptControl host;
  if (!host.AddCode(a.vbs)) {
    result = "error " + host.Error().Description;
    return 0;
  }
  double best = 1e9;
  for (int i = 0; i < 7; ++i) {
    auto start = std::chrono::steady_clock::now();
    script::Value v = host.Run("Bench");
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (host.Error().Number) {
      result = "error " + host.Error().Description;
      return 0;
    }
    result = resultText(v);
  }
  return best;
}

double timePython(const Algorithm& a, std::string& result) {
  char path[] = "/tmp/script_bench_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return 0;
  close(fd);
  {
    std::ofstream out(path);
    out << a.py
        << "import time\nbest = 1e9\nfor _ in range(7):\n t = time.perf_counter()\n r = bench()\n"
           " best = min(best, time.perf_counter() - t)\nprint(len(r) if isinstance(r, str) else r, best)\n";
  }
  std::string cmd = std::string("python3 ") + path;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[256] = {0};
  if (p && std::fgets(buf, sizeof buf, p)) {
    std::string line = buf;
    size_t sp = line.find(' ');
    result = line.substr(0, sp);
    double secs = std::atof(line.c_str() + sp + 1);
    pclose(p);
    std::remove(path);
    return secs;
  }
  if (p) pclose(p);
  std::remove(path);
  return 0;
}

void sideBySide() {
  std::printf("%-30s %12s %12s %10s  %s\n", "algorithm", "VBScript ms", "python3 ms", "ratio", "results");
  const script::Builtins& lib = script::Builtins::standard();
  for (const Algorithm& a : kAlgorithms) {
    if (*a.needs && lib.find(a.needs) < 0) {
      std::printf("%-30s %12s %12s %10s  (needs the built-in library: %s)\n", a.name, "-", "-", "-", a.needs);
      continue;
    }
    std::string rv, rp;
    double tv = timeVbs(a, rv);
    double tp = timePython(a, rp);
    std::printf("%-30s %12.2f %12.2f %9.2fx  %s / %s%s\n", a.name, tv * 1e3, tp * 1e3, tv > 0 ? tp / tv : 0.0,
                rv.c_str(), rp.c_str(), rv == rp ? "" : "  MISMATCH");
  }
  std::printf("(ratio = python3 time / VBScript time; above 1 means the script host is faster)\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  sideBySide();
  reAddMemory();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
