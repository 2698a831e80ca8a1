#pragma once
// One parameter value of a STEP instance as the stand-in viewer reads it. The texts are views into the file's
// text and live as long as it does.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct StepValue {
    enum class Kind { Absent, Reference, String, List, Other };
    Kind kind = Kind::Absent;
    std::int32_t reference = 0;
    // A string's content between the apostrophes; for other values (numbers, enumerations, typed values) their
    // text as written.
    std::string_view text;
    std::vector<StepValue> items;
};

// The number a value holds, also inside a typed value such as IFCLENGTHMEASURE(2.5); nothing for any other value.
std::optional<double> stepNumber(const StepValue& value);
