// Throughput of the value readers and writers on a large model of the codec test schema.
//
// Writes a model of at least the given size (default 200 MB) made of points, polylines, properties with values
// written in place and proxies with texts, lists and GlobalIds; then measures reading it (both passes, every value
// through the readers), writing it as .ifc and as .ifczip, and formatting REALs alone. Prints MB/s and instances/s.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>

#include "codecschema/CodecSchema.h"
#include "ifc/core/IfcModel.h"
#include "ifc/core/IfcParser.h"
#include "ifc/core/StepValueText.h"
#include "platform/Arguments.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock seconds from `start` to now, as a fraction, on the steady clock so that clock
// adjustments do not skew a measure.
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Message callback handed to the model: it prints the message and returns 0. Each UTF-16 code unit
// is cast to one char, so only ASCII text prints as written.
std::int32_t report(std::string, std::u16string message, std::int32_t) {
    std::fprintf(stderr, "%s\n", std::string(message.begin(), message.end()).c_str());
    return 0;
}

// A REAL as the writer puts it out.
const char* real(std::mt19937_64& random, char* buffer) {
    // Values are drawn uniformly from [-1e4, 1e4), so the texts have a mix of lengths and signs.
    const double value = std::uniform_real_distribution<double>(-1e4, 1e4)(random);
    *StepValueText::formatReal(value, buffer) = '\0';
    // formatReal returns the end of what it wrote, and the caller puts the terminator there. That
    // lets the buffer go straight into a %s.
    return buffer;
}

// Writes the model and returns its instance count. Each round writes seven instances: four points,
// a polyline over them, a property and a proxy. The first round takes #4 to #10 and leaves n at
// 11.
std::int64_t writeModel(const std::filesystem::path& path, std::uint64_t targetBytes) {
    std::FILE* out = std::fopen(path.string().c_str(), "wb");
    std::fputs(
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('bench'),'2;1');\n"
        "FILE_NAME('bench.ifc','2024-01-01T00:00:00',('a'),('b'),'c','d','');\n"
        "FILE_SCHEMA(('CODECTEST'));\nENDSEC;\nDATA;\n"
        "#1=IFCUNITASSIGNMENT((#2,#3));\n#2=IFCSIUNIT(.LENGTHUNIT.,.METRE.);\n"
        "#3=IFCSIUNIT(.AREAUNIT.,.SQUARE_METRE.);\n",
        out);
    // A fixed seed gives the same model on every run.
    std::mt19937_64 random(42);
    // Each buffer has one char beyond kNumberRoom for the terminator written in real().
    char x[StepValueText::kNumberRoom + 1], y[StepValueText::kNumberRoom + 1], z[StepValueText::kNumberRoom + 1];
    // Numbering starts at 4 because the header lines already use #1 to #3.
    long long n = 4;
    std::uint64_t written = 0;
    // `written` counts only the rounds, not the header or the trailer. The loop ends after the
    // round that reaches the target, so the file is at least targetBytes.
    while (written < targetBytes) {
        const long long first = n;
        for (int i = 0; i < 4; ++i) {
            written += std::fprintf(out, "#%lld=IFCCARTESIANPOINT((%s,%s,%s));\n", n++, real(random, x),
                                    real(random, y), real(random, z));
        }
        written += std::fprintf(out, "#%lld=IFCPOLYLINE((#%lld,#%lld,#%lld,#%lld));\n", n++, first, first + 1,
                                first + 2, first + 3);
        // The property's unit refers to #2, the length unit written in the header.
        written += std::fprintf(out, "#%lld=IFCPROPERTYSINGLEVALUE('Width',$,IFCPOSITIVELENGTHMEASURE(%s),#2);\n", n++,
                                real(random, x));
        // n appears three times in these arguments, so it is increased on a statement of its own.
        // An n++ among them would be unsequenced. The GlobalId ends in the two digits of n % 100.
        written += std::fprintf(out,
                                "#%lld=IFCBUILDINGELEMENTPROXY('2O2Fr$t4X7Zf8NOew3FL%02lld','Proxy %lld',$,%s,12.,"
                                ".T.,$,\"0FF\",(1,2,3),('Arial'),$);\n",
                                n, n % 100, n, real(random, x));
        ++n;
    }
    std::fputs("ENDSEC;\nEND-ISO-10303-21;\n", out);
    std::fclose(out);
    // Instances are numbered densely from #1, so the last number used, n - 1, is also the count.
    return n - 1;
}

const platform::Usage kUsage(
    "usage: bench_codec [MEGABYTES]\n"
    "Measures the value readers and writers on a model of the codec test schema of at least MEGABYTES (default\n"
    "200), written in the benchmark's build folder: reading it, writing it as .ifc and as .ifczip, and formatting\n"
    "REALs alone. Prints MB/s and instances/s.\n"
    "\n"
    "  -h, --help  print this help\n");

}  // namespace

int main(int argc, char** argv) {
    // When the options ask for help or are refused, the status given is the program's result.
    if (const std::optional<int> status = kUsage.answerOptions(argc, argv)) return *status;
    // A non-number reads as 0, which writes only the three header instances.
    const std::uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 200;
    const std::filesystem::path folder = std::filesystem::path(CLEAVIX_BENCH_DIR) / "work";
    std::filesystem::create_directories(folder);
    const std::filesystem::path source = folder / "model.ifc";
    // Shifting by 20 gives bytes: 200 becomes 209715200.
    const std::int64_t instances = writeModel(source, megabytes << 20);
    const double sourceMb = static_cast<double>(std::filesystem::file_size(source)) / (1 << 20);
    std::printf("model: %.0f MB, %lld instances\n", sourceMb, static_cast<long long>(instances));

    // The static openFile and writeFile below act on IfcModel::current, so it points at this model
    // until the writes are done.
    IfcModel model(report, nullptr);
    // Without these factories the parser could not build the codec test schema's entities.
    CODECTEST::registerFactories(model.parser->factories);
    IfcModel::current = &model;
    auto start = Clock::now();
    // Processor time is taken beside the wall time, so a busy machine shows up as a gap between
    // the two.
    const std::clock_t cpuStart = std::clock();
    IfcModel::openFile(source.u16string());
    double seconds = secondsSince(start);
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // Nothing is written or timed further unless the parse reached kParsed.
    if (model.parser->status != IfcParser::kParsed) return 1;
    std::printf("read (both passes, every value): %.2f s (%.2f s CPU), %.0f MB/s, %.2f M instances/s\n", seconds,
                cpuSeconds, sourceMb / seconds, instances / seconds / 1e6);

    for (const char* name : {"out.ifc", "out.ifczip"}) {
        const std::filesystem::path out = folder / name;
        start = Clock::now();
        if (!IfcModel::writeFile(out.u16string())) return 1;
        seconds = secondsSince(start);
        // The rate is taken over the source's size for both files, so the .ifczip figure compares
        // with the .ifc one rather than with its compressed size.
        std::printf("write %s: %.2f s, %.0f MB/s of STEP text, %.2f M instances/s (file %.0f MB)\n", name, seconds,
                    sourceMb / seconds, instances / seconds / 1e6,
                    static_cast<double>(std::filesystem::file_size(out)) / (1 << 20));
    }
    IfcModel::current = nullptr;

    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> values(-1e4, 1e4);
    // This buffer has no extra char because no terminator is written in this loop.
    char buffer[StepValueText::kNumberRoom];
    std::uint64_t characters = 0;
    constexpr int kReals = 10'000'000;
    start = Clock::now();
    // Summing the lengths, the end pointers minus the buffer, keeps every formatted value in use.
    for (int i = 0; i < kReals; ++i) characters += StepValueText::formatReal(values(random), buffer) - buffer;
    seconds = secondsSince(start);
    std::printf("formatReal: %.0f M values/s (%llu characters)\n", kReals / seconds / 1e6,
                static_cast<unsigned long long>(characters));
    // Deletes the whole work folder: the model and both outputs.
    std::filesystem::remove_all(folder);
    return 0;
}
