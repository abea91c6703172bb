// The phone book files and their templates.
#include "core/PhoneBookFile.h"

#include "base/Files.h"
#include "base/Paths.h"
#include "core/SettingsFiles.h"

namespace core {

std::filesystem::path phoneBookPath(const App& app) {
  return vel::resolveCaseBlind(programFolder(app), "phonebook.dat");
}

bool createPhoneBook(const App& app) {
  const std::filesystem::path file = phoneBookPath(app);
  std::error_code error;
  // The error_code overload makes a failed check read as false instead of throwing, so creation is
  // then tried and reports its own failure.
  if (std::filesystem::is_regular_file(file, error)) return false;
  return vel::createFileAtomic(file, kPhoneBookTemplate);
}

std::filesystem::path userPhonePath(const App& app) {
  return vel::resolveCaseBlind(programFolder(app), "userphone.dat");
}

KeywordRecord userPhoneTemplate() {
  KeywordRecord record;
  record.SearchText = "Enter a person's name here";
  record.Response1 = "Enter what Vel says when you ask for the person's phone number";
  record.Response2 = "Enter the person's phone number here";
  record.Priority = 2;
  return record;
}

std::vector<KeywordRecord> readUserPhone(const std::filesystem::path& file) {
  std::vector<KeywordRecord> records;
  // A missing file is not read and leaves the list empty, so it takes the same template path as a
  // file with no records.
  if (std::filesystem::exists(file)) records = KeywordRecord::readFile(file);
  if (records.empty()) {
    records = {userPhoneTemplate()};
    // The template is written back, so the file on disk and the returned list both hold that
    // single record.
    KeywordRecord::writeFile(file, records);
  }
  return records;
}

bool createUserPhone(const App& app) {
  const std::filesystem::path file = userPhonePath(app);
  // The lock lives until the function returns, so the emptiness check and the write both happen
  // while it is held.
  vel::FileLock lock(file);
  if (std::filesystem::exists(file) && !KeywordRecord::readFile(file).empty()) return false;
  KeywordRecord::writeFile(file, {userPhoneTemplate()});
  return true;
}

}  // namespace core
