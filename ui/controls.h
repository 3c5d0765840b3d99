// Controls: components with a place and a size inside a form, and the picture control.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "chart_explorer.h"
#include "chart_model.h"
#include "classes.h"
#include "click_rule.h"
#include "graphics.h"
#include "overlay.h"
#include "translation.h"
#include "widgetset.h"

namespace ui {

class TControl : public TComponent {
 public:
  using TComponent::TComponent;
  ~TControl() override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { left_ = value; }
  void SetTop(int value) { top_ = value; }
  void SetWidth(int value);
  void SetHeight(int value);

  TNotifyEvent OnClick;

  // Runs the handler, unless a report is open; true if it ran to its end. An
  // error raised by the handler ends here, reported by the application; it
  // never reaches the toolkit.
  bool Click() noexcept;
  // Where the backend hands the control's presses, to decide which click.
  ClickRule& Clicks() { return clicks_; }

  // Whether the keyboard can reach the control (Tab) and press it.
  virtual bool CanFocus() const { return false; }
  // The backend tells the control it lost the keyboard focus.
  virtual void FocusLost() noexcept {}

  // What a screen reader says of the control: its name, and what it shows, in
  // the person's language (the layout stores the English).
  std::string AccessibleName() const { return std::string(Translate(accessible_name_)); }
  void SetAccessibleName(std::string value) { accessible_name_ = std::move(value); }
  virtual std::string AccessibleDescription() const {
    return std::string(Translate(accessible_description_));
  }
  void SetAccessibleDescription(std::string value) { accessible_description_ = std::move(value); }

  // Creates the native window of a control placed inside `parent`.
  virtual void CreateHandle(WindowHandle& parent);
  WindowHandle* Handle() const { return handle_.get(); }

  const PropertyTable& Properties() const override { return ClassProperties(); }
  static const PropertyTable& ClassProperties();

 protected:
  // Around each run of the click handler: before it (inside the handler's
  // guard) and after it, however it ended.
  virtual void ClickBegins() {}
  virtual void ClickEnded() noexcept {}

  std::unique_ptr<WindowHandle> handle_;

 private:
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::string accessible_name_;
  std::string accessible_description_;
  ClickRule clicks_{*this};
};

// A backend's paint of a picture control, in its platform's terms: where the
// picture's device pixels go, and when the platform's paint is over.
class PictureView {
 public:
  // Puts `pixels` on the screen from the control's top-left corner, drawn at
  // `scale` device pixels a logical pixel: one for one when that is the
  // window's scale.
  virtual void Show(const BitmapHandle& pixels, double scale) = 0;
  // Over what Show put there, and in place of what the last paint put over
  // it: `overlay`'s pixels within `regions` (device pixels from the control's
  // top-left corner, as `pixels`'); with no regions, nothing.
  virtual void ShowOverlay(const BitmapHandle* overlay, std::span<const TRect> regions) = 0;
  // Runs `report` once the platform's paint has ended: a report is modal, and
  // its loop must not run inside a paint.
  virtual void AfterPaint(std::function<void()> report) = 0;

 protected:
  ~PictureView() = default;
};

// Shows its picture at natural size from its top-left corner; shows nothing
// of its own until the picture exists.
class TImage : public TControl, public SoundListener {
 public:
  using TControl::TControl;
  std::string_view ClassName() const override { return "TImage"; }

  // The picture's canvas; the first use creates a bitmap of the control's size.
  TCanvas& Canvas();
  const TBitmap* Picture() const { return picture_.get(); }

  void CreateHandle(WindowHandle& parent) override;

  // A picture that can be clicked can be pressed from the keyboard too.
  bool CanFocus() const override { return static_cast<bool>(OnClick); }
  // The chart shown: the description, then its label, then a summary of its
  // points; before a chart with a label, that nothing is drawn yet.
  std::string ChartDescription() const;
  // What screen readers read of it: the chart shown, and how to use it while
  // they are still to hear that (ChartExplorer::HintDue).
  std::string AccessibleDescription() const override;
  // For a platform with no place of its own for the point the cursor is on:
  // that point, then the description; the description alone while the
  // cursor is put away.
  std::string AccessibleDescriptionWithPoint() const;
  // How to use it, for a platform's own help property.
  std::string AccessibleHint() const;

  // The chart the picture shows: what the newest run of the click handler
  // drew (ChartModel); no points before one.
  const ChartModel& Chart() const { return chart_; }
  const ChartPoints& Points() const { return chart_.Points(); }

  // The backend hands the picture area's keys here while it has the focus:
  // whether the key is the chart's (chart_keys.h). Space and Return press it
  // through the click rule; the rest explore the chart. These entry points,
  // like those of the sound and the clipboard below, are the backends' way in
  // to the chart: an error raised behind them is reported, and never reaches
  // the toolkit.
  bool KeyDown(const KeyPress& press) noexcept;
  void KeyUp(const KeyPress& press) noexcept;
  void FocusGained() noexcept;
  // The cursor goes with the focus, the sound stops and the list of keys goes.
  void FocusLost() noexcept override;
  ChartExplorer& Explorer() { return explorer_; }
  const ChartExplorer& Explorer() const { return explorer_; }

  // The point the cursor stands on, if it is out on the chart shown now.
  std::optional<std::size_t> CurrentPoint() const { return explorer_.CurrentPoint(); }
  // That point as screen readers hear it ("Point 12 of 365: 178"); "" for none.
  std::string CurrentPointText() const { return explorer_.CurrentPointText(); }
  // From the backend, of the sound it plays and of a clipboard that answers
  // later (ChartExplorer).
  void SoundPlayed(std::size_t played, double now_ms) noexcept override;
  void SoundEnded(bool failed) noexcept override;
  void Copied(bool done) noexcept;
  // From the backend: a screen reader moved the braille line's caret to `cell`
  // (ChartExplorer::BrailleCaretMoved).
  void BrailleCaretMoved(std::size_t cell) noexcept;

  // The backend's paint, the same on every platform: if the window's scale is
  // no longer the one the picture was made at, the picture is made anew for it
  // and shows the same drawing, with no handler run; then `view` shows it, and
  // what failed is reported once the platform's paint has ended. A picture
  // that cannot follow the scale stays as it was, and that scale is not tried
  // again (or every paint would fail anew).
  void Paint(PictureView& view) noexcept;

 protected:
  // Each run of the click handler draws a new chart.
  void ClickBegins() override;
  void ClickEnded() noexcept override;

 private:
  // The error, if the picture could not be made anew.
  std::optional<std::string> FollowScale() noexcept;
  // The marker and the list of keys, drawn by the core, over the picture.
  void ShowOverlay(PictureView& view);

  std::unique_ptr<TBitmap> picture_;
  double failed_scale_ = 0;
  ChartModel chart_;
  Overlay overlay_;
  ChartExplorer explorer_{*this};
};

}  // namespace ui
