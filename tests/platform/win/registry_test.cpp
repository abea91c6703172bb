#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "base/Files.h"
#include "base/VelError.h"
#include "platform/win/ConfigFolder.h"
#include "platform/win/RegistryStore.h"
#include "platform/win/modRegistry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedConfigHome.h"

using namespace std::string_literals;
using testing_support::ScopedConfigHome;
using win::RegistryStore;
using win::RegistryType;
using win::RegistryValue;

namespace {

const std::string kApp = "Brivo Vel Assistant 5.0";
const std::string kConfigKey = "Software\\Tormelin\\Brivo Vel Assistant 5.0\\Config";

void storeRaw(const std::string& subkey, const std::string& name, RegistryValue value) {
  RegistryStore store = RegistryStore::forUser();
  store.setValue(store.createKey(win::HKEY_LOCAL_MACHINE, subkey), name, value);
}

}  // namespace

TEST(Registry, GetRegSettingAppliesTheDefaultRule) {
  struct Case {
    std::optional<RegistryValue> stored;
    std::string defaultValue;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, "FALSE", "FALSE"},                         // never written
      {std::nullopt, "", ""},                                   // no default
      {RegistryValue{RegistryType::String, ""}, "255", "255"},  // empty counts as missing
      {RegistryValue{RegistryType::String, ""}, "", ""},
      {RegistryValue{RegistryType::String, "TRUE"}, "FALSE", "TRUE"},
      {RegistryValue{RegistryType::Number, "1"}, "FALSE", "FALSE"},  // number reads as empty
      {RegistryValue{RegistryType::Number, "1"}, "", ""},
      {RegistryValue{RegistryType::String, "ab\0cd"s}, "x", "ab"},  // cut at the NUL
      {RegistryValue{RegistryType::String, "\0cd"s}, "x", "x"},
  };
  for (const auto& c : cases) {
    ScopedConfigHome home;
    if (c.stored) storeRaw(kConfigKey, "ReadDialog", *c.stored);
    EXPECT_EQ(modRegistry::GetRegSetting(kApp, "Config", "ReadDialog", c.defaultValue), c.expected)
        << "default " << c.defaultValue;
  }
}

TEST(Registry, SaveCreatesTheWholeKeyPathAndReadsBackCaseBlind) {
  ScopedConfigHome home;
  modRegistry::SaveRegSetting(kApp, "VelPos", "Left", "120");
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "VelPos", "Left"), "120");
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "velpos", "LEFT"), "120");
  RegistryStore store = RegistryStore::forUser();
  EXPECT_TRUE(store.openKey(win::HKEY_LOCAL_MACHINE, "Software\\Tormelin"));
  EXPECT_TRUE(store.openKey(win::HKEY_LOCAL_MACHINE, "software\\tormelin\\" + kApp + "\\VelPos"));
  EXPECT_FALSE(store.openKey(win::HKEY_CURRENT_USER, "Software\\Tormelin"));
  EXPECT_EQ(
      modRegistry::GetKeyValue(win::HKEY_CURRENT_USER, "Software\\Tormelin\\" + kApp + "\\VelPos", "Left"),
      "");

  modRegistry::SaveRegSetting(kApp, "VelPos", "left", "7");  // replaces, keeps one value
  std::string text = vel::readWholeFile(home.velFolder() / "registry.reg");
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Tormelin\\Brivo Vel Assistant 5.0\\VelPos]\r\n"
                      "\"Left\"=\"7\"\r\n"),
            std::string::npos)
      << text;
}

// Deleting removes that one value, in any case of its names, and keeps the key and its other
// values; a missing value or key changes nothing and creates nothing.
TEST(Registry, DeleteRegSettingRemovesOneValue) {
  ScopedConfigHome home;
  modRegistry::SaveRegSetting(kApp, "VelPos", "Left", "120");
  modRegistry::SaveRegSetting(kApp, "VelPos", "Top", "40");
  modRegistry::DeleteRegSetting(kApp, "velpos", "LEFT");
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "VelPos", "Left", "none"), "none");
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "VelPos", "Top"), "40");
  const std::string before = vel::readWholeFile(home.velFolder() / "registry.reg");
  modRegistry::DeleteRegSetting(kApp, "VelPos", "Left");
  modRegistry::DeleteRegSetting(kApp, "Elsewhere", "Left");
  EXPECT_EQ(vel::readWholeFile(home.velFolder() / "registry.reg"), before);
  EXPECT_FALSE(RegistryStore::forUser().openKey(win::HKEY_LOCAL_MACHINE,
                                                "Software\\Tormelin\\" + kApp + "\\Elsewhere"));
  EXPECT_EQ(modRegistry::DeleteKeyValue(win::HKEY_LOCAL_MACHINE, kConfigKey, "Nothing"),
            modRegistry::kErrorSuccess);
}

// Saving what is already there leaves the file alone (no replacement, no wait for the disk); a
// different value, even one differing only in case, is written.
TEST(Registry, SavingTheSameValueAgainWritesNothing) {
  ScopedConfigHome home;
  const auto file = home.velFolder() / "registry.reg";
  auto inode = [&] {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_ino;
  };
  modRegistry::SaveRegSetting(kApp, "VelConfig", "VelDir", "/opt/vel");
  const auto first = inode();
  modRegistry::SaveRegSetting(kApp, "VelConfig", "VelDir", "/opt/vel");
  modRegistry::SaveRegSetting(kApp, "velconfig", "VELDIR", "/opt/vel");
  EXPECT_EQ(inode(), first);
  modRegistry::SaveRegSetting(kApp, "VelConfig", "VelDir", "/opt/Vel");
  EXPECT_NE(inode(), first);
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "VelConfig", "VelDir"), "/opt/Vel");
}

TEST(Registry, ReadingAMissingKeyCreatesNothing) {
  ScopedConfigHome home;
  EXPECT_EQ(modRegistry::GetKeyValue(win::HKEY_LOCAL_MACHINE, "Software\\Nobody", "CLSID"), "");
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "Config", "StartupAuto", "TRUE"), "TRUE");
  EXPECT_FALSE(std::filesystem::exists(home.velFolder() / "registry.reg"));
}

TEST(Registry, ValuesKeepEveryByteThroughTheFile) {
  ScopedConfigHome home;
  const std::string texts[] = {
      "C:\\Program Files\\Vel\\", "say \"hi\"", "a\r\nb", "caf\xe9 \x80", "[not a key]", "\"=\"", ""};
  for (size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(
        modRegistry::SetKeyValue(win::HKEY_LOCAL_MACHINE, "Software\\T", "v" + std::to_string(i), texts[i]),
        modRegistry::kErrorSuccess);
  }
  for (size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(modRegistry::GetKeyValue(win::HKEY_LOCAL_MACHINE, "Software\\T", "v" + std::to_string(i)),
              texts[i]);
  }
}

TEST(Registry, NumberValuesAndUnknownLinesSurviveAWrite) {
  ScopedConfigHome home;
  std::filesystem::create_directories(home.velFolder());
  vel::writeFileAtomic(home.velFolder() / "registry.reg",
                       "; kept\r\n[HKEY_LOCAL_MACHINE\\Software\\T]\r\n\"n\"=dword:0000000c\r\n"
                       "something odd\r\n@=\"unnamed\"\r\n");
  RegistryStore store = RegistryStore::forUser();
  auto key = store.openKey(win::HKEY_LOCAL_MACHINE, "Software\\T");
  ASSERT_TRUE(key);
  EXPECT_EQ(store.queryValue(*key, "N"), (RegistryValue{RegistryType::Number, "12"}));
  EXPECT_EQ(modRegistry::QueryRegValue(*key, "n"), "");
  EXPECT_EQ(modRegistry::QueryRegValue(*key, ""), "unnamed");

  modRegistry::SetKeyValue(win::HKEY_LOCAL_MACHINE, "Software\\T", "s", "x");
  EXPECT_EQ(vel::readWholeFile(home.velFolder() / "registry.reg"),
            "; kept\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\T]\r\n\"n\"=dword:0000000c\r\n"
            "something odd\r\n@=\"unnamed\"\r\n\"s\"=\"x\"\r\n");
}

TEST(Registry, SeveralSettingsAreStoredTogetherOrNotAtAll) {
  ScopedConfigHome home;
  modRegistry::SaveRegSetting(kApp, "LastRun", "Successfull", "TRUE");
  modRegistry::SaveRegSettings(
      kApp, {{"LastRun", "Successfull", "FALSE"}, {"LastStart", "DateTime", "12/14/2026"}});
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "LastRun", "Successfull"), "FALSE");
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "LastStart", "DateTime"), "12/14/2026");
  // A key name that cannot be stored: the other setting is not stored either.
  modRegistry::SaveRegSettings(kApp, {{"LastRun", "Successfull", "TRUE"}, {"Last\nStart", "DateTime", "x"}});
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "LastRun", "Successfull"), "FALSE");
}

TEST(Registry, AWriteThatCannotHappenChangesNothingAndGetRegSettingStaysQuiet) {
  ScopedConfigHome home;
  // The configuration folder's place is taken by a file: nothing can be stored there.
  vel::writeFileAtomic(home.home() / "VelAsst", "not a folder");
  EXPECT_NE(modRegistry::SetKeyValue(win::HKEY_LOCAL_MACHINE, kConfigKey, "Transparency", "200"),
            modRegistry::kErrorSuccess);
  EXPECT_NO_THROW(modRegistry::SaveRegSetting(kApp, "Config", "Transparency", "200"));
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "Config", "Transparency", "255"), "255");
  EXPECT_EQ(vel::readWholeFile(home.home() / "VelAsst"), "not a folder");
  EXPECT_THROW(win::configFolder(), vel::VelError);
}

TEST(Registry, AnUnreadableStoreIsNeverOverwritten) {
  ScopedConfigHome home;
  std::filesystem::create_directories(home.velFolder() / "registry.reg");  // a folder, not a file
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "Config", "SREngine", "x"), "x");
  EXPECT_NE(modRegistry::SetKeyValue(win::HKEY_LOCAL_MACHINE, kConfigKey, "SREngine", "y"),
            modRegistry::kErrorSuccess);
  EXPECT_TRUE(std::filesystem::is_directory(home.velFolder() / "registry.reg"));
}

TEST(Registry, TwoProgramsWritingAtOnceLoseNothing) {
  ScopedConfigHome home;
  constexpr int kWrites = 25;
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    children[child] = ::fork();
    ASSERT_GE(children[child], 0);
    if (children[child] == 0) {
      for (int i = 0; i < kWrites; ++i) {
        modRegistry::SaveRegSetting(kApp, "Config", "p" + std::to_string(child) + "_" + std::to_string(i),
                                    std::to_string(i));
      }
      ::_exit(0);
    }
  }
  for (pid_t pid : children) {
    EXPECT_TRUE(testing_support::reap(pid)) << "a writer failed or hung";
  }
  for (int child = 0; child < 2; ++child) {
    for (int i = 0; i < kWrites; ++i) {
      EXPECT_EQ(
          modRegistry::GetRegSetting(kApp, "Config", "p" + std::to_string(child) + "_" + std::to_string(i)),
          std::to_string(i));
    }
  }
}

// A write handed to the background lands before any later write of the process, so the later one
// wins; a change the store cannot hold is refused at once.
TEST(Registry, ABackgroundWriteKeepsItsPlaceBeforeLaterWrites) {
  ScopedConfigHome home;
  for (int i = 0; i < 20; ++i) {
    modRegistry::SaveRegSettingsInBackground(kApp,
                                             {{"Run", "Mark", "FALSE"}, {"Run", "Count", std::to_string(i)}});
    modRegistry::SaveRegSetting(kApp, "Run", "Mark", "TRUE");
    EXPECT_EQ(modRegistry::GetRegSetting(kApp, "Run", "Mark"), "TRUE");
    EXPECT_EQ(modRegistry::GetRegSetting(kApp, "Run", "Count"), std::to_string(i));
  }
  const std::vector<win::RegistryChange> bad{
      {win::HKEY_LOCAL_MACHINE, "Software\\Line\nEnd", "x", RegistryValue{RegistryType::String, "1"}}};
  EXPECT_THROW(RegistryStore::forUser().setValuesInBackground(bad), vel::VelError);
}

// A program that ends while its background write waits still makes it.
TEST(Registry, ABackgroundWriteIsMadeBeforeTheProgramEnds) {
  ScopedConfigHome home;
  modRegistry::SaveRegSetting(kApp, "Run", "Mark", "TRUE");  // nothing of this process is pending
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    modRegistry::SaveRegSettingsInBackground(kApp, {{"Run", "Mark", "FALSE"}});
    std::exit(0);
  }
  ASSERT_TRUE(testing_support::reap(child)) << "the child failed or hung";
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "Run", "Mark"), "FALSE");
}

// How many descriptors of this process are open on `file`.
int descriptorsOn(const std::filesystem::path& file) {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code linkError;
    count += std::filesystem::read_symlink(entry.path(), linkError) == file;
  }
  return count;
}

// A child made while a background write waits for the store's lock neither waits for that write
// (it is the parent's, made by a thread the child does not have) nor is held up once the write is
// done: the lock it took is not kept by the child's copy of its descriptor. The child's own
// writes, direct or not, are made. (The fork comes while the writing thread waits for the lock,
// never while it allocates: a sanitizer's allocator would stay locked in the child.)
TEST(Registry, AChildForkedWhileAWriteWaitsForTheLockGoesOn) {
  ScopedConfigHome home;
  modRegistry::SaveRegSetting(kApp, "Run", "Mark", "TRUE");
  const auto lockFile = home.velFolder() / "registry.reg.lock";
  // Another program holds the store; let go however the test ends, or the writes wait for ever.
  // (It is unlocked, not only closed: the child's copy of the descriptor would keep the lock.)
  struct HeldLock {
    int fd = -1;
    ~HeldLock() { release(); }
    void release() {
      if (fd < 0) return;
      ::flock(fd, LOCK_UN);
      ::close(fd);
      fd = -1;
    }
  } held{::open(lockFile.c_str(), O_RDWR | O_CLOEXEC)};
  ASSERT_GE(held.fd, 0);
  ASSERT_EQ(::flock(held.fd, LOCK_EX), 0);
  modRegistry::SaveRegSettingsInBackground(kApp, {{"Run", "Parent", "1"}});
  for (int tries = 0; tries < 1000 && descriptorsOn(lockFile) < 2; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(descriptorsOn(lockFile), 2) << "the background write never asked for the lock";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    modRegistry::SaveRegSetting(kApp, "Run", "Child", "1");
    modRegistry::SaveRegSettingsInBackground(kApp, {{"Run", "Late", "1"}});
    modRegistry::SaveRegSetting(kApp, "Run", "Done", "1");  // waits for the one before
    ::_exit(0);  // the parent's thread, gone here, would count as a leak at a normal exit
  }
  held.release();
  const std::optional<int> ended = testing_support::waitForChild(child, std::chrono::seconds(20));
  ASSERT_TRUE(ended) << "the child was held up by its parent's write";
  EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0);
  modRegistry::SaveRegSetting(kApp, "Run", "Mark", "FALSE");  // after the background write
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "Run", "Parent"), "1");
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "Run", "Child"), "1");
  EXPECT_EQ(modRegistry::GetRegSetting(kApp, "Run", "Late"), "1");
}

TEST(Registry, StripNullsCutsAtTheFirstNul) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc", "abc"}, {"ab\0c"s, "ab"}, {"\0"s, ""}, {"", ""}, {"a\0\0"s, "a"}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(modRegistry::StripNulls(text), expected);
}

TEST(ConfigFolder, FollowsXdgConfigHomeAndIgnoresARelativeOne) {
  ScopedConfigHome home;
  EXPECT_EQ(win::configFolder(), home.velFolder());
  EXPECT_TRUE(std::filesystem::is_directory(home.velFolder()));
  ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
  const char* userHome = std::getenv("HOME");
  if (userHome != nullptr && *userHome != '\0') {
    EXPECT_EQ(win::configFolderPath(), std::filesystem::path(userHome) / ".config" / "VelAsst");
  }
}

TEST(Registry, AWriteKeepsEverythingElseInAnyStoreText) {
  // Store files put together at random from pieces of real ones: reading never fails, and a write
  // changes the one value written and nothing else that can be read.
  const std::string pieces[] = {"[HKEY_LOCAL_MACHINE\\Software\\T]",
                                "[HKEY_LOCAL_MACHINE\\Software\\T\\U]",
                                "\"a\"=\"1\"",
                                "\"A\"=\"2\"",
                                "\"b\"=dword:0000000f",
                                "\"c\"=dword:zz",
                                "@=\"d\"",
                                "\"e\"=\"x\\0y\"",
                                "\"bad\"=\"\\q\"",
                                "junk",
                                "[",
                                "]",
                                "\"",
                                "\r\n",
                                "\n",
                                "\r"};
  ScopedConfigHome home;
  std::filesystem::create_directories(home.velFolder());
  const auto file = home.velFolder() / "registry.reg";
  std::mt19937 gen(5);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 30);
  const char* names[] = {"a", "b", "c", "", "e", "bad", "new"};
  const char* keys[] = {"Software\\T", "Software\\T\\U"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int n = length(gen); n > 0; --n) text += pieces[pick(gen)];
    vel::writeFileAtomic(file, text);
    RegistryStore store(file);
    auto readAll = [&] {
      std::vector<std::optional<RegistryValue>> values;
      for (const char* key : keys) {
        for (const char* name : names)
          values.push_back(store.queryValue({&store, win::HKEY_LOCAL_MACHINE, key}, name));
      }
      return values;
    };
    auto before = readAll();
    store.setValue({&store, win::HKEY_LOCAL_MACHINE, "Software\\T"}, "new", {RegistryType::String, "v"});
    auto after = readAll();
    before[6] = RegistryValue{RegistryType::String, "v"};
    EXPECT_EQ(after, before) << text;
  }
}
