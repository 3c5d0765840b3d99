// The main window: one picture area that shows a new random chart on every click.
#pragma once

#include "lcl/controls.h"
#include "lcl/forms.h"

class TForm1 : public lcl::TForm {
 public:
  using lcl::TForm::TForm;
  std::string_view ClassName() const override { return "TForm1"; }
  const lcl::TPublished& Published() const override;

  lcl::TImage* Image1 = nullptr;

  void FormCreate(lcl::TObject* Sender);
  void Image1Click(lcl::TObject* Sender);
};

extern TForm1* Form1;
