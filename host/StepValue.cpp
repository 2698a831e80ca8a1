#include "host/StepValue.h"

#include <charconv>

std::optional<double> stepNumber(const StepValue& value) {
    if (value.kind != StepValue::Kind::Other) return std::nullopt;
    std::string_view text = value.text;
    const size_t open = text.find('(');
    if (open != std::string_view::npos) {
        const size_t close = text.rfind(')');
        if (close == std::string_view::npos || close < open) return std::nullopt;
        text = text.substr(open + 1, close - open - 1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}
