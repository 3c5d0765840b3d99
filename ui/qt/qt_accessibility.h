// What screen readers see of the controls, through Qt's accessibility bridge
// (AT-SPI on Linux).
#pragma once

#include <string_view>

class QWidget;

namespace ui::qt {

// Qt asks the factories installed last first, and its own widgets' factory is
// installed with the application: call this after QApplication exists.
void InstallAccessibility();

// Tells screen readers that what the picture shows has changed.
void AnnounceDescriptionChanged(QWidget& image);

// Tells screen readers where the point cursor is now, or why it did not move.
void AnnouncePoint(QWidget& image, std::string_view speech);

}  // namespace ui::qt
