# Cross build for 64-bit Windows with Debian's MinGW-w64 (POSIX thread model), tests run under Wine.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CLEAVIX_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CLEAVIX_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CLEAVIX_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${CLEAVIX_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CLEAVIX_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The viewer's machine has no MinGW run-time: every module carries its own C++ run-time, threads and zlib.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
set(ZLIB_USE_STATIC_LIBS ON)

# Test programs and build steps that run a built program go through Wine, with a Wine prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine-prefix)
