// The picture control's widget: shows the picture, and turns presses of the
// mouse and of the keyboard into clicks.
#pragma once

#include <QWidget>
#include <memory>

#include "../controls.h"
#include "qt_bitmap.h"

namespace ui::qt {

class ImageWidget final : public QWidget {
 public:
  ImageWidget(TImage& image, QWidget* parent);
  ~ImageWidget() override;

  TImage& Image() const { return image_; }
  // A click, whatever pressed it: the handler runs, and a screen reader hears of
  // what the picture shows now.
  void Press();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Qt's default turns the second press of a double-click into a press; here it is none.
  void mouseDoubleClickEvent(QMouseEvent*) override { pressed_ = false; }
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const QtBitmap& Bitmap() const;
  void ShowFocusRing();

  TImage& image_;
  bool pressed_ = false;
  bool keyboard_used_ = false;
  // Drawn around the picture area, never on it, while the keyboard has put the
  // focus there. A child of the form's widget; the form releases its controls first.
  std::unique_ptr<QWidget> focus_ring_;
};

}  // namespace ui::qt
