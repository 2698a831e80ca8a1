#pragma once
// The file layer under the zip archives: the archive layer's own buffered-file functions, except that a
// file is opened by its UTF-8 path through the platform, so that wide paths work on every system (the layer's
// own fopen takes the ANSI code page on Windows).
#include <ioapi.h>

namespace platform {

zlib_filefunc64_def zipFileLayer();

}  // namespace platform
