#pragma once
// The viewer's own reading of an IFC file: which products it holds and how they hang together. It knows only
// what the viewer shows: the schema release, each product's class, name and GlobalId, and the relationships
// that place a product (containment, aggregation, nesting, voids and fills), whose attributes stand at the
// same positions in every release from IFC2X_FINAL to IFC4X2; and where each product stands (ObjectBounds.h).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Geometry.h"
#include "host/Scene.h"

struct ModelContent {
    std::string schema;
    // The project and every product, in STEP number order.
    std::vector<ProductRecord> products;
    // Each product's extent in model coordinates, by STEP number; products without a shape are left out.
    std::map<std::int32_t, Box> extents;
};

// The release the library would choose for a FILE_SCHEMA name; empty when it knows none.
std::string releaseOfSchema(std::string_view fileSchema);
// Reads the STEP text; nothing, with the reason in error, when it is no IFC file of a known release.
std::optional<ModelContent> readModelContent(std::string_view text, std::string& error);
// Reads the model file (see ModelSource.h) piece by piece; nothing, with the reason in error, when it cannot be read
// or is no IFC file of a known release.
std::optional<ModelContent> readModelFile(const std::u16string& path, std::string& error);
// A STEP string's content (between the apostrophes) as text.
std::u16string decodeStepString(std::string_view raw);
