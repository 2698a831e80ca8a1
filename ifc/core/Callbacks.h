#pragma once
// How the IFC library talks back to whoever drives it.
#include <cstdint>
#include <string>

namespace IFC {

// Reports a failure: a language text key (or empty), the message, and whether more follows (1: collect, 0: show all).
using ErrorCallback = std::int32_t (*)(std::string key, std::u16string message, std::int32_t more);

// Reports progress in per cent; an answer of false asks the running work to stop.
using ProgressCallback = bool (*)(std::int32_t percent);

}  // namespace IFC
