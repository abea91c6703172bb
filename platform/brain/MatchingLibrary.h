// The text-matching library VelsMind (libVelsMind.so), loaded at run time and called through
// its four exported functions by name, as any outside program calls it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brain {

// What one matching call gives: the function's number (a score, 0, or -1 when the data file
// cannot be opened) and the reply it wrote.
struct MatchResult {
  int32_t value = 0;
  std::string reply;
};

class MatchingLibrary {
 public:
  // The library from the first place that has it: the program's own folder, the build tree,
  // then the system's library search path. Loaded once and kept for the process; throws
  // vel::VelError 48 naming the places tried when none has it, 453 when a function is missing.
  static const MatchingLibrary& shared();
  // The library from the first of the given files (or bare names for the search path).
  static std::unique_ptr<MatchingLibrary> load(const std::vector<std::string>& candidates);

  ~MatchingLibrary();
  MatchingLibrary(const MatchingLibrary&) = delete;
  MatchingLibrary& operator=(const MatchingLibrary&) = delete;

  // The four matching functions. Sentences longer than the library takes are cut to its limits;
  // paths may use "\" and name the file in any letter case.
  MatchResult qbrain(std::string_view sentence, std::string_view dataFile) const;
  MatchResult keybrain(std::string_view sentence, std::string_view dataFile, bool level4) const;
  MatchResult convbrain(std::string_view first, std::string_view second, std::string_view dataFile) const;
  MatchResult fragmatch(std::string_view sentence, std::string_view dataFile) const;

 private:
  using SentenceFn = int32_t (*)(const char*, const char*, char*);
  using KeyFn = int32_t (*)(const char*, const char*, char*, int32_t);
  using ConvFn = int32_t (*)(const char*, const char*, const char*, char*);

  MatchingLibrary(void* handle, std::string path);
  void* symbol(const char* name) const;

  void* m_handle;
  std::string m_path;
  SentenceFn m_qbrain;
  KeyFn m_keybrain;
  ConvFn m_convbrain;
  SentenceFn m_fragmatch;
};

}  // namespace brain
