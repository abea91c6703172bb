// The phone book file and its template.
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
  if (std::filesystem::is_regular_file(file, error)) return false;
  return vel::createFileAtomic(file, kPhoneBookTemplate);
}

}  // namespace core
