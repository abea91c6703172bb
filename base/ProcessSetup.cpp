#include "base/ProcessSetup.h"

#include <clocale>

namespace vel {

void setupProcessLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace vel
