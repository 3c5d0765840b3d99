// The ports a picture control's native window offers the core beside the
// window itself: what screen readers are told, the sound, the clipboard. Each
// backend implements them in its platform's terms; the core decides when and
// what. A form's window offers none of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "announcement.h"
#include "stereo_sound.h"

namespace ui {

class BitmapHandle;

// What changed of the chart's line of braille cells (ChartExplorer::
// BrailleShown): it came (braille turned on, or the focus back with it on),
// its cells (another view, a new chart, with the caret), the caret alone, or
// it went.
enum class BrailleChange : std::uint8_t { Shown, Cells, Caret, Hidden };

// What screen readers hear and read of the control.
class AccessiblePort {
 public:
  // The control shows something new: screen readers are told its state (its
  // description) and say it, also when the text is the same as before.
  virtual void SayNewState() = 0;
  // The description changed with nothing new to say (a chart's hint is due
  // again): a platform that keeps a copy of it brings the copy up to date.
  virtual void UpdateState() = 0;
  // Screen readers hear `said` at once, in place of what they were saying:
  // the point the control's cursor came to, a note, or that the cursor went.
  virtual void Announce(const Announcement& said) = 0;
  // The line of braille cells changed: screen readers are told, and read it
  // from ChartExplorer::BrailleShown. Told before the words of the same key,
  // which then take the place of what a screen reader says of the line.
  virtual void BrailleChanged(BrailleChange change) = 0;

 protected:
  ~AccessiblePort() = default;
};

// Told of the sound a SoundPort plays (the picture control).
class SoundListener {
 public:
  // The sound has come to sample `played` at `now_ms`, on a clock of the
  // backend's that only goes forward.
  virtual void SoundPlayed(std::size_t played, double now_ms) noexcept = 0;
  // The sound ended: played to its end, or `failed`.
  virtual void SoundEnded(bool failed) noexcept = 0;

 protected:
  ~SoundListener() = default;
};

class SoundPort {
 public:
  // The output's rate in samples a second; 0 when there is none (no device,
  // no sound server).
  virtual int Rate() = 0;
  // Starts playing `sound` (its samples at `rate` a second, two channels as
  // Sound::Frames makes them) and returns at once: whether it started. While
  // it plays the listener hears how far it has come, in samples (frames), and
  // then that it ended. A sound playing is stopped first.
  virtual bool Play(const ui::Sound& sound, int rate) = 0;
  // Stops the sound at once, if one plays; the listener hears no more of it.
  virtual void Stop() = 0;

 protected:
  ~SoundPort() = default;
};

// How a copy to the platform's clipboard went: done, refused, or to be told
// later (through TImage::Copied).
enum class CopyResult : std::uint8_t { Copied, Failed, Pending };

class ClipboardPort {
 public:
  // Puts `text` (UTF-8, lines ending in "\n") and `picture` into the
  // platform's clipboard as one entry, in place of what it held.
  virtual CopyResult Copy(std::string_view text, const BitmapHandle& picture) = 0;

 protected:
  ~ClipboardPort() = default;
};

}  // namespace ui
