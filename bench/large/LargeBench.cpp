// The whole road on large models: tokenizing, reading into typed objects, save-active, export of one element and
// separate storeys, each measured in a process of its own (so that its peak resident memory is its own), side by
// side with a peer toolkit reading the same file.
//
// The models are made in the benchmark's build folder from the shared test data and kept there for the next run.
// Each measure runs N times (2 unless --repeat says otherwise) and its fastest run counts: single runs on a shared
// machine differ by up to a third, and several targets set a figure of one process against one of another.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>
#include "bench/PeakMemory.h"
#ifdef __linux__
#include <malloc.h>
#endif

#include "LargeModel.h"
#include "host/Host.h"
#include "ifc/core/EntityMap.h"
#include "ifc/core/IfcEntity.h"
#include "ifc/core/IfcModel.h"
#include "ifc/core/IfcParser.h"
#include "ifc/core/MemoryBlock.h"
#include "ifc/core/Tokenizer.h"
#include "platform/Arguments.h"
#include "platform/Text.h"

namespace {

namespace fs = std::filesystem;
using Figures = std::map<std::string, double>;

// Processor time of this process: the machine that runs the benchmark is often shared, and the targets are per core.
using Clock = std::clock_t;
// Processor time of this process, not wall time.
Clock now() { return std::clock(); }
// Processor seconds used since `since`.
double seconds(Clock since) { return static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC; }

std::int32_t reportError(std::string key, std::u16string message, std::int32_t) {
    std::fprintf(stderr, "error %s: %s\n", key.c_str(), platform::utf16ToUtf8(message).c_str());
    return 0;
}

// File paths go to the model and tokenizer as UTF-16.
std::u16string wide(const fs::path& path) { return platform::utf8ToUtf16(path.string()); }

// Every figure a measure process reports is a line of "key value", which runMeasure parses back.
void print(const char* key, double value) { std::printf("%s %.6f\n", key, value); }

// ---- the measures (each runs in its own process) ----

int measureTokenize(const fs::path& file) {
    const Clock start = now();
    // The tokenizer is built inside the timed span, so opening the file counts in "time".
    Tokenizer tokenizer(wide(file), 0xA00000, nullptr);
    if (!tokenizer.stream || !tokenizer.stream->isOpen()) return 1;
    std::uint64_t count = 0;
    // Counts every token before EndOfFileToken; the end token itself is not counted.
    for (Token* token = tokenizer.nextToken(); !token->is<EndOfFileToken>(); token = tokenizer.nextToken(), ++count) {
        // releaseTokens is called at each semicolon, the end of every STEP statement, so the run
        // does not hold the whole file's tokens.
        if (token->is<SemicolonToken>()) tokenizer.releaseTokens();
        // Header tokens are deleted here by the caller, apart from the releaseTokens path.
        if (token->is<HeaderToken>()) delete token;
    }
    print("time", seconds(start));
    print("tokens", static_cast<double>(count));
    return 0;
}

// The stand-in host's own load of the model, as its command line does it before any click: the objects, their
// relations and their boxes, without the plugin.
int measureHostLoad(const fs::path& file) {
    Host host;
    std::string error;
    const Clock start = now();
    // The load time is printed even when the load fails.
    const bool loaded = host.loadModel(wide(file), error);
    print("load", seconds(start));
    if (!loaded) {
        std::fprintf(stderr, "the host cannot load %s: %s\n", file.string().c_str(), error.c_str());
        return 1;
    }
    print("objects", static_cast<double>(host.scene.objects().size()));
    print("peak", peakMemoryMiB());
    return 0;
}

// Reads the file into a model that is the current one; false when the parse failed.
bool readModel(IfcModel& model, const fs::path& file, Figures& figures) {
    // openFile reads into IfcModel::current, so the model is made current first.
    IfcModel::current = &model;
    const Clock start = now();
    IfcModel::openFile(wide(file));
    figures["read"] = seconds(start);
    // Numbered instances come from the entity map, and inline values are counted apart from them.
    // Their sum is the instance total used by checkRun.
    figures["instances"] = static_cast<double>(model.getEntityMap().size());
    figures["inline"] = static_cast<double>(model.parser->inlineEntities.size());
    return model.parser->status == IfcParser::kParsed;
}

void printFigures(const Figures& figures) {
    // Figures is a std::map, so the lines come out sorted by key.
    for (const auto& [key, value] : figures) print(key.c_str(), value);
}

// The bytes of one object of the entity's class: what its factory takes from a store for one, or what the heap gave
// this one.
double objectBytes(IfcModel& model, const IFC::IfcEntity& entity) {
    IfcParser& parser = *model.parser;
    // The cast to void* gives the start of the most derived object. That is the address the store
    // or the heap handed out, and the one holdsObject and malloc_usable_size need.
    const void* whole = dynamic_cast<const void*>(&entity);
    if (!parser.stringStore->holdsObject(whole)) {
#ifdef __linux__
        // An object outside the store came from the heap, and its size is the usable size of that
        // allocation.
        return static_cast<double>(malloc_usable_size(const_cast<void*>(whole)));
#else
        return 0;
#endif
    }
    std::string name = platform::utf16ToUtf8(entity.getTypeName());
    // Factories are keyed by the type name in upper case.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto factory = parser.factories.find(name);
    if (factory == parser.factories.end()) return 0;
    MemoryBlock scratch(4096);
    // A throwaway object is built in a scratch block so that the block's objectBytes tells what
    // one object of the class takes.
    IFC::IfcEntity* sample = factory->second(scratch);
    // The sample lives in the scratch block, so only its destructor is run and it is never
    // deleted.
    sample->~IfcEntity();
    return static_cast<double>(scratch.objectBytes());
}

// The instances per class, with the bytes of the class's object, for the commonest classes.
void printCommonestClasses(IfcModel& model) {
    struct ClassFigures {
        std::uint64_t count = 0;
        const IFC::IfcEntity* sample = nullptr;
    };
    // Keys compare the pointers getTypeName returns, not their texts. Each class's sample is the
    // last instance seen.
    std::unordered_map<const char16_t*, ClassFigures> classes;
    auto count = [&](const IFC::IfcEntity* entity) {
        ClassFigures& figures = classes[entity->getTypeName()];
        ++figures.count;
        figures.sample = entity;
    };
    for (const auto& [number, entity] : model.getEntityMap()) count(entity);
    for (const IFC::IfcEntity* entity : model.parser->inlineEntities) count(entity);
    std::vector<std::pair<const char16_t*, ClassFigures>> sorted(classes.begin(), classes.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second.count > b.second.count; });
    for (std::size_t i = 0; i < sorted.size() && i < 6; ++i)
        std::printf("class %s %llu %.1f\n", platform::utf16ToUtf8(sorted[i].first).c_str(),
                    static_cast<unsigned long long>(sorted[i].second.count),
                    objectBytes(model, *sorted[i].second.sample));
}

// Turns products into (stepId, relatedStep) pairs, the form markOutput takes.
StepIdList pairsOf(const std::vector<const LargeModelProduct*>& products) {
    StepIdList pairs;
    pairs.reserve(products.size());
    for (const LargeModelProduct* product : products) pairs.push_back({product->stepId, product->relatedStep});
    return pairs;
}

// The marking chain of one output, as the plugin runs it; its time goes to figures["mark"] (summed), and each
// pass's to figures["mark.PASS"], timed from its start to the next stage's.
void markOutput(IfcModel& model, const StepIdList& keep, const StepIdList& drop, Figures& figures) {
    const Clock start = now();
    Clock passStart = start;
    // `running` starts at Done to mean no pass has begun yet. The first call of the callback only
    // starts a clock.
    MarkingStage running = MarkingStage::Done;
    // Each call closes the pass that was running and starts `next`. With calls for A, then B, then
    // Done, A is timed from the first call to the second, and B from the second to the third. The
    // callback always returns true.
    model.markOutput(keep, drop, [&](MarkingStage next) {
        const Clock end = now();
        if (running != MarkingStage::Done)
            figures[std::string("mark.") + markingStageName(running)] +=
                static_cast<double>(end - passStart) / CLOCKS_PER_SEC;
        running = next;
        passStart = end;
        return true;
    });
    figures["mark"] += seconds(start);
}

bool writeOutput(const fs::path& output, Figures& figures) {
    const Clock start = now();
    // writeFile writes IfcModel::current, the model readModel made current.
    const bool written = IfcModel::writeFile(wide(output));
    figures["write"] += seconds(start);
    // Bytes are summed over outputs, and a failed write adds 0.
    figures["written"] += written ? static_cast<double>(fs::file_size(output)) : 0;
    // Each output is deleted at once, so the disk holds at most one output at a time.
    fs::remove(output);
    return written;
}

// The storey each product stands in (0 for none): the nearest storey on its way up.
std::unordered_map<std::int32_t, std::int32_t> storeyOfProducts(const LargeModelInfo& info) {
    // Walks each product's relatedStep chain upward. It stops at a storey, at 0, at a number that
    // is no product, or after 64 hops. For example, 50 → 40 → 12, where 12 is a storey, gives 12.
    // A chain that leaves the products or runs out of hops gives 0.
    const std::set<std::int32_t> storeys(info.storeys.begin(), info.storeys.end());
    std::unordered_map<std::int32_t, std::int32_t> related;
    for (const LargeModelProduct& product : info.products) related[product.stepId] = product.relatedStep;
    std::unordered_map<std::int32_t, std::int32_t> storeyOf;
    for (const LargeModelProduct& product : info.products) {
        std::int32_t at = product.stepId;
        for (int hops = 0; at && !storeys.count(at) && hops < 64; ++hops) {
            const auto up = related.find(at);
            at = up == related.end() ? 0 : up->second;
        }
        storeyOf[product.stepId] = storeys.count(at) ? at : 0;
    }
    return storeyOf;
}

// Reads the file and the products list written beside it. "read" reports memory and classes.
// "save", "export" and "storeys" mark and write outputs. Any other name returns 2.
int measureOutputs(const std::string& what, const fs::path& file) {
    LargeModelInfo info;
    if (!readProducts(fs::path(file.string() + ".products"), info)) {
        std::fprintf(stderr, "no products beside %s\n", file.string().c_str());
        return 1;
    }
    Figures figures;
    IfcModel model(&reportError, nullptr);
    if (!readModel(model, file, figures)) return 1;
    // As the plugin reads its sources: the outputs change no reference.
    model.setReferencesFixed(true);
    if (what == "read") {
        // The peak is taken right after the read, before any marking.
        figures["peak"] = peakMemoryMiB();
        // What the instances take in the store (their objects), and the store's pages with the texts.
        figures["objects"] = static_cast<double>(model.parser->stringStore->objectBytes()) / 1048576.0;
        figures["pages"] =
            static_cast<double>(model.parser->stringStore->pageCount()) * IfcParser::kStorePageSize / 1048576.0;
        printFigures(figures);
        printCommonestClasses(model);
        return 0;
    }
    // For example, out-save-IFC2X3-100MB.ifc, beside the model.
    const fs::path output = file.parent_path() / ("out-" + what + "-" + file.stem().string() + ".ifc");
    std::vector<const LargeModelProduct*> all;
    // `all` points into info.products, which outlives every use of it here.
    for (const LargeModelProduct& product : info.products) all.push_back(&product);
    bool written = true;
    if (what == "save") {
        // Save-active keeps every product and drops none.
        markOutput(model, pairsOf(all), {}, figures);
        written = writeOutput(output, figures);
    } else if (what == "export") {
        // One wall (or the middle product) of the middle copy, everything else dropped.
        const LargeModelProduct* chosen = all[all.size() / 2];
        // Searches from the middle onward for the first class whose name starts with "IfcWall",
        // and keeps the middle product when none does.
        for (std::size_t i = all.size() / 2; i < all.size(); ++i) {
            if (all[i]->className.rfind("IfcWall", 0) == 0) {
                chosen = all[i];
                break;
            }
        }
        std::vector<const LargeModelProduct*> others;
        for (const LargeModelProduct* product : all)
            if (product != chosen) others.push_back(product);
        markOutput(model, pairsOf({chosen}), pairsOf(others), figures);
        written = writeOutput(output, figures);
    } else if (what == "storeys") {
        const auto storeyOf = storeyOfProducts(info);
        // One output per storey. Products with storey 0 are dropped from every output.
        for (std::int32_t storey : info.storeys) {
            std::vector<const LargeModelProduct*> kept, dropped;
            for (const LargeModelProduct* product : all)
                (storeyOf.at(product->stepId) == storey ? kept : dropped).push_back(product);
            markOutput(model, pairsOf(kept), pairsOf(dropped), figures);
            // `written` comes last, so every storey is still marked and written after a failed
            // write.
            written = writeOutput(output, figures) && written;
        }
        // checkRun divides the summed marking time by this to get the time of one output.
        figures["outputs"] = static_cast<double>(info.storeys.size());
    } else {
        return 2;
    }
    if (!written) return 1;
    // This peak covers the read, the markings and the writes.
    figures["peak"] = peakMemoryMiB();
    printFigures(figures);
    return 0;
}

// ---- the run ----

// Runs a command, its standard output parsed as "key value" lines (and "class NAME COUNT BYTES" lines).
bool runMeasure(const std::string& command, Figures& figures, std::vector<std::string>* classLines = nullptr) {
    // Every measure uses the same temporary file, and runs one after another.
    const fs::path outFile = fs::temp_directory_path() / "cleavix-bench-large.out";
    const int status = std::system((command + " > \"" + outFile.string() + "\"").c_str());
    std::ifstream in(outFile);
    for (std::string line; std::getline(in, line);) {
        // A class line goes to `classLines` without its "class " prefix, or is dropped when none
        // is given.
        if (line.rfind("class ", 0) == 0) {
            if (classLines) classLines->push_back(line.substr(6));
            continue;
        }
        std::istringstream words(line);
        std::string key;
        double value = 0;
        // Lines that do not start with a word and a number are skipped.
        if (words >> key >> value) figures[key] = value;
    }
    fs::remove(outFile);
    // Succeeds only when the command exits with 0; figures are parsed either way.
    return status == 0;
}

// One model's results: its file size in bytes, the figures of each measure and the class lines of
// the read measure.
struct ModelRun {
    std::string name;  // "IFC2X3 300 MB"
    std::string schema;
    std::uint64_t megabytes = 0;
    double bytes = 0;
    Figures tokenize, read, save, exported, storeys, host, peer;
    std::vector<std::string> classes;
    bool ok = true;
};

double get(const Figures& figures, const char* key) {
    const auto it = figures.find(key);
    // A missing figure reads as 0, so a measure that failed or was not run shows as 0 in the table
    // and the checks.
    return it == figures.end() ? 0.0 : it->second;
}

// Read, marking and writing of one measure.
double roadTime(const Figures& figures) { return get(figures, "read") + get(figures, "mark") + get(figures, "write"); }

// Decimal MB per second, and 0 when the time is 0 or missing.
double rate(double bytes, double time) { return time > 0 ? bytes / 1e6 / time : 0; }

// The time a measure spent: whichever of its parts it reports.
double spentTime(const Figures& figures) {
    double total = 0;
    // Sums whichever of these keys a measure reported. Tokenize gives "time", read gives "read",
    // save gives "read", "mark" and "write", host gives "load", and the peer gives "open" and
    // "lines".
    for (const char* key : {"time", "read", "mark", "write", "load", "open", "lines"}) total += get(figures, key);
    return total;
}

// Runs a measure `repeat` times and keeps the figures of its fastest run.
bool runFastest(const std::string& command, int repeat, Figures& figures,
                std::vector<std::string>* classLines = nullptr) {
    // The first run is always kept. A later run replaces it only when it took strictly less time.
    for (int i = 0; i < repeat; ++i) {
        Figures attempt;
        std::vector<std::string> lines;
        // The first failed run ends the loop with false, and the figures of earlier runs stay.
        if (!runMeasure(command, attempt, classLines ? &lines : nullptr)) return false;
        if (i > 0 && spentTime(attempt) >= spentTime(figures)) continue;
        figures = std::move(attempt);
        // The class lines are those of the same run whose figures are kept.
        if (classLines) *classLines = std::move(lines);
    }
    return true;
}

void printTable(const std::vector<ModelRun>& runs) {
    std::printf("\n%-16s %9s %9s %9s %9s %9s %9s %9s %9s\n", "model", "tokenize", "read", "save", "export", "storeys",
                "host load", "peer open", "peer line");
    std::printf("%-16s %9s %9s %9s %9s %9s %9s %9s %9s\n", "", "MB/s", "MB/s", "MB/s", "MB/s", "MB/s", "MB/s", "MB/s",
                "MB/s");
    for (const ModelRun& run : runs) {
        std::printf("%-16s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f\n", run.name.c_str(),
                    rate(run.bytes, get(run.tokenize, "time")), rate(run.bytes, get(run.read, "read")),
                    rate(run.bytes, roadTime(run.save)), rate(run.bytes, roadTime(run.exported)),
                    rate(run.bytes, roadTime(run.storeys)), rate(run.bytes, get(run.host, "load")),
                    rate(run.bytes, get(run.peer, "open")), rate(run.bytes, get(run.peer, "lines")));
        // The second row of each model is its peaks. The peer's peak is divided by 1024 to print
        // under the same "peak MiB" heading.
        std::printf("%-16s %9.0f %9.0f %9.0f %9.0f %9.0f %9.0f %9.0f %9s  peak MiB\n", "", get(run.tokenize, "peak"),
                    get(run.read, "peak"), get(run.save, "peak"), get(run.exported, "peak"), get(run.storeys, "peak"),
                    get(run.host, "peak"), get(run.peer, "peak") / 1024.0, "");
    }
}

// Prints one target's verdict; false when missed.
bool check(const std::string& what, double value, double limit, bool atMost) {
    // With atMost the value must not exceed the limit; otherwise it must reach it.
    const bool met = atMost ? value <= limit : value >= limit;
    std::printf("  %-66s %8.2f %s %6.2f  %s\n", what.c_str(), value, atMost ? "<=" : ">=", limit,
                met ? "met" : "MISSED");
    return met;
}

// The targets of one model, and its growth from the smaller model of the same release.
void checkRun(const ModelRun& run, const ModelRun* smaller) {
    std::printf("\n%s (%.1f MB, %.0f instances + %.0f inline values)\n", run.name.c_str(), run.bytes / 1e6,
                get(run.read, "instances"), get(run.read, "inline"));
    const double read = get(run.read, "read");
    std::printf(
        "  read %.2f s, save-active %.2f s (mark %.2f s, write %.2f s), export %.2f s (mark %.3f s), "
        "storeys %.2f s (mark %.2f s, write %.2f s)\n",
        read, roadTime(run.save), get(run.save, "mark"), get(run.save, "write"), roadTime(run.exported),
        get(run.exported, "mark"), roadTime(run.storeys), get(run.storeys, "mark"), get(run.storeys, "write"));
    // Inline values count as instances for the bytes per instance.
    const double instances = get(run.read, "instances") + get(run.read, "inline");
    std::printf(
        "  peak of a full read: %.0f MiB = %.2f x file, %.0f bytes per instance (the instances' objects "
        "%.0f MiB, the store's pages with them and the texts %.0f MiB, the rest mostly their lists); "
        "commonest classes (count, bytes of the object):\n",
        get(run.read, "peak"), get(run.read, "peak") * 1048576 / run.bytes,
        instances > 0 ? get(run.read, "peak") * 1048576 / instances : 0, get(run.read, "objects"),
        get(run.read, "pages"));
    for (const std::string& line : run.classes) std::printf("    %s\n", line.c_str());
    // The peer checks run only when a peer was measured. Its time over ours, at 1.6 or more, means
    // our full read is at least that much faster.
    if (!run.peer.empty()) {
        check("full read vs peer open-model (speed ratio)", get(run.peer, "open") / read, 1.6, false);
        check("full read vs peer every-line read (speed ratio)", get(run.peer, "lines") / read, 8, false);
        check("peak memory of a full read / the peer's peak", get(run.read, "peak") * 1024 / get(run.peer, "peak"), 1,
              true);
        check("the stand-in host's load / peer open-model (time ratio)", get(run.host, "load") / get(run.peer, "open"),
              1, true);
    }
    check("save-active MB/s", rate(run.bytes, roadTime(run.save)), 70, false);
    check("separate 10 storeys / one save-active (time ratio)", roadTime(run.storeys) / roadTime(run.save), 2, true);
    check("peak memory of a full read / file size", get(run.read, "peak") * 1048576 / run.bytes, 3, true);
    check("peak memory of the stand-in host's load / file size", get(run.host, "peak") * 1048576 / run.bytes, 3, true);
    // Each marking is set against the read of its own process: the two ran under the same conditions, where the read
    // measure's process may have met a busier minute.
    const double storeyMark = get(run.storeys, "mark") / std::max(1.0, get(run.storeys, "outputs"));
    check("marking chain of one output / its read (save-active)", get(run.save, "mark") / get(run.save, "read"), 0.25,
          true);
    check("marking chain of one output / its read (export selected)",
          get(run.exported, "mark") / get(run.exported, "read"), 0.25, true);
    check("marking chain of one output / its read (one storey of ten)", storeyMark / get(run.storeys, "read"), 0.25,
          true);
    if (!smaller) return;
    // Every figure may grow at most x2.2 for each doubling of the file, compounded: x3.49 from 100 MB to 300 MB.
    const double growth = run.bytes / smaller->bytes;
    const double limit = std::pow(growth, std::log2(2.2));
    std::printf("  growth from %s (file x%.2f): every figure at most x%.2f (x2.2 for a model twice as large)\n",
                smaller->name.c_str(), growth, limit);
    const std::pair<const char*, std::pair<double, double>> figures[] = {
        {"tokenize time", {get(smaller->tokenize, "time"), get(run.tokenize, "time")}},
        {"tokenize peak", {get(smaller->tokenize, "peak"), get(run.tokenize, "peak")}},
        {"read time", {get(smaller->read, "read"), read}},
        {"read peak", {get(smaller->read, "peak"), get(run.read, "peak")}},
        {"save-active time", {roadTime(smaller->save), roadTime(run.save)}},
        {"save-active peak", {get(smaller->save, "peak"), get(run.save, "peak")}},
        {"marking chain time (save-active)", {get(smaller->save, "mark"), get(run.save, "mark")}},
        {"marking chain time (export selected)", {get(smaller->exported, "mark"), get(run.exported, "mark")}},
        {"marking chain time (separate storeys)", {get(smaller->storeys, "mark"), get(run.storeys, "mark")}},
        {"export time", {roadTime(smaller->exported), roadTime(run.exported)}},
        {"export peak", {get(smaller->exported, "peak"), get(run.exported, "peak")}},
        {"stand-in host's load time", {get(smaller->host, "load"), get(run.host, "load")}},
        {"stand-in host's load peak", {get(smaller->host, "peak"), get(run.host, "peak")}},
        {"storeys time", {roadTime(smaller->storeys), roadTime(run.storeys)}},
        {"storeys peak", {get(smaller->storeys, "peak"), get(run.storeys, "peak")}},
    };
    for (const auto& [what, pair] : figures)
        if (pair.first > 0) check(std::string("growth of ") + what, pair.second / pair.first, limit, true);
}

const platform::Usage kUsage(
    "usage: bench_large [--huge] [--peer FOLDER] [--sizes MB,MB,...] [--repeat N]\n"
    "       bench_large make SOURCE TARGET MB\n"
    "       bench_large measure tokenize|read|save|export|storeys|host FILE\n"
    "Measures the whole road on large models of each release, made from the shared test data in the benchmark's\n"
    "build folder and kept there: tokenizing, reading, save-active, the export of one element and separate storeys,\n"
    "each in a process of its own, and prints the table (it takes some twenty minutes). The two other forms are the\n"
    "steps it runs: making one large model (and TARGET.products), and one measure of one file (host: the stand-in\n"
    "host's own load of the model, before any click).\n"
    "\n"
    "  --huge           add models of 1000 MB\n"
    "  --peer FOLDER    measure the peer toolkit installed in FOLDER beside (see scripts/bench)\n"
    "  --sizes MB,...   the sizes of the models (default: 100,300)\n"
    "  --repeat N       run each measure N times and keep the fastest (default: 2)\n"
    "  -h, --help       print this help\n");

}  // namespace

// "make" and "measure" are the forms the default run starts as child processes of this same
// program, with arguments it builds itself.
int main(int argc, char** argv) {
    // The absolute path lets the child commands run this program from any working folder.
    const std::string self = fs::absolute(argv[0]).string();
    if (argc == 5 && std::string(argv[1]) == "make") {
        LargeModelInfo info;
        // Sizes are decimal: MB times 1000000.
        if (!makeLargeModel(argv[2], argv[3], std::strtoull(argv[4], nullptr, 10) * 1000000, 10, info)) return 1;
        // measureOutputs reads this products list beside the model.
        writeProducts(std::string(argv[3]) + ".products", info);
        std::printf("made %s: %.1f MB, %d copies, %zu storeys, %zu products\n", argv[3], info.bytes / 1e6, info.copies,
                    info.storeys.size(), info.products.size());
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "measure") {
        const std::string what = argv[2];
        if (what == "tokenize") {
            const int status = measureTokenize(argv[3]);
            // The peak is the high-water mark, so it still includes the tokenizer destroyed before
            // this call.
            print("peak", peakMemoryMiB());
            return status;
        }
        if (what == "host") return measureHostLoad(argv[3]);
        return measureOutputs(what, argv[3]);
    }

    bool huge = false;
    int repeat = 2;
    std::string peer;
    std::vector<std::uint64_t> sizes = {100, 300};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--huge")
            huge = true;
        else if (arg == "--peer" && i + 1 < argc)
            peer = argv[++i];
        else if (arg == "--repeat" && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--sizes" && i + 1 < argc) {
            sizes.clear();
            // "100,300" gives 100 and 300. An empty piece, as after a trailing comma, gives a size
            // of 0.
            for (std::stringstream list(argv[++i]); list.good();) {
                std::string size;
                std::getline(list, size, ',');
                sizes.push_back(std::strtoull(size.c_str(), nullptr, 10));
            }
        } else if (platform::isOption(arg)) {
            // Any other option goes to kUsage, which answers help or refuses.
            return kUsage.answer(arg);
        } else {
            return kUsage.refuse("unexpected argument: " + arg);
        }
    }
    // The 1000 MB model comes after the listed sizes.
    if (huge) sizes.push_back(1000);
    const fs::path dir = fs::path(CLEAVIX_BENCH_DIR) / "models";
    fs::create_directories(dir);
    const std::pair<const char*, const char*> sources[] = {{"IFC2X3", "IFC2X3__duplex.ifc"},
                                                           {"IFC4", "IFC4__AC20-FZK-Haus.ifc"}};
    std::vector<ModelRun> runs;
    // Runs follow schema, then the order of --sizes. checkRun compares each run with the previous
    // run of the same schema, so growth reads as from a smaller model only when the sizes ascend.
    for (const auto& [schema, sourceName] : sources) {
        const fs::path source = fs::path(CLEAVIX_BENCH_TESTDATA) / sourceName;
        for (std::uint64_t megabytes : sizes) {
            ModelRun run;
            run.schema = schema;
            run.megabytes = megabytes;
            run.name = std::string(schema) + " " + std::to_string(megabytes) + " MB";
            const fs::path file = dir / (std::string(schema) + "-" + std::to_string(megabytes) + "MB.ifc");
            // Models already made, together with their products lists, are reused.
            if (!fs::exists(file) || !fs::exists(file.string() + ".products")) {
                // The model, one output beside it and some room to spare.
                if (fs::space(dir).available < megabytes * 2500000 + 1000000000) {
                    std::printf("%s: not enough free disk space, left out\n", run.name.c_str());
                    continue;
                }
                const std::string make = "\"" + self + "\" make \"" + source.string() + "\" \"" + file.string() +
                                         "\" " + std::to_string(megabytes);
                // A failed make ends the whole run.
                if (std::system(make.c_str()) != 0) return 1;
            }
            run.bytes = static_cast<double>(fs::file_size(file));
            // Flushes this process's buffered lines before the child processes run, so they come
            // out before anything the children print.
            std::fflush(stdout);
            const std::string quoted = "\"" + file.string() + "\"";
            const std::string measure = "\"" + self + "\" measure ";
            // The chain stops at the first failed measure, and the measures after it keep no
            // figures.
            run.ok = runFastest(measure + "tokenize " + quoted, repeat, run.tokenize) &&
                     runFastest(measure + "read " + quoted, repeat, run.read, &run.classes) &&
                     runFastest(measure + "save " + quoted, repeat, run.save) &&
                     runFastest(measure + "export " + quoted, repeat, run.exported) &&
                     runFastest(measure + "storeys " + quoted, repeat, run.storeys) &&
                     runFastest(measure + "host " + quoted, repeat, run.host);
            if (!run.ok) std::printf("%s: a measure failed (see its messages above)\n", run.name.c_str());
            // The peer runs as a Node.js script with the peer's folder and the model. Its failure
            // is reported but does not mark the run as failed.
            if (!peer.empty() &&
                !runFastest("node \"" CLEAVIX_BENCH_SOURCE "/peer.js\" \"" + peer + "\" " + quoted, repeat, run.peer))
                std::printf("%s: the peer failed\n", run.name.c_str());
            std::printf("measured %s\n", run.name.c_str());
            std::fflush(stdout);
            // Runs are kept even when a measure failed, so the table and checks still show them.
            runs.push_back(std::move(run));
        }
    }
    printTable(runs);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // The previous run counts as smaller only when it is of the same schema.
        const ModelRun* smaller = i > 0 && runs[i - 1].schema == runs[i].schema ? &runs[i - 1] : nullptr;
        checkRun(runs[i], smaller);
    }
    return 0;
}
