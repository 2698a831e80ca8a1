// cleavix-sample: writes the sample building as an IFC file.
//   cleavix-sample [--schema IFC2X3|IFC4|IFC4X1|IFC4X2] FILE
#include <cstdio>
#include <string>

#include "host/SampleBuilding.h"
#include "platform/Files.h"
#include "platform/Text.h"

int main(int argc, char** argv) {
    SampleBuilding sample;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--schema" && i + 1 < argc) {
            sample.schema = argv[++i];
        } else {
            path = argument;
        }
    }
    const std::string text = sampleBuildingText(sample);
    if (path.empty() || text.empty()) {
        std::fprintf(stderr, "usage: cleavix-sample [--schema IFC2X3|IFC4|IFC4X1|IFC4X2] FILE\n");
        return 2;
    }
    std::FILE* file = platform::openFile(platform::utf8ToUtf16(path), "wb");
    const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file && std::fclose(file) != 0) return 1;
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
