/*
 * Opens, tests, creates, moves and sizes files by UTF-16 path. On Windows the path goes as it is
 * to the wide C run-time and Win32 calls; elsewhere it is converted to UTF-8 for the POSIX calls.
 * The "wbx" mode and createUniqueFile both create with an exclusive flag, so an existing file is
 * never opened in place of a new one. createUniqueFile draws random names and retries through
 * openExclusive until one of them is created.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <random>

#include "platform/Text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32
namespace {
// char16_t and wchar_t are both 16-bit UTF-16 units on Windows, so the buffer is passed as it is.
const wchar_t* nativePath(const std::u16string& path) { return reinterpret_cast<const wchar_t*>(path.c_str()); }
// The mode is ASCII, so widening each char gives the wide mode text.
std::wstring nativeMode(const char* mode) { return std::wstring(mode, mode + std::char_traits<char>::length(mode)); }

// The C run-time's fopen knows no exclusive mode, so the file is created through the lower level.
std::FILE* createNew(const std::u16string& path, int access) {
    int fd = -1;
    // _O_EXCL makes the call fail when the file exists; _SH_DENYNO lets other processes share the
    // file.
    if (_wsopen_s(&fd, nativePath(path), _O_CREAT | _O_EXCL | access | _O_BINARY, _SH_DENYNO, _S_IREAD | _S_IWRITE) !=
        0)
        return nullptr;
    // The descriptor now belongs to the FILE; it is closed here only when wrapping fails.
    std::FILE* file = _wfdopen(fd, L"wb");
    if (!file) _close(fd);
    return file;
}
// Who may read the file follows the folder's access rules on Windows.
std::FILE* openExclusive(const std::u16string& path, FileAccess) { return createNew(path, _O_RDWR); }
// The C run-time's status query fails for a folder written with a closing separator, except a drive's root.
bool status(std::u16string path, struct _stat64& st) {
    // Closing separators are stripped, but one is kept after a drive letter: "C:\" stays,
    // "C:\dir\" becomes "C:\dir".
    while (path.size() > 1 && (path.back() == u'\\' || path.back() == u'/') && path[path.size() - 2] != u':')
        path.pop_back();
    return _wstat64(nativePath(path), &st) == 0;
}
}  // namespace

std::FILE* openFile(const std::u16string& path, const char* mode) {
    // Only the first three characters are compared, so any mode starting with "wbx" takes the
    // exclusive path.
    if (std::char_traits<char>::compare(mode, "wbx", 3) == 0) return createNew(path, _O_WRONLY);
    return _wfopen(nativePath(path), nativeMode(mode).c_str());
}

bool fileExists(const std::u16string& path) {
    struct _stat64 st;
    return status(path, st);
}
bool isDirectory(const std::u16string& path) {
    struct _stat64 st;
    return status(path, st) && (st.st_mode & _S_IFDIR) != 0;
}
// An existing folder counts as success, so creating one twice is not an error; a file of that name
// still fails.
bool createDirectory(const std::u16string& path) { return _wmkdir(nativePath(path)) == 0 || isDirectory(path); }
bool removeFile(const std::u16string& path) { return _wremove(nativePath(path)) == 0; }
bool replaceFile(const std::u16string& from, const std::u16string& to) {
    // One move that replaces: the file at `to` stays as it was unless the new one takes its place.
    return MoveFileExW(nativePath(from), nativePath(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
std::int64_t fileSize(const std::u16string& path) {
    struct _stat64 st;
    return status(path, st) ? static_cast<std::int64_t>(st.st_size) : -1;
}
std::u16string temporaryDirectory() {
    // With TEMP unset the current folder "." is used, and it gets a separator as well.
    const wchar_t* tmp = _wgetenv(L"TEMP");
    std::u16string dir = tmp ? std::u16string(reinterpret_cast<const char16_t*>(tmp)) : u".";
    if (!dir.empty() && dir.back() != kPathSeparator) dir.push_back(kPathSeparator);
    return dir;
}
#else
namespace {
std::string nativePath(const std::u16string& path) { return utf16ToUtf8(path); }
std::FILE* openExclusive(const std::u16string& path, FileAccess access) {
    // The default mode is narrowed by the user's umask as for any new file.
    const mode_t mode = access == FileAccess::Private ? 0600 : 0666;
    // O_CLOEXEC keeps the descriptor out of child processes started through exec.
    const int fd = ::open(nativePath(path).c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) ::close(fd);
    return file;
}
}  // namespace

std::FILE* openFile(const std::u16string& path, const char* mode) {
    const std::string native = nativePath(path);
    if (std::char_traits<char>::compare(mode, "wbx", 3) == 0) {
        // The same exclusive creation as openExclusive, but write-only and with the default mode
        // 0666.
        const int fd = ::open(native.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        return fd < 0 ? nullptr : ::fdopen(fd, "wb");
    }
    return std::fopen(native.c_str(), mode);
}
bool fileExists(const std::u16string& path) {
    struct stat st;
    return ::stat(nativePath(path).c_str(), &st) == 0;
}
bool isDirectory(const std::u16string& path) {
    struct stat st;
    return ::stat(nativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool createDirectory(const std::u16string& path) {
    // The mode 0777 is narrowed by the umask.
    return ::mkdir(nativePath(path).c_str(), 0777) == 0 || isDirectory(path);
}
bool removeFile(const std::u16string& path) { return ::unlink(nativePath(path).c_str()) == 0; }
bool replaceFile(const std::u16string& from, const std::u16string& to) {
    // rename replaces the target in one step within one file system.
    return ::rename(nativePath(from).c_str(), nativePath(to).c_str()) == 0;
}
std::int64_t fileSize(const std::u16string& path) {
    struct stat st;
    return ::stat(nativePath(path).c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}
std::u16string temporaryDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::u16string dir = utf8ToUtf16(tmp && *tmp ? tmp : "/tmp");
    if (dir.back() != kPathSeparator) dir.push_back(kPathSeparator);
    return dir;
}
#endif

std::FILE* createUniqueFile(const std::u16string& folder, const std::u16string& prefix, const std::u16string& suffix,
                            std::u16string& pathOut, FileAccess access) {
    // One generator serves the whole process; it is seeded once from random_device on the first
    // call.
    static std::mt19937_64 generator{std::random_device{}()};
    static const char16_t digits[] = u"0123456789abcdefghijklmnopqrstuv";
    std::u16string base = folder;
    if (!base.empty() && base.back() != kPathSeparator) base.push_back(kPathSeparator);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t bits = generator();
        std::u16string unique;
        // Each 5-bit group of the 64-bit draw picks one of 32 digits, lowest group first. Twelve
        // groups use 60 bits; a group of 01010 gives 'a'.
        for (int i = 0; i < 12; ++i, bits >>= 5) unique.push_back(digits[bits & 31]);
        const std::u16string candidate = base + prefix + unique + suffix;
        // openExclusive creates only a file that did not exist, so two callers never receive the
        // same path.
        if (std::FILE* file = openExclusive(candidate, access)) {
            pathOut = candidate;
            return file;
        }
        // Only a name collision is worth another try; any other errno, such as a missing folder or
        // no permission, stops at once.
        if (errno != EEXIST) break;
    }
    // After 100 collisions or any other failure, pathOut is cleared and null is returned.
    pathOut.clear();
    return nullptr;
}

}  // namespace platform
