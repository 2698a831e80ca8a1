#pragma once
// Files and folders by wide path. On Windows these take the path as UTF-16 as it is;
// elsewhere the path is converted to UTF-8 at this boundary.
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// The folder separator of the platform's paths.
#ifdef _WIN32
inline constexpr char16_t kPathSeparator = u'\\';
#else
inline constexpr char16_t kPathSeparator = u'/';
#endif

// The C run-time's buffered file, opened in one of the modes "rb", "wb", "ab" (or "wbx": create, fail if it exists).
std::FILE* openFile(const std::u16string& path, const char* mode);

bool fileExists(const std::u16string& path);
bool isDirectory(const std::u16string& path);
// Creates one folder; true when it exists afterwards.
bool createDirectory(const std::u16string& path);
bool removeFile(const std::u16string& path);
// Moves a file over another, replacing it; true on success.
bool replaceFile(const std::u16string& from, const std::u16string& to);
// Size in bytes, or -1 when the file cannot be examined.
std::int64_t fileSize(const std::u16string& path);

// The system's folder for temporary files, ending with the separator.
std::u16string temporaryDirectory();

// Who may read a file that is created: the user alone (temporary copies of a user's data), or whoever the
// system's defaults allow (files the user asked for).
enum class FileAccess { Private, Default };

// Creates a new file that did not exist before, with a unique name in the given folder
// ("prefix" + unique part + "suffix"). Returns the open file ("wb") and its path, or null when no such file
// could be made.
std::FILE* createUniqueFile(const std::u16string& folder, const std::u16string& prefix, const std::u16string& suffix,
                            std::u16string& pathOut, FileAccess access = FileAccess::Private);

}  // namespace platform
