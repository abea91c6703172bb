// Wave files played on the default output device, one sound effect each, without waiting.
#pragma once

#include <string>

namespace speech {

// Starts playing the wave file and returns at once; the player goes when the sound has ended or
// could not be loaded. False when the file does not exist or the program has no event loop.
bool playWaveFile(const std::string& path);
// The object name of a player while it lives, a child of the application object.
inline constexpr const char* kWavePlayerName = "velWavePlayer";

}  // namespace speech
