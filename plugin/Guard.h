#pragma once
// Nothing thrown inside the plugin may reach the host, whose frames know nothing of C++ exceptions: every
// export and every callback the host calls runs its body through guarded.
#include <exception>
#include <type_traits>

// Reports the exception through reportError; never throws.
void reportEscapedException(std::exception_ptr exception) noexcept;

// Runs the body; when it throws, the exception is reported and the neutral value of the result answered.
template <class Body>
auto guarded(Body&& body) noexcept -> decltype(body()) {
    using Result = decltype(body());
    try {
        return body();
    } catch (...) {
        reportEscapedException(std::current_exception());
    }
    if constexpr (!std::is_void_v<Result>) return Result();
}
