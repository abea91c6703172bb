// Wave files played on the default output device, one sound effect each, without waiting.
#pragma once

#include <string>

namespace speech {

// Starts playing the wave file and returns at once, having read only its header: the samples are
// read as they play, a block at a time, so a file of any length takes little memory. The player
// goes when the sound has ended or could not be played, and when the program quits. A file shorter
// than its header says plays what it holds; a last frame it holds only part of is left out. False when the
// file does not exist, is no wave file of plain or floating-point samples at a rate of 1,000 to 384,000 a
// second, or the program has no event loop.
bool playWaveFile(const std::string& path);
// The object name of a player while it lives, a child of the application object.
inline constexpr const char* kWavePlayerName = "velWavePlayer";

}  // namespace speech
