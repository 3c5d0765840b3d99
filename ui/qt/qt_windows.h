// Native windows of forms and controls.
#pragma once

#include <QWidget>
#include <memory>

#include "../widgetset.h"

namespace ui::qt {

class QtWindow : public WindowHandle {
 public:
  // `helper`, when given, watches the widget for the window; it goes first.
  explicit QtWindow(std::unique_ptr<QWidget> widget, std::unique_ptr<QObject> helper = nullptr)
      : widget_(std::move(widget)), helper_(std::move(helper)) {}
  void Show() override { widget_->show(); }
  void Invalidate() override { widget_->update(); }
  TRect ClientRect() const override { return {0, 0, widget_->width(), widget_->height()}; }
  double Scale() const override { return widget_->devicePixelRatioF(); }
  QWidget& Widget() const { return *widget_; }

 private:
  std::unique_ptr<QWidget> widget_;
  std::unique_ptr<QObject> helper_;
};

class SoundOutput;

// A picture control's window (its widget, ImageWidget) and the ports that
// screen readers, the sound and the clipboard reach the control by.
class ImageWindow final : public QtWindow,
                          public AccessiblePort,
                          public SoundPort,
                          public ClipboardPort {
 public:
  ImageWindow(TImage& image, QWidget& parent);
  ~ImageWindow() override;

  AccessiblePort* Accessible() override { return this; }
  SoundPort* Sound() override { return this; }
  ClipboardPort* Clipboard() override { return this; }

  void SayNewState() override;
  // Qt reads the description afresh each time it is asked.
  void UpdateState() override {}
  void Announce(const Announcement& said) override;
  void BrailleChanged(BrailleChange change) override;

  int Rate() override;
  bool Play(const ui::Sound& sound, int rate) override;
  void Stop() override;

  CopyResult Copy(std::string_view text, const BitmapHandle& picture) override;

 private:
  SoundOutput& Output();

  TImage& image_;
  // Made at the first sound: the output costs the start nothing.
  std::unique_ptr<SoundOutput> output_;
};

std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form);
std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent);

// The widget behind a handle made by this backend; for tests that drive it.
QWidget& NativeWidget(const WindowHandle& handle);

}  // namespace ui::qt
