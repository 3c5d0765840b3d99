#include "lcl/forms.h"
#include "unit1.h"

int main() {
  const lcl::TRuntime runtime;  // releases the application and its window when main ends
  lcl::RequireDerivedFormResource = true;
  lcl::Application.Initialize();
  lcl::Application.CreateForm(Form1);
  lcl::Application.Run();
  return lcl::Application.ExitCode();
}
