#pragma once
// Every file the plugin writes says in its header that it was edited: the note goes after the originating
// system of FILE_NAME.
#include <string>

inline constexpr const char16_t* kEditedNote = u" .Edited by Tarvelo - Cleavix";

// Appends the note when the text is at least as long as the note and does not hold it yet, so that a file
// saved again keeps one note.
void addEditedNote(std::u16string& originatingSystem);
