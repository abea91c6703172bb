/*
 * Tests RuntimeModule, which opens a shared library from a given folder on the first symbol
 * lookup, or on its own thread through openInBackground. settled() turns true once the open has
 * ended, whether it succeeded or not. Each failure is a VelError with kErrDllLoad naming the
 * library or symbol.
 */
#include "base/RuntimeModule.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "base/VelError.h"
#include "tests/support/TempDir.h"

using testing_support::TempDir;

namespace {

// Casts the looked-up address to a no-argument function returning int and calls it; the test
// module's answer is expected to be 42.
int callAnswer(vel::RuntimeModule& module) {
  return reinterpret_cast<int (*)()>(module.symbol("vel_answer"))();
}

}  // namespace

TEST(RuntimeModule, OpensFromTheBuildFolderOnFirstUse) {
  vel::RuntimeModule module("libvel_answer_module.so", VEL_ANSWER_MODULE_DIR);
  EXPECT_FALSE(module.settled());
  EXPECT_EQ(callAnswer(module), 42);
  EXPECT_TRUE(module.settled());
  try {
    module.symbol("vel_no_such_function");
    FAIL() << "a missing function was found";
  } catch (const vel::VelError& error) {
    EXPECT_EQ(error.number(), vel::kErrDllLoad);
    EXPECT_NE(error.description().find("vel_no_such_function"), std::string::npos);
  }
}

TEST(RuntimeModule, OpensInTheBackgroundOnAThreadOfItsOwn) {
  vel::RuntimeModule module("libvel_answer_module.so", VEL_ANSWER_MODULE_DIR);
  std::promise<std::thread::id> opener;
  module.openInBackground([&] { opener.set_value(std::this_thread::get_id()); });
  // Asked for while it may still be opening: waits for it.
  EXPECT_EQ(callAnswer(module), 42);
  EXPECT_NE(opener.get_future().get(), std::this_thread::get_id());
  EXPECT_TRUE(module.settled());
}

TEST(RuntimeModule, AMissingModuleFailsEveryUseWithItsName) {
  TempDir folder;
  for (bool background : {false, true}) {
    SCOPED_TRACE(background);
    vel::RuntimeModule module("libvel_missing_module.so", folder.path().string());
    if (background) module.openInBackground();
    // The second use must fail the same way, so a failed open is reported on every use and not
    // only the first.
    for (int use = 0; use < 2; ++use) {
      try {
        callAnswer(module);
        FAIL() << "a missing module was opened";
      } catch (const vel::VelError& error) {
        EXPECT_EQ(error.number(), vel::kErrDllLoad);
        EXPECT_NE(error.description().find("libvel_missing_module.so"), std::string::npos);
      }
    }
    EXPECT_TRUE(module.settled());
  }
}
