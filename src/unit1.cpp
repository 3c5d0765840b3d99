#include "unit1.h"

#include <array>
#include <cstdint>
#include <string>

#include "random/random.h"
#include "ui/published.h"
#include "ui/sysutils.h"

using namespace ui;
using randomchart::Random;

TForm1* Form1 = nullptr;

const TPublished& TForm1::Published() const {
  static const TPublished table = [] {
    TPublished p;
    p.Field("Image1", &TForm1::Image1)
        .Handler("FormCreate", &TForm1::FormCreate)
        .Handler("Image1Click", &TForm1::Image1Click);
    return p;
  }();
  return table;
}

void TForm1::FormCreate(TObject* /*Sender*/) {}

void TForm1::Image1Click(TObject* /*Sender*/) {
  constexpr std::int32_t kCount = 365;
  constexpr std::int32_t kRange = 301;       // values 0..300
  std::array<std::int32_t, kCount + 1> V{};  // V[1]..V[365]
  std::int32_t S = 0;

  TCanvas& Canvas = Image1->Canvas();
  Canvas.Brush.Color = clWhite;
  Canvas.FillRect(Form1->ClientRect());

  Canvas.Pen.Width = 1;
  Canvas.Pen.Color = clBlue;
  V[1] = Random(kRange);
  S += V[1];
  Canvas.MoveTo(0, Image1->Height() - V[1]);
  for (std::int32_t I = 2; I <= kCount; ++I) {
    V[I] = Random(kRange);
    S += V[I];
    Canvas.LineTo(I, Image1->Height() - V[I]);
  }

  Canvas.Pen.Color = clRed;
  Canvas.Pen.Width = 3;
  const std::int32_t M = S / kCount;
  Canvas.MoveTo(0, Image1->Height() - M);
  Canvas.LineTo(kCount, Image1->Height() - M);

  Canvas.Font.Color = clRed;
  const std::string Label = FloatToStr(S / static_cast<double>(kCount));
  Canvas.TextOut(280, Image1->Height() - M - 20, Label);
}
