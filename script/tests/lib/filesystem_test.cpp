// Scripting.FileSystemObject and TextStream on real files in a temporary folder: Windows-1252
// bytes, CR LF lines, backslash paths in any letter case, and the file errors.
#include "script/builtins/FileSystemObject.h"

#include <gtest/gtest.h>

#include "LibHarness.h"
#include "tests/support/ScopedCurrentFolder.h"
#include "tests/support/TempDir.h"

using namespace script;

namespace {

using libtest::errorOf;

// Gives each test its own temporary folder and makes it the current folder, so relative names such
// as "a.txt" in the calls below resolve inside it.
class FileSystemTest : public ::testing::Test {
 protected:
  testing_support::TempDir m_dir;
  // Declared after m_dir, so the folder exists before it is made current. Members are destroyed in
  // reverse order, so this one is released before m_dir.
  testing_support::ScopedCurrentFolder m_here{m_dir.path()};
  FileSystemObject m_fso;
};

// The file is written as Data/Words.txt and opened as data\WORDS.TXT in mode 1, so the lookup must
// ignore case and accept backslashes. CR LF, LF and a lone CR each end a line, and the 0xE9 byte
// comes back as the same single byte.
TEST_F(FileSystemTest, ReadsLinesWhateverTheirEnds) {
  m_dir.write("Data/Words.txt", "one\r\ntwo\nthree\rfour \xE9\r\n");
  Ref<TextStream> s = m_fso.openTextFile("data\\WORDS.TXT", 1, false);
  std::vector<std::string> lines;
  while (!s->atEndOfStream()) lines.push_back(s->readLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four \xE9"}));
  // Reading past the last line raises, and so does writing to a stream opened for reading. After
  // close, even reading raises the mode error.
  EXPECT_EQ(errorOf([&] { s->readLine(); }), kErrInputPastEnd);
  EXPECT_EQ(errorOf([&] { s->write("x"); }), kErrBadFileMode);
  s->close();
  EXPECT_EQ(errorOf([&] { s->readLine(); }), kErrBadFileMode);
}

// read(2) takes two characters, and readAll returns the rest with its CR LF kept. An empty file is
// at its end from the start, and readAll on it raises instead of returning empty text.
TEST_F(FileSystemTest, ReadAllAndRead) {
  m_dir.write("a.txt", "abc\r\ndef");
  Ref<TextStream> s = m_fso.openTextFile("A.TXT", 1, false);
  EXPECT_EQ(s->read(2), "ab");
  EXPECT_EQ(s->readAll(), "c\r\ndef");
  EXPECT_TRUE(s->atEndOfStream());
  m_dir.write("empty.txt", "");
  Ref<TextStream> e = m_fso.openTextFile("empty.txt", 1, false);
  EXPECT_TRUE(e->atEndOfStream());
  EXPECT_EQ(errorOf([&] { e->readAll(); }), kErrInputPastEnd);
}

TEST_F(FileSystemTest, WritesCrLfAndReplacesOnClose) {
  m_dir.write("out.txt", "old\r\n");
  Ref<TextStream> s = m_fso.openTextFile("OUT.txt", 2, false);
  s->writeLine("first \xE9");
  s->write("second");
  EXPECT_EQ(m_dir.read("out.txt"), "old\r\n");  // nothing half-written while the stream is open
  s->close();
  // writeLine ends its line with CR LF, write adds none, and the 0xE9 byte is written as one byte.
  EXPECT_EQ(m_dir.read("out.txt"), "first \xE9\r\nsecond");
  EXPECT_EQ(errorOf([&] { s->write("x"); }), kErrBadFileMode);
}

TEST_F(FileSystemTest, AppendsAndCreates) {
  m_dir.write("log.txt", "a\r\n");
  m_fso.openTextFile("log.txt", 8, false)->writeLine("b");  // released without Close: still written
  EXPECT_EQ(m_dir.read("log.txt"), "a\r\nb\r\n");
  // Mode 8 appends. Without the create flag a missing file is not found; with it, the file exists
  // as soon as it is opened, before anything is written or closed.
  EXPECT_EQ(errorOf([&] { m_fso.openTextFile("new.txt", 8, false); }), kErrFileNotFound);
  Ref<TextStream> s = m_fso.openTextFile("new.txt", 8, true);
  EXPECT_TRUE(m_fso.fileExists("new.txt"));
  s->writeLine("x");
  s->close();
  EXPECT_EQ(m_dir.read("new.txt"), "x\r\n");
  // Mode 3 is refused as an invalid call. The create flag does not help a read in mode 1, and it
  // cannot make a missing folder, which gives the path error instead.
  EXPECT_EQ(errorOf([&] { m_fso.openTextFile("new.txt", 3, false); }), kErrInvalidCall);
  EXPECT_EQ(errorOf([&] { m_fso.openTextFile("missing.txt", 1, true); }), kErrFileNotFound);
  EXPECT_EQ(errorOf([&] { m_fso.openTextFile("nofolder\\x.txt", 2, true); }), kErrPathNotFound);
}

TEST_F(FileSystemTest, CreateTextFileOverwriteRule) {
  m_fso.createTextFile("c.txt", true)->close();
  EXPECT_TRUE(m_fso.fileExists("C.TXT"));
  EXPECT_EQ(errorOf([&] { m_fso.createTextFile("c.txt", false); }), kErrFileExists);
}

// Each existence check keeps to its kind: a file is not a folder, a folder is not a file, and the
// empty name is no file. getFile reports the name in its on-disk case, File.txt, even though it
// was asked for file.txt.
TEST_F(FileSystemTest, FileFactsDeleteCopyBuildPath) {
  m_dir.write("Sub/File.txt", "12345");
  EXPECT_TRUE(m_fso.folderExists("SUB"));
  EXPECT_FALSE(m_fso.folderExists("sub\\file.txt"));
  EXPECT_FALSE(m_fso.fileExists("sub"));
  EXPECT_FALSE(m_fso.fileExists(""));
  Ref<Object> f = m_fso.getFile("sub\\file.txt");
  libtest::TestContext ctx;
  EXPECT_EQ(invokeByName(ctx, *f, "Size", CallKind::Get, {}).asInt(), 5);
  EXPECT_EQ(invokeByName(ctx, *f, "Name", CallKind::Get, {}).asString(), "File.txt");
  EXPECT_EQ(invokeByName(ctx, *f, "DateLastModified", CallKind::Get, {}).type(), VarType::Date);
  EXPECT_EQ(errorOf([&] { m_fso.getFile("nope.txt"); }), kErrFileNotFound);
  m_fso.copyFile("sub\\file.txt", "copy.txt", true);
  EXPECT_EQ(m_dir.read("copy.txt"), "12345");
  // A destination ending in a backslash is taken as a folder, so the copy lands inside Sub under
  // its own name.
  m_fso.copyFile("copy.txt", "sub\\", true);
  EXPECT_EQ(m_dir.read("Sub/copy.txt"), "12345");
  EXPECT_EQ(errorOf([&] { m_fso.copyFile("copy.txt", "sub\\file.txt", false); }), kErrFileExists);
  m_fso.deleteFile("COPY.TXT");
  EXPECT_FALSE(m_fso.fileExists("copy.txt"));
  EXPECT_EQ(errorOf([&] { m_fso.deleteFile("copy.txt"); }), kErrFileNotFound);
  // buildPath puts exactly one backslash between the parts whatever their ends, and an empty
  // folder gives the name alone.
  EXPECT_EQ(FileSystemObject::buildPath("data", "x.txt"), "data\\x.txt");
  EXPECT_EQ(FileSystemObject::buildPath("data\\", "x.txt"), "data\\x.txt");
  EXPECT_EQ(FileSystemObject::buildPath("data\\", "\\x.txt"), "data\\x.txt");
  EXPECT_EQ(FileSystemObject::buildPath("", "x.txt"), "x.txt");
}

// Calls go through invokeByName, as a script would make them. OpenTextFile given only the path
// opens for reading, since ReadLine then works. GetFolder is not a member here, so it raises
// kErrNoSuchMember.
TEST_F(FileSystemTest, MembersByName) {
  m_dir.write("n.txt", "line\r\n");
  libtest::TestContext ctx;
  ArgValues path({Value::string("n.txt")});
  EXPECT_TRUE(invokeByName(ctx, m_fso, "FileExists", CallKind::Method, path.args()).asBool());
  const Value stream = invokeByName(ctx, m_fso, "OpenTextFile", CallKind::Method, path.args());
  ASSERT_TRUE(stream.isObject());
  EXPECT_EQ(invokeByName(ctx, *stream.asObject(), "ReadLine", CallKind::Method, {}).asString(), "line");
  EXPECT_TRUE(invokeByName(ctx, *stream.asObject(), "AtEndOfStream", CallKind::Get, {}).asBool());
  EXPECT_EQ(errorOf([&] { invokeByName(ctx, m_fso, "GetFolder", CallKind::Method, path.args()); }),
            kErrNoSuchMember);
}

}  // namespace

namespace {

// A NUL inside a name would cut it short at the system call ("a.txt\0.bak" is "a.txt"): refused.
// Script text is Windows-1252 and the files are named in UTF-8: a name written by a script lands
// under its UTF-8 name, inside a folder whose UTF-8 name the program handed to the script as it
// stands, whatever its alphabet.
TEST_F(FileSystemTest, AScriptsNameIsTheUtf8NameOnDisk) {
  // The folder name is given as raw UTF-8 bytes and passed to the script unchanged.
  const std::string folder = (m_dir.path() / "\xE6\x95\xB0\xE6\x8D\xAE").string();
  std::filesystem::create_directory(folder);
  // The byte 0xE9 in this name is Windows-1252 script text. On disk it must appear as the two
  // UTF-8 bytes 0xC3 0xA9 checked below.
  Ref<TextStream> s = m_fso.createTextFile(folder + "\\Jos\xE9.txt", false);
  s->write("Rex");
  s->close();
  EXPECT_EQ(m_dir.read("\xE6\x95\xB0\xE6\x8D\xAE/Jos\xC3\xA9.txt"), "Rex");
  // The same file is found again through a forward slash and upper case, with the name still in
  // its single-byte form.
  EXPECT_TRUE(m_fso.fileExists(folder + "/JOS\xE9.TXT"));
}

TEST_F(FileSystemTest, NamesWithANulAreRefused) {
  // The length argument keeps the NUL and the bytes after it; a plain literal would stop at the
  // NUL.
  const std::string name("a.txt\0.bak", 10);
  EXPECT_EQ(errorOf([&] { m_fso.openTextFile(name, 2, true); }), vel::kErrBadFileName);
  EXPECT_EQ(errorOf([&] { m_fso.createTextFile(name, true); }), vel::kErrBadFileName);
  EXPECT_EQ(errorOf([&] { m_fso.deleteFile(name); }), vel::kErrBadFileName);
  EXPECT_EQ(errorOf([&] { m_fso.fileExists(name); }), vel::kErrBadFileName);
  // None of the refused calls left a file under the cut-short name.
  EXPECT_FALSE(std::filesystem::exists("a.txt"));
}

}  // namespace
