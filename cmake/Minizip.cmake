# minizip for the Windows build, compiled from the contrib folder of Debian's zlib sources (scripts/build-windows
# fetches them); the Linux build takes the system's libminizip. Both are the same zlib minizip, so the code sees
# one API. The target stands in for the one pkg-config makes on Linux.
set(CLEAVIX_MINIZIP_SOURCE_DIR "" CACHE PATH "contrib/minizip of the zlib sources")
if(NOT EXISTS "${CLEAVIX_MINIZIP_SOURCE_DIR}/unzip.c")
  message(FATAL_ERROR "CLEAVIX_MINIZIP_SOURCE_DIR must name the contrib/minizip folder of the zlib sources "
                      "(scripts/build-windows fetches them)")
endif()
add_library(cleavix_minizip STATIC ${CLEAVIX_MINIZIP_SOURCE_DIR}/ioapi.c ${CLEAVIX_MINIZIP_SOURCE_DIR}/unzip.c
                                   ${CLEAVIX_MINIZIP_SOURCE_DIR}/zip.c)
target_include_directories(cleavix_minizip SYSTEM PUBLIC ${CLEAVIX_MINIZIP_SOURCE_DIR})
target_link_libraries(cleavix_minizip PUBLIC ZLIB::ZLIB)
# Not our code: its warnings are not ours to fix.
target_compile_options(cleavix_minizip PRIVATE -w)
add_library(PkgConfig::MINIZIP ALIAS cleavix_minizip)
