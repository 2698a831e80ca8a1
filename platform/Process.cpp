#include "platform/Process.h"

#include "platform/Text.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>
#else
#include <fcntl.h>
#include <sys/wait.h>

#include <unistd.h>
#include <cerrno>
#endif

namespace platform {

#ifdef _WIN32
bool startProgram(const std::u16string& program, const std::u16string& path) {
    // The command line is split by the program itself; quotes keep a path with blanks in one piece.
    const std::u16string parameters = u"\"" + path + u"\"";
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, nullptr, reinterpret_cast<const wchar_t*>(program.c_str()),
                      reinterpret_cast<const wchar_t*>(parameters.c_str()), nullptr, SW_RESTORE));
    return result > 32;
}
#else
bool startProgram(const std::u16string& program, const std::u16string& path) {
    const std::string file = utf16ToUtf8(program);
    const std::string argument = utf16ToUtf8(path);
    char* const argv[] = {const_cast<char*>(file.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    int ready[2];
    if (::pipe(ready) != 0) return false;
    // The program is started by a short-lived middle process, so that it is nobody's child to wait for and
    // leaves no zombie behind; the pipe tells whether the exec succeeded.
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return false;
    }
    if (middle == 0) {
        ::close(ready[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0) {
            ::fcntl(ready[1], F_SETFD, FD_CLOEXEC);
            ::execv(file.c_str(), argv);
            const char failed = 1;
            (void)!::write(ready[1], &failed, 1);
            ::_exit(127);
        }
        ::_exit(child < 0 ? 1 : 0);
    }
    ::close(ready[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    char failed = 0;
    ssize_t got;
    while ((got = ::read(ready[0], &failed, 1)) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}
#endif

}  // namespace platform
