// The desktop's secret store as the settings use it: named passwords that outlive the program.
#pragma once

#include <string>

namespace keyring {

enum class SecretStatus { Ok, NotFound, Unavailable };

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // Reads the secret into `value`; NotFound when none is stored under the name.
  virtual SecretStatus read(const std::string& name, std::string& value) = 0;
  // Stores the secret; an empty value removes it (a name that holds nothing is no failure).
  virtual SecretStatus write(const std::string& name, const std::string& value) = 0;
};

}  // namespace keyring
