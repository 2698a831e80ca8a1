// A program that creates the file its one argument names, so that a test sees how the argument arrived.
#include <cstdio>
#include <string>

#include "platform/Arguments.h"
#include "platform/Files.h"
#include "platform/Text.h"

int main(int argc, char** argv) {
    platform::Utf8Arguments arguments(argc, argv);
    if (arguments.count() != 2) return 2;
    std::FILE* file = platform::openFile(platform::utf8ToUtf16(arguments.values()[1]), "wb");
    if (!file) return 1;
    std::fclose(file);
    return 0;
}
