#pragma once
// Peak resident memory of this process in MiB, where the system tells it; -1 elsewhere.
#include <cstdlib>
#include <fstream>
#include <string>

inline double peakMemoryMiB() {
#ifdef __linux__
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
#endif
    return -1;
}
