#include "chart_explorer.h"

#include <algorithm>
#include <string>

#include "controls.h"

namespace ui {
namespace {

PressKey PressKeyOf(Key key) {
  return key == Key::Space ? PressKey::Space : PressKey::Return;
}

// The chart's values as text, a point a line after a header line, for the
// clipboard.
std::string ValuesText(const ChartPoints& chart) {
  std::string text = Say(Phrase::CopyHeader) + "\n";
  for (std::size_t i = 0; i < chart.Count(); ++i)
    text += Say(Phrase::CopyLine,
                {{"index", std::to_string(i + 1)}, {"value", std::to_string(chart.Value(i))}}) +
            "\n";
  return text;
}

// The help's lines as one utterance.
std::string KeyListSaid() {
  std::string keys;
  for (const std::string& line : HelpLines())
    keys = keys.empty() ? line : Say(Phrase::KeyListJoin, {{"first", keys}, {"second", line}});
  return Say(Phrase::KeyList, {{"keys", keys}});
}

}  // namespace

bool ChartExplorer::KeyDown(const KeyPress& press) {
  const KeyRow* row = FindChartKey(press);
  if (!row) return false;
  if (press.repeat && !row->repeats) return true;  // a held key acts once
  if (focused_) hint_due_ = false;
  if (row->action != ChartAction::Help) HideHelp();
  Act(row->action, press);
  return true;
}

void ChartExplorer::KeyUp(const KeyPress& press) {
  const KeyRow* row = FindChartKey(press);
  if (row && row->action == ChartAction::Press) image_.Clicks().KeyUp(PressKeyOf(press.key));
}

void ChartExplorer::Act(ChartAction action, const KeyPress& press) {
  switch (action) {
    case ChartAction::Press:
      return image_.Clicks().KeyDown(PressKeyOf(press.key), press.repeat);
    case ChartAction::Next:
      return Move(PointKey::Next);
    case ChartAction::Previous:
      return Move(PointKey::Previous);
    case ChartAction::First:
      return Move(PointKey::First);
    case ChartAction::Last:
      return Move(PointKey::Last);
    case ChartAction::PageNext:
      return Move(PointKey::PageNext);
    case ChartAction::PagePrevious:
      return Move(PointKey::PagePrevious);
    case ChartAction::Highest:
      return ToExtreme(Extreme::Highest);
    case ChartAction::Lowest:
      return ToExtreme(Extreme::Lowest);
    case ChartAction::Away:
      StopSound();
      cursor_.PutAway();
      if (image_.Handle()) image_.Handle()->Invalidate();
      return Announce(Announcement::CursorGone());
    case ChartAction::PlayForward:
      return Play(true);
    case ChartAction::PlayBackward:
      return Play(false);
    case ChartAction::Faster:
      return ChangeSpeed(-1);
    case ChartAction::Slower:
      return ChangeSpeed(1);
    case ChartAction::ToggleTones:
      return ToggleTones();
    case ChartAction::Help:
      return ShowHelp();
    case ChartAction::Copy:
      return Copy();
  }
}

// A move stops a sound that plays: the cursor is the listener's again.
void ChartExplorer::Move(PointKey key) {
  StopSound();
  Came(cursor_.Move(key, image_.Points()));
}

void ChartExplorer::ToExtreme(Extreme extreme) {
  StopSound();
  Came(cursor_.To(extreme, image_.Points()));
}

void ChartExplorer::Came(const Announcement& said) {
  WindowHandle* window = image_.Handle();
  if (said.kind == Announcement::Kind::Point && window) window->Invalidate();
  Announce(said);
  if (said.kind != Announcement::Kind::Point || !tones_ || !window) return;
  // A new tone takes the place of the last: a run of keys leaves no backlog.
  const int rate = window->SoundRate();
  if (rate > 0) window->PlaySound(ChartSound::Tone(image_.Points(), said.point, rate), rate);
}

// P and Shift+End play forwards, Shift+Home backwards, from the cursor's point
// (from the first or the last when it is put away); the same key again stops
// the sound, the other one turns it round where it is.
void ChartExplorer::Play(bool forward) {
  const ChartPoints& chart = image_.Points();
  if (sound_) {
    const bool same = (sound_->from <= sound_->to) == forward;
    const std::optional<std::size_t> cursor = sound_->cursor;
    const std::size_t at = cursor_.At(chart).value_or(sound_->from);
    StopSound();
    if (same || chart.Count() == 0) return;
    return Start(at, forward ? chart.Count() - 1 : 0, cursor);
  }
  if (chart.Count() == 0) return Note(Say(Phrase::NothingDrawnYet));
  const std::optional<std::size_t> at = cursor_.At(chart);
  const std::size_t last = chart.Count() - 1;
  Start(at.value_or(forward ? 0 : last), forward ? last : 0, at);
}

void ChartExplorer::Start(std::size_t from, std::size_t to, std::optional<std::size_t> cursor) {
  WindowHandle* window = image_.Handle();
  if (!window) return;
  const ChartPoints& chart = image_.Points();
  const int rate = window->SoundRate();
  const double seconds = Seconds();
  sound_ =
      Sound{chart.drawing, from, to, ChartSound::SamplesPerPoint(chart, rate, seconds), cursor, {}};
  if (rate <= 0 || !window->PlaySound(ChartSound::Samples(chart, from, to, seconds, rate), rate)) {
    sound_.reset();
    Note(Say(Phrase::NoSoundOutput));
  }
}

// The change is said, and a sound that plays goes on at the new speed from
// where it is.
void ChartExplorer::ChangeSpeed(int by) {
  speed_ = static_cast<std::size_t>(
      std::clamp(static_cast<int>(speed_) + by, 0, static_cast<int>(kSpeeds.size()) - 1));
  Note(SayCount(Phrase::Seconds, Seconds()));
  if (!sound_) return;
  const ChartPoints& chart = image_.Points();
  const Sound playing = *sound_;
  Start(cursor_.At(chart).value_or(playing.from), playing.to, playing.cursor);
}

void ChartExplorer::ToggleTones() {
  tones_ = !tones_;
  Note(Say(tones_ ? Phrase::TonesOn : Phrase::TonesOff));
}

void ChartExplorer::ShowHelp() {
  help_shown_ = true;
  if (image_.Handle()) image_.Handle()->Invalidate();
  Note(KeyListSaid());
}

void ChartExplorer::HideHelp() {
  if (!help_shown_) return;
  help_shown_ = false;
  if (image_.Handle()) image_.Handle()->Invalidate();
}

// The values as text and the picture as an image, in one entry of the
// platform's clipboard.
void ChartExplorer::Copy() {
  const ChartPoints& chart = image_.Points();
  WindowHandle* window = image_.Handle();
  if (chart.Count() == 0 || !image_.Picture()) return Note(Say(Phrase::NothingDrawnYet));
  if (!window) return;
  switch (window->CopyChart(ValuesText(chart), image_.Picture()->Handle().Native())) {
    case CopyResult::Copied:
      return Copied(true);
    case CopyResult::Failed:
      return Copied(false);
    case CopyResult::Pending:
      return;
  }
}

void ChartExplorer::Copied(bool done) {
  if (!done) return Note(Say(Phrase::NotCopied));
  Note(SayCount(Phrase::ChartCopied, static_cast<long long>(image_.Points().Count())));
}

void ChartExplorer::FocusLost() {
  focused_ = false;
  hint_due_ = true;
  StopSound();
  HideHelp();
  const bool shown = CurrentPoint().has_value();
  cursor_.PutAway();
  if (shown) {
    if (image_.Handle()) image_.Handle()->Invalidate();
    Announce(Announcement::CursorGone());
  }
}

void ChartExplorer::Drawn(std::uint64_t drawing) {
  if (drawing == drawing_) return;
  drawing_ = drawing;
  if (sound_ && sound_->drawing != drawing) StopSound();
  if (focused_) hint_due_ = false;
  HideHelp();
}

std::size_t ChartExplorer::Sound::PointAfter(std::size_t played) const {
  const auto steps = static_cast<std::size_t>(static_cast<double>(played) / per_point);
  return from <= to ? std::min(from + steps, to) : from - std::min(steps, from - to);
}

void ChartExplorer::SoundPlayed(std::size_t played, double now_ms) {
  if (!sound_) return;
  if (sound_->watch.Lost(played, now_ms)) {
    const Sound lost = *sound_;
    StopSound();
    return SoundGone(lost, true);
  }
  const ChartPoints& chart = image_.Points();
  if (chart.drawing != sound_->drawing) return StopSound();
  const std::size_t point = sound_->PointAfter(played);
  if (point >= chart.Count() || cursor_.At(chart) == point) return;
  cursor_.Follow(chart, point);
  if (image_.Handle()) image_.Handle()->Invalidate();
}

void ChartExplorer::SoundEnded(bool failed) {
  if (!sound_) return;  // a step's tone, or a sound stopped since
  const Sound ended = *sound_;
  sound_.reset();
  SoundGone(ended, failed);
}

// Played out or failed, the cursor goes back to where it was, so that P plays
// the same again; a fault is said.
void ChartExplorer::SoundGone(const Sound& gone, bool failed) {
  const ChartPoints& chart = image_.Points();
  if (chart.drawing == gone.drawing) {
    if (gone.cursor) {
      cursor_.Follow(chart, *gone.cursor);
    } else {
      cursor_.PutAway();
    }
    if (image_.Handle()) image_.Handle()->Invalidate();
  }
  if (failed) Note(Say(Phrase::NoSoundOutput));
}

void ChartExplorer::StopSound() {
  if (!sound_) return;
  sound_.reset();
  if (image_.Handle()) image_.Handle()->StopSound();
}

void ChartExplorer::Announce(const Announcement& said) {
  if (said.kind != Announcement::Kind::None && image_.Handle()) image_.Handle()->Announce(said);
}

std::optional<std::size_t> ChartExplorer::CurrentPoint() const {
  return cursor_.At(image_.Points());
}

std::string ChartExplorer::CurrentPointText() const {
  const ChartPoints& chart = image_.Points();
  const std::optional<std::size_t> at = cursor_.At(chart);
  return at ? PointCursor::Describe(chart, *at) : std::string();
}

std::optional<PointMarker> ChartExplorer::Marker(double scale) const {
  const ChartPoints& chart = image_.Points();
  const std::optional<std::size_t> at = cursor_.At(chart);
  if (!at) return std::nullopt;
  return MarkPoint(chart.at[*at], chart.Value(*at), image_.Width(), image_.Height(), scale);
}

std::optional<HelpPanel> ChartExplorer::Help(double scale) const {
  if (!help_shown_) return std::nullopt;
  return MakeHelpPanel(HelpLines(), image_.Width(), image_.Height(), scale);
}

}  // namespace ui
