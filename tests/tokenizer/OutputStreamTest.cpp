/*
 * Checks the output streams that write step files: OutpoutFileStream for plain files, and
 * OutputZipFileStream, which deflates into one member of an archive. Output is buffered. The plain
 * stream starts each opening with a ten-byte blank line, keeps the last ten bytes of its buffer so
 * moveBack can take them back, and writes each UTF-16 unit as its low byte. A failed flush throws
 * WriteFailure and a failed close returns false; in both cases the tests expect a report and no
 * file left on disk. Results are read back with readAll, with minizip directly, and through the
 * project's own input streams and Tokenizer.
 */
#include <gtest/gtest.h>
#include <unzip.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ifc/core/InputZipFileStream.h"
#include "ifc/core/OutpoutFileStream.h"
#include "ifc/core/OutputZipFileStream.h"
#include "ifc/core/Tokenizer.h"
#include "platform/ZipFileLayer.h"
#include "tokenizer/StreamFixtures.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

using fixtures::captureReport;
using fixtures::readAll;
using fixtures::reports;
using fixtures::u16;

namespace {

using FileStream::OutpoutFileStream;
using FileStream::OutputZipFileStream;
using FileStream::WriteFailure;

// Nine blanks and a line break make ten bytes; moveBack(-10) on a fresh stream removes exactly
// these.
const std::string kLeading = "         \n";

struct OutputStreamTest : ::testing::Test {
    fixtures::Scratch scratch;
};

// Lists member names in archive order, or nothing if the archive does not open.
std::vector<std::string> memberNames(const std::filesystem::path& archive) {
    std::vector<std::string> names;
    // Through the library's own file layer: a narrow path would not reach a wide name on Windows.
    zlib_filefunc64_def layer = platform::zipFileLayer();
    unzFile zip = unzOpen2_64(platform::utf16ToUtf8(u16(archive)).c_str(), &layer);
    if (!zip) return names;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        names.push_back(name);
    }
    unzClose(zip);
    return names;
}

std::string readMember(const std::filesystem::path& archive) {
    // Opened without a member path, so it reads the archive's first member.
    FileStream::InputZipFileStream stream(u16(archive), captureReport, 0xA00000);
    std::string bytes;
    for (int b = stream.get(); b >= 0; b = stream.get()) bytes.push_back(static_cast<char>(b));
    return bytes;
}

TEST_F(OutputStreamTest, PlainFileBeginsWithBlanksAndKeepsLowBytes) {
    const auto empty = scratch.path("empty.ifc");
    // A stream closed with nothing written still holds the leading blank line.
    EXPECT_TRUE(OutpoutFileStream(u16(empty), captureReport, 0xA00000).close());
    EXPECT_EQ(readAll(empty), kLeading);

    const auto file = scratch.path("text.ifc");
    OutpoutFileStream stream(u16(file), captureReport, 0xA00000);
    ASSERT_TRUE(stream.isOpen());
    // Each UTF-16 unit is stored as its low byte: U+00E9 gives 0xE9, and U+4E2D gives 0x2D.
    EXPECT_TRUE(stream.writeWideString(u"\u00E9\u4E2D,"));
    // moveBack(-1) drops the "," just written and returns the offset it was given.
    EXPECT_EQ(stream.moveBack(-1), -1);
    EXPECT_TRUE(stream.writeString("ab"));
    EXPECT_TRUE(stream.writeChars("cd"));
    EXPECT_TRUE(stream.writeWideChars(u"ef"));
    EXPECT_TRUE(stream.close());
    EXPECT_FALSE(stream.isOpen());
    // Writes after close fail; they do not reopen the file.
    EXPECT_FALSE(stream.writeString("lost"));
    EXPECT_EQ(readAll(file), kLeading +
                                 "\xE9\x2D"
                                 "abcdef");
    EXPECT_TRUE(reports().empty());
}

TEST_F(OutputStreamTest, FlushKeepsTheLastTenBytesForMoveBack) {
    const auto file = scratch.path("flush.ifc");
    OutpoutFileStream stream(u16(file), captureReport, 16);
    stream.writeString("0123456789abcdef");
    // One flush of 16 bytes: the leading ten and the first six appended; the last ten stay buffered.
    EXPECT_EQ(readAll(file), kLeading + "012345");
    // Ten bytes back is the limit kept after a flush. One more is refused with a runtime_error,
    // because the flushed part is already on disk.
    EXPECT_EQ(stream.moveBack(-10), -10);
    EXPECT_THROW(stream.moveBack(-1), std::runtime_error);
    // "Z" replaces the ten bytes taken back, "6789abcdef", so the file ends "012345Z".
    stream.writeString("Z");
    EXPECT_TRUE(stream.close());
    EXPECT_EQ(readAll(file), kLeading + "012345Z");

    OutpoutFileStream fresh(u16(scratch.path("fresh.ifc")), captureReport, 16);
    try {
        // On a fresh stream only the ten leading bytes are in the buffer, so -11 would reach below
        // the start of the file.
        fresh.moveBack(-11);
        ADD_FAILURE() << "moved below the start";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Write to file error. Unable to move pointer below 0.");
    }
    // Taking back the leading blanks as well leaves an empty file.
    fresh.moveBack(-10);
    EXPECT_TRUE(fresh.close());
    EXPECT_EQ(readAll(scratch.path("fresh.ifc")), "");
}

TEST_F(OutputStreamTest, ReopenAppends) {
    const auto file = scratch.path("re.ifc");
    OutpoutFileStream stream(u16(file), captureReport, 64);
    stream.writeString("one");
    EXPECT_TRUE(stream.close());
    // reopen appends rather than truncating, and writes a new leading blank line first.
    stream.reopen();
    ASSERT_TRUE(stream.isOpen());
    stream.writeString("two");
    EXPECT_TRUE(stream.close());
    EXPECT_EQ(readAll(file), kLeading + "one" + kLeading + "two");
}

TEST_F(OutputStreamTest, EmptyZipHoldsOneEmptyMemberNamedAfterTheOutput) {
    // The name is UTF-8 with accented letters, and it must reach both the file system and the
    // member name unchanged.
    const auto archive = scratch.path("maison \xC3\xA9t\xC3\xA9.ifczip");
    EXPECT_TRUE(OutputZipFileStream(u16(archive), captureReport).close());
    // The member takes the archive's name, with .ifczip changed to .ifc.
    EXPECT_EQ(memberNames(archive), (std::vector<std::string>{"maison \xC3\xA9t\xC3\xA9.ifc"}));
    EXPECT_EQ(readMember(archive), "");
}

// What the streams write reads back through the project's own input streams, token for token, and
// the archive passes an independent integrity test.
TEST_F(OutputStreamTest, WrittenFilesReadBack) {
    std::string text =
        "ISO-10303-21;\nHEADER;FILE_DESCRIPTION((''),'2;1');FILE_NAME('','',(''),(''),'','','');"
        "FILE_SCHEMA(('IFC4'));ENDSEC;\nDATA;\n";
    // The text grows past 12 MiB, more than the buffer of 0xA00000 bytes, so the plain stream must
    // flush in the middle of writing.
    for (int i = 1; text.size() < 12 * 1024 * 1024; ++i)
        text += "#" + std::to_string(i) + "=IFCCARTESIANPOINT((" + std::to_string(i) + ".5,-2.,3.E2));\n";
    text += "ENDSEC;\nEND-ISO-10303-21;\n";

    const auto plain = scratch.path("out.ifc");
    const auto zipped = scratch.path("out.ifczip");
    {
        OutpoutFileStream plainStream(u16(plain), captureReport, 0xA00000);
        OutputZipFileStream zipStream(u16(zipped), captureReport);
        for (std::size_t at = 0; at < text.size(); at += 4096) {
            plainStream.writeString(std::string_view(text).substr(at, 4096));
            zipStream.writeString(std::string_view(text).substr(at, 4096));
        }
        EXPECT_TRUE(plainStream.close());
        EXPECT_TRUE(zipStream.close());
    }
    // The plain file carries the leading blank line, while the archive member holds the text
    // alone.
    EXPECT_EQ(readAll(plain), kLeading + text);
    EXPECT_EQ(readMember(zipped), text);
    EXPECT_EQ(memberNames(zipped), (std::vector<std::string>{"out.ifc"}));

    Tokenizer fromPlain(u16(plain), 0xA00000, captureReport);
    Tokenizer fromZip(u16(zipped), 0xA00000, captureReport);
    std::size_t count = 0;
    // The two token streams are compared kind by kind. Headers are deleted here because the caller
    // owns them, and the tokens are released at each ";", as a reader does.
    for (;; ++count) {
        Token* a = fromPlain.nextToken();
        Token* b = fromZip.nextToken();
        ASSERT_EQ(a->kind, b->kind) << "token " << count;
        if (a->is<EndOfFileToken>()) break;
        if (a->is<HeaderToken>()) {
            delete a;
            delete b;
            continue;
        }
        if (a->is<SemicolonToken>()) {
            fromPlain.releaseTokens();
            fromZip.releaseTokens();
        }
    }
    EXPECT_GT(count, 100000u);
    EXPECT_TRUE(reports().empty());

#ifndef _WIN32
    // unzip -t checks each member's content against its recorded CRC. Without the tool, the test
    // is skipped after the checks above.
    if (std::system("command -v unzip > /dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
    EXPECT_EQ(std::system(("unzip -tqq '" + zipped.string() + "' > /dev/null 2>&1").c_str()), 0);
#endif
}

TEST_F(OutputStreamTest, DestinationsThatCannotBeCreated) {
    // The folder "no folder" does not exist, and neither stream creates it.
    const std::u16string plain = u16(scratch.path("no folder/x.ifc"));
    OutpoutFileStream plainStream(plain, captureReport, 64);
    EXPECT_FALSE(plainStream.isOpen());
    EXPECT_FALSE(plainStream.writeString("x"));

    OutputZipFileStream zipStream(u16(scratch.path("no folder/x.ifczip")), captureReport);
    EXPECT_FALSE(zipStream.isOpen());

    ASSERT_EQ(reports().size(), 2u);
    // The plain stream reports under a key, with the path in the message. The zip stream gives a
    // fixed message with an empty key.
    EXPECT_EQ(reports()[0].key, "could_not_open_file");
    EXPECT_EQ(reports()[0].message, u". File path: " + plain);
    EXPECT_EQ(reports()[1].key, "");
    EXPECT_EQ(reports()[1].message, u"Could not open or create zip archive");
}

// A member that would outgrow what an archive without Zip64 can describe fails, at close or at a flush,
// and no archive is left behind.
TEST_F(OutputStreamTest, ZipMemberTooLargeFailsAndLeavesNothing) {
    const auto atClose = scratch.path("close.ifczip");
    {
        // With 100 as the third argument, 200 bytes are enough to fail. The failure comes at
        // close, which returns false and leaves the stream not ok.
        OutputZipFileStream stream(u16(atClose), captureReport, 100);
        stream.writeString(std::string(200, 'x'));
        EXPECT_FALSE(stream.close());
        EXPECT_FALSE(stream.isOk());
    }
    // A failed archive is removed, not left half-written.
    EXPECT_FALSE(std::filesystem::exists(atClose));

    const auto atFlush = scratch.path("flush.ifczip");
    {
        OutputZipFileStream stream(u16(atFlush), captureReport, 1 << 20);
        const std::string block(1 << 20, 'y');
        // Eleven blocks of 1 MiB: a flush along the way throws WriteFailure. After that the stream
        // is closed and its file is already gone.
        EXPECT_THROW(for (int i = 0; i < 11; ++i) stream.writeString(block), WriteFailure);
        EXPECT_FALSE(stream.isOpen());
        EXPECT_FALSE(std::filesystem::exists(atFlush));
        // Once the stream has failed, later writes and close return false without a second report,
        // so only two reports come from the two streams.
        EXPECT_FALSE(stream.writeString("more"));
        EXPECT_FALSE(stream.close());
    }
    ASSERT_EQ(reports().size(), 2u);
    // Both reports must start with this text: rfind with a start of 0 returns 0 only for a prefix.
    for (const auto& report : reports())
        EXPECT_EQ(report.message.rfind(u"Could not write to zip file: its content passes 4 GiB", 0), 0u);
}

#ifndef _WIN32
// Lets the process write files of at most `bytes` bytes; larger writes fail as on a full disk.
class FileSizeLimit {
public:
    // SIGXFSZ would otherwise end the process on the first write past the limit. With the signal
    // ignored, that write fails with an error instead.
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes. The saved limits come back in the destructor, so later
        // tests can write freely.
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_;
};

TEST_F(OutputStreamTest, FailedWritesAreReportedAndLeaveNoPartialFile) {
    // 64 KiB is small enough for each case below to pass it.
    FileSizeLimit limit(64 * 1024);

    const auto flushed = scratch.path("flush.ifc");
    {
        OutpoutFileStream stream(u16(flushed), captureReport, 1 << 20);
        try {
            // 512 × 4096 bytes is 2 MiB against a 1 MiB buffer, so a flush past 64 KiB happens
            // inside the loop and must throw.
            for (int i = 0; i < 512; ++i) stream.writeString(std::string(4096, 'a'));
            ADD_FAILURE() << "the failed flush went unnoticed";
        } catch (const WriteFailure& failure) {
            EXPECT_STREQ(failure.what(), "Unable to write to file");
        }
        EXPECT_FALSE(stream.close());
    }
    EXPECT_FALSE(std::filesystem::exists(flushed));

    const auto closed = scratch.path("close.ifc");
    {
        OutpoutFileStream stream(u16(closed), captureReport, 1 << 20);
        // 100 KiB fits in the 1 MiB buffer, so nothing is written before close, and close is where
        // the failure shows.
        stream.writeString(std::string(100 * 1024, 'b'));
        EXPECT_FALSE(stream.close());
    }
    EXPECT_FALSE(std::filesystem::exists(closed));

    const auto zipped = scratch.path("close.ifczip");
    {
        OutputZipFileStream stream(u16(zipped), captureReport);
        // A fixed seed gives the same bytes on each run. Random bytes hardly compress, so the
        // deflated member also passes 64 KiB.
        std::mt19937 random(7);
        std::string noise(256 * 1024, '\0');
        for (char& c : noise) c = static_cast<char>(random());
        stream.writeString(noise);
        EXPECT_FALSE(stream.close());
    }
    EXPECT_FALSE(std::filesystem::exists(zipped));

    // One report per failed stream, in order: the flush, the plain close, and the zip close.
    ASSERT_EQ(reports().size(), 3u);
    EXPECT_EQ(reports()[0].message, u"Unable to write to file");
    EXPECT_EQ(reports()[1].message, u"Could not write to file");
    EXPECT_EQ(reports()[2].message, u"Could not write to zip file");
}
#endif

}  // namespace
