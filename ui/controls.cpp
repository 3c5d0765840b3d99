#include "controls.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "forms.h"
#include "phrases.h"
#include "properties.h"
#include "widgetset.h"

namespace ui {
namespace {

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
  const bool ran = Guarded(this, [this] {
    ClickBegins();
    OnClick(this);
  });
  ClickEnded();
  return ran;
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
    picture_->Canvas().OnChange = [this](const DrawOp& op) {
      chart_.Drawn(op);
      if (handle_) handle_->Invalidate();
    };
  }
  return picture_->Canvas();
}

void TImage::ClickBegins() {
  chart_.Begin(Height());
  explorer_.Drawn(chart_.Number());
}

// A new chart is a new braille line, told before the chart is said.
void TImage::ClickEnded() noexcept {
  chart_.End();
  Guarded(this, [this] { explorer_.FollowBraille(); });
}

std::string TImage::ChartDescription() const {
  const std::string& label = chart_.Label();
  if (label.empty()) return Say(Phrase::NothingDrawnYet);
  const std::string prefix = TControl::AccessibleDescription();
  std::string description = prefix.empty() ? label : prefix + " " + label;
  if (const std::string summary = chart_.Summary(); !summary.empty())
    description = Say(Phrase::Clauses, {{"first", description}, {"second", summary}});
  return description;
}

std::string TImage::AccessibleDescription() const {
  if (!explorer_.HintDue() || !CanFocus()) return ChartDescription();
  return Say(Phrase::Clauses, {{"first", ChartDescription()}, {"second", AccessibleHint()}});
}

std::string TImage::AccessibleDescriptionWithPoint() const {
  const std::string point = CurrentPointText();
  if (point.empty()) return AccessibleDescription();
  return Say(Phrase::Clauses, {{"first", point}, {"second", AccessibleDescription()}});
}

std::string TImage::AccessibleHint() const {
  return CanFocus() ? Say(Phrase::Hint) : std::string();
}

bool TImage::KeyDown(const KeyPress& press) noexcept {
  bool taken = false;
  Guarded(this, [&] { taken = explorer_.KeyDown(press); });
  return taken;
}

void TImage::KeyUp(const KeyPress& press) noexcept {
  Guarded(this, [&] { explorer_.KeyUp(press); });
}

void TImage::FocusGained() noexcept {
  Guarded(this, [&] { explorer_.FocusGained(); });
}

// The hint is due again: a platform that copies the description is told
// (AccessiblePort::UpdateState).
void TImage::FocusLost() noexcept {
  TControl::FocusLost();
  Guarded(this, [&] {
    explorer_.FocusLost();
    if (AccessiblePort* accessible = handle_ ? handle_->Accessible() : nullptr)
      accessible->UpdateState();
  });
}

void TImage::SoundPlayed(std::size_t played, double now_ms) noexcept {
  Guarded(this, [&] { explorer_.SoundPlayed(played, now_ms); });
}

void TImage::SoundEnded(bool failed) noexcept {
  Guarded(this, [&] { explorer_.SoundEnded(failed); });
}

void TImage::Copied(bool done) noexcept {
  Guarded(this, [&] { explorer_.Copied(done); });
}

void TImage::BrailleCaretMoved(std::size_t cell) noexcept {
  Guarded(this, [&] { explorer_.BrailleCaretMoved(cell); });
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
      ShowOverlay(view);
    } catch (const std::exception& e) {
      errors.emplace_back(e.what());
    }
    if (errors.empty()) return;
    view.AfterPaint([this, errors = std::move(errors)] {
      for (const std::string& error : errors) Application.HandleException(this, error);
    });
  });
}

void TImage::ShowOverlay(PictureView& view) {
  const double scale = picture_->Scale();
  const std::optional<PointMarker> marker = explorer_.Marker(scale);
  const std::optional<HelpPanel> help = explorer_.Help(scale);
  const BitmapHandle& shown = picture_->Handle();
  overlay_.Draw(shown.Width(), shown.Height(), scale, marker ? &*marker : nullptr,
                help ? &*help : nullptr);
  const BitmapHandle* pixels = overlay_.Pixels();
  view.ShowOverlay(pixels ? &pixels->Native() : nullptr, overlay_.Regions());
}

void TImage::CreateHandle(WindowHandle& parent) {
  if (!handle_) handle_ = WidgetSet().CreateImageWindow(*this, parent);
}

}  // namespace ui
