// The chart's sound through the system's own multimedia API (waveOut, winmm):
// one buffer of 16-bit samples, its end told to the window (MM_WOM_DONE), its
// progress read on the window's timer.
#pragma once

#include <windows.h>

#include <mmsystem.h>
#undef PlaySound  // mmsystem.h's name for PlaySoundW

#include <cstdint>
#include <vector>

#include "../ports.h"

namespace ui::win32 {

class SoundOutput {
 public:
  SoundOutput(SoundListener& listener, HWND window);
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // The rate it plays at; 0 when the system has no output device.
  int Rate() const;
  // `frames`: two channels, left then right (Sound::Frames).
  bool Play(const std::vector<float>& frames, int rate);
  void Stop();

  // The window's messages: the buffer played out, and the progress timer.
  void Done(HWAVEOUT out);
  void Tick();
  static constexpr UINT_PTR kTimer = 0x50;  // the window's timer for the progress

 private:
  void Close();

  SoundListener& listener_;
  HWND window_;
  HWAVEOUT out_ = nullptr;
  WAVEHDR header_{};
  std::vector<std::int16_t> pcm_;
};

}  // namespace ui::win32
