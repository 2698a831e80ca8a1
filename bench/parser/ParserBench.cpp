// Two-pass parse throughput and memory on a large synthetic model.
//
// Writes a model of N instances (by default 3 million) in groups of five statements: two points, a polyline, a shape
// and a wall with a unique GlobalId and a shared owner history. It is parsed twice: once in file order, where every
// reference points back and the second pass has nothing to do, and once with each group reversed, where every
// reference points forward and every statement is copied and read again. Each class is a lean stand-in that keeps
// its references and interns its texts, so the figures are the parser's, the tokenizer's and the string store's.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "bench/PeakMemory.h"

#include "ifc/core/IfcComplexType.h"
#include "ifc/core/IfcParser.h"
#include "ifc/core/Token.h"
#include "platform/Arguments.h"
#include "platform/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

class BenchEntity : public virtual IFC::IfcComplexType {
public:
    const char16_t* getTypeName() const override { return u"BenchEntity"; }
    void collectReferences(ReferenceList& list) const override {
        for (IFC::IfcEntity* entity : references) list.push_back({entity, true, false});
    }
    void readAttributes(IfcParser& parser) override {
        references.clear();
        int open = 0;
        for (Token* token = parser.peekToken(); !token->is<EndOfFileToken>(); token = parser.peekToken()) {
            if (token->is<CloseBracketToken>()) {
                if (open == 0) return;
                --open;
            } else if (token->is<OpenBracketToken>()) {
                ++open;
            } else if (auto* identifier = token->as<IdentifierToken>()) {
                IFC::IfcEntity* entity = parser.entities.find(identifier->id);
                if (!entity) parser.unresolvedReference = true;
                references.push_back(entity);
            } else if (auto* text = token->as<WstringToken>()) {
                lastText = parser.stringStore->internWide(text->text);
            }
            parser.nextToken();
        }
    }
    void writeAttributes(IfcWriter&) const override {}
    bool isOrphaned() const override { return false; }

    std::vector<IFC::IfcEntity*> references;
    const char16_t* lastText = nullptr;
};

IFC::IfcEntity* createBenchEntity(MemoryBlock&) { return new BenchEntity; }

void writeModel(const std::filesystem::path& file, long long groups, bool reversed) {
    std::ofstream out(file, std::ios::binary);
    out << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('bench'),'2;1');\n"
           "FILE_NAME('bench.ifc','2024-01-01T00:00:00',(''),(''),'','','');\nFILE_SCHEMA(('IFC4X1'));\nENDSEC;\n"
           "DATA;\n#1=IFCOWNERHISTORY('bench');\n";
    std::string lines[5];
    for (long long g = 0; g < groups; ++g) {
        const long long n = 2 + 5 * g;
        const std::string a = std::to_string(n), b = std::to_string(n + 1), c = std::to_string(n + 2),
                          d = std::to_string(n + 3), e = std::to_string(n + 4);
        lines[0] = "#" + a + "=IFCCARTESIANPOINT((" + std::to_string(g % 1000) + ".5,2.25,0.));\n";
        lines[1] = "#" + b + "=IFCCARTESIANPOINT((" + std::to_string(g % 977) + ".,-3.125E-2,1.));\n";
        lines[2] = "#" + c + "=IFCPOLYLINE((#" + a + ",#" + b + "));\n";
        lines[3] = "#" + d + "=IFCSHAPEREPRESENTATION('Body','shape " + std::to_string(g % 100) + "',(#" + c + "));\n";
        lines[4] = "#" + e + "=IFCWALL('3vB2YO$MX4xv5uCqZZG" + std::to_string(g) + "',#1,'Wall',$,#" + d + ");\n";
        if (reversed) {
            for (int i = 4; i >= 0; --i) out << lines[i];
        } else {
            for (const std::string& line : lines) out << line;
        }
    }
    out << "ENDSEC;\nEND-ISO-10303-21;\n";
}

void resetPeakMemory() {
#ifdef __linux__
    std::ofstream("/proc/self/clear_refs") << "5";
#endif
}

// Wall time and processor time (which other work on the machine disturbs less) of a piece of work.
struct Timing {
    double wall = 0;
    double processor = 0;
};

template <class Work>
Timing timed(Work work) {
    const Clock::time_point wallStart = Clock::now();
    const std::clock_t processorStart = std::clock();
    work();
    return {std::chrono::duration<double>(Clock::now() - wallStart).count(),
            static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC};
}

void parse(const char* what, const std::filesystem::path& file) {
    resetPeakMemory();
    auto parser = std::make_unique<IfcParser>();
    for (const char* name :
         {"IFCOWNERHISTORY", "IFCCARTESIANPOINT", "IFCPOLYLINE", "IFCSHAPEREPRESENTATION", "IFCWALL"})
        parser->factories[name] = createBenchEntity;
    const Timing parsing = timed([&] { parser->parseFile(platform::utf8ToUtf16(file.string())); });
    if (parser->status != IfcParser::kParsed) {
        std::fprintf(stderr, "parse of %s failed (%d)\n", file.string().c_str(), parser->status);
        std::exit(1);
    }
    const double instances = static_cast<double>(parser->entities.size());
    const double peak = peakMemoryMiB();
    const Timing freeing = timed([&] { parser.reset(); });
    const double megabytes = std::filesystem::file_size(file) / 1e6;
    std::printf(
        "%-20s %.0f instances: parse %6.3f s (processor %6.3f s: %5.2f M instances/s, %5.1f MB/s), "
        "free %5.3f s, peak %6.1f MiB\n",
        what, instances, parsing.wall, parsing.processor, instances / 1e6 / parsing.processor,
        megabytes / parsing.processor, freeing.processor, peak);
}

const platform::Usage kUsage(
    "usage: bench_parser [MILLIONS]\n"
    "Measures the two-pass parser on a synthetic model of MILLIONS of instances (default 3), written in the\n"
    "benchmark's build folder, once in file order and once with every reference pointing forward. Prints the time,\n"
    "the throughput and the peak memory of each.\n"
    "\n"
    "  -h, --help  print this help\n");

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = kUsage.answerOptions(argc, argv)) return *status;
    const double millions = argc > 1 ? std::atof(argv[1]) : 3.0;
    const long long groups = static_cast<long long>(millions * 1e6 / 5);
    const std::filesystem::path folder = CLEAVIX_BENCH_DIR;
    const std::filesystem::path inOrder = folder / "bench_in_order.ifc";
    const std::filesystem::path reversed = folder / "bench_reversed.ifc";
    writeModel(inOrder, groups, false);
    writeModel(reversed, groups, true);
    std::printf("model: %.1f MB\n", std::filesystem::file_size(inOrder) / 1e6);
    parse("references backward", inOrder);
    parse("references forward", reversed);
    std::filesystem::remove(inOrder);
    std::filesystem::remove(reversed);
    return 0;
}
