// cleavix-sample: writes the sample building as an IFC file (kUsage says how).
#include <cstdio>
#include <string>

#include "host/SampleBuilding.h"
#include "platform/Arguments.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// Printed by answer for -h or --help, and by refuse together with the reason a command line is
// rejected.
const platform::Usage kUsage(
    "usage: cleavix-sample [--schema IFC2X3|IFC4|IFC4X1|IFC4X2] FILE\n"
    "Writes the sample building (a project, a site, a building and two storeys, each with a wall, its window and a\n"
    "slab) to FILE as an IFC file of the given release (default: IFC4).\n"
    "\n"
    "  --schema RELEASE  the IFC release of the file\n"
    "  -h, --help        print this help\n");

}  // namespace

// --schema followed by a value sets the release; at the end of the line it falls through to the
// option branch. The first plain argument is the file, and a second one is refused.
int main(int argc, char** argv) {
    SampleBuilding sample;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--schema" && i + 1 < argc) {
            sample.schema = argv[++i];
        } else if (platform::isOption(argument)) {
            return kUsage.answer(argument);
        } else if (path.empty()) {
            path = argument;
        } else {
            return kUsage.refuse("one FILE only");
        }
    }
    if (path.empty()) return kUsage.refuse("no FILE given");
    const std::string text = sampleBuildingText(sample);
    // An empty text means there is no sample for that release, and nothing is written.
    if (text.empty()) return kUsage.refuse("no sample for the release " + sample.schema);
    std::FILE* file = platform::openFile(platform::utf8ToUtf16(path), "wb");
    // The write counts as done only when every byte was written. A failing fclose returns 1
    // without a message.
    const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file && std::fclose(file) != 0) return 1;
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
