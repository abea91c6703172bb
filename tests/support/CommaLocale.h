// Runs a test under a locale that writes decimal commas (de_DE.UTF-8, which scripts/setup
// generates), the whole process locale as a desktop in Germany would set it; the previous locale
// comes back at the end.
#pragma once

#include <clocale>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

class CommaLocale {
 public:
  CommaLocale() : m_previous(std::setlocale(LC_ALL, nullptr)) {
    m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    EXPECT_TRUE(m_active) << "the de_DE.UTF-8 locale is missing: run scripts/setup";
  }
  ~CommaLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // True when the comma locale is in force (so the test means something).
  bool active() const { return m_active; }

 private:
  std::string m_previous;
  bool m_active = false;
};

}  // namespace testing_support
