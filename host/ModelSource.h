#pragma once
// The text of a model file as the viewer opens it: a plain file, the first member of an ".ifczip" archive, or
// a member of any zip archive named as "archive|member" (the viewer's ".qzn" archives are such archives).
#include <string>

// True with the file's bytes in text; false with the reason in error.
bool readModelSource(const std::u16string& path, std::string& text, std::string& error);
