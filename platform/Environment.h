#pragma once
// The process's environment variables, as UTF-8.
#include <optional>
#include <string>

namespace platform {

// The variable's value; no value when it is not set (a variable set to the empty text gives an empty text).
std::optional<std::string> getEnvironment(const char* name);
void setEnvironment(const char* name, const std::string& value);
void unsetEnvironment(const char* name);

}  // namespace platform
