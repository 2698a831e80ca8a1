#pragma once
// The holder of an OPTIONAL attribute value.

namespace IFC {

template <class T>
struct Optional {
    bool isSet = false;
    T value{};
};

// An OPTIONAL reference: the pointer, then the flag, which is set only when a reader returned an instance.
template <class T>
struct Optional<T*> {
    T* value = nullptr;
    bool isSet = false;
};

}  // namespace IFC
