// What the program and its sound player (sound_player_main.cpp) say to each
// other over the player's standard input and output. Each sound has a player
// of its own, a process, because Qt Multimedia keeps one connection to the
// sound server a process: one that failed, or went stale while the server
// restarted, is never made anew, where a new player connects afresh.
//
// To the player, once:
//   "play RATE COUNT\n" followed by COUNT mono 16-bit little-endian samples
// From the player, each a line:
//   "playing\n"        the output has the first samples: the sound starts now
//   "ended\n"          played out; the player then ends
//   "fault WHAT\n"     the output failed; the player then ends
// The player stops the sound and ends when its input closes.
#pragma once

#include <cstddef>

namespace ui::qt::sound_player {

// Samples a second: every pulse server takes it, converting if its device must.
constexpr int kRate = 48000;
// The most samples a sound may have: ten minutes, far beyond a chart's seconds.
constexpr std::size_t kMostSamples = std::size_t{600} * kRate;

constexpr const char* kPlay = "play";
constexpr const char* kPlaying = "playing";
constexpr const char* kEnded = "ended";
constexpr const char* kFault = "fault";

}  // namespace ui::qt::sound_player
