/*
 * Checks the byte input streams that the tokenizer reads through: InputFileStream over a plain
 * file, and InputZipFileStream over one member of an archive. Both give one byte at a time through
 * get and peek, as 0 to 255, and give -1 at the end or when closed. They keep the text of the
 * current statement until clearStatement, and load the next block of a fixed-size buffer when they
 * need it. Files and archives come from a Scratch folder, and errors go to captureReport, whose
 * list the tests read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ifc/core/InputFileStream.h"
#include "ifc/core/InputZipFileStream.h"
#include "tokenizer/StreamFixtures.h"

using fixtures::captureReport;
using fixtures::reports;
using fixtures::u16;

namespace {

using FileStream::InputFileStream;
using FileStream::InputStream;
using FileStream::InputZipFileStream;

struct InputStreamTest : ::testing::Test {
    fixtures::Scratch scratch;
};

// The loop stops at the first negative value, so a 0xFF byte (255) is kept and only the end of the
// stream ends it.
std::string drain(InputStream& stream) {
    std::string bytes;
    for (int b = stream.get(); b >= 0; b = stream.get()) bytes.push_back(static_cast<char>(b));
    return bytes;
}

TEST_F(InputStreamTest, BytesAreZeroTo255AndOnlyTheEndIsMinusOne) {
    const auto file = scratch.write("b.ifc", std::string("A\xE9\xFF;", 4));
    InputFileStream stream(u16(file), captureReport, 0xA00000);
    ASSERT_TRUE(stream.isOpen());
    EXPECT_EQ(stream.peek(), 'A');
    EXPECT_EQ(stream.get(), 'A');
    EXPECT_EQ(stream.peek(), 0xE9);
    EXPECT_EQ(stream.get(), 0xE9);
    // 0xFF comes back as 255, not as -1, so callers must test for a negative value rather than
    // compare with a char.
    EXPECT_EQ(stream.get(), 0xFF);
    EXPECT_FALSE(stream.atEnd());
    // atSemicolon is false after 0xFF and turns true once get has returned the ";".
    EXPECT_FALSE(stream.atSemicolon());
    EXPECT_EQ(stream.get(), ';');
    EXPECT_TRUE(stream.atSemicolon());
    EXPECT_EQ(stream.get(), -1);
    EXPECT_EQ(stream.peek(), -1);
    EXPECT_TRUE(stream.atEnd());
    // At the end, position equals the size, 4, and the statement still holds all four bytes
    // because it was never cleared.
    EXPECT_EQ(stream.position(), 4);
    EXPECT_EQ(stream.totalSize(), 4);
    EXPECT_EQ(stream.statement(), std::string("A\xE9\xFF;", 4));
    EXPECT_EQ(stream.extension, u".ifc");
    // A plain file has no other entry, so nextEntry returns -1.
    EXPECT_EQ(stream.nextEntry(), -1);
}

TEST_F(InputStreamTest, FileOfExactlyOneBuffer) {
    const auto file = scratch.write("c.ifc", "0123456789abcdef");
    // A buffer of 16 for a 16-byte file: the block is exactly full, and the end must still be
    // found on the next read rather than lost or read twice.
    InputFileStream stream(u16(file), captureReport, 16);
    EXPECT_EQ(drain(stream).size(), 15u + 1u);
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(stream.get(), -1);
    EXPECT_EQ(stream.position(), 16);
}

TEST_F(InputStreamTest, StatementAndLookAheadAcrossBlocks) {
    const std::string text = "#1=IFCA('abc');\n#2=IFCB(#1);";
    const auto file = scratch.write("s.ifc", text);
    // With a buffer of 5 bytes, each statement crosses several blocks.
    InputFileStream stream(u16(file), captureReport, 5);
    std::vector<std::string> statements;
    for (int b = stream.get(); b >= 0; b = stream.get()) {
        if (b == '#') {
            // ensure(2) asks for two bytes beyond the read position and must load the next block
            // when fewer remain. The statement text must survive that refill.
            ASSERT_TRUE(stream.ensure(2));  // look ahead over a block's end
        }
        if (stream.atSemicolon()) {
            statements.push_back(stream.statement());
            stream.clearStatement();
        }
    }
    // The second statement begins with "\n" because clearStatement ran right after the first ";".
    EXPECT_EQ(statements, (std::vector<std::string>{"#1=IFCA('abc');", "\n#2=IFCB(#1);"}));
    EXPECT_EQ(stream.position(), static_cast<std::int64_t>(text.size()));
    // At the end no more bytes can be made available, so ensure fails.
    EXPECT_FALSE(stream.ensure(1));
}

TEST_F(InputStreamTest, ReadStoresWhatIsThere) {
    const auto file = scratch.write("r.ifc", "abcdefghij");
    InputFileStream stream(u16(file), captureReport, 4);
    unsigned char bytes[16] = {};
    // With a buffer of 4 and a file of 10 bytes, read takes the first 3 bytes.
    EXPECT_EQ(stream.read(bytes, 3), 3u);
    // Asking for 16 then gives the remaining 7 across refills, and a further read gives 0 once
    // nothing is left.
    EXPECT_EQ(stream.read(bytes, 16), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 7), "defghij");
    EXPECT_EQ(stream.read(bytes, 16), 0u);
}

TEST_F(InputStreamTest, ClosedStreamsDeliverNothing) {
    InputFileStream missing(u16(scratch.path("missing.ifc")), captureReport, 64);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.get(), -1);
    // A file that did not open gives -1 for position and size rather than 0. It also makes no
    // report, as the check below shows.
    EXPECT_EQ(missing.position(), -1);
    EXPECT_EQ(missing.totalSize(), -1);
    EXPECT_TRUE(reports().empty());  // the caller tests isOpen and tells the user

    InputFileStream stream(u16(scratch.write("x.ifc", "abc")), captureReport, 64);
    EXPECT_EQ(stream.get(), 'a');
    // After close, the stream behaves like one that never opened.
    stream.close();
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(stream.get(), -1);
}

// Progress counts in 64 bits: a (sparse) file past 4 GiB reports its true size and position.
TEST_F(InputStreamTest, PositionsPastFourGigabytes) {
    const auto file = scratch.path("big.ifc");
    // 2^32 + 10 bytes: a 32-bit count would wrap this to 10.
    const std::uint64_t size = (std::uint64_t{1} << 32) + 10;
    { std::ofstream(file, std::ios::binary) << "x"; }
    std::error_code error;
    std::filesystem::resize_file(file, size, error);
    // resize_file makes the file sparse where the file system allows it; if it fails, the test is
    // skipped.
    if (error) GTEST_SKIP() << "no room for a sparse file: " << error.message();
    InputFileStream stream(u16(file), captureReport, 0xA00000);
    EXPECT_EQ(stream.totalSize(), static_cast<std::int64_t>(size));
    std::vector<unsigned char> block(64 << 20);
    std::uint64_t total = 0;
    // The file is read in 64 MiB blocks. n and total are 64-bit, so the sum can go past 4 GiB.
    for (std::uint64_t n; (n = stream.read(block.data(), block.size())) > 0; stream.clearStatement()) total += n;
    EXPECT_EQ(total, size);
    EXPECT_EQ(stream.position(), static_cast<std::int64_t>(size));
}

TEST_F(InputStreamTest, IfczipReadsItsFirstMemberWhateverItsName) {
    // The first member's name neither matches the archive's name nor ends in .ifc, yet the stream
    // opens that member.
    const auto archive = scratch.zip("a.ifczip", {{"other name.txt", "first;"}, {"a.ifc", "second"}});
    InputZipFileStream stream(u16(archive), captureReport, 4);
    ASSERT_TRUE(stream.isOpen());
    // totalSize is the size of the member's content, 6, not the size of the archive.
    EXPECT_EQ(stream.totalSize(), 6);
    EXPECT_EQ(drain(stream), "first;");
    EXPECT_TRUE(stream.atSemicolon());
    EXPECT_EQ(stream.position(), 6);
    EXPECT_TRUE(stream.atEnd());
    // nextEntry moves to the next member and returns 0. After the last member it returns -100,
    // which differs from the -1 of a plain file.
    EXPECT_EQ(stream.nextEntry(), 0);
    EXPECT_EQ(drain(stream), "second");
    EXPECT_EQ(stream.nextEntry(), -100);
    EXPECT_TRUE(reports().empty());
}

TEST_F(InputStreamTest, ArchiveMemberPaths) {
    const auto archive = scratch.zip("site.qzn", {{"models/a.ifc", "AAA"}, {"models/b.ifc", "BBB"}});
    const std::u16string base = u16(archive);
    {
        // A path of the form archive|member opens that member. The extension and containerPath
        // come from the part before "|".
        InputZipFileStream stream(base + u"|models/b.ifc", captureReport, 64);
        ASSERT_TRUE(stream.isOpen());
        EXPECT_EQ(stream.extension, u".qzn");
        EXPECT_EQ(stream.containerPath, base);
        EXPECT_EQ(drain(stream), "BBB");
    }
    struct Failure {
        std::u16string path;
        std::u16string message;
    };
    const std::u16string missingArchive = u16(scratch.path("none.qzn")) + u"|m.ifc";
    const auto empty = scratch.zip("empty.ifczip", {});
    // Member names are matched with case, so MODELS/B.IFC fails. A .qzn path without a member is
    // refused, while an .ifczip path without one opens its first member. A missing archive and an
    // empty one both fail to open.
    const Failure failures[] = {
        {base + u"|MODELS/B.IFC",
         u"Could not go to specified file in zip archive. File path: " + base + u"|MODELS/B.IFC"},
        {base + u"|models/c.ifc",
         u"Could not go to specified file in zip archive. File path: " + base + u"|models/c.ifc"},
        {base, u"Could not go to specified file in zip archive. File path: " + base},
        {missingArchive, u"Could not open zip archive: " + missingArchive},
        {u16(empty), u"Could not open zip archive: " + u16(empty)},  // the archive layer refuses empty archives
        {u16(scratch.write("a.txt", "x")), u"Wrong extension of file: " + u16(scratch.path("a.txt"))},
    };
    // Each failure must leave the stream closed, with exactly one report that has an empty key and
    // 0 as its last value.
    for (const Failure& f : failures) {
        reports().clear();
        InputZipFileStream stream(f.path, captureReport, 64);
        EXPECT_FALSE(stream.isOpen()) << fixtures::u8(f.path);
        EXPECT_EQ(stream.get(), -1);
        ASSERT_EQ(reports().size(), 1u) << fixtures::u8(f.path);
        EXPECT_EQ(reports()[0].message, f.message);
        EXPECT_EQ(reports()[0].key, "");
        EXPECT_EQ(reports()[0].more, 0);
    }
}

TEST_F(InputStreamTest, DamagedMemberIsReported) {
    const std::string content(4000, 'q');
    auto archive = scratch.zip("d.ifczip", {{"d.ifc", content}});
    // Change the CRC-32 the archive records for the member, in its local header and in the directory alike.
    std::string bytes = fixtures::readAll(archive);
    // "PK\x01\x02" is the ZIP signature of a central directory entry. The one member's local
    // header starts at offset 0, and its CRC-32 lies at offset 14 there and at offset 16 in the
    // directory entry.
    const std::size_t directory = bytes.find("PK\x01\x02");
    ASSERT_NE(directory, std::string::npos);
    // XOR with 0x55 changes the stored value in both copies alike, so the two records still agree,
    // and the mismatch only shows when the content is checked against them.
    for (std::size_t crc : {std::size_t{14}, directory + 16}) bytes[crc] = static_cast<char>(bytes[crc] ^ 0x55);
    archive = scratch.write("d.ifczip", bytes);
    InputZipFileStream stream(u16(archive), captureReport, 64);
    ASSERT_TRUE(stream.isOpen());
    // The mismatch shows while the stream is drained, and must give exactly one report.
    drain(stream);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].message, u"Could not read from zip archive: " + u16(archive));
}

}  // namespace
