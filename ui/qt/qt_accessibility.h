// What screen readers see of the controls, through Qt's accessibility bridge
// (AT-SPI on Linux).
#pragma once

#include <QtGlobal>

#include "../announcement.h"
#include "../ports.h"

class QWidget;

namespace ui::qt {

// Qt asks the factories installed last first, and its own widgets' factory is
// installed with the application: call this after QApplication exists.
void InstallAccessibility();

// How a point or a note reaches screen readers with this Qt. Qt 6.8 has an
// event for words to be said (an AT-SPI announcement); Qt 6.4's bridge has
// none, and its description-change event carries no text, so the program
// sends that event itself, leaning on the bridge's insides as read in 6.4.
// Of any other Qt nothing is known: its notes would be lost, and a test says so.
enum class NoteRoute : unsigned char { kOwnDescriptionChange, kAnnouncement, kUnknown };
constexpr NoteRoute kNoteRoute =
    QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) ? NoteRoute::kAnnouncement
    : QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        ? NoteRoute::kOwnDescriptionChange
        : NoteRoute::kUnknown;

// Tells screen readers that what the picture shows has changed.
void AnnounceDescriptionChanged(QWidget& image);

// Tells screen readers what the chart's cursor said: a point, or a note.
void Announce(QWidget& image, const Announcement& said);

// Tells screen readers what changed of the chart's line of braille cells.
void BrailleChanged(QWidget& image, BrailleChange change);

}  // namespace ui::qt
