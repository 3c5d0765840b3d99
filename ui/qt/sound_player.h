// What the program and its sound player (sound_player_main.cpp) say to each
// other over the player's standard input and output. The player is a process
// of its own, kept from the first sound on, because Qt Multimedia keeps one
// connection to the sound server a process and makes it anew only once: a
// player whose output fails (its server gone, or restarted while it was
// quiet) says so and ends, and the program starts a new one, which connects
// afresh.
//
// To the player, any number of times:
//   "play SERIAL RATE COUNT\n" followed by COUNT mono 16-bit little-endian
//                      samples: in place of any sound it plays
//   "stop\n"           stops the sound it plays, if any
// From the player, each a line:
//   "playing SERIAL"   the output has the first samples: the sound starts now
//   "at SERIAL N"      the output has played N samples of it (its own count)
//   "ended SERIAL"     played out
//   "fault SERIAL WHAT" the output failed; the player then ends
// The player stops the sound and ends when its input closes.
#pragma once

#include <cstddef>

namespace ui::qt::sound_player {

// Samples a second: every pulse server takes it, converting if its device must.
constexpr int kRate = 48000;
// Each frame: a 16-bit sample for the left, then one for the right.
constexpr int kChannels = 2;
constexpr int kFrameBytes = kChannels * 2;
// The most samples a sound may have: ten minutes, far beyond a chart's seconds.
constexpr std::size_t kMostSamples = std::size_t{600} * kRate;

constexpr const char* kPlay = "play";
constexpr const char* kStop = "stop";
constexpr const char* kPlaying = "playing";
constexpr const char* kAt = "at";
constexpr const char* kEnded = "ended";
constexpr const char* kFault = "fault";

}  // namespace ui::qt::sound_player
