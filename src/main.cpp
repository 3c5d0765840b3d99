#include "ui/forms.h"
#include "unit1.h"

int main() {
  const ui::TRuntime runtime;  // releases the application and its window when main ends
  ui::RequireDerivedFormResource = true;
  ui::Application.Initialize();
  ui::Application.CreateForm(Form1);
  ui::Application.Run();
  return ui::Application.ExitCode();
}
