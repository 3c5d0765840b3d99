// The main window: one picture area that shows a new random chart on every click.
#pragma once

#include "ui/controls.h"
#include "ui/forms.h"

class TForm1 : public ui::TForm {
 public:
  using ui::TForm::TForm;
  std::string_view ClassName() const override { return "TForm1"; }
  const ui::TPublished& Published() const override;

  ui::TImage* Image1 = nullptr;

  void FormCreate(ui::TObject* Sender);
  void Image1Click(ui::TObject* Sender);
};

extern TForm1* Form1;
