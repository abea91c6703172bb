// The loudness of the default recording device, read through Qt Multimedia while the meter lives.
#pragma once

#include <functional>

#include "platform/speech/SpeechModule.h"

namespace speech {

// Opens the sound server's default recording device (16 kHz mono); `level` gets the loudest sample
// of each piece read, in percent of full scale, on the calling thread.
OpenedMeter openMicrophoneMeter(std::function<void(int percent)> level);

}  // namespace speech
