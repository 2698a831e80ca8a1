/*
 * Builds the zip archive's file layer from the layer's standard buffered-file functions and swaps
 * in only the opener, which turns the UTF-8 name into UTF-16 and opens through the platform's
 * openFile.
 */
#include "platform/ZipFileLayer.h"

#include "platform/Files.h"
#include "platform/Text.h"

namespace platform {
namespace {

voidpf ZCALLBACK openByUtf8Path(voidpf, const void* filename, int mode) {
    if (!filename) return nullptr;
    const char* fileMode = nullptr;
    // A read-only mode opens with "rb", an existing file for update with "r+b", and a new one with
    // "wb"; any other mode answers null.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ)
        fileMode = "rb";
    else if (mode & ZLIB_FILEFUNC_MODE_EXISTING)
        fileMode = "r+b";
    else if (mode & ZLIB_FILEFUNC_MODE_CREATE)
        fileMode = "wb";
    if (!fileMode) return nullptr;
    return openFile(utf8ToUtf16(static_cast<const char*>(filename)), fileMode);
}

}  // namespace

zlib_filefunc64_def zipFileLayer() {
    zlib_filefunc64_def layer;
    fill_fopen64_filefunc(&layer);
    layer.zopen64_file = openByUtf8Path;
    return layer;
}

}  // namespace platform
