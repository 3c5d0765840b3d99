#include "web_accessibility.h"

#include <emscripten.h>

#include "web_script.h"

namespace ui::web {
namespace {

// While the page has the focus the live region alone says each chart: Orca also
// says a change of the description of the object it stands on, which may be the
// chart even when the page's focus is elsewhere in it. The description catches
// up when the focus comes to the chart, and a moment after it leaves, once Orca
// has moved on: at the blur itself Orca may still stand on the chart.
// clang-format off
EM_JS(void, SetImageAria, (int element, const char* name, const char* description), {
  const image = Module.rcElements[element];
  image.setAttribute('role', 'button');
  image.setAttribute('aria-roledescription', 'chart');
  image.setAttribute('aria-label', UTF8ToString(name));
  // Hidden: screen readers read a description from the element it names even
  // so, and hidden text costs the page's first layout nothing.
  const said = document.createElement('span');
  said.id = 'rc-description-' + element;
  said.hidden = true;
  said.textContent = UTF8ToString(description);
  image.appendChild(said);
  image.setAttribute('aria-describedby', said.id);
  image.rcDescription = said.textContent;
  const catchUp = () => {
    if (said.textContent !== image.rcDescription) said.textContent = image.rcDescription;
  };
  let afterBlur = 0;
  image.addEventListener('blur', () => { afterBlur = setTimeout(catchUp, 500); });
  image.addEventListener('focus', () => {
    clearTimeout(afterBlur);
    catchUp();
  });
  if (!document.getElementById('rc-live')) {
    const live = document.createElement('div');
    live.id = 'rc-live';
    live.className = 'rc-unseen';
    live.setAttribute('aria-live', 'polite');
    document.body.appendChild(live);
  }
});
// clang-format on

// clang-format off
EM_JS(int, SetDescription, (int element, const char* description, char* error, int error_size), {
  return Module.rcTry(() => {
    const text = UTF8ToString(description);
    Module.rcElements[element].rcDescription = text;
    if (!document.hasFocus()) document.getElementById('rc-description-' + element).textContent = text;
    document.getElementById('rc-live').textContent = text;
  }, error, error_size);
});
// clang-format on

}  // namespace

void ExposeImage(int element, const std::string& name, const std::string& description) {
  SetImageAria(element, name.c_str(), description.c_str());
}

void AnnounceDescription(int element, const std::string& description) {
  ScriptError error;
  error.Check(SetDescription(element, description.c_str(), error.Buffer(), error.Size()),
              "cannot tell screen readers of the picture");
}

}  // namespace ui::web
