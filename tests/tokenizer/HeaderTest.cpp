/*
 * Checks how the tokenizer turns the HEADER section of a step file into one HeaderToken, read
 * after the opening keyword and its ";". Each test writes a text into a scratch file, opens a
 * Tokenizer on it with captureReport as the error callback, and reads tokens with nextToken or
 * peekToken. The caller owns the header token: readHeader wraps it in a unique_ptr and the loops
 * delete it, while other tokens stay with the tokenizer. Reports land in the shared fixtures list,
 * which each Scratch empties and the loops also clear between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ifc/core/Tokenizer.h"
#include "tokenizer/StreamFixtures.h"

using fixtures::captureReport;
using fixtures::reports;
using fixtures::u16;

namespace {

// The header fields are read by position: FILE_DESCRIPTION gives the description list and the
// implementation level, FILE_NAME its seven values in order, and FILE_SCHEMA the schema. The DATA
// section after ENDSEC lets a test check that reading goes on past the header.
const std::string kFile =
    "ISO-10303-21;\n"
    "HEADER;\n"
    "FILE_DESCRIPTION(('ViewDefinition [CoordinationView]','second'),'2;1');\n"
    "FILE_NAME('house.ifc','2011-09-07T12:28:29',('Ann','Bob'),('Org'),'pre','orig','auth');\n"
    "FILE_SCHEMA(('IFC2X3'));\n"
    "ENDSEC;\n"
    "DATA;\n"
    "#1=IFCWALL('x',1.5,.T.);\n"
    "ENDSEC;\n"
    "END-ISO-10303-21;\n";

struct HeaderTest : ::testing::Test {
    fixtures::Scratch scratch;

    // The file name is fixed, so every call overwrites h.ifc before a new tokenizer opens it.
    std::unique_ptr<Tokenizer> open(const std::string& text) {
        return std::make_unique<Tokenizer>(u16(scratch.write("h.ifc", text)), 0xA00000, captureReport);
    }
    // Reads the opening keyword, its ";" and the header.
    std::unique_ptr<HeaderToken> readHeader(Tokenizer& tokenizer) {
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. A wrong kind still reaches the cast below, where as<> gives null, and
        // the caller's ASSERT_TRUE(header) then stops the test.
        EXPECT_TRUE(tokenizer.nextToken()->is<IsoToken>());
        EXPECT_TRUE(tokenizer.nextToken()->is<SemicolonToken>());
        Token* token = tokenizer.nextToken();
        EXPECT_TRUE(token->is<HeaderToken>()) << fixtures::u8(token->getKindName());
        // The caller owns the header token, so it is wrapped here and freed when the pointer goes
        // out of scope.
        return std::unique_ptr<HeaderToken>(token->as<HeaderToken>());
    }
};

TEST_F(HeaderTest, ReadsTheThreeEntitiesByPosition) {
    auto tokenizer = open(kFile);
    auto header = readHeader(*tokenizer);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->descriptions, (std::vector<std::u16string>{u"ViewDefinition [CoordinationView]", u"second"}));
    EXPECT_EQ(header->implementationLevel, u"2;1");
    EXPECT_EQ(header->name, u"house.ifc");
    EXPECT_EQ(header->timeStamp, u"2011-09-07T12:28:29");
    EXPECT_EQ(header->authors, (std::vector<std::u16string>{u"Ann", u"Bob"}));
    EXPECT_EQ(header->organizations, (std::vector<std::u16string>{u"Org"}));
    EXPECT_EQ(header->preprocessorVersion, u"pre");
    EXPECT_EQ(header->originatingSystem, u"orig");
    EXPECT_EQ(header->authorization, u"auth");
    EXPECT_EQ(header->schemaIdentifier, u"IFC2X3");
    // After ENDSEC the next tokens are DATA, ";" and #1, so the header used up exactly its own
    // section.
    EXPECT_TRUE(tokenizer->nextToken()->is<DataToken>());
    EXPECT_TRUE(tokenizer->nextToken()->is<SemicolonToken>());
    EXPECT_TRUE(tokenizer->nextToken()->is<IdentifierToken>());
    EXPECT_FALSE(tokenizer->failed);
    EXPECT_TRUE(reports().empty());
}

TEST_F(HeaderTest, Variants) {
    struct Variant {
        const char* section;
        std::function<void(const HeaderToken&)> check;
    };
    // An empty list gives an empty vector, "$" and "*" give empty strings, and only the first of
    // two schema names is kept. Comments anywhere in the header are skipped, and an unknown
    // FILE_POPULATION is passed over. A header with only FILE_SCHEMA, or with nothing at all,
    // leaves the other fields at their defaults.
    const Variant variants[] = {
        {"FILE_DESCRIPTION((),'2;1');FILE_NAME('n',$,(),(),'p','o',*);FILE_SCHEMA(('IFC2X3','IFC4'));",
         [](const HeaderToken& h) {
             EXPECT_TRUE(h.descriptions.empty());
             EXPECT_EQ(h.implementationLevel, u"2;1");
             EXPECT_EQ(h.timeStamp, u"");
             EXPECT_TRUE(h.authors.empty());
             EXPECT_EQ(h.originatingSystem, u"o");
             EXPECT_EQ(h.authorization, u"");
             EXPECT_EQ(h.schemaIdentifier, u"IFC2X3");
         }},
        {"/* a */FILE_DESCRIPTION(/* b */('d'/* c */),'1');\nFILE_NAME('n','t',('a'),('o'),'p','s',/* d */'z');"
         "FILE_SCHEMA((/* e */'IFC4'));FILE_POPULATION('x',('y'));",
         [](const HeaderToken& h) {
             EXPECT_EQ(h.descriptions, (std::vector<std::u16string>{u"d"}));
             EXPECT_EQ(h.authorization, u"z");
             EXPECT_EQ(h.schemaIdentifier, u"IFC4");
         }},
        {"FILE_SCHEMA(('IFC4'));", [](const HeaderToken&) {}},
        {"", [](const HeaderToken& h) { EXPECT_EQ(h.schemaIdentifier, u""); }},
    };
    for (const Variant& v : variants) {
        // Cleared for each case, so that case's "no report" check sees only its own messages.
        reports().clear();
        // No blanks or line breaks between statements, so the header reader cannot rely on them to
        // find where an entity ends.
        auto tokenizer = open("ISO-10303-21;HEADER;" + std::string(v.section) + "ENDSEC;DATA;#1=A();");
        auto header = readHeader(*tokenizer);
        ASSERT_TRUE(header) << v.section;
        v.check(*header);
        EXPECT_TRUE(tokenizer->nextToken()->is<DataToken>()) << v.section;
        EXPECT_FALSE(tokenizer->failed) << v.section;
        EXPECT_TRUE(reports().empty()) << v.section;
    }
}

// Cut the file after every byte: reading always ends, and a cut inside the HEADER section fails the header
// with one message instead of reading for ever.
TEST_F(HeaderTest, TruncatedAtEveryByte) {
    // Both are offsets just past a keyword: headerStart once "HEADER" is complete, and headerEnd
    // once the first "ENDSEC", the header's, is complete. A cut at headerStart or later, but
    // before headerEnd, leaves a header without its ENDSEC.
    const std::size_t headerStart = kFile.find("HEADER") + 6;
    const std::size_t headerEnd = kFile.find("ENDSEC") + 6;
    for (std::size_t cut = 0; cut <= kFile.size(); ++cut) {
        reports().clear();
        auto tokenizer = open(kFile.substr(0, cut));
        bool sawHeader = false;
        std::size_t count = 0;
        // The bound of 100 turns a tokenizer that never reaches the end of the file into a failure
        // instead of a hang. Only header tokens are deleted, because the rest belong to the
        // tokenizer.
        for (Token* t = tokenizer->nextToken(); !t->is<EndOfFileToken>(); t = tokenizer->nextToken()) {
            if (t->is<HeaderToken>()) {
                sawHeader = true;
                delete t;
            }
            ASSERT_LT(++count, 100u) << "cut at " << cut;
        }
        // For example, a cut one byte short of headerStart leaves "HEADE", which is read as a word
        // with no failure. A cut exactly at headerStart starts a header that cannot end.
        const bool insideHeader = cut >= headerStart && cut < headerEnd;
        EXPECT_EQ(tokenizer->failed, insideHeader) << "cut at " << cut;
        EXPECT_EQ(sawHeader, cut >= headerEnd) << "cut at " << cut;
        if (insideHeader) {
            ASSERT_EQ(reports().size(), 1u) << "cut at " << cut;
            EXPECT_EQ(reports()[0].message, u"Unable to read the HEADER section: the file ends before ENDSEC.");
        } else {
            EXPECT_TRUE(reports().empty()) << "cut at " << cut;
        }
    }
}

TEST_F(HeaderTest, HeaderWaitingAsLookaheadIsFreedOnRelease) {
    auto tokenizer = open(kFile);
    tokenizer->nextToken();
    tokenizer->nextToken();
    // peekToken reads the header into the lookahead slot, so the tokenizer holds it, not the
    // caller.
    EXPECT_TRUE(tokenizer->peekToken()->is<HeaderToken>());
    // Releasing must free the waiting header and empty the slot. Its section is already used up,
    // so reading resumes at DATA.
    tokenizer->releaseTokens();
    EXPECT_EQ(tokenizer->lookahead, nullptr);
    EXPECT_TRUE(tokenizer->nextToken()->is<DataToken>());
}

}  // namespace

// A HEADER keyword inside the header is no second header: it was read as one and lost, and a long run of them
// nested the reading without bound.
TEST_F(HeaderTest, AHeaderKeywordInsideTheHeaderIsAWord) {
    std::string nested;
    // A hundred thousand repeats: if each HEADER keyword started a nested read, the depth would
    // grow with the count.
    for (int i = 0; i < 100000; ++i) nested += "HEADER;";
    auto tokenizer = open(
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nHEADER;\n"
        "FILE_NAME('house.ifc','',(''),(''),'','','');\n" +
        nested + "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n");
    auto header = readHeader(*tokenizer);
    ASSERT_TRUE(header);
    // The second HEADER; and the run of them between FILE_NAME and FILE_SCHEMA are passed over as
    // words, and the fields around them still arrive.
    EXPECT_EQ(header->name, u"house.ifc");
    EXPECT_EQ(header->schemaIdentifier, u"IFC2X3");
    EXPECT_TRUE(tokenizer->nextToken()->is<DataToken>());
}
