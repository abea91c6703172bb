// The INI profile layer: lookups, the read buffer, and writes that keep the file's order.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/VelError.h"
#include "platform/win/IniFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;
using win::IniFile;

// Lines end in CRLF. The padded header and the all-capitals key must still match, because section
// and key names are compared case-blind with surrounding blanks dropped. A second section of the
// same name comes last and is never read, and usersName repeats with a later value.
const char* const kFile =
    "; written on another machine\r\n"
    "[Other]\r\n"
    "UsersName=Wrong\r\n"
    "\r\n"
    "[ Brivo Vel Assistant ]\r\n"
    "usersname = Ann \r\n"
    "VELSNAME=Vel\r\n"
    "TheGreeting=\"  Hello there  \"\r\n"
    "Single='quoted'\r\n"
    "Unbalanced=\"open\r\n"
    "Inner=a \"b\" c\r\n"
    "Tabbed=\tx\t\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "usersName=Second\r\n"
    "Accent=caf\xe9\r\n"
    "\r\n"
    "[brivo vel assistant]\r\n"
    "Later=ignored\r\n";

// A section and key, and the value expected, or nullopt when the key must not be found.
struct Lookup {
  const char* section;
  const char* key;
  std::optional<std::string> expected;
};

TEST(IniFileTest, LooksUpKeysAsTheProfileFunctionsDo) {
  IniFile ini = IniFile::parse(kFile);
  const Lookup cases[] = {
      {"Brivo Vel Assistant", "UsersName", "Ann"},  // case-blind, blanks dropped, first match
      {"BRIVO VEL ASSISTANT", "VelsName", "Vel"},
      {"Brivo Vel Assistant", "TheGreeting", "  Hello there  "},  // quotes drop, blanks inside stay
      {"Brivo Vel Assistant", "Single", "quoted"},
      {"Brivo Vel Assistant", "Unbalanced", "\"open"},
      {"Brivo Vel Assistant", "Inner", "a \"b\" c"},
      {"Brivo Vel Assistant", "Tabbed", "x"},
      {"Brivo Vel Assistant", "Empty", ""},
      {"Brivo Vel Assistant", "NoEquals", std::nullopt},
      {"Brivo Vel Assistant", "Accent", "caf\xe9"},
      {"Brivo Vel Assistant", "Later", std::nullopt},  // only the first section of a name counts
      {"Brivo Vel Assistant", "Missing", std::nullopt},
      {"Missing", "UsersName", std::nullopt},
      {"other", "usersname", "Wrong"},
  };
  // The key is streamed on failure so the failing case can be identified.
  for (const Lookup& c : cases) EXPECT_EQ(ini.value(c.section, c.key), c.expected) << c.key;
}

// A buffer of n returns at most n-1 characters: 3 gives "ab", and the 300-character value comes
// back as 254, so kProfileBufferSize is 255. A missing key or a missing file gives the default.
TEST(IniFileTest, ReadBufferCutsValuesAndDefaults) {
  TempDir dir;
  std::string longValue(300, 'x');
  auto file = dir.write("a.ini", "[S]\r\nLong=" + longValue + "\r\nShort=abc\r\n");
  EXPECT_EQ(win::GetPrivateProfileStringA("S", "Long", "", win::kProfileBufferSize, file),
            std::string(254, 'x'));
  EXPECT_EQ(win::GetPrivateProfileStringA("s", "short", "", win::kProfileBufferSize, file), "abc");
  EXPECT_EQ(win::GetPrivateProfileStringA("S", "None", "dflt", win::kProfileBufferSize, file), "dflt");
  EXPECT_EQ(win::GetPrivateProfileStringA("S", "Short", "", 3, file), "ab");
  EXPECT_EQ(win::GetPrivateProfileStringA("S", "Short", "dflt", 255, dir / "missing.ini"), "dflt");
}

// The first UsersName line is rewritten in place with the key's casing as passed and no blanks,
// and the later duplicate stays. New keys go after the section's last key line, before its blank
// line. A new section is appended at the end with its header as given.
TEST(IniFileTest, WritesKeepOrderCaseAndOtherLines) {
  IniFile ini = IniFile::parse(kFile);
  ini.setValue("brivo vel assistant", "UsersName", "Bob");
  ini.setValue("Brivo Vel Assistant", "NewKey", "  as given  ");
  ini.setValue("Other", "Added", "1");
  ini.setValue("Fresh", "K", "v");
  std::string expected =
      "; written on another machine\r\n"
      "[Other]\r\n"
      "UsersName=Wrong\r\n"
      "Added=1\r\n"
      "\r\n"
      "[ Brivo Vel Assistant ]\r\n"
      "UsersName=Bob\r\n"
      "VELSNAME=Vel\r\n"
      "TheGreeting=\"  Hello there  \"\r\n"
      "Single='quoted'\r\n"
      "Unbalanced=\"open\r\n"
      "Inner=a \"b\" c\r\n"
      "Tabbed=\tx\t\r\n"
      "Empty=\r\n"
      "NoEquals\r\n"
      "usersName=Second\r\n"
      "Accent=caf\xe9\r\n"
      "NewKey=  as given  \r\n"
      "\r\n"
      "[brivo vel assistant]\r\n"
      "Later=ignored\r\n"
      "[Fresh]\r\n"
      "K=v\r\n";
  EXPECT_EQ(ini.text(), expected);
}

// CR and LF in a value are each written as a blank, so the value stays on its one line and
// rereading finds no extra key.
TEST(IniFileTest, ValueCannotAddLines) {
  IniFile ini;
  ini.setValue("S", "Greeting", "Hi\r\nUsersName=Mallory");
  EXPECT_EQ(ini.text(), "[S]\r\nGreeting=Hi  UsersName=Mallory\r\n");
  EXPECT_FALSE(IniFile::parse(ini.text()).value("S", "UsersName"));
}

// Writing "a" replaces "A" in place and takes the new casing; the first write creates the file
// with its section header.
TEST(IniFileTest, WriteCreatesTheFileAndRereads) {
  TempDir dir;
  auto file = dir / "new.ini";
  win::WritePrivateProfileStringA("Brivo Vel Assistant", "A", "1", file);
  win::WritePrivateProfileStringA("Brivo Vel Assistant", "B", "2", file);
  win::WritePrivateProfileStringA("Brivo Vel Assistant", "a", "3", file);
  EXPECT_EQ(dir.read("new.ini"), "[Brivo Vel Assistant]\r\na=3\r\nB=2\r\n");
}

// A target that is a folder, or whose parent folder is missing, makes the write throw VelError and
// leaves the folder as it was.
TEST(IniFileTest, UnreadableFileIsNeverOverwritten) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.ini");
  EXPECT_THROW(win::WritePrivateProfileStringA("S", "K", "v", dir / "folder.ini"), vel::VelError);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.ini"));
  EXPECT_THROW(win::WritePrivateProfileStringA("S", "K", "v", dir / "no-such-folder" / "a.ini"),
               vel::VelError);
}

// 5u << 20 is 5242880 bytes of ';' after a valid section. Reading gives the default although K is
// present, and writing throws and keeps the file's size.
TEST(IniFileTest, OversizedFileIsNeitherReadNorOverwritten) {
  TempDir dir;
  std::string huge = "[S]\r\nK=v\r\n" + std::string(5u << 20, ';');
  auto file = dir.write("huge.ini", huge);
  EXPECT_EQ(win::GetPrivateProfileStringA("S", "K", "none", win::kProfileBufferSize, file), "none");
  EXPECT_THROW(win::WritePrivateProfileStringA("S", "K", "w", file), vel::VelError);
  EXPECT_EQ(std::filesystem::file_size(file), huge.size());
}

// Writers in two processes at once, into a file that exists and into one that does not yet: every
// key of both arrives.
TEST(IniFileTest, WritersInTwoProcessesLoseNoKey) {
  // Two forked children each write 150 keys to one file; an update lost between one child's read
  // and its write would show up as a missing key.
  constexpr int kKeys = 150;
  for (bool existing : {true, false}) {
    TempDir dir;
    const std::filesystem::path file = dir / "shared.ini";
    if (existing) dir.write("shared.ini", "[S]\r\nKept=yes\r\n");
    pid_t children[2];
    for (int writer = 0; writer < 2; ++writer) {
      children[writer] = ::fork();
      ASSERT_GE(children[writer], 0);
      if (children[writer] == 0) {
        int code = 0;
        try {
          for (int i = 0; i < kKeys; ++i)
            win::WritePrivateProfileStringA("S", "W" + std::to_string(writer) + "K" + std::to_string(i), "v",
                                            file);
        } catch (...) {
          // Any exception becomes exit code 1; _exit skips atexit handlers and test teardown, so
          // the child never runs on inside the test runner.
          code = 1;
        }
        ::_exit(code);
      }
    }
    for (pid_t child : children) {
      // reap fails for a nonzero exit or a child that does not end.
      EXPECT_TRUE(testing_support::reap(child)) << "a writer failed or hung";
    }
    const IniFile ini = IniFile::load(file);
    int missing = 0;
    for (int writer = 0; writer < 2; ++writer)
      for (int i = 0; i < kKeys; ++i)
        missing += !ini.value("S", "W" + std::to_string(writer) + "K" + std::to_string(i)).has_value();
    EXPECT_EQ(missing, 0) << (existing ? "existing file" : "new file");
    // In the existing-file case, the key written before the children started must also survive
    // their rewrites.
    if (existing) {
      EXPECT_EQ(ini.value("S", "Kept"), "yes");
    }
  }
}

}  // namespace
