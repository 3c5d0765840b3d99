// What screen readers see of the controls, through Qt's accessibility bridge
// (AT-SPI on Linux).
#pragma once

#include "../announcement.h"

class QWidget;

namespace ui::qt {

// Qt asks the factories installed last first, and its own widgets' factory is
// installed with the application: call this after QApplication exists.
void InstallAccessibility();

// Tells screen readers that what the picture shows has changed.
void AnnounceDescriptionChanged(QWidget& image);

// Tells screen readers what the chart's cursor said: a point, or a note.
void Announce(QWidget& image, const Announcement& said);

}  // namespace ui::qt
