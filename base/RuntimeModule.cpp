// Opening a library of the program at run time.
#include "base/RuntimeModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/VelError.h"

namespace vel {
namespace {

// The running executable's folder, read through the /proc/self/exe link; on failure an empty path,
// which open skips.
std::filesystem::path programFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

RuntimeModule::RuntimeModule(std::string fileName, std::string buildFolder)
    : m_fileName(std::move(fileName)), m_buildFolder(std::move(buildFolder)) {}

RuntimeModule::~RuntimeModule() {
  // A background open still running uses this object, so it is awaited first.
  if (m_opener.joinable()) m_opener.join();
}

void RuntimeModule::openInBackground(std::function<void()> done) {
  std::lock_guard lock(m_mutex);
  // Only the first request starts an opening; later calls return at once and never call done.
  if (m_state != State::Closed) return;
  m_state = State::Opening;
  m_opener = std::thread([this, done = std::move(done)] {
    open();
    if (done) done();
  });
}

bool RuntimeModule::settled() {
  std::lock_guard lock(m_mutex);
  return m_state == State::Settled;
}

void* RuntimeModule::symbol(const char* name) {
  std::unique_lock lock(m_mutex);
  // Nobody has started an opening, so this thread opens; Opening is set before unlocking so
  // openInBackground cannot start a second one.
  if (m_state == State::Closed) {
    m_state = State::Opening;
    lock.unlock();
    open();
    lock.lock();
  }
  m_settled.wait(lock, [this] { return m_state == State::Settled; });
  // A failed open fails every lookup again with the saved message.
  if (!m_handle) throw VelError(kErrDllLoad, m_error);
  void* address = ::dlsym(m_handle, name);
  if (!address) throw VelError(kErrDllLoad, m_fileName + " has no " + name);
  return address;
}

// Relocates the whole module now, so that its first use does not.
void RuntimeModule::open() {
  void* handle = nullptr;
  std::string error;
  // Tries beside the executable, then the build folder, skipping a missing file; the last dlopen
  // message is kept.
  for (const std::filesystem::path& folder : {programFolder(), std::filesystem::path(m_buildFolder)}) {
    const std::filesystem::path file = folder / m_fileName;
    std::error_code missing;
    if (folder.empty() || !std::filesystem::exists(file, missing)) continue;
    handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) break;
    if (const char* why = ::dlerror()) error = why;
  }
  if (!handle && error.empty()) error = m_fileName + " was not found beside the program";
  std::lock_guard lock(m_mutex);
  m_handle = handle;
  m_error = error;
  // Set and announced under the lock, so a waiter in symbol cannot miss it.
  m_state = State::Settled;
  m_settled.notify_all();
}

}  // namespace vel
