#pragma once
// Executable modules: the running program, the shared library a piece of code lives in, and libraries
// loaded at run time.
#include <string>

namespace platform {

// Names a module that is part of the process. On Windows the module's handle; elsewhere an address inside it.
using ModuleHandle = void*;

// The module whose code or data holds the address.
ModuleHandle moduleContaining(const void* address);
// Full path of the module's file; empty when the system cannot tell.
std::u16string modulePath(ModuleHandle module);
// Full path of the process's executable; empty when the system cannot tell.
std::u16string executablePath();

// A shared library loaded at run time; closed when the object goes.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Loads the library, running its start-up code; false with error() set when it cannot be loaded.
    bool open(const std::u16string& path);
    // Unloads it, running its shut-down code.
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    // Address of an exported function or variable; null when the library has none of that name.
    void* symbol(const char* name) const;
    const std::string& error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace platform
