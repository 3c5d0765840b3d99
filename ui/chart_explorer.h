// A chart explored without seeing it, whatever the platform: what each of
// the chart's keys does (chart_keys.h), the point cursor, the chart's sound
// (its speed, its direction, a tone at each step), the list of the keys, the
// data to take away, and everything screen readers are told of them. A
// picture control owns one and hands it its keys; the backend only plays,
// shows and says what it is given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "announcement.h"
#include "chart_braille.h"
#include "chart_keys.h"
#include "chart_sound.h"
#include "help_panel.h"
#include "phrases.h"
#include "point_cursor.h"
#include "point_marker.h"
#include "ports.h"

namespace ui {

class TImage;

class ChartExplorer {
 public:
  // The whole chart plays in one of these many seconds; comma and period
  // step through them.
  static constexpr std::array<int, 5> kSpeeds{1, 2, 4, 8, 16};
  static constexpr std::size_t kUsualSpeed = 2;
  static_assert(kSpeeds[kUsualSpeed] == ChartSound::kSeconds);

  explicit ChartExplorer(TImage& image) : image_(image) {}

  // A key pressed while the chart has the focus: whether it is one of the
  // chart's (the backend then keeps it from the toolkit's own use). This is
  // the one rule for a held key: it acts again only if its row repeats, held
  // being what the platform says, or, for a key with a name, a press of a key
  // that is still down.
  bool KeyDown(const KeyPress& press);
  void KeyUp(const KeyPress& press);
  // The focus back: a braille line is shown afresh.
  void FocusGained();
  void FocusLost();
  // The picture's drawing is `drawing` now: a new one stops the last one's
  // sound and takes the list of keys away.
  void Drawn(std::uint64_t drawing);

  // From the backend: the sound has come to sample `played` at `now_ms`, on a
  // clock of the backend's that only goes forward. An output whose position
  // stands still stopped without a word (SoundWatch): it is stopped, and said.
  void SoundPlayed(std::size_t played, double now_ms);
  // From the backend: the sound ended, played to its end or `failed`.
  void SoundEnded(bool failed);
  // From a backend whose clipboard answers later: whether the chart was copied.
  void Copied(bool done);

  // The point the cursor stands on, if it is out on the chart shown now.
  std::optional<std::size_t> CurrentPoint() const;
  // That point as screen readers hear it ("Point 12 of 365: 178"); "" for none.
  std::string CurrentPointText() const;
  // Whether a screen reader is still to hear how to use the chart (Hint): from
  // the start and whenever the focus leaves, until a key or a new chart while
  // it has the focus.
  bool HintDue() const { return hint_due_; }
  bool SoundPlaying() const { return sound_.has_value(); }
  bool TonesOn() const { return tones_; }
  int Seconds() const { return kSpeeds[speed_]; }

  // What to show over the picture at `scale` device pixels a logical pixel.
  std::optional<PointMarker> Marker(double scale) const;
  std::optional<HelpPanel> Help(double scale) const;

  // What the chart's keys do, each named by its rows of the key table
  // (chart_keys.cpp). Space and Return press the picture through its click
  // rule; the moves take the cursor along the points; P and Shift+End play
  // forwards, Shift+Home backwards; period and comma change the speed.
  void Press();
  void Next() { Move(PointKey::Next); }
  void Previous() { Move(PointKey::Previous); }
  void First() { Move(PointKey::First); }
  void Last() { Move(PointKey::Last); }
  void PageNext() { Move(PointKey::PageNext); }
  void PagePrevious() { Move(PointKey::PagePrevious); }
  void Highest() { ToExtreme(Extreme::Highest); }
  void Lowest() { ToExtreme(Extreme::Lowest); }
  void Away();
  void PlayForward() { Play(true); }
  void PlayBackward() { Play(false); }
  void Faster() { ChangeSpeed(-1); }
  void Slower() { ChangeSpeed(1); }
  void ToggleTones();
  void ShowHelp();
  void Copy();
  // Ctrl+Right and Ctrl+Left: the cursor to the next or previous tenth's first
  // point, the tenth said and its points played.
  void NextTenth() { ToTenth(true); }
  void PreviousTenth() { ToTenth(false); }
  // A digit: with those typed within kTypingMs before it, a point's number.
  void TypeDigit();
  // V: points said as their values alone, or in full again.
  void ToggleTerse();
  // D: the chart's statistics in one utterance.
  void SayStatistics();
  // M: the mean line's pitch, then the cursor's point's, to hear one against
  // the other.
  void PlayReference();
  // B: braille of the points, then of the whole chart, then none.
  void ToggleBraille();

  // The chart on a braille display while braille is on: its cells, and the
  // cell of the cursor's point (the first while the cursor is put away).
  // Made when asked for.
  struct Braille {
    std::string text;
    std::size_t caret = 0;
  };
  std::optional<Braille> BrailleShown() const;
  // A screen reader moved the braille caret to `cell` (a routing key, or its
  // own keys): the cursor goes to that cell's point, said and sounded as an
  // arrow's move is.
  void BrailleCaretMoved(std::size_t cell);
  // Tells the picture's window what changed of the braille line since it was
  // last told, if anything: after each key, each new chart, each step of a
  // play, and before anything is said.
  void FollowBraille();

  // Digits typed this close to each other (in milliseconds) make one number.
  static constexpr double kTypingMs = 1000;
  // The clock that times the digits, in milliseconds; a steady clock unless a
  // test gives its own.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

 private:
  // The sound playing: the drawing it is of, its first and last points in the
  // order they sound, each point's samples.
  struct Playing {
    std::uint64_t drawing;
    std::size_t from;
    std::size_t to;
    double per_point;
    std::optional<std::size_t> cursor;  // where the cursor stood before: back there at the end
    SoundWatch watch;
    std::size_t PointAfter(std::size_t played) const;
  };

  void Move(PointKey key);
  void ToExtreme(Extreme extreme);
  void ToTenth(bool next);
  // A short sound that takes the place of what plays (a step's tone, M's
  // reference, the cue at an end), when the tones are on.
  // Played where point `at` stands between the ears; in the middle for none.
  void PlayShort(std::vector<float> samples, std::optional<std::size_t> at);
  void PlayEndCue();
  Pan PanAt(std::optional<std::size_t> point) const;
  // Where a key took the cursor: shown, said, and a tone at a new point.
  void PresentCursor(const Announcement& said);
  void Play(bool forward);
  void Start(std::size_t from, std::size_t to, std::optional<std::size_t> cursor);
  void ChangeSpeed(int by);
  void StopSound();
  // A sound played out, failed or lost: the cursor back, a fault said.
  void AfterSound(const Playing& gone, bool failed);
  void HideHelp();
  void Announce(const Announcement& said);
  void Note(std::string text) { Announce(Announcement::Note(std::move(text))); }
  // The picture's window, when it has one, and its ports.
  void Repaint() const;
  SoundPort* Sound() const;

  TImage& image_;
  PointCursor cursor_;
  std::optional<Playing> sound_;
  SoundWatch short_watch_;  // the last short sound's output (PlayShort, M)
  std::size_t speed_ = kUsualSpeed;
  bool tones_ = true;
  bool help_shown_ = false;
  bool focused_ = false;
  bool hint_due_ = true;
  std::set<Key> held_;  // the keys with a name that are down
  std::uint64_t drawing_ = 0;
  bool terse_ = false;
  std::optional<BrailleView> braille_;
  // The braille line as the window was last told of it: none while off.
  struct BrailleTold {
    BrailleView view;
    std::uint64_t drawing;
    std::size_t caret;
    bool operator==(const BrailleTold&) const = default;
  };
  std::optional<BrailleTold> braille_told_;
  char32_t typing_ = 0;  // the character of the key being acted on
  std::string typed_;    // the digits of the number being typed
  double typed_at_ = 0;
  std::function<double()> clock_;
};

}  // namespace ui
