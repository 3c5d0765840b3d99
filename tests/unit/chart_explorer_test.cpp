// A chart explored by its keys, for every platform at once: which key does
// what, what each says, the sound each starts or stops, the list of keys and
// the data handed to the clipboard. The picture's window is a recorder: a
// backend only plays, shows and says what the core hands it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sound_expectations.h"
#include "ui/chart_explorer.h"
#include "ui/chart_keys.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/point_marker.h"

namespace {

using Action = void (ui::ChartExplorer::*)();
using E = ui::ChartExplorer;
using ui::Key;
using ui::KeyPress;

KeyPress Named(Key key, unsigned modifiers = 0, bool repeat = false) {
  return {key, 0, modifiers, repeat};
}
KeyPress Typed(char32_t character, unsigned modifiers = 0, bool repeat = false) {
  return {Key::Character, character, modifiers, repeat};
}

TEST(ChartKeys, EachPressFindsItsRowByKeyAndModifiers) {
  struct Case {
    const char* what;
    KeyPress press;
    Action action;  // none: nullptr
  };
  using ui::kAlt;
  using ui::kControl;
  using ui::kShift;
  const Case cases[] = {
      {"Right", Named(Key::Right), &E::Next},
      {"Left", Named(Key::Left), &E::Previous},
      {"Shift+Right is no move", Named(Key::Right, kShift), nullptr},
      {"Home", Named(Key::Home), &E::First},
      {"End", Named(Key::End), &E::Last},
      {"Shift+Home plays backwards", Named(Key::Home, kShift), &E::PlayBackward},
      {"Shift+End plays", Named(Key::End, kShift), &E::PlayForward},
      {"Ctrl+End is nothing of the chart's", Named(Key::End, kControl), nullptr},
      {"Page Down", Named(Key::PageDown), &E::PageNext},
      {"Page Up", Named(Key::PageUp), &E::PagePrevious},
      {"Escape", Named(Key::Escape), &E::Away},
      {"Space, modified too, as push buttons", Named(Key::Space, kControl), &E::Press},
      {"Return, modified too", Named(Key::Return, kShift), &E::Press},
      {"P", Typed(U'p'), &E::PlayForward},
      {"P with Shift (or Caps Lock) plays too", Typed(U'P', kShift), &E::PlayForward},
      {"Ctrl+P is not P", Typed(U'p', kControl), nullptr},
      {"Alt+P is not P", Typed(U'p', kAlt), nullptr},
      {"]", Typed(U']'), &E::Highest},
      {"[", Typed(U'['), &E::Lowest},
      {"period", Typed(U'.'), &E::Faster},
      {"comma", Typed(U','), &E::Slower},
      {"S", Typed(U's'), &E::ToggleTones},
      {"H", Typed(U'h'), &E::ShowHelp},
      {"Ctrl+C", Typed(U'c', kControl), &E::Copy},
      {"C alone is nothing", Typed(U'c'), nullptr},
      {"Ctrl+Right", Named(Key::Right, kControl), &E::NextTenth},
      {"Ctrl+Left", Named(Key::Left, kControl), &E::PreviousTenth},
      {"Ctrl+Shift+Right is nothing", Named(Key::Right, kControl | kShift), nullptr},
      {"a digit", Typed(U'0'), &E::TypeDigit},
      {"another digit", Typed(U'9'), &E::TypeDigit},
      {"a digit with Shift, as some layouts type it", Typed(U'4', kShift), &E::TypeDigit},
      {"V", Typed(U'v'), &E::ToggleTerse},
      {"D", Typed(U'd'), &E::SayStatistics},
      {"M", Typed(U'm'), &E::PlayReference},
      {"B", Typed(U'b'), &E::ToggleBraille},
      {"another letter", Typed(U'x'), nullptr},
      {"Tab is the toolkit's", Named(Key::Other), nullptr},
  };
  for (const Case& c : cases) {
    const ui::KeyRow* row = ui::FindChartKey(c.press);
    EXPECT_TRUE((row ? row->action : nullptr) == c.action) << c.what;
  }
}

// Moves walk the points while a key is held; every other key acts once.
TEST(ChartKeys, OnlyMovesRepeat) {
  for (const ui::KeyRow& row : ui::ChartKeys()) {
    const bool move = row.action == &E::Next || row.action == &E::Previous ||
                      row.action == &E::First || row.action == &E::Last ||
                      row.action == &E::PageNext || row.action == &E::PagePrevious ||
                      row.action == &E::Highest || row.action == &E::Lowest ||
                      row.action == &E::NextTenth || row.action == &E::PreviousTenth;
    EXPECT_EQ(row.repeats, move) << "the row of help line " << static_cast<int>(row.help);
  }
}

// The help is read from the table: a line for each group of keys, once.
TEST(ChartKeys, HelpListsEachGroupOnceInTheTablesOrder) {
  const std::vector<std::string> expected = {
      "Space or Return: a new chart",
      "Right, Left: next, previous point",
      "Home, End: first, last point",
      "Page Down, Page Up: 30 points on, back",
      "], [: highest, lowest point, again the next",
      "Ctrl+Right, Ctrl+Left: next, previous tenth",
      "Digits: the point of that number",
      "P or Shift+End: play to the last point",
      "Shift+Home: play back to the first point",
      "Period, comma: play faster, slower",
      "S: a tone at each step, off or on",
      "V: points said as their values alone, or in full",
      "D: the chart's statistics",
      "M: the mean line's pitch, then the point's",
      "B: braille of the points, of the whole chart, off",
      "Ctrl+C: copy the values and the picture",
      "Escape: put the cursor away, stop",
      "H: this list",
  };
  EXPECT_EQ(ui::HelpLines(), expected);
}

// What the picture's window is told: what was said, the sounds started (their
// samples), the stops, the clipboard.
class Recorder final : public ui::WindowHandle,
                       public ui::AccessiblePort,
                       public ui::SoundPort,
                       public ui::ClipboardPort {
 public:
  struct Log {
    std::vector<std::string> said;  // a point or a note as said; "(gone)" for the cursor going
    std::vector<std::vector<float>> sounds;
    std::vector<ui::Pan> pans;  // each sound's
    int stops = 0;
    int rate = 8000;
    bool plays = true;
    std::string copied;
    ui::CopyResult copy = ui::CopyResult::Copied;
    int described = 0;
    std::vector<ui::BrailleChange> braille;
    bool fails = false;  // everything the window is told fails
  };
  explicit Recorder(Log& log) : log_(log) {}
  void Show() override {}
  void Invalidate() override { Check(); }
  ui::TRect ClientRect() const override { return {}; }
  double Scale() const override { return 1; }
  ui::AccessiblePort* Accessible() override { return this; }
  ui::SoundPort* Sound() override { return this; }
  ui::ClipboardPort* Clipboard() override { return this; }

  void SayNewState() override { ++log_.described; }
  void UpdateState() override {}
  void Announce(const ui::Announcement& said) override {
    Check();
    log_.said.push_back(said.kind == ui::Announcement::Kind::CursorGone ? "(gone)" : said.text);
  }
  void BrailleChanged(ui::BrailleChange change) override {
    log_.braille.push_back(change);
    log_.said.push_back("(braille)");
  }
  int Rate() override { return log_.rate; }
  bool Play(const ui::Sound& sound, int) override {
    log_.sounds.push_back(sound.samples);
    log_.pans.push_back(sound.pan);
    return log_.plays;
  }
  void Stop() override {
    Check();
    ++log_.stops;
  }
  ui::CopyResult Copy(std::string_view text, const ui::BitmapHandle&) override {
    log_.copied = text;
    return log_.copy;
  }

 private:
  void Check() const {
    if (log_.fails) throw std::runtime_error("the window failed (injected)");
  }
  Log& log_;
};

// A picture 20 high whose click draws a chart of the values given, point i
// at x = i.
class Chart final : public ui::TImage {
 public:
  Chart(ui::TComponent* owner, Recorder::Log& log) : TImage(owner) {
    SetWidth(40);
    SetHeight(20);
    OnClick = [this](ui::TObject*) { DrawValues(); };
    handle_ = std::make_unique<Recorder>(log);
  }
  void Draw(const std::vector<int>& values) {
    values_ = values;
    Click();
  }
  // A key pressed and released, as a person types it.
  void Press(const KeyPress& press) {
    KeyDown(press);
    KeyUp(press);
  }

 private:
  void DrawValues() {
    ui::TCanvas& c = Canvas();
    c.FillRect({0, 0, 40, 20});
    c.MoveTo(0, 20 - values_[0]);
    for (std::size_t i = 1; i < values_.size(); ++i) c.LineTo(static_cast<int>(i), 20 - values_[i]);
  }
  std::vector<int> values_;
};

class ChartExplorer : public ::testing::Test {
 protected:
  ui::TApplication owner;
  Recorder::Log log;
  Chart& chart = owner.Create<Chart>(log);
  void Press(KeyPress press) { chart.Press(press); }
  std::string LastSaid() const { return log.said.empty() ? "" : log.said.back(); }
  // The value that a sound's samples give back for each point, `per_point`
  // samples a point.
  std::vector<double> Heard(const std::vector<float>& samples, double per_point,
                            std::size_t count) const {
    std::vector<double> heard =
        sound_expectations::ValuesOf(samples, 0, per_point, count, log.rate, 20);
    for (double& v : heard) v = std::round(v);
    return heard;
  }
};

TEST_F(ChartExplorer, ExtremesGoToTheFirstThenTheNextOfTheSameValue) {
  Press(Typed(U']'));
  EXPECT_EQ(LastSaid(), "Nothing drawn yet");
  chart.Draw({5, 9, 2, 9, 7, 2});
  const struct {
    char32_t key;
    bool repeat;
    const char* said;
  } steps[] = {
      {U']', false, "Highest, point 2 of 6: 9"}, {U']', false, "Highest, point 4 of 6: 9"},
      {U']', true, "Highest, point 2 of 6: 9"},  // held: the next, round again
      {U'[', false, "Lowest, point 3 of 6: 2"},  {U'[', false, "Lowest, point 6 of 6: 2"},
      {U'[', false, "Lowest, point 3 of 6: 2"},  {U']', false, "Highest, point 2 of 6: 9"},
  };
  for (const auto& step : steps) {
    Press(Typed(step.key, 0, step.repeat));
    EXPECT_EQ(LastSaid(), step.said);
  }
  Press(Named(Key::Right));
  EXPECT_EQ(LastSaid(), "Point 3 of 6: 2") << "the arrows go on from there";
  Press(Typed(U']'));
  EXPECT_EQ(LastSaid(), "Highest, point 2 of 6: 9") << "from another value, the first again";
}

// Each move sounds a short tone at the point's pitch, on the scale of the
// chart's sound; the next move's tone takes its place (the window replaces
// what plays). A move that goes nowhere sounds none; S turns them off and on.
TEST_F(ChartExplorer, AStepSoundsAToneAtItsPointsPitch) {
  chart.Draw({5, 9, 2});
  Press(Named(Key::Right));
  ASSERT_EQ(log.sounds.size(), 1u);
  const std::vector<float>& tone = log.sounds[0];
  EXPECT_NEAR(tone.size() / static_cast<double>(log.rate), ui::ChartSound::kToneSeconds, 0.001);
  const std::optional<double> pitch =
      sound_expectations::Frequency(tone, tone.size() / 4, tone.size() * 3 / 4, log.rate);
  ASSERT_TRUE(pitch);
  EXPECT_NEAR(*pitch, ui::ChartSound::Pitch(5, 20), 3) << "point 1's value, 5";
  Press(Named(Key::End));
  ASSERT_EQ(log.sounds.size(), 2u);
  const std::vector<float>& last = log.sounds[1];
  EXPECT_NEAR(*sound_expectations::Frequency(last, last.size() / 4, last.size() * 3 / 4, log.rate),
              ui::ChartSound::Pitch(2, 20), 3);
  Press(Named(Key::Right));
  EXPECT_EQ(LastSaid(), "End of the chart");
  ASSERT_EQ(log.sounds.size(), 3u) << "no tone where the cursor did not move: the end's cue";
  EXPECT_EQ(log.sounds[2], ui::ChartSound::EndCue(log.rate));
  Press(Named(Key::Right));
  EXPECT_EQ(log.sounds.size(), 4u) << "the cue at each move the end stops, said once";
  Press(Typed(U's'));
  EXPECT_EQ(LastSaid(), "Tones off");
  Press(Named(Key::Home));
  Press(Named(Key::Left));
  EXPECT_EQ(log.sounds.size(), 4u) << "tones off: no step, no cue";
  Press(Typed(U's'));
  EXPECT_EQ(LastSaid(), "Tones on");
  Press(Typed(U']'));
  EXPECT_EQ(log.sounds.size(), 5u) << "the extremes are steps too";
  EXPECT_EQ(log.stops, 0) << "a tone replaces a tone; nothing to stop";
}

// P and Shift+End play from the cursor to the last point, Shift+Home back to
// the first; the marker follows either way.
TEST_F(ChartExplorer, PlaysForwardsAndBackwards) {
  const std::vector<int> values{5, 9, 2, 12, 7, 16};
  chart.Draw(values);
  Press(Typed(U's'));  // no step tones among the sounds
  const double per_point = ui::ChartSound::SamplesPerPoint(chart.Points(), log.rate);
  Press(Named(Key::Home, ui::kShift));
  ASSERT_EQ(log.sounds.size(), 1u);
  EXPECT_EQ(Heard(log.sounds[0], per_point, 6), (std::vector<double>{16, 7, 12, 2, 9, 5}))
      << "from the last point back";
  const std::vector<float> cue = ui::ChartSound::EndCue(log.rate);
  const auto pause = static_cast<std::size_t>(ui::ChartSound::kCuePause * log.rate);
  ASSERT_EQ(log.sounds[0].size(),
            static_cast<std::size_t>(std::lround(per_point * 6)) + pause + cue.size());
  EXPECT_TRUE(std::equal(cue.rbegin(), cue.rend(), log.sounds[0].rbegin()))
      << "played to the first point, it ends with the end's cue";
  chart.SoundPlayed(static_cast<std::size_t>(per_point * 2.5), 0);
  EXPECT_EQ(chart.CurrentPoint(), 3u) << "the marker on the third point from the end";
  Press(Named(Key::Home, ui::kShift));
  EXPECT_FALSE(chart.Explorer().SoundPlaying()) << "the same key again stops it";
  EXPECT_EQ(chart.CurrentPoint(), 3u) << "the cursor stays where it stopped";

  Press(Named(Key::Escape));
  Press(Named(Key::Right));
  Press(Named(Key::Right));
  Press(Named(Key::End, ui::kShift));
  ASSERT_EQ(log.sounds.size(), 2u);
  EXPECT_EQ(Heard(log.sounds[1], per_point, 5), (std::vector<double>{9, 2, 12, 7, 16}))
      << "from the cursor's point on";
  chart.SoundPlayed(static_cast<std::size_t>(per_point * 2.5), 0);
  EXPECT_EQ(chart.CurrentPoint(), 3u);
  Press(Named(Key::Home, ui::kShift));
  ASSERT_EQ(log.sounds.size(), 3u) << "the other way turns it round where it is";
  EXPECT_EQ(Heard(log.sounds[2], per_point, 4), (std::vector<double>{12, 2, 9, 5}));
  chart.SoundEnded(false);
  EXPECT_EQ(chart.CurrentPoint(), 1u) << "played out, the cursor is back where it stood";
}

// Period and comma step through 1, 2, 4, 8 and 16 seconds for the whole
// chart, each said; a sound that plays goes on at the new speed from where
// it is.
TEST_F(ChartExplorer, SpeedStepsAreSaidAndApplyAtOnce) {
  const struct {
    char32_t key;
    const char* said;
  } steps[] = {{U'.', "2 seconds"},  {U'.', "1 second"},   {U'.', "1 second"},
               {U',', "2 seconds"},  {U',', "4 seconds"},  {U',', "8 seconds"},
               {U',', "16 seconds"}, {U',', "16 seconds"}, {U'.', "8 seconds"}};
  for (const auto& step : steps) {
    Press(Typed(step.key));
    EXPECT_EQ(LastSaid(), step.said);
  }
  chart.Draw({5, 9, 2, 12, 7, 16, 3, 8});
  Press(Typed(U'p'));
  ASSERT_EQ(log.sounds.size(), 1u);
  // The end's cue after the last point.
  const double cue = (ui::ChartSound::kCuePause + ui::ChartSound::kCueSeconds) * log.rate;
  EXPECT_NEAR(log.sounds[0].size(), 8.0 * log.rate + cue, 1) << "at 8 seconds a chart";
  const double slow = ui::ChartSound::SamplesPerPoint(chart.Points(), log.rate, 8);
  chart.SoundPlayed(static_cast<std::size_t>(slow * 4.5), 0);
  ASSERT_EQ(chart.CurrentPoint(), 4u);
  Press(Typed(U'.'));
  ASSERT_EQ(log.sounds.size(), 2u) << "the new speed at once";
  EXPECT_NEAR(log.sounds[1].size(), 4.0 * log.rate * 4 / 8 + cue, 1) << "its last 4 points at 4 s";
  const double fast = ui::ChartSound::SamplesPerPoint(chart.Points(), log.rate, 4);
  EXPECT_EQ(Heard(log.sounds[1], fast, 4), (std::vector<double>{7, 16, 3, 8}));
  EXPECT_TRUE(chart.Explorer().SoundPlaying());
}

// P, H, S, the speed keys and Ctrl+C act once a press; the moves walk on.
TEST_F(ChartExplorer, HeldKeysActOnceAPressButMovesWalk) {
  chart.Draw({5, 9, 2, 12});
  Press(Typed(U'p'));
  Press(Typed(U'p', 0, true));
  Press(Typed(U'p', 0, true));
  EXPECT_TRUE(chart.Explorer().SoundPlaying())
      << "a held P plays, and does not stop what it started";
  Press(Typed(U's'));
  Press(Typed(U's', 0, true));
  EXPECT_FALSE(chart.Explorer().TonesOn());
  Press(Typed(U'.'));
  Press(Typed(U'.', 0, true));
  EXPECT_EQ(chart.Explorer().Seconds(), 2);
  Press(Typed(U'c', ui::kControl));
  Press(Typed(U'c', ui::kControl, true));
  EXPECT_EQ(LastSaid(), "Chart copied, 4 values");
  EXPECT_EQ(std::count(log.said.begin(), log.said.end(), "Chart copied, 4 values"), 1);
  Press(Named(Key::Right));
  Press(Named(Key::Right, 0, true));
  Press(Named(Key::Right, 0, true));
  EXPECT_EQ(chart.CurrentPoint(), 2u) << "a held arrow walks the points";
}

// H says the keys as one utterance and shows them over the picture until
// the next key, a new chart or the focus leaving.
TEST_F(ChartExplorer, TheKeysAreSaidAndShownUntilTheNextKeyChartOrFocusChange) {
  Press(Typed(U'h'));
  EXPECT_EQ(LastSaid().rfind("Keys: Space or Return: a new chart. Right, Left: next", 0), 0u)
      << LastSaid();
  EXPECT_NE(LastSaid().find(". H: this list"), std::string::npos) << "all of it, at once";
  EXPECT_EQ(log.said.size(), 1u);
  ASSERT_TRUE(chart.Explorer().Help(1));
  EXPECT_EQ(chart.Explorer().Help(1)->lines, ui::HelpLines());
  Press(Named(Key::Right));
  EXPECT_FALSE(chart.Explorer().Help(1)) << "the next key";
  Press(Typed(U'h'));
  Press(Typed(U'h'));
  EXPECT_TRUE(chart.Explorer().Help(1)) << "H again keeps it";
  chart.Draw({1, 2});
  EXPECT_FALSE(chart.Explorer().Help(1)) << "a new chart";
  Press(Typed(U'h'));
  chart.FocusLost();
  EXPECT_FALSE(chart.Explorer().Help(1)) << "the focus leaving";
}

TEST(HelpPanel, StaysInsideThePictureAndItsLinesInsideTheBox) {
  for (double scale : {1.0, 1.5, 2.0}) {
    const ui::HelpPanel panel = ui::MakeHelpPanel(ui::HelpLines(), 372, 350, scale);
    EXPECT_GE(panel.box.Left, 0);
    EXPECT_LE(panel.box.Right, static_cast<int>(372 * scale));
    EXPECT_LE(panel.box.Bottom, static_cast<int>(350 * scale));
    ASSERT_EQ(panel.line_at.size(), panel.lines.size());
    for (std::size_t i = 0; i < panel.lines.size(); ++i) {
      EXPECT_GE(panel.line_at[i].Y, panel.clip.Top);
      EXPECT_LE(panel.line_at[i].Y + ui::kHelpLinePitch * scale, panel.clip.Bottom + 1)
          << "line " << i << " at " << scale;
      if (i > 0) {
        EXPECT_GE(panel.line_at[i].Y - panel.line_at[i - 1].Y, ui::kHelpLinePitch * scale - 1);
      }
    }
  }
}

// Ctrl+C hands the platform's clipboard the chart shown: a header line, then a
// point a line in order, tab-separated.
TEST_F(ChartExplorer, CopyHandsTheClipboardTheValuesInOrder) {
  Press(Typed(U'c', ui::kControl));
  EXPECT_EQ(LastSaid(), "Nothing drawn yet");
  EXPECT_EQ(log.copied, "") << "the clipboard left alone";
  chart.Draw({5, 9, 2});
  Press(Typed(U'c', ui::kControl));
  EXPECT_EQ(log.copied, "Point\tValue\n1\t5\n2\t9\n3\t2\n");
  EXPECT_EQ(LastSaid(), "Chart copied, 3 values");
  log.copy = ui::CopyResult::Failed;
  Press(Typed(U'c', ui::kControl));
  EXPECT_EQ(LastSaid(), "The chart could not be copied");
  log.copy = ui::CopyResult::Pending;
  const std::size_t said = log.said.size();
  Press(Typed(U'c', ui::kControl));
  EXPECT_EQ(log.said.size(), said) << "said once the platform answers";
  chart.Explorer().Copied(true);
  EXPECT_EQ(LastSaid(), "Chart copied, 3 values");
}

// M plays the mean line's pitch, then the cursor's point's, and says the
// line's value; with the cursor away, the line alone. Heard with the step
// tones off too.
TEST_F(ChartExplorer, MPlaysTheMeanLineThenThePoint) {
  Press(Typed(U'm'));
  EXPECT_EQ(LastSaid(), "Nothing drawn yet");
  chart.Draw({5, 9, 2, 9, 7, 2});  // mean 5.67: the line at 5
  Press(Typed(U's'));
  Press(Typed(U'm'));
  EXPECT_EQ(LastSaid(), "Mean line 5");
  ASSERT_EQ(log.sounds.size(), 1u);
  EXPECT_NEAR(log.sounds[0].size() / static_cast<double>(log.rate),
              ui::ChartSound::kReferenceSeconds, 0.001)
      << "the line alone";
  Press(Named(Key::Right));
  Press(Named(Key::Right));
  Press(Typed(U'm'));
  ASSERT_EQ(log.sounds.size(), 2u);
  const std::vector<float>& heard = log.sounds[1];
  const auto tone = static_cast<std::size_t>(ui::ChartSound::kReferenceSeconds * log.rate);
  const auto pause = static_cast<std::size_t>(ui::ChartSound::kReferencePause * log.rate);
  ASSERT_EQ(heard.size(), 2 * tone + pause);
  const auto pitch = [&](std::size_t from) {
    return sound_expectations::Frequency(heard, from + tone / 4, from + tone * 3 / 4, log.rate);
  };
  ASSERT_TRUE(pitch(0) && pitch(tone + pause));
  EXPECT_NEAR(*pitch(0), ui::ChartSound::Pitch(5, 20), 3) << "first the mean line";
  EXPECT_NEAR(*pitch(tone + pause), ui::ChartSound::Pitch(9, 20), 3) << "then point 2";
  for (std::size_t n = tone; n < tone + pause; ++n) ASSERT_EQ(heard[n], 0.0f) << "a pause between";
}

// D says the chart's figures in one utterance, the mean as its label writes
// it (this chart has none: as the program writes a number).
TEST_F(ChartExplorer, DSaysTheStatistics) {
  Press(Typed(U'd'));
  EXPECT_EQ(LastSaid(), "Nothing drawn yet");
  chart.Draw({5, 9, 2, 9, 7, 2});
  Press(Typed(U'd'));
  EXPECT_EQ(LastSaid(),
            "Mean 5.66666666666667, median 6, standard deviation 2.9; lowest 2 at point 3, "
            "highest 9 at point 2; 3 above the mean line, 2 below it, 1 on it; the chart "
            "crosses it 3 times");
  EXPECT_FALSE(chart.CurrentPoint()) << "D moves nothing";
}

// Ctrl+Right and Ctrl+Left go from tenth to tenth (two points each of 20),
// the cursor on its first point, the tenth said and its points played.
TEST_F(ChartExplorer, TenthsAreSaidAndPlayed) {
  chart.Draw({5, 9, 2, 9, 7, 2, 1, 3, 4, 8, 6, 6, 0, 20, 11, 12, 13, 14, 15, 16});
  Press(Named(Key::Right, ui::kControl));
  EXPECT_EQ(LastSaid(), "Points 1 to 2: mean 7.0, lowest 5 at point 1, highest 9 at point 2");
  EXPECT_EQ(chart.CurrentPoint(), 0u);
  ASSERT_EQ(log.sounds.size(), 1u);
  const double per_point =
      ui::ChartSound::SamplesPerPoint(chart.Points(), log.rate, chart.Explorer().Seconds());
  EXPECT_EQ(Heard(log.sounds[0], per_point, 2), (std::vector<double>{5, 9})) << "its points";
  Press(Named(Key::Right, ui::kControl));
  EXPECT_EQ(LastSaid(), "Points 3 to 4: mean 5.5, lowest 2 at point 3, highest 9 at point 4");
  Press(Named(Key::Right));
  Press(Named(Key::Right, ui::kControl));
  EXPECT_EQ(LastSaid(), "Points 5 to 6: mean 4.5, lowest 2 at point 6, highest 7 at point 5")
      << "from inside a tenth, the next";
  Press(Named(Key::Left, ui::kControl));
  EXPECT_EQ(chart.CurrentPoint(), 2u);
  Press(Named(Key::Home));
  Press(Named(Key::Left, ui::kControl));
  EXPECT_EQ(LastSaid(), "Start of the chart");
  Press(Named(Key::End));
  Press(Named(Key::Right, ui::kControl));
  EXPECT_EQ(LastSaid(), "End of the chart");
  EXPECT_EQ(chart.CurrentPoint(), 19u);
  Press(Typed(U's'));
  const std::size_t sounds = log.sounds.size();
  Press(Named(Key::Left, ui::kControl));
  EXPECT_EQ(LastSaid(),
            "Points 17 to 18: mean 13.5, lowest 13 at point 17, highest 14 at point 18");
  EXPECT_EQ(log.sounds.size(), sounds) << "with the tones off, no sound";
}

// Digits typed within a second of each other are one point's number; each
// goes there as a move does. A number that is no point is said, and moves
// nothing; another key, or a second's pause, begins a new number.
TEST_F(ChartExplorer, TypedDigitsGoToThePointOfTheirNumber) {
  double now = 10000;
  chart.Explorer().SetClock([&] { return now; });
  Press(Typed(U'1'));
  EXPECT_EQ(LastSaid(), "Nothing drawn yet");
  chart.Draw({5, 9, 2, 9, 7, 2, 1, 3, 4, 8, 6, 6});
  const struct {
    double at_ms;
    char32_t digit;
    const char* said;
    std::optional<std::size_t> point;
  } steps[] = {
      {11000, U'1', "Point 1 of 12: 5", 0},
      {11500, U'2', "Point 12 of 12: 6", 11},
      {12500, U'3', "No point 123: the chart has 12 points", 11},  // 1000 ms on: the same number
      {13501, U'7', "Point 7 of 12: 1", 6},                        // a pause: a new number
      {15000, U'0', "No point 0: the chart has 12 points", 6},
      {15100, U'9', "Point 9 of 12: 4", 8},  // "09"
  };
  for (const auto& step : steps) {
    now = step.at_ms;
    Press(Typed(step.digit));
    EXPECT_EQ(LastSaid(), step.said) << "at " << step.at_ms;
    EXPECT_EQ(chart.CurrentPoint(), step.point) << "at " << step.at_ms;
  }
  now += 100;
  Press(Typed(U'1'));
  Press(Named(Key::Right));
  now += 100;
  Press(Typed(U'2'));
  EXPECT_EQ(LastSaid(), "Point 2 of 12: 9") << "a key between begins a new number";
}

// V says points by their values alone, and again in full; what "where am I"
// reads stays whole.
TEST_F(ChartExplorer, VSaysPointsByTheirValuesAlone) {
  chart.Draw({5, 9, 2});
  Press(Typed(U'v'));
  EXPECT_EQ(LastSaid(), "Values alone");
  Press(Named(Key::Right));
  EXPECT_EQ(LastSaid(), "5");
  EXPECT_EQ(chart.CurrentPointText(), "Point 1 of 3: 5");
  Press(Typed(U'3'));
  EXPECT_EQ(LastSaid(), "2");
  chart.Draw({4, 8, 1});
  Press(Named(Key::End));
  EXPECT_EQ(LastSaid(), "1") << "for the rest of the run";
  Press(Typed(U'v'));
  EXPECT_EQ(LastSaid(), "Points in full");
  Press(Named(Key::Left));
  EXPECT_EQ(LastSaid(), "Point 2 of 3: 8");
}

// Braille on (a cell each point), to the whole chart, and off; the
// caret stands on the cursor's cell, and a caret moved there from outside (a
// routing key) moves the cursor as an arrow would, said and sounded.
TEST_F(ChartExplorer, BrailleFollowsTheCursorAndRoutingMovesIt) {
  chart.Draw({5, 9, 2, 9, 7, 2});
  EXPECT_FALSE(chart.Explorer().BrailleShown()) << "nothing made before B";
  chart.Explorer().ToggleBraille();
  EXPECT_EQ(LastSaid(), "Braille: a cell each point");
  auto shown = chart.Explorer().BrailleShown();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->text, "\u2820\u280C\u2881\u2848\u2811\u2882");
  EXPECT_EQ(shown->caret, 0u) << "the cursor put away: the first cell";
  Press(Named(Key::Right));
  Press(Named(Key::Right));
  EXPECT_EQ(chart.Explorer().BrailleShown()->caret, 1u) << "on point 2";
  const std::size_t sounds = log.sounds.size();
  chart.Explorer().BrailleCaretMoved(3);
  EXPECT_EQ(LastSaid(), "Point 4 of 6: 9");
  EXPECT_EQ(chart.CurrentPoint(), 3u);
  EXPECT_EQ(log.sounds.size(), sounds + 1) << "its tone";
  const std::size_t said = log.said.size();
  chart.Explorer().BrailleCaretMoved(3);
  EXPECT_EQ(log.said.size(), said) << "the caret put where the cursor is says nothing";
  chart.Explorer().ToggleBraille();
  EXPECT_EQ(LastSaid(), "Braille: the whole chart in 6 cells");
  chart.Explorer().ToggleBraille();
  EXPECT_EQ(LastSaid(), "Braille off");
  EXPECT_FALSE(chart.Explorer().BrailleShown());
  chart.Explorer().BrailleCaretMoved(1);
  EXPECT_EQ(chart.CurrentPoint(), 3u) << "no routing while braille is off";
}

// The window hears what changed of the braille line once a change, before
// the words of the same key: the line as B comes and as the focus comes back,
// its cells with another view or chart, its caret as the cursor moves (in a
// play too), and its going. Nothing while the caret stays in its cell.
TEST_F(ChartExplorer, TheWindowHearsEachChangeOfTheBrailleLineBeforeItsWords) {
  using C = ui::BrailleChange;
  std::vector<int> values;
  for (int i = 0; i < 80; ++i) values.push_back(i % 20);
  chart.Draw(values);
  chart.FocusGained();
  Press(Named(Key::Right));
  EXPECT_TRUE(log.braille.empty()) << "nothing while braille is off";
  const auto told = [&](std::function<void()> act) {
    log.braille.clear();
    log.said.clear();
    act();
    return log.braille;
  };
  using Changes = std::vector<C>;
  EXPECT_EQ(told([&] { Press(Typed(U'b')); }), Changes{C::Shown});
  EXPECT_EQ(log.said, (std::vector<std::string>{"(braille)", "Braille: a cell each point"}));
  EXPECT_EQ(told([&] { Press(Named(Key::Right)); }), Changes{C::Caret});
  EXPECT_EQ(log.said.front(), "(braille)") << "the caret before the point";
  EXPECT_EQ(told([&] { Press(Typed(U'b')); }), Changes{C::Cells}) << "the overview";
  EXPECT_EQ(told([&] { Press(Named(Key::Left)); }), Changes{}) << "points 1 and 2 share a cell";
  EXPECT_EQ(told([&] { Press(Named(Key::End)); }), Changes{C::Caret});
  EXPECT_EQ(told([&] { Press(Named(Key::Space)); }), Changes{C::Cells}) << "a new chart";
  EXPECT_EQ(told([&] {
              Press(Named(Key::Home));
              Press(Typed(U'p'));
              chart.SoundPlayed(
                  static_cast<std::size_t>(
                      ui::ChartSound::SamplesPerPoint(chart.Points(), log.rate) * 4.5),
                  0);
            }),
            (Changes{C::Caret}))
      << "the caret follows a play into the third cell; Home stays in the first";
  EXPECT_EQ(told([&] {
              chart.FocusLost();
              chart.FocusGained();
            }),
            (Changes{C::Caret, C::Shown}))
      << "the cursor went; the line afresh with the focus";
  EXPECT_EQ(told([&] { Press(Typed(U'b')); }), Changes{C::Hidden});
  EXPECT_EQ(told([&] { Press(Named(Key::Right)); }), Changes{});
}

// Each sound stands where its points are, from the left (the first point) to
// the right (the last): a step's tone at its point, a play gliding from its
// first point's place to its last's and staying there for the end's cue, M
// and the cue where the cursor is, in the middle with none.
TEST_F(ChartExplorer, EachSoundStandsWhereItsPointsAre) {
  chart.Draw({5, 9, 2, 9, 7});
  struct Case {
    const char* what;
    std::function<void()> act;
    float from, to;
  };
  const Case cases[] = {
      {"the first point's tone", [&] { Press(Named(Key::Right)); }, -1, -1},
      {"the middle point's", [&] { Press(Typed(U'3')); }, 0, 0},
      {"the last point's", [&] { Press(Named(Key::End)); }, 1, 1},
      {"the end's cue at the last point", [&] { Press(Named(Key::Right)); }, 1, 1},
      {"M at the last point", [&] { Press(Typed(U'm')); }, 1, 1},
      {"a play back from the last point", [&] { Press(Named(Key::Home, ui::kShift)); }, 1, -1},
      {"a play from the second point",
       [&] {
         Press(Named(Key::Home, ui::kShift));
         Press(Named(Key::Escape));
         Press(Typed(U'2'));
         log.sounds.clear();
         log.pans.clear();
         Press(Typed(U'p'));
       },
       -0.5f, 1},
      {"M with the cursor away",
       [&] {
         Press(Named(Key::Escape));
         Press(Typed(U'm'));
       },
       0, 0},
  };
  for (const Case& c : cases) {
    log.pans.clear();
    c.act();
    ASSERT_FALSE(log.pans.empty()) << c.what;
    const ui::Pan& pan = log.pans.back();
    EXPECT_FLOAT_EQ(pan.At(0), c.from) << c.what;
    EXPECT_FLOAT_EQ(pan.At(log.sounds.back().size() - 1), c.to) << c.what;
  }
  // The play's glide ends with its last point, before the cue.
  Press(Named(Key::Escape));
  Press(Typed(U'p'));
  const ui::Pan& play = log.pans.back();
  const double per_point = ui::ChartSound::SamplesPerPoint(chart.Points(), log.rate);
  EXPECT_EQ(play.glide, static_cast<std::size_t>(std::lround(per_point * 5)));
  EXPECT_NEAR(play.At(static_cast<std::size_t>(per_point * 2.5)), 0, 0.01) << "the middle point";
}

// In the overview a routing key goes to the first point of its cell's share;
// the caret put back on the cursor's own cell moves nothing.
TEST_F(ChartExplorer, TheOverviewRoutesToAShareAndStaysOnItsCursor) {
  std::vector<int> values;
  for (int i = 0; i < 80; ++i) values.push_back(i % 20);
  chart.Draw(values);
  chart.Explorer().ToggleBraille();
  chart.Explorer().ToggleBraille();
  EXPECT_EQ(LastSaid(), "Braille: the whole chart in 40 cells");
  chart.Explorer().BrailleCaretMoved(5);
  EXPECT_EQ(chart.CurrentPoint(), 10u);
  Press(Named(Key::Right));
  EXPECT_EQ(chart.Explorer().BrailleShown()->caret, 5u) << "point 12 is in cell 6 too";
  chart.Explorer().BrailleCaretMoved(5);
  EXPECT_EQ(chart.CurrentPoint(), 11u);
}

// The hint is part of the description from the start and whenever the focus
// leaves, until a key or a new chart while the chart has the focus: heard as
// the focus comes, never with a new chart drawn while it has it.
TEST_F(ChartExplorer, TheHintIsDueUntilAKeyOrANewChartWhileFocused) {
  const std::string hint = chart.AccessibleHint();
  ASSERT_FALSE(hint.empty());
  const auto with_hint = [&] {
    return chart.AccessibleDescription() == chart.ChartDescription() + "; " + hint;
  };
  EXPECT_TRUE(with_hint()) << chart.AccessibleDescription();
  chart.Draw({5, 9});
  EXPECT_TRUE(with_hint()) << "a chart drawn while the focus is elsewhere";
  chart.FocusGained();
  EXPECT_TRUE(with_hint()) << "as the focus comes";
  chart.Draw({5, 8});
  EXPECT_EQ(chart.AccessibleDescription(), chart.ChartDescription()) << "a new chart is said bare";
  chart.FocusLost();
  EXPECT_TRUE(with_hint());
  chart.FocusGained();
  Press(Named(Key::Right));
  EXPECT_EQ(chart.AccessibleDescription(), chart.ChartDescription()) << "after a key";
}

// The marker's value keeps inside the picture beside every point, the last
// ones and the highest included.
TEST(PointMarker, ItsValueStaysInsideThePicture) {
  constexpr int kLabelRoom = 24, kLineRoom = 16;  // three digits, a line
  for (double scale : {1.0, 2.0})
    for (int x : {0, 3, 340, 345, 350, 360, 364, 365, 371})
      for (int y : {0, 5, 175, 340, 349}) {
        const ui::PointMarker m = ui::MarkPoint({x, y}, 300, 372, 350, scale);
        const int left =
            m.label_before ? m.label_at.X - static_cast<int>(kLabelRoom * scale) : m.label_at.X;
        const int top =
            m.label_above ? m.label_at.Y - static_cast<int>(kLineRoom * scale) : m.label_at.Y;
        EXPECT_GE(left, 0) << x << "," << y;
        EXPECT_LE(left + kLabelRoom * scale, 372 * scale) << x << "," << y;
        EXPECT_GE(top, 0) << x << "," << y;
        EXPECT_LE(top + kLineRoom * scale, 350 * scale) << x << "," << y;
      }
}

}  // namespace

namespace {

// The core decides when the sound starts and stops, for every platform: the
// window only plays and stops what it is told.
enum class Step { P, Escape, NewChart, FocusLost, Right, EndedPlayed, EndedFailed, StandsStill };

struct SoundCase {
  const char* name;
  std::vector<Step> steps;
  int stops;          // the window told to stop this often
  std::size_t plays;  // sounds started, step tones among them
  std::vector<std::string> said;
  std::optional<std::size_t> at;  // where the cursor is at the end
  bool plays_ok = true;
  int rate = 1000;
};

void Take(Chart& chart, Step step) {
  switch (step) {
    case Step::P:
      return chart.Press(Typed(U'p'));
    case Step::Escape:
      return chart.Press(Named(Key::Escape));
    case Step::NewChart:
      return chart.Draw({3, 4, 6});
    case Step::FocusLost:
      return chart.FocusLost();
    case Step::Right:
      return chart.Press(Named(Key::Right));
    case Step::EndedPlayed:
      return chart.SoundEnded(false);
    case Step::EndedFailed:
      return chart.SoundEnded(true);
    case Step::StandsStill:  // a second of reports 100 ms apart, the position the same
      for (int ms = 0; ms <= 1000; ms += 100) chart.SoundPlayed(0, ms);
      return;
  }
}

TEST(ChartSoundControl, StartsStopsAndTellsFaults) {
  const std::string no_sound = "No sound output";
  const std::string p1 = "Point 1 of 3: 3", p2 = "Point 2 of 3: 4";
  const SoundCase cases[] = {
      {"P plays", {Step::P}, 0, 1, {}, std::nullopt},
      {"P again stops", {Step::P, Step::P}, 1, 1, {}, std::nullopt},
      {"Escape stops", {Step::P, Step::Escape}, 1, 1, {"(gone)"}, std::nullopt},
      {"a new chart stops", {Step::P, Step::NewChart}, 1, 1, {}, std::nullopt},
      {"the focus leaving stops", {Step::P, Step::FocusLost}, 1, 1, {}, std::nullopt},
      {"a move stops it, and sounds its tone", {Step::P, Step::Right}, 1, 2, {p1}, 0},
      {"played out, the cursor goes back",
       {Step::Right, Step::Right, Step::P, Step::EndedPlayed},
       0,
       3,
       {p1, p2},
       1},
      {"played out from away, away again",
       {Step::P, Step::EndedPlayed, Step::P},
       0,
       2,
       {},
       std::nullopt},
      {"a fault is said, the cursor goes back",
       {Step::Right, Step::Right, Step::P, Step::EndedFailed},
       0,
       3,
       {p1, p2, no_sound},
       1},
      {"a step's tone ending is no fault", {Step::Right, Step::EndedFailed}, 0, 1, {p1}, 0},
      {"a step's tone whose output stands still is stopped, not said: nothing runs on",
       {Step::Right, Step::StandsStill},
       1,
       1,
       {p1},
       0},
      {"a fault is said, the next P tries again",
       {Step::P, Step::EndedFailed, Step::P},
       0,
       2,
       {no_sound},
       std::nullopt},
      {"no output is said, the next P tries again",
       {Step::P, Step::P},
       0,
       2,
       {no_sound, no_sound},
       std::nullopt,
       false},
      {"no device is said", {Step::P}, 0, 0, {no_sound}, std::nullopt, true, 0},
      {"an output standing still is stopped and said, the next P tries again",
       {Step::P, Step::StandsStill, Step::P},
       1,
       2,
       {no_sound},
       std::nullopt},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui::TApplication owner;
    Recorder::Log log;
    log.plays = c.plays_ok;
    log.rate = c.rate;
    auto& chart = owner.Create<Chart>(log);
    chart.Draw({3, 4, 6});
    for (Step step : c.steps) Take(chart, step);
    EXPECT_EQ(log.stops, c.stops);
    EXPECT_EQ(log.sounds.size(), c.plays);
    EXPECT_EQ(log.said, c.said);
    EXPECT_EQ(chart.CurrentPoint(), c.at);
  }
}

// Each key reaches screen readers once, with what the cursor says; the focus
// leaving with the cursor out tells them it went.
TEST(ChartSoundControl, EachKeyIsSaidOnce) {
  ui::TApplication owner;
  Recorder::Log log;
  auto& chart = owner.Create<Chart>(log);
  chart.Press(Named(Key::Right));
  chart.Draw({3, 6});
  for (Key key : {Key::Right, Key::Right, Key::Right, Key::Escape}) chart.Press(Named(key));
  chart.Press(Named(Key::End));
  chart.FocusLost();
  EXPECT_EQ(log.said,
            (std::vector<std::string>{"Nothing drawn yet", "Point 1 of 2: 3", "Point 2 of 2: 6",
                                      "End of the chart", "(gone)", "Point 2 of 2: 6", "(gone)"}));
}

// Every way a backend comes in to the chart (its keys, the focus, the sound's
// progress and end, the clipboard's answer) is a barrier: an error behind it
// is reported as a handler's error is, and never reaches the toolkit.
TEST_F(ChartExplorer, AnErrorBehindAnyEntryPointIsReportedNeverThrown) {
  std::vector<std::string> reports;
  ui::Application.OnException = [&](ui::TObject*, std::string_view message) {
    reports.emplace_back(message);
  };
  const struct {
    const char* what;
    std::function<void()> call;
  } entries[] = {
      {"a key", [&] { chart.KeyDown(Named(Key::Right)); }},
      {"the focus leaving", [&] { chart.FocusLost(); }},
      {"the sound's progress", [&] { chart.SoundPlayed(100000, 0); }},
      {"the sound's end", [&] { chart.SoundEnded(true); }},
      {"the clipboard's answer", [&] { chart.Copied(false); }},
  };
  chart.Draw({5, 9, 2, 7, 3, 8});
  for (const auto& entry : entries) {
    log.fails = false;
    chart.FocusGained();
    Press(Named(Key::Home));  // the cursor out: the focus leaving says it goes
    Press(Typed(U'p'));       // a sound to stop, to follow, to end
    reports.clear();
    log.fails = true;
    entry.call();
    EXPECT_EQ(reports, std::vector<std::string>{"the window failed (injected)"}) << entry.what;
  }
  log.fails = false;
  ui::Application.OnException = nullptr;
}

}  // namespace
