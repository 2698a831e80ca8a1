#pragma once
// The parts of a model's path, shared by the IFC library, the plugin and the stand-in host.
// A path names a file ("D:\p\house.ifc") or a member inside an archive: the archive's path,
// the first vertical bar, and the member's name as the archive stores it ("D:\p\house.qzn|models\house.ifc").
#include <string>

namespace platform {

// Lower-case type of the path: ".ifc", ".ifczip"; for an archive member the four characters before the bar.
std::u16string getFileExtension(std::u16string path);
// Base name without type: "house" for "D:\m\house.ifc", "models\b" for "D:\p\a.qzn|models\b.ifc".
std::u16string getFileStem(std::u16string path);
// File or member name with its type, in UTF-8.
std::string getFileNameUtf8(std::u16string path);
// The file to open: the archive of a member path, otherwise the path itself.
std::u16string getContainerPath(std::u16string path);

}  // namespace platform
