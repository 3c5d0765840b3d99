// The picture control's widget: shows the picture, and hands presses of the
// mouse and of the keyboard to the control's click rule.
#pragma once

#include <QWidget>
#include <memory>

#include "../controls.h"

namespace ui::qt {

class ImageWidget final : public QWidget {
 public:
  ImageWidget(TImage& image, QWidget* parent);
  ~ImageWidget() override;

  TImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ShowFocusRing();
  // Whether this press comes at the time of the last release of its key.
  bool ReleasedJustNow(const QKeyEvent& press) const;

  TImage& image_;
  bool keyboard_used_ = false;
  // X11's own auto-repeat sends a held key as releases and presses, each pair
  // at one time; Qt flags them only when the press is queued before the
  // release is read. The last release's key and time tell them apart, for
  // every key.
  struct Release {
    int key = 0;
    quint32 scan_code = 0;
    quint64 time = 0;  // none
  } last_release_;
  // Drawn around the picture area, never on it, while the keyboard has put the
  // focus there. A child of the form's widget; the form releases its controls first.
  std::unique_ptr<QWidget> focus_ring_;
};

}  // namespace ui::qt
