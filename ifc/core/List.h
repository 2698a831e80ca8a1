#pragma once
// The holder of a LIST, SET, BAG or ARRAY attribute.
#include <cstdint>
#include <vector>

namespace IFC {

// items holds references as pointers, and defined-type values, integers or inner lists by value, in file order.
// The readers leave both bounds at -1 and nothing reads them.
template <class T>
struct List {
    std::vector<T> items;
    std::int32_t lowerBound = -1;
    std::int32_t upperBound = -1;
};

}  // namespace IFC
