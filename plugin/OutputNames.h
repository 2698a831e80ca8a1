#pragma once
// Output paths shared by the saving workflows.
#include <string>
#include <vector>

// True when one of the paths names a file that can be opened for reading.
bool anyFileExists(std::vector<std::u16string> paths);
// The path, or, when one of taken already names the same file, the path with "(1)", "(2)" ... before its type,
// numbered until no path of taken names the same file. Names differing only in letter case count as the
// same file, as they do on Windows.
std::u16string uniqueOutputPath(const std::u16string& path, const std::vector<std::u16string>& taken);
