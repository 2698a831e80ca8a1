#pragma once
// Runs a shell command (the stand-in host, as a user starts it) and keeps everything it and the programs it started
// print, until they are all done.
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct HostRun {
    // False when a signal ended the command.
    bool exited = false;
    int status = -1;
    std::string output;
};

inline HostRun runCommand(const std::string& command) {
    HostRun result;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
    const int status = ::pclose(pipe);
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    return result;
}
