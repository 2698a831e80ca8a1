#pragma once
// Texts taken from a model (building and storey names, the names of archive members) become parts of output
// file names. Made safe, such a part names nothing but one file inside the folder the user chose.
#include <string>

// The text with every character a file system rejects or reads as a folder step replaced by "_", without the
// trailing dots and blanks that Windows drops, and never empty, "." or "..", nor a Windows device name.
std::u16string safeFileNamePart(std::u16string text);
// The text cut to at most length code units, never between the two halves of a surrogate pair.
std::u16string cutText(std::u16string text, size_t length);
