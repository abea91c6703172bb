// velqac: compiles a question-and-answer file in place as the brain editor's compiler does, or
// checks a compiled one and prints its records in text form.
//
//   velqac FILE           compile FILE (text form) into its compiled form
//   velqac --check FILE   check a compiled FILE and print its records
#include <iostream>
#include <string>
#include <string_view>

#include "base/ProcessSetup.h"
#include "base/VelError.h"
#include "platform/brain/QaIndex.h"

namespace {

int usage() {
  std::cerr << "usage: velqac FILE\n       velqac --check FILE\n";
  return 2;
}

int compile(const std::string& file) {
  brain::compileQaFile(file);
  std::cout << "Compilation complete\n";
  return 0;
}

int check(const std::string& file) {
  const auto index = brain::readQaIndex(file);
  if (!index) {
    std::cerr << "velqac: " << file << " is a question-and-answer file in text form, not a compiled one\n";
    return 1;
  }
  const auto text = index->textPart();
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  return std::cout.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  vel::setupProcess();
  const bool checking = argc == 3 && std::string_view(argv[1]) == "--check";
  if (!checking && (argc != 2 || std::string_view(argv[1]).starts_with("-"))) return usage();
  try {
    return checking ? check(argv[2]) : compile(argv[1]);
  } catch (const vel::VelError& e) {
    std::cerr << "velqac: " << e.description() << "\n";
    return 1;
  }
}
