#pragma once
// A small building written as an IFC file: a project, a site, a building and its storeys, each storey with a
// wall (its type, a property set, an opening and the window that fills it) and a slab. Demonstrations and
// tests use it, in any of the releases whose attribute lists it knows.
#include <optional>
#include <string>
#include <vector>

struct SampleBuilding {
    std::string schema = "IFC4";  // IFC2X3, IFC4, IFC4X1 or IFC4X2
    std::u16string projectName = u"Sample project";
    // No building: the storeys hang directly under the site.
    std::optional<std::u16string> buildingName = u"Building A";
    // One storey each; a storey without a name is written with none.
    std::vector<std::optional<std::u16string>> storeyNames = {u"Ground floor", u"First floor"};
};

// The file's text; empty for a release the sample does not know.
std::string sampleBuildingText(const SampleBuilding& sample);
// A text as a STEP string, apostrophes included.
std::string stepString(const std::u16string& text);
