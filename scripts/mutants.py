#!/usr/bin/env python3
"""Puts small faults into a scratch copy of the program, one at a time, and
checks that a test catches each. A fault that no test catches fails the run and
is named. Builds a scratch copy for each platform, then rebuilds only the
targets a fault touches and runs only the tests that can see it; the Linux and
the Windows faults run side by side, each platform in its own copy.

    scripts/mutants.py [--only NAME-PART ...] [--list] [--build-only]

Needs the packages of ./test.sh; the Windows faults run under Wine on a private
X display, as the Windows tests do."""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from contextlib import contextmanager
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WORK = ROOT / "build" / "mutants"
TEST_TIMEOUT = 180


class Machine:
    """The machine, shared by the platforms' builds and tests, or held alone by
    a recorded sound test, which times its stops against the keys and hears
    whether its output kept up. Beside the other platforms' builds and browsers
    the unmutated Linux sound test once heard its chart start 0.7 s after P and
    lose its last 15 points (a sound server is not held back on a desktop,
    where it runs at a high priority). A sound test waiting for the machine
    keeps new commands from starting."""

    def __init__(self):
        self.changed = threading.Condition()
        self.running = 0  # commands sharing the machine
        self.alone = False
        self.waiting = 0  # sound tests waiting to have it alone
        self.mine = threading.local()

    @contextmanager
    def shared(self):
        if getattr(self.mine, "alone", False):  # the sound test's own commands
            yield
            return
        with self.changed:
            self.changed.wait_for(lambda: not self.alone and not self.waiting)
            self.running += 1
        try:
            yield
        finally:
            with self.changed:
                self.running -= 1
                self.changed.notify_all()

    @contextmanager
    def held_alone(self):
        with self.changed:
            self.waiting += 1
            self.changed.wait_for(lambda: not self.alone and not self.running)
            self.waiting -= 1
            self.alone = True
        self.mine.alone = True
        try:
            yield
        finally:
            self.mine.alone = False
            with self.changed:
                self.alone = False
                self.changed.notify_all()


MACHINE = Machine()
# Putting a file back as it was rebuilds what it touched a second time; from
# this cache each of those compiles is a copy. Sources are not edited during
# a compile, so a header's recent time need not stop the cache.
CCACHE = {"CCACHE_DIR": str(WORK / "ccache"), "CCACHE_SLOPPINESS": "include_file_mtime,include_file_ctime"}


@dataclass
class Mutant:
    name: str
    path: str
    edits: list  # (old, new): old must occur exactly once
    # gtest filters, each run in a process of its own; "FILTER@S" runs at QT_SCALE_FACTOR=S
    linux: list = field(default_factory=list)
    windows: list = field(default_factory=list)  # form_tests filters, one Wine run
    linux_locale: str = ""  # run the locale test under this LC_ALL, expecting "," or "."
    # or under these of gettext's variables (the rest empty), expecting a "," and this language
    linux_languages: tuple = ()  # ((variable, value), ...), language
    web: list = field(default_factory=list)  # browser test names (patterns), one browser run
    e2e: list = field(default_factory=list)  # the Linux program run from outside (e2e_tests filters)
    web_test_page: bool = False  # those tests open the test page (with its faults) too
    # the Linux program's sound, recorded (tests/e2e/sound_test.py): the part that sees the
    # fault ("plays", "stops", "held", "explores", "stalls", "faults"), or "all" of them
    sound: str = ""
    web_sound: bool = False  # the page's sound faults, recorded, in Chromium
    # the first Qt whose build has the code at fault, and the first that no
    # longer uses it (code for one Qt's behaviour)
    qt_from: tuple = ()
    qt_below: tuple = ()


def qt_version():
    """The version of the Qt the Linux program builds with, as (6, 4, 2)."""
    for path in Path("/usr/lib").glob("*/cmake/Qt6/Qt6ConfigVersionImpl.cmake"):
        found = re.search(r'set\(PACKAGE_VERSION "(\d+)\.(\d+)\.(\d+)"\)', path.read_text())
        if found:
            return tuple(int(n) for n in found.groups())
    sys.exit("mutants: cannot tell which Qt the program builds with (no Qt6ConfigVersionImpl.cmake)")


LINUX_FIRST = "MainWindow.FirstClickDrawsTheFirstChartOfEveryRun"
LINUX_EACH = "MainWindow.EachClickDrawsTheNextChartFromTheSource"
LINUX_SMALL = "MainWindow.SmallerClientAreaClearsOnlyThatPartOfThePicture"
WIN_CHARTS = "Win32MainWindow.ClickDrawsTheNextChartOnTheDibSection"
WEB_PHONE = "on a phone the form shows whole and crisp, a tap draws the first chart, turned it is drawn again at the new fit"
WEB_ZOOMED = "on a phone zoomed in the picture is drawn for the device pixels it covers; a sweep from it pans and draws nothing"
WEB_TAKEN_OVER = ("after a right click on the chart, or a pan that began on it, a press begun on the form and "
                  "released on the chart draws nothing")

MUTANTS = [
    # The chart itself.
    Mutant("mean divided by 366 in the label", "src/unit1.cpp",
           [("S / static_cast<double>(kCount)", "S / 366.0")], linux=[LINUX_FIRST]),
    Mutant("mean line rounded, not truncated", "src/unit1.cpp",
           [("const std::int32_t M = S / kCount;", "const std::int32_t M = (S + kCount / 2) / kCount;")],
           linux=[LINUX_EACH]),
    Mutant("first point at x = 1", "src/unit1.cpp",
           [("Canvas.MoveTo(0, Image1->Height() - V[1]);", "Canvas.MoveTo(1, Image1->Height() - V[1]);")],
           linux=[LINUX_FIRST]),
    Mutant("mean line one pixel short", "src/unit1.cpp",
           [("Canvas.LineTo(kCount, Image1->Height() - M);", "Canvas.LineTo(kCount - 1, Image1->Height() - M);")],
           windows=[WIN_CHARTS]),
    Mutant("label one pixel lower", "src/unit1.cpp",
           [("Image1->Height() - M - 20", "Image1->Height() - M - 19")], linux=[LINUX_FIRST]),
    Mutant("mean line 2 pixels wide", "src/unit1.cpp",
           [("Canvas.Pen.Width = 3;", "Canvas.Pen.Width = 2;")], windows=[WIN_CHARTS]),
    Mutant("label in blue", "src/unit1.cpp",
           [("Canvas.Font.Color = clRed;", "Canvas.Font.Color = clBlue;")], linux=[LINUX_FIRST]),
    Mutant("values 0..299", "src/unit1.cpp",
           [("constexpr std::int32_t kRange = 301;", "constexpr std::int32_t kRange = 300;")],
           linux=[LINUX_FIRST]),
    Mutant("fill ignores the client rectangle", "src/unit1.cpp",
           [("Canvas.FillRect(Form1->ClientRect());", "Canvas.FillRect(TRect{0, 0, 372, 350});")],
           linux=[LINUX_SMALL]),
    Mutant("generator reseeded on every click", "src/random/random.cpp",
           [("  // Always draw,", "  static int calls = 0;\n  if (calls++ % 365 == 0) Generator().seed(0);\n  // Always draw,")],
           linux=[LINUX_EACH]),
    # Number formatting and the locale.
    # Qt's larger font shows the label only up to its 12th digit before the
    # picture's edge; the Windows font shows all of it.
    Mutant("14 significant digits", "ui/float_text.cpp",
           [("std::chars_format::general, 15)", "std::chars_format::general, 14)")],
           linux=["FloatToStr.*"], windows=[WIN_CHARTS]),
    Mutant("decimal separator not applied", "ui/sysutils.cpp",
           [("text.replace(dot, 1, settings.DecimalSeparator);", "(void)dot;")], linux_locale="de_DE.UTF-8"),
    Mutant("decimal separator read again on every click", "ui/sysutils.cpp",
           [('#include "float_text.h"\n', '#include "float_text.h"\n#include "widgetset.h"\n'),
            ("text.replace(dot, 1, settings.DecimalSeparator);",
             "text.replace(dot, 1, (void(settings), WidgetSet().LocaleDecimalSeparator()));")],
           windows=["Win32MainWindow.SeparatorChangedWhileRunningDoesNotReachTheLabel"]),
    # The canvas rules and the layout.
    Mutant("line does not move the pen", "ui/graphics.cpp",
           [("  pen_pos_ = to;\n", "")], linux=["Canvas.*"]),
    Mutant("fill includes the right and bottom edges", "ui/graphics.cpp",
           [("Draw(DrawOp::Fill(clipped, Brush.Color));",
             "Draw(DrawOp::Fill(Intersect({rect.Left, rect.Top, rect.Right + 1, "
             "rect.Bottom + 1}, TRect{0, 0, Width(), Height()}), Brush.Color));")],
           linux=["Canvas.*"]),
    Mutant("text on black cells", "ui/graphics.cpp",
           [("DrawOp::Text({x, y}, text, Font.Color, Brush.Color)",
             "DrawOp::Text({x, y}, text, Font.Color, clBlack)")],
           linux=["MainWindow.LabelStandsOnOpaqueWhiteInRed"]),
    Mutant("layout's Left ignored", "ui/controls.cpp",
           [('t.Integer("Left", &TControl::SetLeft)', 't.Ignored("Left")')],
           linux=["MainWindow.PictureAreaKeepsItsPlaceAndSizeWhateverTheWindowDoes"]),
    Mutant("picture made anew without its drawing", "ui/graphics.cpp",
           [("for (const DrawOp& op : record_) Apply(*fresh, scale, op);", "(void)record_;")],
           linux=["Scaled.RecreatedAtAnotherScaleEqualsAFreshDrawing"]),
    Mutant("description without the picture's text", "ui/controls.cpp",
           [('prefix.empty() ? label : prefix + " " + label;', "prefix;")],
           linux=["ConformancePixels.TheFirstClickDrawsTheFirstChart"]),
    # The chart the program knows, for every platform.
    Mutant("a new chart keeps the last one's points", "ui/chart_model.cpp",
           [("  points_.at.clear();\n", ""), ("  line_ = Line::NotYet;\n", "")],
           linux=["ChartModel.*"]),
    Mutant("the chart forgotten when its run ends", "ui/chart_model.h",
           [("void End() { drawing_ = false; }", "void End() { drawing_ = false; points_.at.clear(); }")],
           linux=["ChartModel.InAPictureTheHandlerOnlyPartlyClearsEveryClickDescribesItsOwnChart"]),
    Mutant("drawing outside a click taken for the chart", "ui/chart_model.cpp",
           [("  if (!drawing_) return;\n", "")],
           linux=["ChartModel.EachRunReplacesTheLastAndDrawingOutsideARunIsNoChart"]),
    Mutant("a click begins no new chart", "ui/controls.cpp",
           [("  chart_.Begin(Height());\n", "")],
           linux=["ChartModel.InAPictureTheHandlerOnlyPartlyClearsEveryClickDescribesItsOwnChart"]),
    Mutant("a key's error let through to the toolkit", "ui/controls.cpp",
           [("  Guarded(this, [&] { taken = explorer_.KeyDown(press); });\n", "  taken = explorer_.KeyDown(press);\n")],
           linux=["ChartExplorer.AnErrorBehindAnyEntryPointIsReportedNeverThrown",
                  "ChartKeysWithFaults.AnErrorOnAKeyIsReportedAndTheChartGoesOn"]),
    Mutant("the sound's end let through to the toolkit", "ui/controls.cpp",
           [("  Guarded(this, [&] { explorer_.SoundEnded(failed); });\n", "  explorer_.SoundEnded(failed);\n")],
           linux=["ChartExplorer.AnErrorBehindAnyEntryPointIsReportedNeverThrown"]),
    # The point cursor, for every platform.
    Mutant("the point cursor one point off", "ui/point_cursor.cpp",
           [("return std::min(at + 1, last);", "return std::min(at + 2, last);")],
           linux=["PointCursor.MovesOverThePointsAndSaysWhereItIs"],
           windows=["Conformance.TheKeysMoveACursorOverThePoints"], web=["conformance TheKeysMoveACursorOverThePoints"]),
    Mutant("] again skips to the last point of the highest value", "ui/point_cursor.cpp",
           [("      target = i;\n      break;\n", "      target = i;\n")],
           linux=["PointCursor.ExtremesAgainVisitEachPointOfTheirValueInTurn"]),
    Mutant("a new chart does not put the cursor away", "ui/point_cursor.cpp",
           [("if (!at_ || drawing_ != chart.drawing || *at_ >= chart.Count())", "if (!at_ || *at_ >= chart.Count())")],
           linux=["PointCursor.ANewDrawingOrPuttingItAwayTakesItOffTheChart"]),
    Mutant("a move spoken twice", "ui/chart_explorer.cpp",
           [("    accessible->Announce(said);\n", "    accessible->Announce(said), accessible->Announce(said);\n")],
           linux=["ChartSoundControl.EachKeyIsSaidOnce"]),
    # The chart's statistics and tenths, for every platform.
    Mutant("a tenth one point short", "ui/chart_statistics.cpp",
           [("const std::size_t end = (k * count + parts - 1) / parts;", "const std::size_t end = k * count / parts;")],
           linux=["ChartTenths.*"], windows=["Conformance.CtrlRightGoesByTenths"],
           web=["conformance CtrlRightGoesByTenths"]),
    Mutant("the standard deviation of a sample", "ui/chart_statistics.cpp",
           [("std::sqrt(squares / static_cast<double>(count));",
             "std::sqrt(squares / static_cast<double>(count > 1 ? count - 1 : 1));")],
           linux=["ChartStatistics.*"], web=["conformance DSaysTheStatistics"]),
    Mutant("the median the lower of the middle two", "ui/chart_statistics.cpp",
           [("(values[count / 2 - 1] + values[count / 2]) / 2.0", "values[count / 2 - 1]")],
           linux=["ChartStatistics.*"]),
    Mutant("a point on the mean line taken for a side", "ui/chart_statistics.cpp",
           [("    if (here == 0) continue;\n", "")],
           linux=["ChartStatistics.*"]),
    Mutant("the points above the mean line counted as below", "ui/chart_statistics.cpp",
           [("(here > 0 ? s.above : here < 0 ? s.below : s.on) += 1;",
             "(here > 0 ? s.below : here < 0 ? s.above : s.on) += 1;")],
           linux=["ChartStatistics.*", "ChartExplorer.DSaysTheStatistics"],
           windows=["Conformance.DSaysTheStatistics"]),
    # The mean line's reference and the end's cue, for every platform.
    Mutant("M's reference a little above the mean line", "ui/chart_sound.cpp",
           [("AppendTone(samples, Pitch(line, chart.height), kReferenceSeconds, rate);",
             "AppendTone(samples, Pitch(line + 4, chart.height), kReferenceSeconds, rate);")],
           linux=["ChartExplorer.MPlaysTheMeanLineThenThePoint"], sound="explores"),
    Mutant("no cue at a move an end stops", "ui/chart_explorer.cpp",
           [("  if (out && said.kind != Announcement::Kind::Point) PlayEndCue();\n", "  (void)out;\n")],
           linux=["ChartExplorer.AStepSoundsAToneAtItsPointsPitch"], sound="explores"),
    Mutant("a play to an end without the end's cue", "ui/chart_explorer.cpp",
           [("  if (to == 0 || to + 1 == chart.Count()) ChartSound::AppendEndCue(played.samples, rate);\n", "")],
           linux=["ChartExplorer.PlaysForwardsAndBackwards"]),
    Mutant("the end's cue a note", "ui/chart_sound.cpp",
           [("const double noise = static_cast<double>(state) / 2147483647.5 - 1.0;",
             "const double noise = std::sin(0.1 * static_cast<double>(n)) + 0 * state;")],
           linux=["ChartSound.TheEndsCueIsANoiseUnlikeAnyNote"]),
    # The chart on a braille display, for every platform.
    Mutant("a braille caret one cell off", "ui/chart_explorer.cpp",
           [("return Braille{line.Text(), at ? line.CellOf(*at) : 0};",
             "return Braille{line.Text(), at ? line.CellOf(*at + 1) : 0};")],
           linux=["ChartExplorer.BrailleFollowsTheCursorAndRoutingMovesIt"]),
    Mutant("a routing move ignored", "ui/chart_explorer.cpp",
           [("  StopSound();\n  PresentCursor(cursor_.To(point, chart));\n", "  (void)point;\n")],
           linux=["ChartExplorer.BrailleFollowsTheCursorAndRoutingMovesIt"]),
    Mutant("the braille line told after the words", "ui/chart_explorer.cpp",
           [("  FollowBraille();\n  if (AccessiblePort* accessible = image_.Handle() ? image_.Handle()->Accessible() : nullptr)\n    accessible->Announce(said);\n",
             "  if (AccessiblePort* accessible = image_.Handle() ? image_.Handle()->Accessible() : nullptr)\n    accessible->Announce(said);\n  FollowBraille();\n")],
           linux=["ChartExplorer.TheWindowHearsEachChangeOfTheBrailleLineBeforeItsWords"]),
    Mutant("the braille caret left behind by a play", "ui/chart_explorer.cpp",
           [("  cursor_.Follow(chart, point);\n  Repaint();\n  FollowBraille();\n", "  cursor_.Follow(chart, point);\n  Repaint();\n")],
           linux=["ChartExplorer.TheWindowHearsEachChangeOfTheBrailleLineBeforeItsWords"]),
    Mutant("Qt's braille line deaf to a routing key", "ui/qt/qt_accessibility.cpp",
           [("      widget_->Image().BrailleCaretMoved(static_cast<std::size_t>(position));", "      (void)position;")],
           linux=["Conformance.BrailleShowsTheChartAndRoutingMovesThePoint"]),
    Mutant("the page's braille line deaf to its caret", "ui/web/web_accessibility.js",
           [("      RC.tell(id, (w) => _rc_braille_caret(w, at));", "      void at;")],
           web=["conformance BrailleShowsTheChartAndRoutingMovesThePoint"]),
    Mutant("a pan reversed: the first point at the right", "ui/stereo_sound.cpp",
           [("return static_cast<float>(-1.0 +\n", "return static_cast<float>(1.0 -\n")],
           linux=["StereoSound.*", "ChartExplorer.EachSoundStandsWhereItsPointsAre"], sound="plays"),
    Mutant("the channels swapped", "ui/stereo_sound.cpp",
           [("    frames[2 * i] = static_cast<float>(samples[i] * left);\n    frames[2 * i + 1] = static_cast<float>(samples[i] * right);",
             "    frames[2 * i + 1] = static_cast<float>(samples[i] * left);\n    frames[2 * i] = static_cast<float>(samples[i] * right);")],
           linux=["StereoSound.*"], sound="plays"),
    Mutant("a play's pan turned the wrong way", "ui/stereo_sound.cpp",
           [("    right = right * turn_cos + left * turn_sin;", "    right = right * turn_cos - left * turn_sin;")],
           linux=["StereoSound.*"], sound="plays"),
    Mutant("Win32's braille line keeps the chart's keys", "ui/win32/win32_braille.cpp",
           [("    case WM_KEYDOWN:\n    case WM_KEYUP:\n    case WM_CHAR:\n    case WM_GETDLGCODE:\n", "    case WM_GETDLGCODE:\n")],
           windows=["Conformance.BrailleShowsTheChartAndRoutingMovesThePoint"]),
    Mutant("Win32's braille line deaf to a routing key", "ui/win32/win32_braille.cpp",
           [("        control_.BrailleCaretMoved(start);", "        (void)start;")],
           windows=["Conformance.BrailleShowsTheChartAndRoutingMovesThePoint"]),
    Mutant("a short sound's output standing still left playing", "ui/chart_explorer.cpp",
           [("      if (SoundPort* output = Sound()) output->Stop();\n", "      (void)0;\n")],
           linux=["ChartSoundControl.StartsStopsAndTellsFaults"]),
    Mutant("each paint asks for the next: the idle program paints on", "ui/qt/qt_image.cpp",
           [("  WidgetView view(*this);\n  image_.Paint(view);\n}", "  WidgetView view(*this);\n  image_.Paint(view);\n  update();\n}")],
           e2e=["RunningProgram.ArrowsMoveAMarkerOverTheFirstChart"]),
    Mutant("the overview's cell its share's first value", "ui/chart_braille.cpp",
           [("Band(FiguresOf(chart, share).mean, lowest, highest)", "Band(chart.Value(share.first), lowest, highest)")],
           linux=["ChartBraille.*"]),
    Mutant("braille's left column this point's band", "ui/chart_braille.cpp",
           [("dots_.push_back(Cell(before, band));", "dots_.push_back(Cell(band, band));")],
           linux=["ChartBraille.*"]),
    Mutant("the overview routed to a share's last point", "ui/chart_braille.cpp",
           [("return shares_[std::min(cell, shares_.size() - 1)].first;",
             "return shares_[std::min(cell, shares_.size() - 1)].last;")],
           linux=["ChartBraille.*", "ChartExplorer.TheOverviewRoutesToAShareAndStaysOnItsCursor"]),
    # The chart explored by its keys, for every platform.
    Mutant("typed digits never begin a new number", "ui/chart_explorer.cpp",
           [("if (now - typed_at_ > kTypingMs) typed_.clear();", "if (false) typed_.clear();")],
           linux=["ChartExplorer.TypedDigitsGoToThePointOfTheirNumber"]),
    Mutant("another key does not end a typed number", "ui/chart_explorer.cpp",
           [("  if (row->action != &ChartExplorer::TypeDigit) typed_.clear();\n", "")],
           linux=["ChartExplorer.TypedDigitsGoToThePointOfTheirNumber"]),
    Mutant("a typed number past the last point moves to the last", "ui/chart_explorer.cpp",
           [("  if (index == 0 || index > chart.Count())\n", "  if (index == 0)\n"),
            ("  PresentCursor(cursor_.To(index - 1, chart));", "  PresentCursor(cursor_.To(std::min(index, chart.Count()) - 1, chart));")],
           linux=["ChartExplorer.TypedDigitsGoToThePointOfTheirNumber"],
           windows=["Conformance.TypedDigitsGoToAPoint"], web=["conformance TypedDigitsGoToAPoint"]),
    Mutant("V's points said in full", "ui/point_cursor.cpp",
           [("return terse_ ? std::to_string(chart.Value(index)) : Describe(chart, index);",
             "return Describe(chart, index);")],
           linux=["ChartExplorer.VSaysPointsByTheirValuesAlone"],
           windows=["Conformance.VSaysPointsByTheirValues"], web=["conformance VSaysPointsByTheirValues"]),
    Mutant("a tenth's mean said to no decimal", "ui/chart_explorer.cpp",
           [('std::snprintf(text, sizeof text, "%.1f", value);', 'std::snprintf(text, sizeof text, "%.0f", value);')],
           linux=["ChartExplorer.TenthsAreSaidAndPlayed"]),
    Mutant("a step's tone at the next point", "ui/chart_explorer.cpp",
           [("ChartSound::Tone(image_.Points(), said.point, sound->Rate())",
             "ChartSound::Tone(image_.Points(), said.point + 1, sound->Rate())")],
           linux=["ChartExplorer.AStepSoundsAToneAtItsPointsPitch"]),
    Mutant("] goes to the lowest", "ui/chart_keys.cpp",
           [("KeyRow{kChar, U']', 0, true, &E::Highest, P::HelpExtremes}", "KeyRow{kChar, U']', 0, true, &E::Lowest, P::HelpExtremes}")],
           linux=["ChartExplorer.ExtremesGoToTheFirstThenTheNextOfTheSameValue"],
           windows=["Conformance.TheExtremesAreOneKeyAway"], web=["conformance TheExtremesAreOneKeyAway"]),
    Mutant("a speed change does not reach the sound that plays", "ui/chart_explorer.cpp",
           [("  Start(cursor_.At(chart).value_or(playing.from), playing.to, playing.cursor);\n", "  (void)playing;\n")],
           linux=["ChartExplorer.SpeedStepsAreSaidAndApplyAtOnce"]),
    Mutant("the copied values out of order", "ui/chart_explorer.cpp",
           [("{\"value\", std::to_string(chart.Value(i))}", "{\"value\", std::to_string(chart.Value(chart.Count() - 1 - i))}")],
           linux=["ChartExplorer.CopyHandsTheClipboardTheValuesInOrder", "Conformance.CtrlCCopiesTheValues"],
           windows=["Conformance.CtrlCCopiesTheValues"], web=["conformance CtrlCCopiesTheValues"]),
    Mutant("a held P plays and stops at each repeat", "ui/chart_explorer.cpp",
           [("if ((press.repeat || down_already) && !row->repeats) return true;", "if (false) return true;")],
           linux=["ChartExplorer.HeldKeysActOnceAPressButMovesWalk"]),
    Mutant("Ctrl or Shift keeps Space and Return from pressing", "ui/chart_keys.cpp",
           [("return row.action == &E::Press || row.modifiers == press.modifiers;", "return row.modifiers == press.modifiers;")],
           linux=["ChartKeys.EachPressFindsItsRowByKeyAndModifiers", "KeyboardAndScreenReader.ModifiedSpaceAndReturnPressToo"]),
    Mutant("the marker's value past the picture's right edge", "ui/point_marker.cpp",
           [("marker.label_before = outer.Right + kGap + kLabelRoom > width;", "marker.label_before = outer.Right + kGap > width;")],
           linux=["PointMarker.ItsValueStaysInsideThePicture"]),
    Mutant("the marker's value drawn after its anchor by the right edge too", "ui/overlay.cpp",
           [("marker.label_before ? marker.label_at.X - size.Width : marker.label_at.X", "marker.label_at.X")],
           linux=["ChartPointsByKeys.TheMarkerIsDrawnOverThePictureNeverIntoIt"]),
    Mutant("what lay over the picture stays there", "ui/overlay.cpp",
           [("  regions_.clear();\n", "")],
           linux=["ChartPointsByKeys.TheMarkerIsDrawnOverThePictureNeverIntoIt"],
           web=["the arrows move a cursor over the chart, its marker over the picture, never in it; "
                "Escape and a new chart put it away"]),
    Mutant("the sound steps from point to point, with no glide", "ui/chart_sound.cpp",
           [("    if (k > 0) {\n      const std::size_t glide_end", "    if (false) {\n      const std::size_t glide_end")],
           linux=["ChartSound.GlidesFromPointToPoint"]),
    # The chart's sound: the rule for every platform, the core's decisions, Qt's output.
    Mutant("pitch upside down", "ui/chart_sound.cpp",
           [("kLowest * std::exp2(kOctaves * share)", "kLowest * std::exp2(kOctaves * (1 - share))")],
           linux=["ChartSound.PitchRisesTwoOctavesOverThePicturesHeight"]),
    Mutant("an output standing still is never lost", "ui/chart_sound.cpp",
           [("  return still_ms_ >= kStillMs;", "  return false;")],
           linux=["SoundWatch.AnOutputStandingStillForASecondIsLost", "ChartSoundControl.StartsStopsAndTellsFaults"]),
    Mutant("a program held back takes its output for lost", "ui/chart_sound.cpp",
           [("std::clamp(now_ms - at_ms_, 0.0, kLongestGapMs)", "std::max(now_ms - at_ms_, 0.0)")],
           linux=["SoundWatch.AnOutputStandingStillForASecondIsLost"]),
    Mutant("a new chart does not stop the sound", "ui/chart_explorer.cpp",
           [("  if (sound_ && sound_->drawing != drawing) StopSound();\n", "")],
           linux=["ChartSoundControl.StartsStopsAndTellsFaults"]),
    Mutant("Qt: play blocks until the sound is out", "ui/qt/qt_sound.cpp",
           [("  return true;\n}\n\nvoid SoundOutput::Stop()",
             "  while (player_ && player_->waitForReadyRead(-1)) ReadReplies();\n"
             "  return true;\n}\n\nvoid SoundOutput::Stop()")],
           sound="stops"),
    Mutant("Qt: the output holds only its default ahead", "ui/qt/sound_player_main.cpp",
           [("  sink_->setBufferSize(", "  if (false) sink_->setBufferSize(")], sound="held"),
    Mutant("Qt: a stop plays out what the output holds", "ui/qt/sound_player_main.cpp",
           [("    sink_->reset();\n", "")], sound="stops", qt_from=(6, 8)),
    # Qt 6.4 hands a widget's accessibility events to no one on the offscreen
    # platform, so only Qt 6.8's route is seen in process (Orca hears 6.4's).
    Mutant("Qt: the announcement left on Qt's own change of the description", "ui/qt/qt_accessibility.cpp",
           [("  QAccessibleAnnouncementEvent event(accessible, FromStd(said.text));\n"
             "  event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);\n",
             "  QAccessibleEvent event(accessible, QAccessible::DescriptionChanged);\n")],
           linux=["KeyboardAndScreenReader.PointsAndNotesAreSaidAsTheirOwnWordsEachTime"], qt_from=(6, 8)),
    Mutant("Qt: with announcements, the point not read on 'where am I'", "ui/qt/qt_accessibility.cpp",
           [("return kAnnounced ? FromStd(image.CurrentPointText()) : QString();", "return {};")],
           linux=["KeyboardAndScreenReader.PointsAndNotesAreSaidAsTheirOwnWordsEachTime"], qt_from=(6, 8)),
    Mutant("Qt 6.4: 'where am I' on a point reads the chart without the point", "ui/controls.cpp",
           [("  if (point.empty()) return AccessibleDescription();\n", "  if (true) return AccessibleDescription();\n")],
           linux=["ChartPointsByKeys.ScreenReadersReadThePointAndTheChart"], qt_below=(6, 8)),
    Mutant("Qt: the chart's hint its help text as well", "ui/qt/qt_accessibility.cpp",
           [("    if (t == QAccessible::Help) return", "    if (t == QAccessible::Help) return FromStd(image.AccessibleHint());\n    if (false) return")],
           linux=["KeyboardAndScreenReader.PictureAreaIsANamedChartWithAPressAction"]),
    Mutant("the window's size taken from the resize that comes before the scale", "ui/logical_size.cpp",
           [("  if (LastResizeKeptDevicePixels(scale)) size_ = before_;\n", "")], linux=["LogicalSizeRule.*"]),
    Mutant("Qt: a stop never reaches the player", "ui/qt/qt_sound.cpp",
           [("  if (player_) player_->write(QByteArray(sound_player::kStop) + '\\n');\n", "")], sound="stops"),
    Mutant("Qt: the sound's progress by the clock, not the output's own count", "ui/qt/sound_player_main.cpp",
           [("std::min<qint64>(sink_->processedUSecs() * rate_ / 1000000, length_)",
             "std::min<qint64>(qint64{played_by_clock_.elapsed()} * rate_ / 1000, length_)"),
            ("  QTimer tick_;\n", "  QTimer tick_;\n  QElapsedTimer played_by_clock_;\n"),
            ("  tick_.start();\n  Tell(QByteArray(kPlaying)", "  tick_.start();\n  played_by_clock_.start();\n  Tell(QByteArray(kPlaying)"),
            ("#include <QTimer>\n", "#include <QTimer>\n#include <QElapsedTimer>\n")],
           sound="stalls"),
    Mutant("web: a context whose output failed is never resumed", "ui/web/web_sound.js",
           [("      if (audio.state !== 'running') audio.resume().catch(() => {});\n", "")], web_sound=True),
    # What makes a click, for every platform.
    Mutant("second press of a double-click is a press", "ui/click_rule.cpp",
           [("pressed_ = click_count < 2 && Inside(x, y);", "pressed_ = Inside(x, y);")],
           linux=["ClickRule.DecidesWhichInputClicks", "Conformance.ADoubleClickDrawsOneChart"],
           windows=["Conformance.ADoubleClickDrawsOneChart"], web=["conformance ADoubleClickDrawsOneChart"]),
    Mutant("release outside is a click", "ui/click_rule.cpp",
           [("  if (Inside(x, y)) Click();", "  Click();")],
           linux=["ClickRule.DecidesWhichInputClicks", "Conformance.OnlyAPrimaryClickReleasedInsideDraws"],
           windows=["Conformance.OnlyAPrimaryClickReleasedInsideDraws"],
           web=["conformance OnlyAPrimaryClickReleasedInsideDraws"]),
    Mutant("a chorded other button cancels the click", "ui/click_rule.cpp",
           [("if (button != PointerButton::Primary) return;\n  pressed_",
             "if (button != PointerButton::Primary) return void(pressed_ = false);\n  pressed_")],
           linux=["ClickRule.DecidesWhichInputClicks"]),
    Mutant("a double tap's second tap may come at any distance", "ui/click_rule.cpp",
           [("std::hypot(x - last_tap_->x, y - last_tap_->y) < rule.distance", "rule.distance > 0")],
           linux=["ClickRule.DecidesWhichInputClicks"]),
    Mutant("a double tap's third tap its second too", "ui/click_rule.cpp",
           [("last_tap_ = Tap{x, y, time_ms, !second};", "last_tap_ = Tap{x, y, time_ms, true};")],
           linux=["ClickRule.DecidesWhichInputClicks"]),
    Mutant("a key still down taken for a new press", "ui/chart_explorer.cpp",
           [("const bool down_already = press.key != Key::Character && !held_.insert(press.key).second;",
             "const bool down_already = false;")],
           linux=["ClickRule.DecidesWhichInputClicks", "Conformance.AHeldKeyDrawsOneChartAPress"]),
    Mutant("the press ignores which button went down", "ui/click_rule.cpp",
           [("  // Another button pressed while the primary is down leaves that press as it is.\n"
             "  if (button != PointerButton::Primary) return;\n", "")],
           linux=["ClickRule.DecidesWhichInputClicks"]),
    Mutant("a key held when the focus left stays down", "ui/chart_explorer.cpp",
           [("  held_.clear();  // a key held now comes up elsewhere\n", "")],
           linux=["ClickRule.DecidesWhichInputClicks"]),
    Mutant("no announcement after a click", "ui/click_rule.cpp",
           [("    accessible->SayNewState();\n", "    (void)accessible;\n")],
           linux=["ClickRule.DecidesWhichInputClicks"]),
    # Qt's translation of its input, and its drawing.
    Mutant("Qt: second press of a double-click is a press", "ui/qt/qt_image.cpp",
           [("image_.Clicks().PointerDown(ButtonOf(*event), at.x(), at.y(), 2);",
             "image_.Clicks().PointerDown(ButtonOf(*event), at.x(), at.y());")],
           linux=["Conformance.ADoubleClickDrawsOneChart"]),
    Mutant("Qt: Space does not press", "ui/qt/qt_image.cpp",
           [("    case Qt::Key_Space:\n      return Key::Space;\n", "")],
           linux=["Conformance.SpaceAndReturnDrawAChartEach"]),
    Mutant("Qt: Page Down does not reach the chart", "ui/qt/qt_image.cpp",
           [("    case Qt::Key_PageDown:\n      return Key::PageDown;\n", "")],
           linux=["Conformance.TheKeysMoveACursorOverThePoints"]),
    Mutant("Qt: X11's repeat pairs taken for presses", "ui/qt/qt_image.cpp",
           [("event->isAutoRepeat() || ReleasedJustNow(*event)", "event->isAutoRepeat()")],
           linux=["KeyboardAndScreenReader.AKeyTheServerRepeatsDrawsOneChartPerPress"]),
    Mutant("Qt: Ctrl+C typed as a control code", "ui/qt/qt_image.cpp",
           [("  if (text.size() == 1 && text[0] >= 0x20 && text[0] != 0x7f) return text[0];",
             "  if (text.size() == 1) return text[0];")],
           linux=["ChartPointsByKeys.TheChartsKeysReachItThroughQt"]),
    Mutant("Qt: pen width ignored", "ui/qt/qt_bitmap.cpp",
           [("painter.setPen(QPen(ToQColor(color), pen,", "painter.setPen(QPen(ToQColor(color), 1,")],
           linux=[LINUX_FIRST]),
    Mutant("Qt: window icon read in the wrong byte order", "ui/qt/qt_widgetset.cpp",
           [("QImage::Format_RGBA8888);", "QImage::Format_ARGB32);")],
           linux=["MainWindowIcon.HasTheSmallSizesWithThePixelsOfTheIconFiles"]),
    # Win32's input handling, drawing and reports.
    Mutant("Win32: second press of a double-click is a press", "ui/win32/win32_image_window.cpp",
           [("PrimaryDown(lparam, 2);", "PrimaryDown(lparam, 1);")],
           windows=["Conformance.ADoubleClickDrawsOneChart"]),
    Mutant("Win32: its own release of the capture cancels the click", "ui/win32/win32_image_window.cpp",
           [("if (!releasing_) Clicks().PointerCancel();", "Clicks().PointerCancel();")],
           windows=[WIN_CHARTS]),
    Mutant("Win32: error report not modal", "ui/win32/win32_widgetset.cpp",
           [("MessageBoxW(window,", "MessageBoxW(window ? nullptr : nullptr,"),
            ("window ? MB_APPLMODAL : MB_TASKMODAL", "0")],
           windows=["Win32MainWindowWithFaults.ReportIsModalToTheWindowAndTheNextClickDraws"]),
    Mutant("Win32: new picture black", "ui/win32/win32_bitmap.cpp",
           [("  std::fill_n(bits_,", "  if (false) std::fill_n(bits_,")],
           windows=["Win32MainWindow.FirstPictureIsWhiteWhereTheFirstFillDoesNotReach"]),
    Mutant("Win32: a brush per fill left behind", "ui/win32/win32_bitmap.cpp",
           [("const GdiObject<HBRUSH> brush(Checked(CreateSolidBrush(color), \"cannot create a brush\"));",
             "const auto& brush = *new GdiObject<HBRUSH>(Checked(CreateSolidBrush(color), \"x\"));")],
           windows=["Win32MainWindow.ClicksLeaveNoGdiObjectsBehind"]),
    Mutant("Win32: Return does not press", "ui/win32/win32_image_window.cpp",
           [("      case VK_RETURN:\n        return Key::Return;\n", "")],
           windows=["Conformance.SpaceAndReturnDrawAChartEach"]),
    Mutant("Win32: Ctrl left out of a named key's modifiers", "ui/win32/win32_image_window.cpp",
           [("(GetKeyState(VK_CONTROL) < 0 ? kControl : 0u)", "0u")],
           windows=["Conformance.CtrlRightGoesByTenths"]),
    Mutant("Win32: Page Down does not reach the chart", "ui/win32/win32_image_window.cpp",
           [("      case VK_NEXT:\n        return Key::PageDown;\n", "")],
           windows=["Conformance.TheKeysMoveACursorOverThePoints"]),
    Mutant("Win32: a held key's repeats taken for presses", "ui/win32/win32_image_window.cpp",
           [("return (lparam & (1 << 30)) != 0;", "return lparam == 0;")],
           windows=["Conformance.AHeldKeyDrawsOneChartAPress", "Win32MainWindow.AHeldLetterActsOnce"]),
    Mutant("Win32: focus not given back on activation", "ui/win32/win32_form_window.cpp",
           [("if (!HIWORD(wparam) && RestoreFocus()) return 0;", "if (false) return 0;")],
           windows=["Win32MainWindow.FocusComesBackWhenTheWindowIsActivatedAgain",
                    "Win32MainWindowWithFaults.FocusIsOnThePictureAreaAgainWhenTheReportCloses"]),
    Mutant("Win32: IAccessible's ID read from oleacc's import stub", "ui/win32/win32_accessibility.cpp",
           [("LresultFromObject(AccessibleIid(), wparam, object)",
             "LresultFromObject(IID_IAccessible, wparam, object)")],
           windows=["Win32Accessible.PictureAreaIsANamedChartWithAPressAction"]),
    Mutant("Win32: no COM apartment from start-up", "ui/win32/win32_widgetset.cpp",
           [("    com_ = std::make_unique<ComApartment>();\n", "")],
           windows=["Win32StartUp.UserInterfaceThreadIsInASingleThreadedApartment"]),
    # The web page's translation of its input, its report and its live region.
    Mutant("web: second press of a double-click is a press", "ui/web/web_input.js",
           [("e.detail % 2 === 0 ? 2 : 1", "1")],
           web=["conformance ADoubleClickDrawsOneChart"]),
    Mutant("web: Page Down does not reach the chart", "ui/web/web_windows.cpp",
           [('{"PageDown", Key::PageDown}, ', "")],
           web=["conformance TheKeysMoveACursorOverThePoints"]),
    Mutant("web: a press on the form takes the keyboard focus from the chart", "ui/web/web_input.js",
           [("if (e.target === form) e.preventDefault();", "if (e.target === null) e.preventDefault();")],
           web=["conformance OnlyAPrimaryClickReleasedInsideDraws"]),
    Mutant("web: the second tap of a double tap is a press", "ui/web/web_input.js",
           [("_rc_tap_down(w, ...at(e), e.timeStamp, 1 / RC.fit)", "_rc_pointer_down(w, 0, ...at(e), 1)")],
           web=["a double tap draws one chart, a tap later the second"]),
    Mutant("web: the ratio not followed", "ui/web/web_layout.js",
           [("    RC.windows.forEach((entry, id) => {\n      if (entry.canvas) RC.schedulePaint(id);\n    });\n", "")],
           web=["a live change of the ratio draws the same chart again, crisp; the next click draws the second"]),
    Mutant("web: presses run behind an open report", "ui/web/web_page.js",
           [("return Boolean(dialog && dialog.open);", "return false;")],
           web=["an error in the handler shows a modal dialog, no press draws behind it, the next click draws"],
           web_test_page=True),
    Mutant("web: the separator's table blind to the region", "ui/web/web_page.js",
           [("const row = (parts[2] && find(language + '-' + parts[2].toUpperCase())) || find(language);",
             "const row = find(language);")],
           web=["the decimal separator the page has at once for a language or region is the browser's own, "
                "where it has its own"]),
    Mutant("web: German read as English before Intl", "cmake/make_decimal_separators.mjs",
           [("  add(language, own);", "  add(language, '.');")],
           web=["in German the label has a decimal comma"]),
    Mutant("web: a click before the first frame drawn without the language", "ui/web/web_windows.cpp",
           [("  Guarded(&window->Image(), [&] {\n    ReadBrowserLocale();\n", "  Guarded(&window->Image(), [&] {\n")],
           web=["a click the moment the picture area shows is drawn once, as the first chart, in its language"]),
    Mutant("web: a second report overwrites the first", "ui/web/web_page.js",
           [("    if (dialog.open) {\n      RC.reports.push({ title, message, button });\n      return;\n    }\n", "")],
           web=["a report is named and described by its title and text; a second waits for the first to close"],
           web_test_page=True),
    Mutant("web: the live region not updated", "ui/web/web_accessibility.js",
           [("    RC.say(document.activeElement === image ? image.rcLive : RC.outerLive, said);\n", "")],
           web=["the first click draws the first chart"]),
    Mutant("web: the description left at the last chart", "ui/web/web_accessibility.js",
           [("    image.setAttribute('aria-description', description);\n    RC.say(", "    RC.say(")],
           web=["screen readers find a chart named Chart whose description is always the chart it shows "
                "and whose value is the point"]),
    Mutant("web: the slider keeps the last chart's point after a new chart", "ui/web/web_accessibility.js",
           [("    RC.say(document.activeElement === image ? image.rcLive : RC.outerLive, said);\n    RC.value(image, '');\n",
             "    RC.say(document.activeElement === image ? image.rcLive : RC.outerLive, said);\n")],
           web=["screen readers find a chart named Chart whose description is always the chart it shows "
                "and whose value is the point"]),
    Mutant("web: the slider's number the point's own, a percentage of it said", "ui/web/web_accessibility.js",
           [("      RC.valueNumber += 1;\n", "      RC.valueNumber = Number(text.replace(/\\D*(\\d+).*/, '$1'));\n")],
           web=["screen readers find a chart named Chart whose description is always the chart it shows "
                "and whose value is the point"]),
    Mutant("web: a browser that cannot run the program shows nothing", "ui/web/start.js",
           [("  document.body.appendChild(report);\n", "")],
           web=["a browser that cannot run the program says so on the page"]),
    Mutant("web: an instantiation that fails shows nothing", "ui/web/start.js",
           [("  if (!RC.installed) reportCannotStart(e.reason);\n", "")],
           web=["a browser that compiles the program but cannot instantiate it says so on the page"]),
    # The page on a narrow screen: the fit, the pinch zoom and touch gestures.
    Mutant("web: the form not fitted to a narrow screen", "ui/web/web_layout.js",
           [("Math.min(1, viewport / RC.widest)", "1")], web=[WEB_PHONE]),
    Mutant("web: the fit left out of the device scale", "ui/web/web_layout.js",
           [("* pinch * RC.fit;", "* pinch;")], web=[WEB_PHONE]),
    Mutant("web: the pinch zoom left out of the device scale", "ui/web/web_layout.js",
           [("* pinch * RC.fit;", "* RC.fit;")], web=[WEB_ZOOMED]),
    Mutant("web: edges between device pixels at a fit", "ui/web/web_layout.js",
           [("Math.round(logical * RC.fit * RC.ratio) / RC.ratio", "logical * RC.fit")], web=[WEB_PHONE]),
    Mutant("web: a turned phone not drawn again", "ui/web/web_page.js",
           [("(window.visualViewport || window).addEventListener('resize', () => RC.rescale());", "")],
           web=[WEB_PHONE]),
    Mutant("web: a pointer's place not scaled back from the fit", "ui/web/web_input.js",
           [("(e.clientX - r.left) / RC.fit", "e.clientX - r.left")], web=[WEB_PHONE]),
    Mutant("web: a gesture the browser takes over leaves the press armed", "ui/web/web_input.js",
           [("    image.addEventListener('pointercancel', () => RC.tell(id, _rc_pointer_cancel));\n", "")],
           web=[WEB_TAKEN_OVER]),
    Mutant("web: a pointer's button and place in the wrong order at the page's boundary",
           "ui/web/web_input.js",
           [("_rc_pointer_down(w, e.button, ...at(e), count)", "_rc_pointer_down(w, ...at(e), e.button, count)")],
           web=["the first click draws the first chart"]),
    Mutant("web: no pan starts on the picture area", "ui/web/shell.html",
           [("touch-action: manipulation;", "touch-action: none;")], web=[WEB_ZOOMED]),
    # Shared by the backends.
    Mutant("a paint that skips the report", "ui/controls.cpp",
           [("    if (errors.empty()) return;\n", "    return;\n")],
           linux=["ScaledWithFaults.FailureToFollowAScaleChangeIsReportedAfterThePaintOnce@2"]),
    Mutant("Qt: a bitmap that scales its lines again", "ui/qt/qt_bitmap.cpp",
           [("painter.drawLine(from.X, from.Y, to.X, to.Y);",
             "painter.drawLine(QPointF(from.X * scale_, from.Y * scale_), QPointF(to.X * scale_, to.Y * scale_));")],
           linux=["Scaled.CanvasOperationsKeepTheirLogicalMeaning@2"]),
    Mutant("a press runs while an error report is open", "ui/controls.cpp",
           [("if (!OnClick || Application.Reporting()) return false;", "if (!OnClick) return false;")],
           linux=["MainWindowWithFaults.NoPressOfAnyKindRunsTheHandlerWhileTheReportIsOpen"],
           windows=["Win32MainWindowWithFaults.NoPressOfAnyKindRunsTheHandlerWhileTheReportIsOpen"]),
    Mutant("focus ring one device pixel further below", "ui/device_pixels.h",
           [("device.Right + margin, device.Bottom + margin};",
             "device.Right + margin, device.Bottom + margin + 1};")],
           linux=["KeyboardAndScreenReader.FocusRingHasOneStrokeAndOneGapOnEverySide"]),
    # The person's language.
    Mutant("a message looked up in the wrong catalog", "ui/translation.cpp",
           [("const CatalogMessage* message = catalog ? FindMessage(*catalog, id) : nullptr;",
             "const CatalogMessage* message = catalog ? FindMessage(Catalogs().front(), id) : nullptr;")],
           linux=["Catalogs.PhrasesAreSaidInTheLanguageInUse"]),
    Mutant("a placeholder left unfilled", "ui/phrases.cpp",
           [("filled.append(argument->value);", "filled.append(text.substr(open, close - open + 1));")],
           linux=["Catalogs.PhrasesAreSaidInTheLanguageInUse"]),
    Mutant("every catalog counted by English's plural rule", "ui/translation.cpp",
           [("const unsigned long form = catalog->plural(count);",
             "const unsigned long form = count == 1 ? 0 : 1;")],
           linux=["Catalogs.PhrasesAreSaidInTheLanguageInUse"]),
    Mutant("gettext's LANGUAGE read in the C locale", "ui/translation.cpp",
           [("if (locale.empty() || IsC(locale)) return {\"C\"};", "if (locale.empty()) return {\"C\"};")],
           linux=["PreferredLanguage.LinuxAsGettextReadsIt"]),
    Mutant("a German line of the list of keys too long for its box", "po/de.po",
           [('msgstr "Strg+Rechts, Strg+Links: nächstes, voriges Zehntel"',
             'msgstr "Strg+Rechts, Strg+Links: nächstes, voriges Zehntel des Diagramms"')],
           linux=["ChartPointsByKeys.EachLineOfTheKeysFitsItsBoxInEveryLanguage"]),
    Mutant("the German copy's header one column", "po/de.po",
           [('msgstr "Punkt\\tWert"', 'msgstr "Punkt Wert"')],
           linux=["Catalogs.TheCopiedValuesHeaderHasTheColumnsOfItsLines"]),
    Mutant("Qt: LANG read before LC_MESSAGES", "ui/qt/qt_widgetset.cpp",
           [('std::getenv("LC_MESSAGES"), std::getenv("LANG")', 'std::getenv("LANG"), std::getenv("LC_MESSAGES")')],
           linux_languages=((("LC_MESSAGES", "fr_FR.UTF-8"), ("LANG", "de_DE.UTF-8")), "fr")),
    Mutant("a region not taken to its language", "ui/translation.cpp",
           [('tag.substr(0, tag.find_first_of("_-.@"))', 'tag.substr(0, tag.find_first_of(".@"))')],
           linux=["PreferredLanguage.LinuxAsGettextReadsIt"], linux_locale="de_DE.UTF-8"),
    Mutant("web: Shift left out of a key's modifiers", "ui/web/web_input.js",
           [("return (e.shiftKey ? 1 : 0) |", "return 0 |")],
           web=["screen readers find a chart named Chart whose description is always the chart it shows "
                "and whose value is the point"]),
    Mutant("web: a key's repeat not handed on", "ui/web/web_input.js",
           [("RC.modifiers(e), e.repeat)", "RC.modifiers(e), false)")],
           web=["screen readers find a chart named Chart whose description is always the chart it shows "
                "and whose value is the point"]),
    Mutant("the page's lang left as it was", "ui/web/web_library.js",
           [("document.documentElement.lang = UTF8ToString(language);", "void language;")],
           web=["the page speaks the first of the browser's languages it has words for, and its lang follows"],
           web_test_page=True),
    Mutant("the page's report button in English", "ui/web/web_widgetset.cpp",
           [("Say(Phrase::ErrorButton).c_str()", "\"OK\"")],
           web=["the page speaks the first of the browser's languages it has words for, and its lang follows"],
           web_test_page=True),
    Mutant("Win32: pen width ignored", "ui/win32/win32_bitmap.cpp",
           [("CreatePen(PS_SOLID, pen, color)", "CreatePen(PS_SOLID, 1, color)")],
           windows=[WIN_CHARTS]),
]


def run(cmd, timeout=None, env=None, cwd=None, explain=False):
    """The command's exit code (-1 when it ran out of time, and then its whole
    process group is stopped: no Xvfb or Wine left behind). With explain, a
    failure prints the command and the end of what it printed: a check that
    fails on the unmutated program must say why. The output goes to a file, not
    a pipe, which a helper the command leaves behind (Wine's) would hold open."""
    with MACHINE.shared(), tempfile.TemporaryFile() as output:
        process = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=output,
                                   stderr=subprocess.STDOUT, env=env, cwd=cwd,
                                   start_new_session=True)
        try:
            code = process.wait(timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGTERM)
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            code = -1
        if code != 0 and explain:
            output.seek(0)
            tail = output.read().decode(errors="replace").splitlines()[-60:]
            why = f"ran out of its {timeout} s" if code == -1 else f"exited with {code}"
            print(f"mutants: {' '.join(cmd)} {why}; it printed last:", *tail, sep="\n  ",
                  file=sys.stderr)
    return code


class Platform:
    """A scratch copy of the sources and its build, for one platform: the two
    platforms' faults run side by side, each in its own copy."""

    def __init__(self, name, configure_args, targets):
        self.name = name
        self.src = WORK / f"src-{name}"
        self.build = WORK / name
        self.configure_args = configure_args
        self.targets = targets

    def copy_sources(self):
        """Brings the scratch copy up to the tracked files. A file is written
        only when it differs, and then with the time of now: a scratch object
        rebuilt after the source changed (at the end of an earlier run) must
        still be older than the new source."""
        files = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True,
                               capture_output=True).stdout.decode().split("\0")
        for name in filter(None, files):
            source, target = ROOT / name, self.src / name
            if not source.is_file():
                continue  # deleted but not yet staged
            if target.is_file() and target.read_bytes() == source.read_bytes():
                continue
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(source, target)
            shutil.copymode(source, target)

    def configure_and_build(self):
        self.copy_sources()
        args = ["cmake", "-S", str(self.src), "-B", str(self.build), "-DCMAKE_BUILD_TYPE=Debug",
                "-DCMAKE_CXX_FLAGS_DEBUG=-O0", "-DRANDOMCHART_E2E=OFF", "-DRANDOMCHART_BENCH=OFF",
                "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache",
                *[a.replace("@SRC@", str(self.src)) for a in self.configure_args]]
        # A scratch build made from another copy of the sources is made afresh.
        cache = self.build / "CMakeCache.txt"
        if cache.exists() and f"CMAKE_HOME_DIRECTORY:INTERNAL={self.src}" not in cache.read_text():
            shutil.rmtree(self.build)
        if run(args, explain=True) != 0 or not self.rebuild(explain=True):
            sys.exit(f"mutants: the unmutated {self.name} build failed in {self.build}")

    def rebuild(self, explain=False, targets=None):
        cmd = ["cmake", "--build", str(self.build), "-j", "1"]
        for target in targets or self.targets:
            cmd += ["--target", target]
        return run(cmd, explain=explain) == 0

    def targets_for(self, mutant):
        """The test programs that run this mutant's tests: on Linux only those,
        on the web the test page only for the tests that open it; a link or
        two fewer for each fault."""
        if self.name == "web":
            return self.targets if mutant.web_test_page else ["randomchart"]
        if self.name != "linux":
            return self.targets
        needed = {linux_program(f.partition("@")[0]) for f in mutant.linux}
        if mutant.linux_locale or mutant.linux_languages:
            needed.add("locale_tests")
        if mutant.sound:
            needed.update(("randomchart", "sound_player"))
        if mutant.e2e:
            needed.update(("randomchart", "sound_player", "e2e_tests"))
        return sorted(needed)

    def sees(self, mutant):
        if self.name == "linux":
            return bool(mutant.linux or mutant.linux_locale or mutant.linux_languages or mutant.sound or mutant.e2e)
        return bool(mutant.web or mutant.web_sound if self.name == "web" else mutant.windows)

    def tests_pass(self, mutant, explain=False):
        if self.name == "linux":
            return linux_tests_pass(self, mutant, explain)
        if self.name == "web":
            return web_tests_pass(self, mutant, explain)
        return windows_tests_pass(self, mutant, explain)


LINUX = Platform("linux", ["-DRANDOMCHART_E2E=ON"], ["unit_tests", "widget_tests", "locale_tests", "e2e_tests", "randomchart", "sound_player"])
WINDOWS = Platform("windows", ["--toolchain=@SRC@/cmake/mingw-w64-x86_64.cmake"], ["form_tests"])
WEB = Platform("web", ["--toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake",
                       "-DRANDOMCHART_TESTS=ON"], ["randomchart", "randomchart-test"])
WIDGET_SUITES = ("MainWindow", "MainWindowWithFaults", "Scaled", "ScaledWithFaults", "KeyboardAndScreenReader",
                 "ChartPointsByKeys", "ChartKeysWithFaults", "Conformance", "ConformancePixels",
                 "MainWindowIcon")


def linux_program(gtest_filter):
    """The test program that holds a Linux test (by its suite)."""
    return "widget_tests" if gtest_filter.split(".")[0] in WIDGET_SUITES else "unit_tests"


def linux_tests_pass(platform, mutant, explain):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C")
    for entry in mutant.linux:
        f, _, scale = entry.partition("@")
        binary = linux_program(f)
        program = platform.build / "tests" / binary.split("_")[0] / binary
        scaled = dict(env, QT_SCALE_FACTOR=scale) if scale else env
        if run([str(program), f"--gtest_filter={f}"], TEST_TIMEOUT, scaled, explain=explain) != 0:
            return False
    e2e = platform.src / "tests" / "e2e"
    for f in mutant.e2e:
        cmd = [str(e2e / "xvfb-session.sh"), str(platform.build / "tests" / "e2e" / "e2e_tests"),
               f"--program={platform.build / 'randomchart'}", f"--gtest_filter={f}"]
        if run(cmd, TEST_TIMEOUT, dict(os.environ, LC_ALL="C"), explain=explain) != 0:
            return False
    parts = {"": [], "all": ["all", "faults"]}.get(mutant.sound, [mutant.sound])
    for part in parts:
        cmd = [str(e2e / "xvfb-session.sh"), "/usr/bin/python3", str(e2e / "sound_test.py"), "linux",
               str(platform.build / "randomchart")] + ([] if part == "all" else [part])
        with MACHINE.held_alone():
            if run(cmd, TEST_TIMEOUT, dict(os.environ, LC_ALL="C", RANDOMCHART_STOP_WITHIN="0.5"),
                   explain=explain) != 0:
                return False
    if mutant.linux_locale:
        env = dict(env, LANGUAGE="", LANG="", LC_ALL=mutant.linux_locale, EXPECTED_SEPARATOR=",",
                   EXPECTED_LANGUAGE=mutant.linux_locale[:2])
        if run([str(platform.build / "tests" / "locale_tests")], TEST_TIMEOUT, env, explain=explain) != 0:
            return False
    if mutant.linux_languages:
        variables, language = mutant.linux_languages
        env = dict(env, LANGUAGE="", LC_ALL="", LC_MESSAGES="", LANG="", LC_NUMERIC="",
                   EXPECTED_SEPARATOR=",", EXPECTED_LANGUAGE=language)
        env.update(variables)
        if run([str(platform.build / "tests" / "locale_tests")], TEST_TIMEOUT, env, explain=explain) != 0:
            return False
    return True


def windows_tests_pass(platform, mutant, explain):
    if not mutant.windows:
        return True
    program = platform.build / "tests" / "windows" / "form_tests.exe"
    xvfb = platform.src / "tests" / "e2e" / "xvfb-session.sh"
    cmd = [str(xvfb), str(platform.build / "wine-run.sh"), str(program),
           "--gtest_filter=" + ":".join(mutant.windows)]
    return run(cmd, TEST_TIMEOUT, dict(os.environ, LC_ALL="C"), explain=explain) == 0


def web_tests_pass(platform, mutant, explain):
    """The browser tests named, against the scratch page (the driver from
    tests/web/node_modules, which ./test.sh installs)."""
    if mutant.web_sound and not web_sound_passes(platform, explain):
        return False
    if not mutant.web:
        return True
    pattern = "^(" + "|".join(re.escape(name) for name in mutant.web) + ")$"
    cmd = ["node", "--test", f"--test-name-pattern={pattern}", str(ROOT / "tests" / "web" / "web_test.mjs")]
    env = dict(os.environ, RANDOMCHART_WEB_BUILD=str(platform.build))
    env.pop("RANDOMCHART_SCREENSHOT", None)
    return run(cmd, TEST_TIMEOUT * 2, env, explain=explain) == 0


def web_sound_passes(platform, explain):
    """The page's sound faults in Chromium: told, and played again once the
    server is back (tests/e2e/sound_test.py)."""
    e2e = platform.src / "tests" / "e2e"
    cmd = [str(e2e / "xvfb-session.sh"), "/usr/bin/python3", str(e2e / "sound_test.py"), "chromium",
           str(platform.build / "randomchart.html"), "faults"]
    with MACHINE.held_alone():
        return run(cmd, TEST_TIMEOUT, dict(os.environ, LC_ALL="C"), explain=explain) == 0


def apply(platform, mutant):
    path = platform.src / mutant.path
    original = path.read_text()
    text = original
    for old, new in mutant.edits:
        if text.count(old) != 1:
            sys.exit(f"mutants: '{mutant.name}': {mutant.path} holds {text.count(old)} of {old!r}")
        text = text.replace(old, new)
    path.write_text(text)
    return original


def caught_on(platform, mutant):
    """Whether a test of this platform fails with the mutant in place (a build
    failure is no kill)."""
    path = platform.src / mutant.path
    original = apply(platform, mutant)
    try:
        if not platform.rebuild(targets=platform.targets_for(mutant)):
            sys.exit(f"mutants: '{mutant.name}' does not build on {platform.name}; mend its edit")
        return not platform.tests_pass(mutant)
    finally:
        path.write_text(original)


def track(platform, mutants, everything, report, failed):
    """Checks that this platform's tests pass on the unmutated program, then runs
    its share of the mutants, one after another; each platform starts once its
    own check passes. Stops when any platform's check failed (`failed`) and
    returns None then."""
    start = time.monotonic()
    if not platform.tests_pass(everything, explain=True):
        failed.set()
        return None
    print(f"mutants: checked the unmutated program on {platform.name} in {time.monotonic() - start:.0f} s")
    caught = {}
    for m in mutants:
        if failed.is_set():
            break
        if not platform.sees(m):
            continue
        t = time.monotonic()
        caught[m.name] = caught_on(platform, m)
        report(m, platform, caught[m.name], time.monotonic() - t)
    platform.rebuild()  # leave the scratch build matching its sources
    return None if failed.is_set() else caught


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--only", action="append",
                        help="run the mutants whose name contains this (again: or this)")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    parser.add_argument("--build-only", action="store_true",
                        help="build the unmutated scratch copies and stop (./test.sh does this "
                             "beside the tests, where a core is often idle)")
    args = parser.parse_args()
    sys.stdout.reconfigure(line_buffering=True)  # progress shows as it happens
    os.environ.update(CCACHE)
    mutants = [m for m in MUTANTS if not args.only or any(o in m.name for o in args.only)]
    qt = qt_version()
    def on_this_qt(m):
        return m.qt_from <= qt and (not m.qt_below or qt < m.qt_below)
    for m in [m for m in mutants if not on_this_qt(m)]:
        print(f"mutants: not on Qt {'.'.join(map(str, qt))}: {m.name}")
    mutants = [m for m in mutants if on_this_qt(m)]
    if args.list:
        for m in mutants:
            print(f"{m.path}: {m.name}")
        return 0

    start = time.monotonic()
    WORK.mkdir(parents=True, exist_ok=True)
    platforms = [LINUX, WINDOWS, WEB]
    with ThreadPoolExecutor(max_workers=len(platforms)) as pool:
        for done in [pool.submit(p.configure_and_build) for p in platforms]:
            done.result()
    if args.build_only:
        print(f"mutants: built the unmutated program in {time.monotonic() - start:.0f} s")
        return 0
    # Unmutated, every test that the table names must pass, or a kill means nothing.
    everything = Mutant("none", "", [], linux=sorted({f for m in mutants for f in m.linux}),
                        windows=sorted({f for m in mutants for f in m.windows}),
                        linux_locale="de_DE.UTF-8", web=sorted({f for m in mutants for f in m.web}),
                        sound="all" if any(m.sound for m in mutants) else "",
                        web_sound=any(m.web_sound for m in mutants))
    lock = threading.Lock()

    def report(m, platform, caught, seconds):
        with lock:
            print(f"  {'caught  ' if caught else 'missed  '}  {m.name} on {platform.name} "
                  f"({m.path}, {seconds:.0f} s)")

    # A fault is caught when a test of any platform that can see it fails.
    failed = threading.Event()
    with ThreadPoolExecutor(max_workers=len(platforms)) as pool:
        results = [f.result() for f in [pool.submit(track, p, mutants, everything, report, failed)
                                        for p in platforms]]
    if failed.is_set():
        sys.exit("mutants: the tests fail on the unmutated program")
    survivors = [m.name for m in mutants if not any(r.get(m.name) for r in results)]
    print(f"mutants: {len(mutants) - len(survivors)} of {len(mutants)} caught "
          f"in {time.monotonic() - start:.0f} s")
    for name in survivors:
        print(f"mutants: no test catches: {name}", file=sys.stderr)
    print(f"{len(mutants) - len(survivors)} passed, {len(survivors)} failed")
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
