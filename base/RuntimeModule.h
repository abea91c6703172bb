// A library of this program opened at run time instead of at start: what the first window does not
// need stays out of the start-up, and is opened on first use or ahead of it on a thread of its own.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace vel {

class RuntimeModule {
 public:
  // `fileName` is looked for in the program's own folder, then in `buildFolder` (where the build
  // put it, so that programs and tests run from the build tree find it).
  RuntimeModule(std::string fileName, std::string buildFolder);
  // Waits for an opening still under way; the module itself stays loaded to the end.
  ~RuntimeModule();
  RuntimeModule(const RuntimeModule&) = delete;
  RuntimeModule& operator=(const RuntimeModule&) = delete;

  // Begins opening the module on a thread of its own unless it is open or opening; `done` runs on
  // that thread once it is open or has failed to open.
  void openInBackground(std::function<void()> done = {});
  // The address of an exported symbol. Opens the module first, or waits for the opening under way.
  // A missing module or symbol fails with VelError (file not found), naming what is missing.
  void* symbol(const char* name);
  // Whether opening has finished, well or not.
  bool settled();

 private:
  enum class State { Closed, Opening, Settled };
  void open();

  std::string m_fileName;
  std::string m_buildFolder;
  std::mutex m_mutex;
  std::condition_variable m_settled;
  State m_state = State::Closed;
  void* m_handle = nullptr;
  std::string m_error;
  std::thread m_opener;
};

}  // namespace vel
