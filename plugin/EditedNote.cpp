/*
 * A short or empty text is left unchanged; otherwise the note is appended only when no copy of it
 * occurs anywhere in the text.
 */
#include "plugin/EditedNote.h"

void addEditedNote(std::u16string& originatingSystem) {
    const std::u16string_view note = kEditedNote;
    if (originatingSystem.size() < note.size()) return;
    if (originatingSystem.find(note) != std::u16string::npos) return;
    originatingSystem += note;
}
