#include "web_accessibility.h"

#include "../controls.h"
#include "../phrases.h"
#include "web_library.h"
#include "web_script.h"

namespace ui::web {

void ExposeImage(const WebWindow& window, const TImage& image) {
  rc_page_expose(&window, image.AccessibleName().c_str(), image.AccessibleDescription().c_str(),
                 Say(Phrase::ChartRole).c_str(), Say(Phrase::NoPointChosen).c_str());
}

void AnnounceDescription(const WebWindow& window, const TImage& image) {
  ScriptError error;
  error.Check(rc_page_describe(&window, image.AccessibleDescription().c_str(),
                               image.ChartDescription().c_str(), error.Buffer(), error.Size()),
              "cannot tell screen readers of the picture");
}

void UpdateDescription(const WebWindow& window, const TImage& image) {
  rc_page_set_description(&window, image.AccessibleDescription().c_str());
}

void Announce(const WebWindow& window, const Announcement& said) {
  switch (said.kind) {
    case Announcement::Kind::Point:
      return rc_page_point(&window, said.text.c_str());
    case Announcement::Kind::Note:
      return rc_page_note(&window, said.text.c_str());
    case Announcement::Kind::CursorGone:
      return rc_page_point(&window, "");
    case Announcement::Kind::None:
      return;
  }
}

void ShowBraille(const WebWindow& window, const TImage& image) {
  const std::optional<ChartExplorer::Braille> shown = image.Explorer().BrailleShown();
  rc_page_braille(&window, shown ? shown->text.c_str() : nullptr,
                  shown ? static_cast<int>(shown->caret) : 0, Say(Phrase::BrailleName).c_str());
}

}  // namespace ui::web
