#pragma once
// Finding the functions the host program offers its plugins.
namespace platform {

// On Windows the host exports each function under its own name and the lookup reads the executable's export
// table. Elsewhere an executable's exported name is global to the whole process: a host function called
// "select" would replace the system's select(2) for every library. So there the host exports one function
// under this name, which answers the address of a host function for its name, or null.
inline constexpr const char* kHostFunctionTableSymbol = "tarvelo_host_function";
using HostFunctionTable = void* (*)(const char* name);

// Address of the host function of that name; null when the host does not offer it.
void* findHostFunction(const char* name);

}  // namespace platform
