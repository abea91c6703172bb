// The text-matching library, loaded at run time.
#include "platform/brain/MatchingLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "base/Paths.h"
#include "base/VelError.h"

namespace brain {
namespace {

// The name looked for in each candidate folder, and also tried bare as the last candidate so that
// dlopen searches the system's library path.
constexpr const char* kLibraryName = "libVelsMind.so";
// The library's limits on its text arguments and the size of the reply buffer it expects.
constexpr size_t kQbrainSentence = 1019;
constexpr size_t kKeybrainSentence = 1021;
constexpr size_t kConvbrainSentence = 1022;
constexpr size_t kFragmatchSentence = 1021;
constexpr size_t kMaxPath = 4095;
// Each call's reply vector is one byte longer than this and starts zeroed, so the reply stays
// ended by a NUL even when the library fills all 4096 bytes.
constexpr size_t kReplyBuffer = 4096;

// Empty when /proc/self/exe cannot be read; defaultCandidates then leaves the program's folder
// out.
std::string programFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// Order tried: the program's folder, the folder set by VEL_MATCHER_DIR when the build defines it,
// then the bare name.
std::vector<std::string> defaultCandidates() {
  std::vector<std::string> places;
  if (const auto folder = programFolder(); !folder.empty()) places.push_back(folder + "/" + kLibraryName);
#ifdef VEL_MATCHER_DIR
  places.push_back(std::string(VEL_MATCHER_DIR) + "/" + kLibraryName);
#endif
  places.push_back(kLibraryName);
  return places;
}

// Keeps at most `limit` bytes; shorter text passes unchanged, so a 1500-byte sentence reaches
// qbrain as its first 1019 bytes.
std::string cut(std::string_view text, size_t limit) {
  return std::string(text.substr(0, std::min(text.size(), limit)));
}

// The data file's path as the file system knows it.
std::string dataPath(std::string_view stored) {
  // Only the file name is matched blind to letter case, inside its folder ("." for a bare name); a
  // path with no file name is passed on as it is, cut to kMaxPath.
  const std::filesystem::path p(vel::fromStoredPath(stored));
  if (!p.has_filename()) return cut(p.string(), kMaxPath);
  const auto folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  return cut(vel::resolveCaseBlind(folder, p.filename().string()).string(), kMaxPath);
}

// The reply is read up to its first NUL.
MatchResult finish(int32_t value, const std::vector<char>& buffer) {
  return {value, std::string(buffer.data())};
}

}  // namespace

// The mutex lets only one thread load the library. When load throws, `library` stays null and the
// next call tries every place again.
const MatchingLibrary& MatchingLibrary::shared() {
  static std::mutex mutex;
  static std::unique_ptr<MatchingLibrary> library;
  std::lock_guard lock(mutex);
  if (!library) library = load(defaultCandidates());
  return *library;
}

std::unique_ptr<MatchingLibrary> MatchingLibrary::load(const std::vector<std::string>& candidates) {
  std::string tried;
  for (const auto& place : candidates) {
    // A path with a folder is checked first so the error can say "no such file"; a bare name goes
    // straight to dlopen, which searches for it.
    if (place.find('/') != std::string::npos && !std::filesystem::exists(place)) {
      tried += "\n  " + place + ": no such file";
      continue;
    }
    // RTLD_NOW resolves the library's own symbols at once, so a missing dependency fails here and
    // not at the first call; RTLD_LOCAL keeps its symbols from later loads.
    if (void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      return std::unique_ptr<MatchingLibrary>(new MatchingLibrary(handle, place));
    }
    // dlerror can return null, hence the fallback text.
    const char* why = ::dlerror();
    tried += "\n  " + place + ": " + (why ? why : "cannot be loaded");
  }
  throw vel::VelError(vel::kErrDllLoad, std::string("Error in loading DLL: the text-matching library ") +
                                            kLibraryName + " was not found. Places tried:" + tried);
}

// All four functions are looked up here. If one is missing, the handle is closed before
// rethrowing, because the destructor does not run for an object whose constructor failed.
MatchingLibrary::MatchingLibrary(void* handle, std::string path) : m_handle(handle), m_path(std::move(path)) {
  try {
    m_qbrain = reinterpret_cast<SentenceFn>(symbol("qbrain"));
    m_keybrain = reinterpret_cast<KeyFn>(symbol("keybrain"));
    m_convbrain = reinterpret_cast<ConvFn>(symbol("convbrain"));
    m_fragmatch = reinterpret_cast<SentenceFn>(symbol("fragmatch"));
  } catch (...) {
    ::dlclose(m_handle);
    throw;
  }
}

MatchingLibrary::~MatchingLibrary() {
  ::dlclose(m_handle);
}

// Clearing dlerror first keeps an older message from standing for this lookup. A null address
// counts as missing.
void* MatchingLibrary::symbol(const char* name) const {
  ::dlerror();
  void* address = ::dlsym(m_handle, name);
  if (!address) {
    throw vel::VelError(vel::kErrDllEntryPoint,
                        std::string("Can't find DLL entry point ") + name + " in " + m_path);
  }
  return address;
}

MatchResult MatchingLibrary::qbrain(std::string_view sentence, std::string_view dataFile) const {
  std::vector<char> reply(kReplyBuffer + 1, '\0');
  const auto s = cut(sentence, kQbrainSentence);
  const int32_t v = m_qbrain(s.c_str(), dataPath(dataFile).c_str(), reply.data());
  return finish(v, reply);
}

MatchResult MatchingLibrary::keybrain(std::string_view sentence, std::string_view dataFile,
                                      bool level4) const {
  std::vector<char> reply(kReplyBuffer + 1, '\0');
  const auto s = cut(sentence, kKeybrainSentence);
  // The flag reaches the library as the integer 1 or 0.
  const int32_t v = m_keybrain(s.c_str(), dataPath(dataFile).c_str(), reply.data(), level4 ? 1 : 0);
  return finish(v, reply);
}

MatchResult MatchingLibrary::convbrain(std::string_view first, std::string_view second,
                                       std::string_view dataFile) const {
  std::vector<char> reply(kReplyBuffer + 1, '\0');
  // Each sentence is cut to the limit on its own.
  const auto a = cut(first, kConvbrainSentence), b = cut(second, kConvbrainSentence);
  const int32_t v = m_convbrain(a.c_str(), b.c_str(), dataPath(dataFile).c_str(), reply.data());
  return finish(v, reply);
}

MatchResult MatchingLibrary::fragmatch(std::string_view sentence, std::string_view dataFile) const {
  std::vector<char> reply(kReplyBuffer + 1, '\0');
  const auto s = cut(sentence, kFragmatchSentence);
  const int32_t v = m_fragmatch(s.c_str(), dataPath(dataFile).c_str(), reply.data());
  return finish(v, reply);
}

}  // namespace brain
