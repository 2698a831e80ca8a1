// A program that creates the file its one argument names, so that a test sees how the argument arrived.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/Arguments.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

const platform::Usage kUsage(
    "usage: create_file_probe FILE\n"
    "Creates FILE, empty, so that a test sees how its one argument arrived.\n"
    "\n"
    "  -h, --help  print this help\n");

}  // namespace

int main(int argc, char** argv) {
    platform::Utf8Arguments arguments(argc, argv);
    if (const std::optional<int> status = kUsage.answerOptions(arguments.count(), arguments.values())) return *status;
    if (arguments.count() != 2) return kUsage.refuse("one FILE is needed");
    std::FILE* file = platform::openFile(platform::utf8ToUtf16(arguments.values()[1]), "wb");
    if (!file) return 1;
    std::fclose(file);
    return 0;
}
