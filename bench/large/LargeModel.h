#pragma once
// Large models made from a real one: its DATA section repeated with fresh instance numbers and GlobalIds, every
// copy hung into the first copy's project, site and building, and every copy's storeys folded onto one of a fixed
// number of storeys, so that the result is one building of that many storeys, as large as asked.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A product of the made model as the viewer would list it: relatedStep is the object it belongs to (0 at the top).
struct LargeModelProduct {
    std::int32_t stepId = 0;
    std::int32_t relatedStep = 0;
    std::string className;
};

struct LargeModelInfo {
    std::uint64_t bytes = 0;
    std::int32_t copies = 0;
    std::vector<std::int32_t> storeys;  // STEP numbers of the building's storeys
    std::vector<LargeModelProduct> products;
};

// Writes the model made from `source` to `target`, at least `targetBytes` long; false with the reason on stderr.
bool makeLargeModel(const std::filesystem::path& source, const std::filesystem::path& target, std::uint64_t targetBytes,
                    std::int32_t storeyCount, LargeModelInfo& info);

// The products file beside a made model: one "step related class" line per product, storeys first.
void writeProducts(const std::filesystem::path& file, const LargeModelInfo& info);
bool readProducts(const std::filesystem::path& file, LargeModelInfo& info);
