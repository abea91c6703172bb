#include "base/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>

#include "base/VelError.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

using namespace vel;
using testing_support::TempDir;

TEST(Files, LinesSplitOnEveryLineEndAndJoinWithCrLf) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines);
  EXPECT_EQ(joinLines({"a", "b"}), "a\r\nb\r\n");
}

TEST(Files, ReadMissingFileIsError53) {
  TempDir dir;
  try {
    readWholeFile(dir / "missing.dat");
    FAIL();
  } catch (const VelError& e) {
    EXPECT_EQ(e.number(), kErrFileNotFound);
  }
  EXPECT_FALSE(tryReadWholeFile(dir / "missing.dat"));
}

TEST(Files, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
  TempDir dir;
  auto file = dir.write("data.dat", "old");
  writeFileAtomic(file, std::string("new\0bytes", 9));
  EXPECT_EQ(readWholeFile(file), std::string("new\0bytes", 9));
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(Files, AtomicWriteOfPiecesWritesThemInOrder) {
  TempDir dir;
  auto file = dir.write("data.dat", "old content, longer than the new");
  writeFileAtomic(file, {"head", "", std::string_view("\0mid", 4), "tail"});
  EXPECT_EQ(readWholeFile(file), std::string("head\0midtail", 12));
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(Files, AtomicWriteIntoMissingFolderFailsAndKeepsNothing) {
  TempDir dir;
  EXPECT_THROW(writeFileAtomic(dir / "no/such/file.dat", "x"), VelError);
}

// Root may write into any folder, so as root the writer runs as an unprivileged user in a child.
TEST(Files, AtomicWriteIntoReadOnlyFolderKeepsOriginal) {
  TempDir dir;
  auto file = dir.write("data.dat", "old");
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  auto refused = [&] {
    try {
      writeFileAtomic(file, "new");
      return false;
    } catch (const VelError&) {
      return true;
    }
  };
  if (geteuid() != 0) {
    EXPECT_TRUE(refused());
  } else {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && refused() ? 0 : 1);
    EXPECT_TRUE(testing_support::reap(child)) << "the write was not refused";
  }
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(readWholeFile(file), "old");
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);  // no temporary file left
}

// A writer killed at any moment leaves either the complete old file or the complete new one.
TEST(Files, RewriteKilledHalfWayLeavesOldOrNewNeverAMix) {
  TempDir dir;
  const std::string oldContent(200000, 'o');
  const std::string newContent(300000, 'n');
  auto file = dir.write("apptmnts.dat", oldContent);
  // Written once before the children are made, so that each child starts with the state of the
  // parent's name generator: a killed child's leftover temporary file must not stop the next one.
  writeFileAtomic(file, oldContent);
  for (int delayUs : {0, 50, 200, 1000, 3000, 10000}) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child only writes until it is killed; it never returns into the test.
      try {
        writeFileAtomic(file, newContent);
        writeFileAtomic(file, oldContent);
        [[maybe_unused]] auto sent = write(started[1], "x", 1);
        for (;;) {
          writeFileAtomic(file, newContent);
          writeFileAtomic(file, oldContent);
        }
      } catch (...) {
      }
      _exit(1);
    }
    close(started[1]);
    char byte = 0;
    // The kill lands at a moment of the writing loop, however slow the machine.
    ASSERT_EQ(read(started[0], &byte, 1), 1) << "the writer stopped on its own";
    close(started[0]);
    usleep(static_cast<useconds_t>(delayUs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer failed before it was killed";
    std::string now = readWholeFile(file);
    EXPECT_TRUE(now == oldContent || now == newContent) << "size " << now.size();
  }
}

TEST(Files, AppendAddsWholeLines) {
  TempDir dir;
  appendToFile(dir / "log.txt", "one\r\n");
  appendToFile(dir / "log.txt", "two\r\n");
  EXPECT_EQ(dir.read("log.txt"), "one\r\ntwo\r\n");
}

TEST(Files, RecordAppendsEndAnUnfinishedLastLineFirst) {
  TempDir dir;
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"", "new\r\n"},
               {"old\r\n", "old\r\nnew\r\n"},
               {"old", "old\r\nnew\r\n"},
               {"old\r", "old\rnew\r\n"},
               {"old\n", "old\nnew\r\n"}};
  for (const auto& c : cases) {
    dir.write("r.dat", c.before);
    appendRecords(dir / "r.dat", "new\r\n");
    EXPECT_EQ(dir.read("r.dat"), c.after) << c.before;
  }
  appendRecords(dir / "fresh.dat", "one\r\n");
  EXPECT_EQ(dir.read("fresh.dat"), "one\r\n");
}

// An append the disk takes only part of (it filled up meanwhile) fails and leaves the file as it
// was: no half record at its end for a later reader to trip over.
TEST(Files, ARecordAppendThatStopsPartWayLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string record = "\"new\",\"record\"\r\n";
  const struct {
    std::string before;
    std::string afterRetry;  // once the disk has room again
  } cases[] = {{"", record}, {"old\r\n", "old\r\n" + record}, {"old", "old\r\n" + record}};
  for (const auto& c : cases) {
    // Room for nothing more, for the line end of an unfinished last line, for part of the record.
    for (size_t room : {size_t{0}, size_t{1}, size_t{2}, size_t{5}, record.size() - 1}) {
      const auto path = dir.write("r.dat", c.before);
      try {
        testing_support::FileSizeLimit full(c.before.size() + room);
        appendRecords(path, record);
        ADD_FAILURE() << "appended with room for " << room;
      } catch (const VelError& e) {
        EXPECT_EQ(e.number(), kErrDeviceIo);
      }
      EXPECT_EQ(dir.read("r.dat"), c.before) << "room for " << room;
      appendRecords(path, record);
      EXPECT_EQ(dir.read("r.dat"), c.afterRetry) << "room for " << room;
    }
  }
}

// The same for a plain append (a log, a script's text file): no half line is left at the end.
TEST(Files, AnAppendThatStopsPartWayLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string line = "a line of the log\r\n";
  for (size_t room : {size_t{1}, size_t{5}, line.size() - 1}) {
    const auto path = dir.write("log.txt", "old\r\n");
    try {
      testing_support::FileSizeLimit full(5 + room);
      appendToFile(path, line);
      ADD_FAILURE() << "appended with room for " << room;
    } catch (const VelError& e) {
      EXPECT_EQ(e.number(), kErrDeviceIo);
    }
    EXPECT_EQ(dir.read("log.txt"), "old\r\n") << "room for " << room;
    appendToFile(path, line);
    EXPECT_EQ(dir.read("log.txt"), "old\r\n" + line) << "room for " << room;
  }
}

// True once another process waits for a lock on the file of `inode` (the kernel lists the
// waiters in /proc/locks with "->"), or the child `pid` has ended; waits at most a minute.
bool waiterOrEnd(ino_t inode, pid_t pid, std::optional<int>& ended) {
  const std::string node = ":" + std::to_string(inode) + " ";
  for (int round = 0; round < 6000; ++round) {
    const std::string locks = vel::readWholeFile("/proc/locks");
    for (size_t at = locks.find("->"); at != std::string::npos; at = locks.find("->", at + 2)) {
      const std::string line = locks.substr(at, locks.find('\n', at) - at);
      if (line.find(node) != std::string::npos) return true;
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      ended = status;
      return false;
    }
    ::usleep(10000);
  }
  return false;
}

// A plain append waits for the lock a record appender holds, and the cut-back of its part-way
// write happens under that lock: the other writer's line, appended meanwhile, is neither cut off
// nor joined by half a line.
TEST(Files, AnAppendThatStopsPartWayWaitsForTheLockAndKeepsTheOtherWritersLine) {
  TempDir dir;
  const auto path = dir.write("ChatLog.txt", "old\r\n");
  const std::string theirs = "a line of the other writer\r\n";
  const std::string ours = "a line that finds the disk full\r\n";
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  std::optional<int> ended;
  // The child starts once the lock is held (it must not share the lock's open file).
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(go[1]);
    char byte = 0;
    if (::read(go[0], &byte, 1) != 1) ::_exit(3);
    // Room for the other writer's line and a few bytes of ours.
    testing_support::FileSizeLimit full(5 + theirs.size() + 5);
    try {
      appendToFile(path, ours);
    } catch (const VelError& e) {
      ::_exit(e.number() == kErrDeviceIo ? 0 : 2);
    }
    ::_exit(1);  // it all went in
  }
  ::close(go[0]);
  {
    FileLock other(path);  // held as a record appender holds it while it writes
    ASSERT_TRUE(other.locked());
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
    EXPECT_TRUE(waiterOrEnd(info.st_ino, child, ended)) << "the append did not wait for the lock";
    // The other writer's line goes in while it holds the lock.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    std::fwrite(theirs.data(), 1, theirs.size(), file);
    std::fclose(file);
  }
  if (!ended) ended = testing_support::waitForChild(child);
  ASSERT_TRUE(ended);
  ASSERT_TRUE(WIFEXITED(*ended));
  EXPECT_EQ(WEXITSTATUS(*ended), 0) << "1: the append went in whole, 2: another error, 3: not started";
  EXPECT_EQ(dir.read("ChatLog.txt"), "old\r\n" + theirs);
}

// A file nobody may write to is neither appended to nor replaced, whoever runs the program.
TEST(Files, ReadOnlyFileIsRefusedForAppendAndRewrite) {
  TempDir dir;
  auto path = dir.write("r.dat", "keep\r\n");
  ::chmod(path.c_str(), 0444);
  for (auto write : {+[](const fs::path& p) { appendRecords(p, "x\r\n"); },
                     +[](const fs::path& p) { writeFileAtomic(p, "x\r\n"); }}) {
    try {
      write(path);
      ADD_FAILURE() << "written";
    } catch (const VelError& e) {
      EXPECT_EQ(e.number(), kErrPermissionDenied);
    }
  }
  EXPECT_EQ(dir.read("r.dat"), "keep\r\n");
  EXPECT_TRUE(isReadOnlyFile(path));
}

// A FIFO, a folder or a device is never opened for reading in a way that could wait forever.
TEST(Files, ReadingSomethingOtherThanAFileFailsAtOnce) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.brn").c_str(), 0644), 0);
  for (fs::path path : {dir / "pipe.brn", dir.path(), fs::path("/dev/zero")}) {
    try {
      readWholeFile(path);
      ADD_FAILURE() << path;
    } catch (const VelError& e) {
      EXPECT_EQ(e.number(), kErrPathFileAccess) << path;
    }
  }
  FileLock lock(dir / "pipe.brn");
  EXPECT_FALSE(lock.locked());
}

TEST(Files, ReadableFileIsNeitherFolderNorMissing) {
  TempDir dir;
  dir.write("a.txt", "x");
  EXPECT_TRUE(isReadableFile(dir / "a.txt"));
  EXPECT_FALSE(isReadableFile(dir.path()));
  EXPECT_FALSE(isReadableFile(dir / "b.txt"));
}

// The cached text is read again exactly when the file's size or modification time changed.
TEST(Files, CachedFileRereadsOnlyAChangedFile) {
  TempDir dir;
  const fs::path path = dir.path() / "vel5.bvp";
  writeFileAtomic(path, "Function A\r\n");
  CachedFile file;
  EXPECT_EQ(file.read(path), "Function A\r\n");
  const fs::file_time_type stamp = fs::last_write_time(path);

  // Same size and time: the kept text, even though the bytes differ (nothing was read).
  writeFileAtomic(path, "Function B\r\n");
  fs::last_write_time(path, stamp);
  EXPECT_EQ(file.read(path), "Function A\r\n");

  fs::last_write_time(path, stamp + std::chrono::seconds(1));
  EXPECT_EQ(file.read(path), "Function B\r\n");
  writeFileAtomic(path, "Function Longer\r\n");
  fs::last_write_time(path, stamp + std::chrono::seconds(1));
  EXPECT_EQ(file.read(path), "Function Longer\r\n");

  fs::remove(path);
  EXPECT_THROW(file.read(path), VelError);
  writeFileAtomic(path, "Function C\r\n");
  EXPECT_EQ(file.read(path), "Function C\r\n");
}

// The temporary file of a writer killed before its rename is removed by the next write of the same
// file; a live writer's temporary, other files' and names not of our making stay.
TEST(Files, NextWriteRemovesTheTemporaryOfAKilledWriter) {
  TempDir dir;
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string gone = std::to_string(dead), live = std::to_string(::getpid());
  const std::string stale = ".a.ini.tmp" + gone + "-42";
  dir.write(stale, std::string(1 << 16, 'x'));
  std::vector<std::string> keep = {".a.ini.tmp", ".a.ini.tmpx-1", ".b.ini.tmp", "a.ini.tmp1-1",
                                   ".a.ini.tmp1-1x"};
  keep.push_back(".a.ini.tmp" + live + "-7");
  keep.push_back(".b.ini.tmp" + gone + "-42");
  for (const std::string& name : keep) dir.write(name, "mine");
  writeFileAtomic(dir / "a.ini", "[S]\r\n");
  EXPECT_FALSE(fs::exists(dir / stale));
  for (const std::string& name : keep) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_EQ(readWholeFile(dir / "a.ini"), "[S]\r\n");
}
