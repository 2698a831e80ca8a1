/*
 * Opens a model as a plain file through stdio or as one zip member through minizip over the
 * platform's file layer, then hands out its bytes in pieces. open picks the path: a bar separates
 * archive from member, an ".ifczip" extension takes the first member, and any other path is read
 * directly. Only one of file_ and the zip handle is in use at a time. close, run by open and by
 * the destructor, releases whichever is held. read keeps failures in error_, because its return of
 * 0 also means the end.
 */
#include "host/ModelSource.h"

#include <algorithm>
#include <climits>

#include <unzip.h>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/ZipFileLayer.h"

ModelSource::~ModelSource() { close(); }

bool ModelSource::open(const std::u16string& path, std::string& error) {
    // Closing first lets a source be opened again without keeping the previous handle.
    close();
    error_.clear();
    // The first bar splits the path: "a.qzn|b.ifc" opens member "b.ifc" of "a.qzn".
    const size_t bar = path.find(u'|');
    if (bar != std::u16string::npos)
        return openZipMember(path.substr(0, bar), platform::utf16ToUtf8(path.substr(bar + 1)), error);
    if (platform::getFileExtension(path) == u".ifczip") return openZipMember(path, {}, error);
    name_ = platform::utf16ToUtf8(path);
    file_ = platform::openFile(path, "rb");
    if (!file_) {
        error = "cannot open " + name_;
        return false;
    }
    return true;
}

// The member named, or the first one when the name is empty.
bool ModelSource::openZipMember(const std::u16string& archive, const std::string& member, std::string& error) {
    name_ = platform::utf16ToUtf8(archive);
    zlib_filefunc64_def layer = platform::zipFileLayer();
    zip_ = unzOpen2_64(name_.c_str(), &layer);
    if (!zip_) {
        error = "cannot open the zip archive " + name_;
        return false;
    }
    // The last argument 1 asks minizip for a case-sensitive match on the member name.
    const int located = member.empty() ? unzGoToFirstFile(zip_) : unzLocateFile(zip_, member.c_str(), 1);
    if (located != UNZ_OK) {
        error = member.empty() ? "the zip archive " + name_ + " is empty"
                               : "the zip archive " + name_ + " has no member " + member;
        return false;
    }
    if (unzOpenCurrentFile(zip_) != UNZ_OK) {
        error = "cannot open the member of " + name_;
        return false;
    }
    memberOpen_ = true;
    return true;
}

std::size_t ModelSource::read(char* buffer, std::size_t size) {
    if (file_) {
        const std::size_t got = std::fread(buffer, 1, size, file_);
        if (got == 0 && std::ferror(file_)) error_ = "cannot read " + name_;
        return got;
    }
    if (!memberOpen_) return 0;
    // The count is held to INT_MAX because minizip takes an unsigned size and returns an int.
    const int got = unzReadCurrentFile(zip_, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    if (got > 0) return static_cast<std::size_t>(got);
    // The member's check sum is compared when it is closed at its end.
    memberOpen_ = false;
    // A negative count or a failed close marks the member damaged; memberOpen_ is already false,
    // so close will not close it twice.
    if (unzCloseCurrentFile(zip_) != UNZ_OK || got < 0) error_ = "the member of " + name_ + " is damaged";
    return 0;
}

void ModelSource::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (memberOpen_) unzCloseCurrentFile(zip_);
    memberOpen_ = false;
    if (zip_) unzClose(zip_);
    zip_ = nullptr;
}
