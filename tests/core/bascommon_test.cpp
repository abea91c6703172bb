/*
 * Checks the `basCommon` helpers on Linux. `GetWindowsDir` must give the configuration folder,
 * made on demand. `SystemPath` must map folder numbers to XDG folders. The remaining checks cover
 * separators, file tests, short paths, small fixed answers and `Encrypt`. `ScopedEnv` and
 * `ScopedConfigHome` keep environment changes inside one test.
 */
#include "core/basCommon.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Files.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

using testing_support::ScopedConfigHome;
using testing_support::TempDir;

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // `m_old` stays empty when the variable was unset, so the destructor unsets it instead of
  // setting it to an empty value. Only the name pointer is kept, so it must outlive the object.
  ScopedEnv(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (m_old) {
      ::setenv(m_name, m_old->c_str(), 1);
    } else {
      ::unsetenv(m_name);
    }
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

}  // namespace

TEST(BasCommon, WindowsDirIsTheConfigurationFolderCreatedOnDemand) {
  ScopedConfigHome home;
  EXPECT_EQ(basCommon::GetWindowsDir(), home.velFolder().string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(home.velFolder()));
}

TEST(BasCommon, WindowsDirIsEmptyWhenTheFolderCannotBeMade) {
  ScopedConfigHome home;
  // A file at the folder's path makes creating the folder fail, and the result is then empty.
  vel::writeFileAtomic(home.velFolder(), "a file where the folder belongs");
  EXPECT_EQ(basCommon::GetWindowsDir(), "");
}

TEST(BasCommon, SpecialFoldersMapToXdgFoldersWithATrailingSeparator) {
  ScopedConfigHome home;
  TempDir data;
  ScopedEnv dataHome("XDG_DATA_HOME", data.path().string());
  // `SystemPath(11)` is empty until the applications folder exists under `XDG_DATA_HOME`. Number
  // 16 comes from `user-dirs.dirs` and number 22 is the system applications folder when present.
  EXPECT_EQ(basCommon::SystemPath(11), "");  // not there yet
  std::filesystem::create_directories(data / "applications");
  EXPECT_EQ(basCommon::SystemPath(11), (data / "applications").string() + "/");

  std::filesystem::create_directories(data / "Schreibtisch");
  vel::writeFileAtomic(home.home() / "user-dirs.dirs",
                       "XDG_DESKTOP_DIR=\"" + (data / "Schreibtisch").string() + "\"\n");
  EXPECT_EQ(basCommon::SystemPath(16), (data / "Schreibtisch").string() + "/");

  if (std::filesystem::is_directory("/usr/share/applications")) {
    EXPECT_EQ(basCommon::SystemPath(22), "/usr/share/applications/");
  }
  // Numbers without a mapping, zero and negatives included, give an empty result.
  for (int unknown : {6, 31, 0, 5, 999, -1}) EXPECT_EQ(basCommon::SystemPath(unknown), "") << unknown;
}

TEST(BasCommon, AddDirSepEndsThePathWithOneSeparator) {
  // Trailing blanks are trimmed before the separator is added, except after an existing separator:
  // "/home/u/  " stays as it is. Empty or all-blank text becomes "/".
  const std::pair<std::string, std::string> cases[] = {
      {"/home/u", "/home/u/"},
      {"/home/u/", "/home/u/"},
      {"/home/u/  ", "/home/u/  "},
      {"/home/u  ", "/home/u/"},
      {"", "/"},
      {"   ", "/"},
  };
  for (const auto& [path, expected] : cases) {
    std::string text = path;
    basCommon::AddDirSep(text);
    EXPECT_EQ(text, expected) << '"' << path << '"';
  }
}

TEST(BasCommon, FileExistsOnlyForReadableFiles) {
  TempDir dir;
  std::string file = dir.write("a.txt", "x").string();
  std::string folder = dir.path().string();
  EXPECT_TRUE(basCommon::FileExists(file));
  // A trailing "/" after a file's name still counts as the file, while a folder never counts, with
  // or without one.
  EXPECT_TRUE(basCommon::FileExists(file + "/"));
  EXPECT_FALSE(basCommon::FileExists(folder));
  EXPECT_FALSE(basCommon::FileExists(folder + "/"));
  EXPECT_FALSE(basCommon::FileExists((dir / "missing.txt").string()));
  EXPECT_FALSE(basCommon::FileExists(""));
  // Root can read a file whatever its mode, so the unreadable case is checked only for other
  // users.
  if (::geteuid() != 0) {
    ::chmod(file.c_str(), 0);
    EXPECT_FALSE(basCommon::FileExists(file));
  }
}

TEST(BasCommon, ShortPathIsThePathItselfOrNone) {
  TempDir dir;
  std::string file = dir.write("Long File Name.txt", "x").string();
  EXPECT_EQ(basCommon::GetShortPathName(file), file);
  EXPECT_EQ(basCommon::GetShortPathName(dir.path().string()), dir.path().string());
  // A missing path or empty text gives "NONE", not an empty string; an existing path comes back
  // unchanged.
  EXPECT_EQ(basCommon::GetShortPathName((dir / "nothing here").string()), "NONE");
  EXPECT_EQ(basCommon::GetShortPathName(""), "NONE");
}

TEST(BasCommon, SmallRulesOfResults) {
  using namespace std::string_literals;
  // Text is cut at the first NUL. The 40000-character case shows there is no length limit before
  // it.
  EXPECT_EQ(basCommon::StripTerminator("abc\0def"s), "abc");
  EXPECT_EQ(basCommon::StripTerminator("abc"), "abc");
  EXPECT_EQ(basCommon::StripTerminator(std::string(40000, 'x') + '\0' + "tail"), std::string(40000, 'x'));
  EXPECT_EQ(basCommon::GetVersion32(), "NT");
  EXPECT_GT(basCommon::GetOSMajorVersion(), 0);
  EXPECT_NE(basCommon::SetMenuBitmap(0, 0, 3, 0, 0, 0), 0);
  EXPECT_EQ(basCommon::UCase16("lower Case \xe9"), "lower Case \xe9");
}

TEST(BasCommon, EncryptIsAFixedLengthKeepingSubstitution) {
  // Only letters and digits are replaced, U by H and 9 by 4 for example. "@", blanks, "!" and the
  // byte above 127 pass through, so the length never changes.
  const std::pair<std::string, std::string> cases[] = {
      {"User9", "Hfre4"}, {"p@ss w0rd!", "c@ff j5eq!"}, {"", ""}, {"caf\xe9", "pns\xe9"}};
  for (const auto& [plain, scrambled] : cases) {
    EXPECT_EQ(basCommon::Encrypt(plain), scrambled);
    EXPECT_EQ(basCommon::Encrypt(plain).size(), plain.size());
  }
}
