// Tokenizer and stream throughput on a large model.
//
// Builds a model of at least 100 MB (by default 200 MB) by repeating the DATA section of a real model with its
// instance numbers shifted, then measures: tokenizing it from a plain file and from an .ifczip, and writing it
// through the plain and the zipped output streams. Prints MB/s for each and the peak memory of the process.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include "bench/PeakMemory.h"

#include "ifc/core/OutpoutFileStream.h"
#include "ifc/core/OutputZipFileStream.h"
#include "ifc/core/Tokenizer.h"
#include "platform/Arguments.h"
#include "platform/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every "#digits" of the text with the number raised by `shift`.
void appendShifted(std::string& out, const std::string& text, std::int64_t shift) {
    // After each '#' followed by a digit, the number is replaced by number + shift: with shift
    // 500, "#12" becomes "#512". A '#' inside a string is shifted too.
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] != '#' || i + 1 >= text.size() || text[i + 1] < '0' || text[i + 1] > '9') continue;
        std::int64_t number = 0;
        while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')
            number = number * 10 + (text[++i] - '0');
        out += std::to_string(number + shift);
    }
}

// atoll reads the digits after each '#', and a '#' with no digit after it counts as 0.
std::int64_t largestNumber(const std::string& text) {
    std::int64_t largest = 0;
    for (std::size_t i = text.find('#'); i != std::string::npos; i = text.find('#', i + 1))
        largest = std::max<std::int64_t>(largest, std::atoll(text.c_str() + i + 1));
    return largest;
}

std::string buildModel(const std::string& source, std::uint64_t targetBytes) {
    const std::size_t dataStart = source.find("DATA;") + 5;
    const std::size_t dataEnd = source.rfind("ENDSEC;");
    // When "DATA;" is missing, npos + 5 wraps around in size_t. That is why dataStart is compared
    // with npos + 5 instead of npos.
    if (dataStart == std::string::npos + 5 || dataEnd == std::string::npos || dataEnd < dataStart) {
        std::fprintf(stderr, "the model has no DATA section\n");
        std::exit(1);
    }
    const std::string data = source.substr(dataStart, dataEnd - dataStart);
    // One more than the largest number, so the shifted copies never share a number.
    const std::int64_t step = largestNumber(data) + 1;
    std::string model = source.substr(0, dataStart);
    // The last copy can pass the target by up to one DATA section, hence the extra room.
    model.reserve(targetBytes + source.size());
    // Copy 0 is shifted by 0, and copies are added until the model reaches targetBytes. A target
    // of 0 leaves only the header and the trailer.
    for (std::int64_t copy = 0; model.size() < targetBytes; ++copy) appendShifted(model, data, copy * step);
    model += "ENDSEC;\nEND-ISO-10303-21;\n";
    return model;
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Rates are in decimal megabytes per second.
void printRate(const char* what, std::uint64_t bytes, double time) {
    std::printf("%-34s %8.1f MB/s  (%.0f MB in %.3f s)\n", what, bytes / 1e6 / time, bytes / 1e6, time);
}

// Tokenizes the whole file as the parser's first pass does: releases after every statement and reads every value.
void tokenize(const char* what, const std::filesystem::path& file, std::uint64_t bytes) {
    const Clock::time_point start = Clock::now();
    Tokenizer tokenizer(platform::utf8ToUtf16(file.string()), 0xA00000, nullptr);
    if (!tokenizer.stream || !tokenizer.stream->isOpen()) {
        std::fprintf(stderr, "cannot open %s\n", file.string().c_str());
        std::exit(1);
    }
    std::uint64_t count = 0;
    double checksum = 0;
    // count covers every token before the end-of-file token.
    for (Token* token = tokenizer.nextToken(); !token->is<EndOfFileToken>(); token = tokenizer.nextToken(), ++count) {
        switch (token->kind) {
            // Each value is read and added to the printed checksum, so every token's value is
            // actually used.
            case TokenKind::Identifier: checksum += token->as<IdentifierToken>()->id; break;
            case TokenKind::RealDataType: checksum += token->as<RealDataTypeToken>()->value; break;
            case TokenKind::Wstring: checksum += token->as<WstringToken>()->text.size(); break;
            // Tokens are released at each ';', so only one statement's tokens are held at a time.
            case TokenKind::Semicolon: tokenizer.releaseTokens(); break;
            case TokenKind::Header: delete token; break;
            default: break;
        }
    }
    const double time = seconds(start);
    printRate(what, bytes, time);
    std::printf("%-34s %8.1f M tokens/s (%llu tokens, checksum %g)\n", "", count / 1e6 / time,
                static_cast<unsigned long long>(count), checksum);
}

// Extra arguments follow the path and nullptr: main passes a 64-bit value to the plain stream and
// nothing to the zipped one.
template <class Stream, class... Args>
void write(const char* what, const std::string& model, const std::filesystem::path& file, Args... args) {
    const Clock::time_point start = Clock::now();
    Stream stream(platform::utf8ToUtf16(file.string()), nullptr, args...);
    // Writers append a value at a time: feed it in statement-sized pieces.
    for (std::size_t at = 0; at < model.size(); at += 64) stream.writeString(std::string_view(model).substr(at, 64));
    // The timing includes close, so the final flush and, for the zip, finishing the archive are
    // counted.
    const bool ok = stream.close();
    printRate(what, model.size(), seconds(start));
    if (!ok) std::fprintf(stderr, "writing %s failed\n", file.string().c_str());
}

// Forgets the peak so far, so that what follows is measured alone (where the system allows it).
void resetPeakMemory() {
#ifdef __linux__
    // On Linux, writing "5" to clear_refs resets the process's peak resident set size.
    std::ofstream("/proc/self/clear_refs") << "5";
#endif
}

const platform::Usage kUsage(
    "usage: bench_tokenizer [MEGABYTES [MODEL]]\n"
    "Measures the tokenizer and the streams on a model of at least MEGABYTES (default 200) made in the benchmark's\n"
    "build folder by repeating the DATA section of MODEL (default: IFC2X3__duplex.ifc of the shared test data):\n"
    "tokenizing it from a plain file and from an .ifczip, and writing it through the plain and the zipped output\n"
    "streams. Prints MB/s for each and the peak memory of the process.\n"
    "\n"
    "  -h, --help  print this help\n");

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = kUsage.answerOptions(argc, argv)) return *status;
    // Megabytes are decimal. Text that strtoull cannot read gives 0, and then a model with no
    // copies.
    const std::uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 200;
    const std::filesystem::path source = argc > 2
                                             ? std::filesystem::path(argv[2])
                                             : std::filesystem::path(CLEAVIX_BENCH_TESTDATA) / "IFC2X3__duplex.ifc";
    if (!std::filesystem::exists(source)) {
        std::fprintf(stderr, "no model at %s\n", source.string().c_str());
        return 1;
    }
    const std::filesystem::path dir(CLEAVIX_BENCH_DIR);
    const std::filesystem::path plain = dir / "bench-model.ifc";
    const std::filesystem::path zipped = dir / "bench-model.ifczip";
    {
        const std::string model = buildModel(readFile(source), megabytes * 1000000);
        std::printf("model: %s repeated to %.1f MB\n", source.filename().string().c_str(), model.size() / 1e6);
        write<FileStream::OutpoutFileStream>("write plain (OutpoutFileStream)", model, plain, std::uint64_t{0xA00000});
        write<FileStream::OutputZipFileStream>("write zipped (OutputZipFileStream)", model, zipped);
        std::printf("zipped size: %.1f MB\n", std::filesystem::file_size(zipped) / 1e6);
    }
    // The plain file's size is used for both tokenize rates, so the zipped rate counts
    // uncompressed megabytes.
    const std::uint64_t bytes = std::filesystem::file_size(plain);
    // The peak is reset before each run, so each reported peak belongs to one run alone.
    resetPeakMemory();
    tokenize("tokenize plain .ifc", plain, bytes);
    std::printf("peak memory while tokenizing plain: %.1f MiB\n", peakMemoryMiB());
    resetPeakMemory();
    tokenize("tokenize .ifczip", zipped, bytes);
    std::printf("peak memory while tokenizing zipped: %.1f MiB\n", peakMemoryMiB());
    std::filesystem::remove(plain);
    std::filesystem::remove(zipped);
    return 0;
}
