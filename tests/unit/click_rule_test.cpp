// What the backends hand over (pointer buttons, press keys, a screen reader's
// action) and which of it clicks: one table, for every platform at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/forms.h"

namespace {

using ui::Key;
using ui::PointerButton;

constexpr auto kPrimary = PointerButton::Primary;
constexpr auto kOther = PointerButton::Other;

// Counts what the rule asks of the control's window.
class CountingWindow final : public ui::WindowHandle, public ui::AccessiblePort {
 public:
  // The count stays with the test, because the picture owns the window and the test never holds
  // it.
  explicit CountingWindow(int& announcements) : announcements_(announcements) {}
  void Show() override {}
  void Invalidate() override {}
  ui::TRect ClientRect() const override { return {}; }
  double Scale() const override { return 1; }
  // The window is its own port, so an announcement made for the control arrives at SayNewState and
  // is counted.
  ui::AccessiblePort* Accessible() override { return this; }
  void SayNewState() override { ++announcements_; }
  void UpdateState() override {}
  void Announce(const ui::Announcement&) override {}
  void BrailleChanged(ui::BrailleChange) override {}

 private:
  int& announcements_;
};

// A 372 x 350 picture area in a window of its own.
class Picture final : public ui::TImage {
 public:
  // The size sets the bounds that the edge cases probe, and the window has to be in place before
  // the first click for announcements to be counted.
  Picture(ui::TComponent* owner, int& announcements) : TImage(owner) {
    SetWidth(372);
    SetHeight(350);
    handle_ = std::make_unique<CountingWindow>(announcements);
  }
};

using Step = std::function<void(ui::TImage&)>;

// Arguments are captured by value and the picture is passed in only when the step runs, so one
// list of steps can be replayed. count is the press's place in a multiple click: 2 marks the
// second press of a double-click.
Step Down(PointerButton b, double x, double y, int count = 1) {
  return [=](ui::TImage& p) { p.Clicks().PointerDown(b, x, y, count); };
}
Step Up(PointerButton b, double x, double y) {
  return [=](ui::TImage& p) { p.Clicks().PointerUp(b, x, y); };
}
Step Cancel() {
  return [](ui::TImage& p) { p.Clicks().PointerCancel(); };
}
// A touch at `time_ms`, the page's rule for a double-tap: 500 ms, 32 pixels.
Step Tap(double x, double y, double time_ms) {
  // Both limits are exclusive. A second tap at 450 ms, 15 across and 25 down, is about 29 pixels
  // away and joins the first; one at exactly 500 ms, or exactly 32 pixels away, is a new tap and
  // clicks again.
  return [=](ui::TImage& p) { p.Clicks().TapDown(x, y, time_ms, {500, 32}); };
}
// A key as the backend hands it to the picture with the focus.
Step KeyDown(Key k, bool repeat = false) {
  // The repeat flag is optional: a second key down with no key up between counts as a repeat even
  // when it is not flagged.
  return [=](ui::TImage& p) { p.KeyDown({k, 0, 0, repeat}); };
}
Step KeyUp(Key k) {
  return [=](ui::TImage& p) { p.KeyUp({k, 0, 0, false}); };
}
// Stands for a key whose release goes to another window. The held key has to be forgotten here, or
// the next real press would pass for a repeat and be ignored.
Step FocusLost() {
  return [](ui::TImage& p) { p.FocusLost(); };
}
// Has no release to wait for and no held state, so two in a row are two clicks.
Step Activate() {
  return [](ui::TImage& p) { p.Clicks().Press(); };
}

struct Case {
  const char* what;
  std::vector<Step> steps;
  int clicks;
};

class ClickRule : public ::testing::Test {
 protected:
  // Application is shared by all tests, and the handler set below captures a test's locals by
  // reference; left in place, it would outlive them.
  void TearDown() override { ui::Application.OnException = nullptr; }

  // Runs the steps; returns the handler's runs, and checks that each was announced.
  int Clicks(const std::vector<Step>& steps, const char* what) {
    // A new application and picture for each case, so that no held key, open press or earlier tap
    // carries over into the next.
    ui::TApplication owner;
    int announcements = 0;
    auto& picture = owner.Create<Picture>(announcements);
    int clicks = 0;
    picture.OnClick = [&](ui::TObject*) { ++clicks; };
    for (const Step& step : steps) step(picture);
    // Compares totals after the last step, so an announcement without a click fails as well as a
    // click without one.
    EXPECT_EQ(announcements, clicks) << what << ": an announcement follows every click";
    return clicks;
  }
};

TEST_F(ClickRule, DecidesWhichInputClicks) {
  // The area includes 0 but not its width or height: 371.9 is inside, 372 and -0.5 are not. A
  // pointer clicks on release, and only if the primary press also began inside; a key clicks on
  // the way down. After a double tap the count starts over, so a third tap 100 ms later clicks.
  const Case cases[] = {
      {"press and release inside", {Down(kPrimary, 10, 10), Up(kPrimary, 200, 300)}, 1},
      {"at the far edges, inside", {Down(kPrimary, 0, 0), Up(kPrimary, 371.9, 349.9)}, 1},
      {"released outside", {Down(kPrimary, 10, 10), Up(kPrimary, 372, 10)}, 0},
      {"released above", {Down(kPrimary, 10, 10), Up(kPrimary, 10, -0.5)}, 0},
      {"pressed outside, released inside", {Down(kPrimary, -1, 10), Up(kPrimary, 10, 10)}, 0},
      {"a release alone", {Up(kPrimary, 10, 10)}, 0},
      {"double-click: one click",
       {Down(kPrimary, 5, 5), Up(kPrimary, 5, 5), Down(kPrimary, 5, 5, 2), Up(kPrimary, 5, 5)},
       1},
      {"double-click, then a click",
       {Down(kPrimary, 5, 5), Up(kPrimary, 5, 5), Down(kPrimary, 5, 5, 2), Up(kPrimary, 5, 5),
        Down(kPrimary, 5, 5), Up(kPrimary, 5, 5)},
       2},
      {"another button alone", {Down(kOther, 5, 5), Up(kOther, 5, 5)}, 0},
      {"another button's press, then a primary release (a press begun elsewhere)",
       {Down(kOther, 5, 5), Up(kOther, 5, 5), Up(kPrimary, 5, 5)},
       0},
      {"a press the system took over, then a primary release",
       {Down(kPrimary, 5, 5), Cancel(), Down(kOther, 5, 5), Up(kPrimary, 5, 5)},
       0},
      {"another button chorded into a click",
       {Down(kPrimary, 5, 5), Down(kOther, 5, 5), Up(kOther, 5, 5), Up(kPrimary, 5, 5)},
       1},
      {"the primary chorded into another's press",
       {Down(kOther, 5, 5), Down(kPrimary, 5, 5), Up(kPrimary, 5, 5), Up(kOther, 5, 5)},
       1},
      {"press cancelled (capture lost)", {Down(kPrimary, 5, 5), Cancel(), Up(kPrimary, 5, 5)}, 0},
      {"a press outside ends one inside",
       {Down(kPrimary, 5, 5), Down(kPrimary, 500, 5), Up(kPrimary, 5, 5)},
       0},
      {"each key press",
       {KeyDown(Key::Space), KeyUp(Key::Space), KeyDown(Key::Return), KeyUp(Key::Return)},
       2},
      {"a key held, its repeats flagged",
       {KeyDown(Key::Return), KeyDown(Key::Return, true), KeyDown(Key::Return, true),
        KeyUp(Key::Return)},
       1},
      {"a key held, its repeats not flagged",
       {KeyDown(Key::Space), KeyDown(Key::Space), KeyDown(Key::Space), KeyUp(Key::Space)},
       1},
      {"a repeat alone", {KeyDown(Key::Space, true)}, 0},
      {"a key held, then pressed again",
       {KeyDown(Key::Space), KeyDown(Key::Space, true), KeyUp(Key::Space), KeyDown(Key::Space),
        KeyUp(Key::Space)},
       2},
      {"a key released elsewhere after the focus left",
       {KeyDown(Key::Space), FocusLost(), KeyDown(Key::Space)},
       2},
      {"a key release presses nothing", {KeyUp(Key::Return)}, 0},
      {"a screen reader's Press, twice", {Activate(), Activate()}, 2},
      {"a tap", {Tap(5, 5, 0), Up(kPrimary, 5, 5)}, 1},
      {"a double tap: one click",
       {Tap(5, 5, 0), Up(kPrimary, 5, 5), Tap(20, 30, 450), Up(kPrimary, 20, 30)},
       1},
      {"a second tap too late",
       {Tap(5, 5, 0), Up(kPrimary, 5, 5), Tap(5, 5, 500), Up(kPrimary, 5, 5)},
       2},
      {"a second tap too far",
       {Tap(5, 5, 0), Up(kPrimary, 5, 5), Tap(5, 37, 100), Up(kPrimary, 5, 37)},
       2},
      {"a double tap, then a tap soon after: a first again",
       {Tap(5, 5, 0), Up(kPrimary, 5, 5), Tap(5, 5, 100), Up(kPrimary, 5, 5), Tap(5, 5, 200),
        Up(kPrimary, 5, 5)},
       2},
  };
  for (const Case& c : cases) EXPECT_EQ(Clicks(c.steps, c.what), c.clicks) << c.what;
}

// While a report is open no press of any kind clicks; once it is closed, they do.
TEST_F(ClickRule, NothingClicksWhileAReportIsOpen) {
  const Case cases[] = {
      {"a click", {Down(kPrimary, 5, 5), Up(kPrimary, 5, 5)}, 0},
      {"a key", {KeyDown(Key::Space), KeyUp(Key::Space)}, 0},
      {"a screen reader's Press", {Activate()}, 0},
  };
  for (const Case& c : cases) {
    ui::TApplication owner;
    int announcements = 0;
    auto& picture = owner.Create<Picture>(announcements);
    int clicks = 0;
    // Only the first run raises, and it is counted before it does, so clicks is already 1 when the
    // report opens and later runs succeed.
    picture.OnClick = [&](ui::TObject*) {
      if (++clicks == 1) throw std::runtime_error("cannot draw");
    };
    // Runs inside the Press below, while that click is still being handled. A step that got
    // through would call the handler again and make clicks 2.
    ui::Application.OnException = [&](ui::TObject*, std::string_view) {
      for (const Step& step : c.steps) step(picture);  // while the report shows
    };
    picture.Clicks().Press();  // its handler raises: the report opens
    EXPECT_EQ(clicks, 1) << c.what << " during the report";
    // The announcement belongs to a finished click; a run that raised has drawn no new chart to
    // speak of.
    EXPECT_EQ(announcements, 0) << "a chart that failed was announced";
    // The same steps on the same picture now click once, which also shows that the input ignored
    // during the report left no key or press held. The total of 2 is the failed run plus this one,
    // and only this one is announced.
    for (const Step& step : c.steps) step(picture);
    EXPECT_EQ(clicks, 2) << c.what << " after the report";
    EXPECT_EQ(announcements, 1) << c.what << " after the report";
  }
}

}  // namespace
