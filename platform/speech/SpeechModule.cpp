// Opening the speech module.
#include "platform/speech/SpeechModule.h"

#include <utility>

#include "base/RuntimeModule.h"

namespace speech {
namespace {

vel::RuntimeModule& module() {
  // Made on the first call, with thread-safe initialisation, and shared by every function of this
  // file.
  static vel::RuntimeModule opened("libVelSpeech.so", VEL_SPEECH_MODULE_DIR);
  return opened;
}

}  // namespace

void openSpeechModuleInBackground(std::function<void()> done) {
  module().openInBackground(std::move(done));
}

bool speechModuleSettled() {
  return module().settled();
}

const SpeechModuleEntry& speechModule() {
  // The exported function is looked up and called once; should it throw, the static stays unset
  // and the next call tries again.
  static const SpeechModuleEntry* entry = [] {
    using Entry = const SpeechModuleEntry* (*)();
    return reinterpret_cast<Entry>(module().symbol(kSpeechModuleFunction))();
  }();
  return *entry;
}

}  // namespace speech
