#pragma once
// The objects a command-line selector names, over every loaded model:
//   class:IfcWall   objects of that class (letter case ignored)
//   storey:NAME     a storey of that name and everything it holds
//   guid:GLOBALID   the object with that GlobalId
//   step:N          objects with that STEP number
#include <optional>
#include <string>
#include <vector>

#include "host/Scene.h"

// Nothing, with the reason in error, when the selector has none of the forms above.
std::optional<std::vector<HostId>> selectObjects(const Scene& scene, const std::string& selector, std::string& error);
