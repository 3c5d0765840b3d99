// What the program and its sound player (sound_player_main.cpp) say to each
// other over the player's standard input and output. The player is a process
// of its own because Qt Multimedia connects to the sound server once a
// process: a player that lost its server ends, and the next one connects anew.
//
// To the player, each a line:
//   "play ID RATE COUNT\n" followed by COUNT mono 16-bit little-endian samples
//   "stop\n"
// From the player, each a line, ID the sound's:
//   "playing ID\n"     the output has the first samples: the sound starts now
//   "ended ID\n"       played out
//   "fault WHAT\n"     the output failed; the player then ends
// The player ends when its input closes.
#pragma once

#include <cstddef>

namespace ui::qt::sound_player {

// Samples a second: every pulse server takes it, converting if its device must.
constexpr int kRate = 48000;
// The most samples a sound may have: ten minutes, far beyond a chart's seconds.
constexpr std::size_t kMostSamples = std::size_t{600} * kRate;

constexpr const char* kPlay = "play";
constexpr const char* kStop = "stop";
constexpr const char* kPlaying = "playing";
constexpr const char* kEnded = "ended";
constexpr const char* kFault = "fault";

}  // namespace ui::qt::sound_player
