#include "controls.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "chart_sound.h"
#include "forms.h"
#include "properties.h"
#include "widgetset.h"

namespace ui {
namespace {

// What a screen reader hears when the chart's sound cannot play.
constexpr const char* kNoSound = "No sound output";

int CheckedSize(int value, const char* what) {
  if (value < 0) throw std::invalid_argument(std::string(what) + " must not be negative");
  return value;
}
}  // namespace

TControl::~TControl() = default;

void TControl::SetWidth(int value) {
  width_ = CheckedSize(value, "Width");
}
void TControl::SetHeight(int value) {
  height_ = CheckedSize(value, "Height");
}

bool TControl::Click() noexcept {
  if (!OnClick || Application.Reporting()) return false;
  return Guarded(this, [this] { OnClick(this); });
}

void TControl::CreateHandle(WindowHandle&) {}

const PropertyTable& TControl::ClassProperties() {
  static const PropertyTable table = [] {
    PropertyTable t(&TComponent::ClassProperties());
    t.Integer("Left", &TControl::SetLeft)
        .Integer("Top", &TControl::SetTop)
        .Integer("Width", &TControl::SetWidth)
        .Integer("Height", &TControl::SetHeight)
        .Event("OnClick", &TControl::OnClick)
        .Text("AccessibleName", &TControl::SetAccessibleName)
        .Text("AccessibleDescription", &TControl::SetAccessibleDescription);
    return t;
  }();
  return table;
}

TCanvas& TImage::Canvas() {
  if (!picture_) {
    picture_ = std::make_unique<TBitmap>(Width(), Height(), handle_.get());
    // A new drawing stops the sound of the last.
    picture_->Canvas().OnChange = [this] {
      if (sound_ && picture_->Drawing() != sound_->drawing) StopSound();
      if (handle_) handle_->Invalidate();
    };
  }
  return picture_->Canvas();
}

std::string TImage::AccessibleDescription() const {
  if (!picture_ || picture_->LastText().empty()) return "Nothing drawn yet";
  const std::string prefix = TControl::AccessibleDescription();
  std::string description =
      prefix.empty() ? picture_->LastText() : prefix + " " + picture_->LastText();
  if (const std::string summary = SummaryOf(Points()); !summary.empty())
    description += "; " + summary;
  return description;
}

ChartPoints TImage::Points() const {
  if (!picture_) return {};
  return {picture_->FirstLine(), Height(), picture_->Drawing()};
}

std::string TImage::CurrentPointText() const {
  const ChartPoints chart = Points();
  const std::optional<std::size_t> at = cursor_.At(chart);
  return at ? PointCursor::Describe(chart, *at) : std::string();
}

void TImage::MovePoint(PointKey key) {
  if (key == PointKey::Away) StopSound();
  const std::string speech = cursor_.Move(key, Points());
  if (handle_) handle_->CursorMoved(speech);
}

void TImage::PlayKey() {
  if (!handle_) return;
  if (sound_) return StopSound();
  const ChartPoints chart = Points();
  if (chart.Count() == 0) return handle_->CursorMoved("Nothing drawn yet");
  const int rate = handle_->SoundRate();
  const std::size_t from = cursor_.At(chart).value_or(0);
  sound_ =
      Sound{chart.drawing, from, ChartSound::SamplesPerPoint(chart, rate), cursor_.At(chart), {}};
  if (rate <= 0 || !handle_->PlaySound(ChartSound::Samples(chart, from, rate), rate)) {
    sound_.reset();
    handle_->CursorMoved(kNoSound);
  }
}

void TImage::SoundPlayed(std::size_t played, double now_ms) {
  if (!sound_) return;
  if (sound_->watch.Lost(played, now_ms)) {
    const Sound lost = *sound_;
    StopSound();
    return SoundGone(lost, true);
  }
  const ChartPoints chart = Points();
  if (chart.drawing != sound_->drawing) return StopSound();
  const auto point =
      sound_->from + static_cast<std::size_t>(static_cast<double>(played) / sound_->per_point);
  if (point >= chart.Count() || cursor_.At(chart) == point) return;
  cursor_.Follow(chart, point);
  handle_->Invalidate();
}

void TImage::SoundEnded(bool failed) {
  if (!sound_) return;
  const Sound ended = *sound_;
  sound_.reset();
  SoundGone(ended, failed);
}

// Played out or failed, the cursor goes back to where it was, so that P plays
// the same again; a fault is said.
void TImage::SoundGone(const Sound& gone, bool failed) {
  const ChartPoints chart = Points();
  if (chart.drawing == gone.drawing) {
    if (gone.cursor) {
      cursor_.Follow(chart, *gone.cursor);
    } else {
      cursor_.FocusLost();
    }
    if (handle_) handle_->Invalidate();
  }
  if (failed && handle_) handle_->CursorMoved(kNoSound);
}

void TImage::StopSound() {
  if (!sound_) return;
  sound_.reset();
  if (handle_) handle_->StopSound();
}

void TImage::FocusLost() {
  StopSound();
  TControl::FocusLost();
  const bool shown = CurrentPoint().has_value();
  cursor_.FocusLost();
  if (shown && handle_) handle_->CursorMoved("");
}

std::optional<PointMarker> TImage::Marker(double scale) const {
  const ChartPoints chart = Points();
  const std::optional<std::size_t> at = cursor_.At(chart);
  if (!at) return std::nullopt;
  return MarkPoint(chart.at[*at], chart.Value(*at), Width(), Height(), scale);
}

std::optional<std::string> TImage::FollowScale() noexcept {
  if (!picture_ || !handle_) return std::nullopt;
  const double scale = handle_->Scale();
  if (picture_->Scale() == scale || failed_scale_ == scale) return std::nullopt;
  try {
    picture_->Recreate(handle_.get());
  } catch (const std::exception& e) {
    failed_scale_ = scale;
    return e.what();
  } catch (...) {
    failed_scale_ = scale;
    return "unknown error";
  }
  handle_->Invalidate();
  return std::nullopt;
}

void TImage::Paint(PictureView& view) noexcept {
  if (!picture_) return;  // nothing of its own: the form shows through
  std::vector<std::string> errors;
  Guarded(this, [&] {
    if (std::optional<std::string> error = FollowScale()) errors.push_back(std::move(*error));
    try {
      view.Show(picture_->Handle().Native(), picture_->Scale());
      const std::optional<PointMarker> marker = Marker(picture_->Scale());
      view.ShowMarker(marker ? &*marker : nullptr);
    } catch (const std::exception& e) {
      errors.emplace_back(e.what());
    }
    if (errors.empty()) return;
    view.AfterPaint([this, errors = std::move(errors)] {
      for (const std::string& error : errors) Application.HandleException(this, error);
    });
  });
}

void TImage::CreateHandle(WindowHandle& parent) {
  if (!handle_) handle_ = WidgetSet().CreateImageWindow(*this, parent);
}

}  // namespace ui
