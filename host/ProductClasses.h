#pragma once
// Which entities of a release the viewer shows as objects: the products.
#include <string>
#include <string_view>

// The entity's name as the schema writes it ("IfcWall") when the upper-case STEP name ("IFCWALL") is a
// product of the release; empty otherwise.
std::string productClassName(std::string_view release, std::string_view stepName);
