#include "chart_explorer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "chart_statistics.h"
#include "controls.h"
#include "sysutils.h"

namespace ui {
namespace {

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

// A figure to one decimal, as the person writes numbers ("151.2", "151,2").
std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string said = text;
  if (const std::size_t dot = said.find('.'); dot != std::string::npos)
    said.replace(dot, 1, DefaultFormatSettings.DecimalSeparator);
  return said;
}

// A median: a whole number, or halfway between two.
std::string MedianText(double median) {
  const auto whole = static_cast<long long>(median);
  return static_cast<double>(whole) == median ? std::to_string(whole) : OneDecimal(median);
}

// A point's value and place, as the phrases name them.
std::string ValueAt(const ChartPoints& chart, std::size_t index) {
  return std::to_string(chart.Value(index));
}
std::string Place(std::size_t index) {
  return std::to_string(index + 1);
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
  const bool down_already = press.key != Key::Character && !held_.insert(press.key).second;
  if ((press.repeat || down_already) && !row->repeats) return true;
  if (focused_) hint_due_ = false;
  if (row->action != &ChartExplorer::ShowHelp) HideHelp();
  if (row->action != &ChartExplorer::TypeDigit) typed_.clear();
  typing_ = press.character;
  (this->*row->action)();
  FollowBraille();
  return true;
}

void ChartExplorer::KeyUp(const KeyPress& press) {
  held_.erase(press.key);
}

// One chart a press, as push buttons do.
void ChartExplorer::Press() {
  image_.Clicks().Press();
}

void ChartExplorer::Away() {
  StopSound();
  cursor_.PutAway();
  Repaint();
  Announce(Announcement::CursorGone());
}

// A move stops a sound that plays: the cursor is the listener's again. A
// move that an end stops sounds the end's cue.
void ChartExplorer::Move(PointKey key) {
  StopSound();
  const ChartPoints& chart = image_.Points();
  const bool out = cursor_.At(chart).has_value();
  const Announcement said = cursor_.Move(key, chart);
  PresentCursor(said);
  if (out && said.kind != Announcement::Kind::Point) PlayEndCue();
}

void ChartExplorer::ToExtreme(Extreme extreme) {
  StopSound();
  PresentCursor(cursor_.To(extreme, image_.Points()));
}

// The tenth is said as a whole; its points play at the play's speed, with
// the cursor back on its first point after them (when the tones are on).
void ChartExplorer::ToTenth(bool next) {
  StopSound();
  const ChartPoints& chart = image_.Points();
  if (chart.Count() == 0) return Note(Say(Phrase::NothingDrawnYet));
  const std::vector<PointSpan> tenths = Tenths(chart.Count());
  std::size_t target = 0;
  if (const std::optional<std::size_t> at = cursor_.At(chart)) {
    const std::size_t tenth = SpanOf(tenths, *at);
    if (next ? tenth + 1 >= tenths.size() : tenth == 0) {
      Note(Say(next ? Phrase::EndOfChart : Phrase::StartOfChart));
      return PlayEndCue();
    }
    target = next ? tenth + 1 : tenth - 1;
  }
  const PointSpan span = tenths[target];
  const SpanFigures figures = FiguresOf(chart, span);
  const Announcement said =
      cursor_.ToSpan(span.first, chart,
                     Say(Phrase::Tenth, {{"first", Place(span.first)},
                                         {"last", Place(span.last)},
                                         {"mean", OneDecimal(figures.mean)},
                                         {"lowest", ValueAt(chart, figures.lowest)},
                                         {"lowest_at", Place(figures.lowest)},
                                         {"highest", ValueAt(chart, figures.highest)},
                                         {"highest_at", Place(figures.highest)}}));
  Repaint();
  Announce(said);
  if (tones_) Start(span.first, span.last, span.first);
}

// Each digit goes to the point of the number typed so far; a number that is
// no point of the chart is said, and moves nothing.
void ChartExplorer::TypeDigit() {
  const double now = clock_ ? clock_()
                            : std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
  if (now - typed_at_ > kTypingMs) typed_.clear();
  typed_at_ = now;
  typed_ += static_cast<char>(typing_);
  const ChartPoints& chart = image_.Points();
  if (chart.Count() == 0) {
    typed_.clear();
    return Note(Say(Phrase::NothingDrawnYet));
  }
  const std::size_t digits = typed_.find_first_not_of('0');
  const std::string number = digits == std::string::npos ? "0" : typed_.substr(digits);
  const std::size_t index = number.size() > 9 ? 0 : std::stoul(number);
  if (index == 0 || index > chart.Count())
    return Note(
        SayCount(Phrase::NoSuchPoint, static_cast<long long>(chart.Count()), {{"index", number}}));
  StopSound();
  PresentCursor(cursor_.To(index - 1, chart));
}

void ChartExplorer::ToggleTerse() {
  terse_ = !terse_;
  cursor_.SetTerse(terse_);
  Note(Say(terse_ ? Phrase::ValuesAlone : Phrase::PointsInFull));
}

// The mean as the chart's label writes it.
void ChartExplorer::SayStatistics() {
  const ChartPoints& chart = image_.Points();
  const std::optional<ChartStatistics> s = StatisticsOf(chart);
  if (!s) return Note(Say(Phrase::NothingDrawnYet));
  const std::string& label = image_.Chart().Label();
  Note(SayCount(Phrase::Statistics, static_cast<long long>(s->crossings),
                {{"mean", label.empty() ? FloatToStr(s->whole.mean) : label},
                 {"median", MedianText(s->median)},
                 {"deviation", OneDecimal(s->deviation)},
                 {"lowest", ValueAt(chart, s->whole.lowest)},
                 {"lowest_at", Place(s->whole.lowest)},
                 {"highest", ValueAt(chart, s->whole.highest)},
                 {"highest_at", Place(s->whole.highest)},
                 {"above", std::to_string(s->above)},
                 {"below", std::to_string(s->below)},
                 {"on", std::to_string(s->on)}}));
}

void ChartExplorer::ToggleBraille() {
  if (!braille_) {
    braille_ = BrailleView::Points;
    return Note(Say(Phrase::BraillePoints));
  }
  if (*braille_ == BrailleView::Points) {
    braille_ = BrailleView::Overview;
    const BrailleLine line(image_.Points(), BrailleView::Overview);
    return Note(SayCount(Phrase::BrailleOverview, static_cast<long long>(line.Cells())));
  }
  braille_.reset();
  Note(Say(Phrase::BrailleOff));
}

std::optional<ChartExplorer::Braille> ChartExplorer::BrailleShown() const {
  if (!braille_) return std::nullopt;
  const ChartPoints& chart = image_.Points();
  const BrailleLine line(chart, *braille_);
  const std::optional<std::size_t> at = cursor_.At(chart);
  return Braille{line.Text(), at ? line.CellOf(*at) : 0};
}

void ChartExplorer::FollowBraille() {
  std::optional<BrailleTold> now;
  if (braille_) {
    const ChartPoints& chart = image_.Points();
    const std::optional<std::size_t> at = cursor_.At(chart);
    std::size_t caret = 0;
    if (at)
      caret = *braille_ == BrailleView::Points ? *at : BrailleLine(chart, *braille_).CellOf(*at);
    now = BrailleTold{*braille_, chart.drawing, caret};
  }
  if (now == braille_told_) return;
  BrailleChange change = BrailleChange::Caret;
  if (!braille_told_) {
    change = BrailleChange::Shown;
  } else if (!now) {
    change = BrailleChange::Hidden;
  } else if (now->view != braille_told_->view || now->drawing != braille_told_->drawing) {
    change = BrailleChange::Cells;
  }
  braille_told_ = now;
  if (AccessiblePort* accessible = image_.Handle() ? image_.Handle()->Accessible() : nullptr)
    accessible->BrailleChanged(change);
}

void ChartExplorer::BrailleCaretMoved(std::size_t cell) {
  const ChartPoints& chart = image_.Points();
  if (!braille_ || chart.Count() == 0) return;
  const BrailleLine line(chart, *braille_);
  const std::optional<std::size_t> at = cursor_.At(chart);
  if (at && line.CellOf(*at) == cell) return;  // the caret put where the cursor is
  const std::size_t point = line.PointOf(cell);
  StopSound();
  PresentCursor(cursor_.To(point, chart));
}

void ChartExplorer::PresentCursor(const Announcement& said) {
  if (said.kind == Announcement::Kind::Point) Repaint();
  Announce(said);
  SoundPort* sound = Sound();
  if (said.kind != Announcement::Kind::Point || !sound) return;
  PlayShort(ChartSound::Tone(image_.Points(), said.point, sound->Rate()), said.point);
}

// A new short sound takes the place of the last: a run of keys leaves no backlog.
void ChartExplorer::PlayShort(std::vector<float> samples, std::optional<std::size_t> at) {
  SoundPort* sound = Sound();
  if (!tones_ || !sound || samples.empty()) return;
  const int rate = sound->Rate();
  short_watch_ = {};
  if (rate > 0) sound->Play(ui::Sound{std::move(samples), PanAt(at)}, rate);
}

// Where the cursor stopped: at the end it reached.
void ChartExplorer::PlayEndCue() {
  if (SoundPort* sound = Sound())
    PlayShort(ChartSound::EndCue(sound->Rate()), cursor_.At(image_.Points()));
}

Pan ChartExplorer::PanAt(std::optional<std::size_t> point) const {
  if (!point) return {};
  const float at = Pan::OfPoint(*point, image_.Points().Count());
  return {at, at, 0};
}

// Heard even with the step tones off: the listener asked for it.
void ChartExplorer::PlayReference() {
  const ChartPoints& chart = image_.Points();
  const std::optional<ChartStatistics> statistics = StatisticsOf(chart);
  if (!statistics) return Note(Say(Phrase::NothingDrawnYet));
  StopSound();
  Note(Say(Phrase::MeanLine, {{"value", std::to_string(statistics->line)}}));
  SoundPort* sound = Sound();
  const int rate = sound ? sound->Rate() : 0;
  const std::optional<std::size_t> at = cursor_.At(chart);
  short_watch_ = {};
  if (rate > 0)
    sound->Play({ChartSound::Reference(chart, statistics->line, at, rate), PanAt(at)}, rate);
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
  SoundPort* output = Sound();
  if (!output) return;
  const ChartPoints& chart = image_.Points();
  const int rate = output->Rate();
  const double seconds = Seconds();
  sound_ = Playing{chart.drawing, from, to, ChartSound::SamplesPerPoint(chart, rate, seconds),
                   cursor,        {}};
  // From the first point's place to the last's, the end's cue at the last.
  ui::Sound played{ChartSound::Samples(chart, from, to, seconds, rate),
                   {Pan::OfPoint(from, chart.Count()), Pan::OfPoint(to, chart.Count()), 0}};
  played.pan.glide = played.samples.size();
  // A play that ends at the first or the last point ends with the end's cue.
  if (to == 0 || to + 1 == chart.Count()) ChartSound::AppendEndCue(played.samples, rate);
  if (rate <= 0 || !output->Play(played, rate)) {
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
  const Playing playing = *sound_;
  Start(cursor_.At(chart).value_or(playing.from), playing.to, playing.cursor);
}

void ChartExplorer::ToggleTones() {
  tones_ = !tones_;
  Note(Say(tones_ ? Phrase::TonesOn : Phrase::TonesOff));
}

void ChartExplorer::ShowHelp() {
  help_shown_ = true;
  Repaint();
  Note(KeyListSaid());
}

void ChartExplorer::HideHelp() {
  if (!help_shown_) return;
  help_shown_ = false;
  Repaint();
}

// The values as text and the picture as an image, in one entry of the
// platform's clipboard.
void ChartExplorer::Copy() {
  const ChartPoints& chart = image_.Points();
  ClipboardPort* clipboard = image_.Handle() ? image_.Handle()->Clipboard() : nullptr;
  if (chart.Count() == 0 || !image_.Picture()) return Note(Say(Phrase::NothingDrawnYet));
  if (!clipboard) return;
  switch (clipboard->Copy(ValuesText(chart), image_.Picture()->Handle().Native())) {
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

void ChartExplorer::FocusGained() {
  focused_ = true;
  braille_told_.reset();
  FollowBraille();
}

void ChartExplorer::FocusLost() {
  focused_ = false;
  held_.clear();  // a key held now comes up elsewhere
  hint_due_ = true;
  StopSound();
  HideHelp();
  const bool shown = CurrentPoint().has_value();
  cursor_.PutAway();
  if (shown) {
    Repaint();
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

std::size_t ChartExplorer::Playing::PointAfter(std::size_t played) const {
  const auto steps = static_cast<std::size_t>(static_cast<double>(played) / per_point);
  return from <= to ? std::min(from + steps, to) : from - std::min(steps, from - to);
}

void ChartExplorer::SoundPlayed(std::size_t played, double now_ms) {
  if (!sound_) {
    // A short sound's output standing still is stopped, unsaid: the backend
    // would report on it as long as it plays, which is for ever.
    if (short_watch_.Lost(played, now_ms))
      if (SoundPort* output = Sound()) output->Stop();
    return;
  }
  if (sound_->watch.Lost(played, now_ms)) {
    const Playing lost = *sound_;
    StopSound();
    return AfterSound(lost, true);
  }
  const ChartPoints& chart = image_.Points();
  if (chart.drawing != sound_->drawing) return StopSound();
  const std::size_t point = sound_->PointAfter(played);
  if (point >= chart.Count() || cursor_.At(chart) == point) return;
  cursor_.Follow(chart, point);
  Repaint();
  FollowBraille();
}

void ChartExplorer::SoundEnded(bool failed) {
  if (!sound_) return;  // a step's tone, or a sound stopped since
  const Playing ended = *sound_;
  sound_.reset();
  AfterSound(ended, failed);
}

// Played out or failed, the cursor goes back to where it was, so that P plays
// the same again; a fault is said.
void ChartExplorer::AfterSound(const Playing& gone, bool failed) {
  const ChartPoints& chart = image_.Points();
  if (chart.drawing == gone.drawing) {
    if (gone.cursor) {
      cursor_.Follow(chart, *gone.cursor);
    } else {
      cursor_.PutAway();
    }
    Repaint();
    FollowBraille();
  }
  if (failed) Note(Say(Phrase::NoSoundOutput));
}

void ChartExplorer::StopSound() {
  if (!sound_) return;
  sound_.reset();
  if (SoundPort* output = Sound()) output->Stop();
}

void ChartExplorer::Announce(const Announcement& said) {
  if (said.kind == Announcement::Kind::None) return;
  FollowBraille();
  if (AccessiblePort* accessible = image_.Handle() ? image_.Handle()->Accessible() : nullptr)
    accessible->Announce(said);
}

void ChartExplorer::Repaint() const {
  if (WindowHandle* window = image_.Handle()) window->Invalidate();
}

SoundPort* ChartExplorer::Sound() const {
  return image_.Handle() ? image_.Handle()->Sound() : nullptr;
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
