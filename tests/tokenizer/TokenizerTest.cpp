/*
 * Checks how Tokenizer splits a step file into tokens: numbers, texts and their escapes, names,
 * comments, statement ends in the DATA section, the nesting bound, line and argument counts,
 * lookahead and token reuse. describe prints each token in a short form, and the tests compare one
 * joined text per input with the expected text. Tokens other than headers stay owned by the
 * tokenizer and are recycled at releaseTokens, so loops release at each ";" and delete only header
 * tokens. With statementsEndAtSemicolon set, the tokenizer stops at a statement's ";" and keeps
 * returning it until the statement is released. Errors go to the captured report list, prefixed
 * "Error occured. ".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ifc/core/Tokenizer.h"
#include "tokenizer/StreamFixtures.h"

using fixtures::captureReport;
using fixtures::reports;
using fixtures::u16;
using fixtures::u8;

namespace {

// Gives each kind a short form. An identifier whose digits do not fit has a negative id and keeps
// its digits in digitsOutOfRange; it is printed as "#(digits)".
std::string describe(const Token* token) {
    switch (token->kind) {
        case TokenKind::Identifier: {
            const auto* identifier = token->as<IdentifierToken>();
            if (identifier->id < 0) return "#(" + identifier->digitsOutOfRange + ")";
            return "#" + std::to_string(identifier->id);
        }
        case TokenKind::EntityName: return token->as<EntityNameToken>()->name;
        case TokenKind::Enumeration: return "." + u8(token->as<EnumerationToken>()->text) + ".";
        case TokenKind::Wstring: return "'" + u8(token->as<WstringToken>()->text) + "'";
        case TokenKind::IntegerDataType: return "i" + std::to_string(token->as<IntegerDataTypeToken>()->value);
        case TokenKind::RealDataType: {
            char text[40];
            // %g prints 1.E3 as "1000", 1.5E-3 as "0.0015" and an infinity as "inf", the forms the
            // expected texts use.
            std::snprintf(text, sizeof text, "r%g", token->as<RealDataTypeToken>()->value);
            return text;
        }
        case TokenKind::Iso: return "iso:" + u8(token->as<IsoToken>()->text);
        case TokenKind::EndIso: return "end:" + token->as<EndIsoToken>()->text;
        case TokenKind::BinaryDataType: return "bin:" + token->as<BinaryDataTypeToken>()->text;
        case TokenKind::Data: return "DATA";
        case TokenKind::Endsec: return "ENDSEC";
        case TokenKind::EmptyParameter: return "$";
        case TokenKind::OpenBracket: return "(";
        case TokenKind::CloseBracket: return ")";
        case TokenKind::Equal: return "=";
        case TokenKind::Semicolon: return ";";
        case TokenKind::UnknownSign: return "?";
        case TokenKind::EndOfFile: return "<eof>";
        case TokenKind::Header: return "HEADER";
        case TokenKind::NewLine: return "<nl>";
    }
    return "<bad>";
}

// Every token up to the end of input, blank-separated; headers are described and deleted.
std::string tokenizeAll(Tokenizer& tokenizer, std::size_t limit = 1000000) {
    // The limit turns a tokenizer that never reaches the end into a failed test instead of a hang.
    std::string all;
    for (std::size_t i = 0; i < limit; ++i) {
        Token* token = tokenizer.nextToken();
        if (token->is<EndOfFileToken>()) return all;
        if (!all.empty()) all += ' ';
        all += describe(token);
        // Releasing at ";" recycles the statement's tokens. A header token is owned by the caller,
        // so it is deleted here.
        if (token->is<SemicolonToken>()) tokenizer.releaseTokens();
        if (token->is<HeaderToken>()) delete token;
    }
    ADD_FAILURE() << "no end of input after " << limit << " tokens";
    return all;
}

struct TokenizerTest : ::testing::Test {
    fixtures::Scratch scratch;
    std::unique_ptr<Tokenizer> open(const std::string& text, std::uint64_t bufferSize = 0xA00000) {
        const auto file = scratch.write("t.ifc", text);
        auto tokenizer = std::make_unique<Tokenizer>(u16(file), bufferSize, captureReport);
        // Every input here is written as t.ifc, so a missing or closed stream points at the
        // fixture, not at the case.
        EXPECT_TRUE(tokenizer->stream && tokenizer->stream->isOpen());
        return tokenizer;
    }
    std::string tokens(const std::string& text, std::uint64_t bufferSize = 0xA00000) {
        return tokenizeAll(*open(text, bufferSize));
    }
};

struct Case {
    const char* input;
    const char* expected;
};

TEST_F(TokenizerTest, TokenKindsOfStatementsAndValues) {
    // "*" is read as an empty value, like "$". An unclosed comment runs to the end of input, a "/"
    // without "*" gives an unknown sign, and a leading UTF-8 byte order mark is skipped before the
    // ISO keyword.
    const Case cases[] = {
        {"#12=IFCWALL('x',$,.T.);", "#12 = IFCWALL ( 'x' $ .T. ) ;"},
        {"(*,$)", "( $ $ )"},
        {"ISO-10303-21;", "iso:ISO-10303-21 ;"},
        {"END-ISO-10303-21;", "end:END-ISO-10303-21 ;"},
        {"DATA;ENDSEC;", "DATA ; ENDSEC ;"},
        {"FILE_NAME A__B", "FILENAME A B"},
        {".ELEMENT. .T.", ".ELEMENT. .T."},
        {"\"0A1F\" \"3\"", "bin:0A1F bin:3"},
        {"a/*comment*/b", "a b"},
        {"a/*\nnever closed", "a"},
        {"a/xb", "a ? b"},
        {"@", "?"},
        {"\xEF\xBB\xBFISO-10303-21;", "iso:ISO-10303-21 ;"},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.input), c.expected) << c.input;
}

TEST_F(TokenizerTest, Numbers) {
    // Integers fill the signed 32-bit range exactly, and a point makes a REAL even with no digits
    // after it. A REAL too small for a double becomes 0 with no report, and a lone "#" is instance
    // 0.
    const Case cases[] = {
        {"-7", "i-7"},
        {"12", "i12"},
        {"+5", "i5"},
        {"1.E3", "r1000"},
        {"1.E5", "r100000"},
        {"-0.", "r-0"},
        {"inf", "rinf"},
        {"1.5E-3", "r0.0015"},
        {"(2. ,3)", "( r2 i3 )"},
        {"+1.5", "r1.5"},
        {"1.5  ,", "r1.5"},
        {"1.E-999", "r0"},
        {"(1.5);#2", "( r1.5 ) ; #2"},
        {"2147483647", "i2147483647"},
        {"-2147483648", "i-2147483648"},
        {"#2147483647", "#2147483647"},
        {"#", "#0"},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.input), c.expected) << c.input;
    EXPECT_TRUE(reports().empty());
}

TEST_F(TokenizerTest, RealsWithoutADigitBeforeThePoint) {
    const Case cases[] = {
        {".5", "r0.5"},
        {"-.5", "r-0.5"},
        {"+.5", "r0.5"},
        {".5E3", "r500"},
        {"0.5", "r0.5"},
        {".A.", ".A."},
        {"(.4142,-.5,0.)", "( r0.4142 r-0.5 r0 )"},
        {".5);", "r0.5 ) ;"},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.input), c.expected) << c.input;
    // The point as the last byte of a block: the digit after it is in the next one.
    const std::string padded = std::string(63, ' ') + ".25,.E.";
    EXPECT_EQ(tokens(padded, 64), "r0.25 .E.");
    EXPECT_TRUE(reports().empty());
}

TEST_F(TokenizerTest, NoNumberAndNumbersOutOfRangeAreOneEmptyValueEach) {
    // 4294967287 and 4294967290 would wrap onto the marks -9 and -6; a REAL beyond a double is no infinity.
    const struct {
        const char* input;
        const char* expected;
        const char16_t* message;
    } cases[] = {
        {"2147483648", "$", u"Number out of range. Line: 1. Got: 2147483648."},
        {"-2147483649", "$", u"Number out of range. Line: 1. Got: -2147483649."},
        {"4294967287", "$", u"Number out of range. Line: 1. Got: 4294967287."},
        {"1.E999", "$", u"Number out of range. Line: 1. Got: 1.E999."},
        {"(-1.E400 ,2.)", "( $ r2 )", u"Number out of range. Line: 1. Got: -1.E400."},
        {"(1E3,2.,3.)", "( $ r2 r3 )", u"Not a number. Line: 1. Got: 1E3."},
        {"(+-1.,2.)", "( $ r2 )", u"Not a number. Line: 1. Got: +-1.."},
        {"(1.#IND)", "( $ )", u"Not a number. Line: 1. Got: 1.#IND."},
        {"(1.5 x)", "( $ )", u"Not a number. Line: 1. Got: 1.5 x."},
        {"1.E", "$", u"Not a number. Line: 1. Got: 1.E."},
        {"-.", "$", u"Not a number. Line: 1. Got: -.."},
        {"(-,5)", "( $ i5 )", u"Not a number. Line: 1. Got: -."},
        {"+ 5", "$ i5", u"Not a number. Line: 1. Got: +."},
        {"12abc;", "$ ;", u"Not a number. Line: 1. Got: 12abc."},
    };
    // Each bad number becomes one empty value and one report, and the values after it are still
    // read: "(1E3,2.,3.)" gives "( $ r2 r3 )". An exponent needs a point before it, since "1.E3"
    // is a number and "1E3" is not.
    for (const auto& c : cases) {
        reports().clear();
        EXPECT_EQ(tokens(c.input), c.expected) << c.input;
        ASSERT_EQ(reports().size(), 1u) << c.input;
        EXPECT_EQ(reports()[0].message, u"Error occured. " + std::u16string(c.message)) << c.input;
        EXPECT_EQ(reports()[0].more, 0);
    }
}

TEST_F(TokenizerTest, InstanceNumbersBeyond32BitsKeepTheirDigits) {
    // Not reported here: a number out of range is a statement left out, or a reference to no instance.
    const Case cases[] = {
        {"#2147483648", "#(2147483648)"},
        {"#4294967290", "#(4294967290)"},
        {"#123456789012345678901234567890=A", "#(123456789012345678901234567890) = A"},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.input), c.expected) << c.input;
    EXPECT_TRUE(reports().empty());
}

TEST_F(TokenizerTest, StringsAndEveryEscape) {
    const Case cases[] = {
        {"'it''s'", "'it's'"},
        {"'a\\\\b'", "'a\\b'"},
        {"'\\X2\\00E9\\X0\\'", "'\xC3\xA9'"},
        {"'\\X2\\00E900E8\\X0\\'", "'\xC3\xA9\xC3\xA8'"},
        {"'\\X4\\0001F600\\X0\\'", "'\xF0\x9F\x98\x80'"},
        {"'\\X4\\000000E9\\X0\\'", "'\xC3\xA9'"},
        {"'\\X\\E9'", "'\xC3\xA9'"},
        {"'\\PA\\\\S\\i'", "'\xC3\xA9'"},
        {"'\\PB\\\\S\\1'", "'\xC4\x85'"},                 // ISO 8859-2 0xB1
        {"'\\PE\\\\S\\0\\X\\C0'", "'\xD0\x90\xD0\xA0'"},  // ISO 8859-5 0xB0 and 0xC0
        {"'\\S\\i'", "'\xC3\xA9'"},                       // Latin-1 until a \P directive
        {"'a\\b'", "'a\\b'"},
        {"'\\Xq'", "'q'"},
        {"'\\X2\\00E9',1", "'\xC3\xA9' i1"},  // no \X0\: the string still ends at its apostrophe
        {"'\\X2\\00E\\X0\\'", "'00E'"},
        {"'\\X0\\x'", "'x'"},
        {"'caf\xC3\xA9'", "'caf\xC3\xA9'"},  // unescaped UTF-8
        {"'caf\xE9'", "'caf\xC3\xA9'"},      // any other high byte: Latin-1
        {"'a\xFF"
         "b',2",
         "'a\xC3\xBF"
         "b' i2"},  // 0xFF is a byte like any other, not the end
        {"'\xFF'", "'\xC3\xBF'"},
        {"'\xC3'", "'\xC3\x83'"},
        {"'never closed", "'never closed'"},
        {"'a\nb'#1", "'a\nb' #1"},
        {"''", "''"},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.input), c.expected) << c.input;
}

// The tokens of the DATA section, where a ";" ends the statement: after it, the ";" again until the statement is
// released, which the reader does at every ";" (shown as "|").
std::string statementTokens(Tokenizer& tokenizer) {
    // Set on each call, so this helper always reads as in the DATA section.
    tokenizer.statementsEndAtSemicolon = true;
    std::string all;
    for (int i = 0; i < 100000; ++i) {
        Token* token = tokenizer.nextToken();
        if (token->is<EndOfFileToken>()) return all;
        if (!all.empty()) all += ' ';
        all += describe(token);
        if (token->is<SemicolonToken>()) {
            // Until releaseTokens, the tokenizer must hand out the same ";" again rather than read
            // on.
            if (!tokenizer.nextToken()->is<SemicolonToken>()) ADD_FAILURE() << "read past the statement's end";
            tokenizer.releaseTokens();
            all += " |";
        }
    }
    ADD_FAILURE() << "no end of input";
    return all;
}

TEST_F(TokenizerTest, NothingIsReadPastAStatementsEnd) {
    // The "(" left open by "(2" does not carry over: the ";" still ends the statement.
    EXPECT_EQ(statementTokens(*open("#1=A(1,(2);#2=B();")), "#1 = A ( i1 ( i2 ) ; | #2 = B ( ) ; |");
    EXPECT_TRUE(reports().empty());
}

TEST_F(TokenizerTest, ATextEndsWhereTheFileShowsTheNextStatement) {
    const std::string far = "'x);" + std::string(70, ' ') + "#2=A;'";
    const struct {
        std::string input;
        const char* expected;
        bool reported;  // "A text is not closed before the end of its statement. Line: 1."
    } cases[] = {
        // A ";" in a text is a character unless the next statement follows it.
        {"'a;b';", "'a;b' ; |", false},
        {"'a; #5 b';", "'a; #5 b' ; |", false},
        {"'Paragraph \\S\\' 3';", "'Paragraph \xC2\xA7 3' ; |", false},
        // An escape took the closing quote, a quote is lost, a quote is doubled: the text ends at the statement's ";".
        {"A('a\\S\\');\n#2=B();", "A ( $ ; | #2 = B ( ) ; |", true},
        {"A('a);\n#2=B('b');", "A ( $ ; | #2 = B ( 'b' ) ; |", true},
        {"A('a''); #2 = B();", "A ( $ ; | #2 = B ( ) ; |", true},
        {"A('a);/* note */\r\n  #22 =B();", "A ( $ ; | #22 = B ( ) ; |", true},
        {"A('a);\nENDSEC;", "A ( $ ; | ENDSEC ; |", true},
        // In the DATA section the end of the input ends the last statement.
        {"A('a);\n", "A ( $ ; |", true},
        // A gap too wide to look through leaves the ";" to the text.
        {far, "'x);                                                                      #2=A;'", false},
    };
    // Each case gives either exactly one report or none, and the flag in the case tells which.
    for (const auto& c : cases) {
        reports().clear();
        EXPECT_EQ(statementTokens(*open(c.input)), c.expected) << c.input;
        EXPECT_EQ(reports().size(), c.reported ? 1u : 0u) << c.input;
        if (c.reported && !reports().empty()) {
            EXPECT_EQ(reports()[0].message,
                      u"Error occured. A text is not closed before the end of its statement. Line: 1.");
        }
    }
    // The next statement in the next block of the stream, and outside the DATA section: the text goes on.
    reports().clear();
    // A buffer of 64 and 60 blanks put the next statement in the next block, and it must still be
    // found there.
    EXPECT_EQ(statementTokens(*open(std::string(60, ' ') + "A('a);\n#2=B();", 64)), "A ( $ ; | #2 = B ( ) ; |");
    EXPECT_EQ(reports().size(), 1u);
    // Without statementsEndAtSemicolon the text runs on to the end of input, line break included.
    EXPECT_EQ(tokens("'a);\n"), "'a);\n'");
}

TEST_F(TokenizerTest, TheWordHeaderInTheDataSectionIsAWord) {
    // Read as a HEADER section, it would take every statement up to an ENDSEC.
    EXPECT_EQ(statementTokens(*open("HEADER;#1=A('x');\nENDSEC;")), "HEADER ; | #1 = A ( 'x' ) ; | ENDSEC ; |");
}

TEST_F(TokenizerTest, AnEnumerationValueEndsAtTheStatementsEnd) {
    // ".ELEMENT,$)" lacks its closing point. The statement's ";" ends it as one empty value, and
    // #2 is read normally.
    EXPECT_EQ(statementTokens(*open("A(.ELEMENT,$);#2=B(.T.);")), "A ( $ ; | #2 = B ( .T. ) ; |");
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].message,
              u"Error occured. An enumeration value is not closed before the end of its statement. Line: 1.");
}

TEST_F(TokenizerTest, NestingBeyondTheBoundIsPassedOverWithoutTokens) {
    const auto statement = [](int depth, const std::string& inner) {
        return "A" + std::string(depth, '(') + inner + std::string(depth, ')') + ";B;";
    };
    // opens is "A" followed by kMaxNesting " (", the start that the deepest accepted statement
    // must print. The 3 added to its size below covers " i1", so the value at that depth must be
    // read too.
    const std::string opens = [] {
        std::string all = "A";
        for (int i = 0; i < Tokenizer::kMaxNesting; ++i) all += " (";
        return all;
    }();
    // The bound itself is read; one more is refused, and the rest of the statement passed over, texts with ";" and
    // brackets in them included.
    EXPECT_EQ(statementTokens(*open(statement(Tokenizer::kMaxNesting, "1"))).substr(0, opens.size() + 3),
              opens + " i1");
    EXPECT_TRUE(reports().empty());
    // A million levels: the brackets past the bound, and the text with ";" and ")" inside it, are
    // passed over as one run, so "B" is the next statement.
    auto tokenizer = open(statement(1000000, "'x;) (y'"));
    EXPECT_EQ(statementTokens(*tokenizer), opens + " ; | B ; |");
    ASSERT_EQ(reports().size(), 1u);
    // The message names 32 as the bound.
    EXPECT_EQ(reports()[0].message, u"Error occured. Values are nested deeper than 32 levels. Line: 1.");
}

TEST_F(TokenizerTest, CountsLinesAndArguments) {
    auto tokenizer = open("/* one\ntwo */\n#12=IFCWALL('a\nb',#5,$);\n\n#13=X();");
    std::vector<std::int32_t> counts;
    std::vector<std::int64_t> lines;
    // The count and the line are read after each token, so they show the state that token left.
    for (Token* t = tokenizer->nextToken(); !t->is<EndOfFileToken>(); t = tokenizer->nextToken()) {
        counts.push_back(tokenizer->argumentCount);
        lines.push_back(tokenizer->line);
    }
    // The count is 0 right after each ";" and rises inside the argument list. The expected values
    // fix its exact steps.
    EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 1, 1, 1, 1, 3, 4, 4, 0, 1, 1, 1, 1, 1, 0}));
    // Line breaks in comments and strings count too, so that messages point at the real line.
    EXPECT_EQ(lines.front(), 3);
    // lines[4] is the text 'a\nb', whose line break already counts once the text is read.
    EXPECT_EQ(lines[4], 4);
    EXPECT_EQ(lines.back(), 6);
}

TEST_F(TokenizerTest, StatementTextRestartsAfterEachSemicolon) {
    const std::string first = "  #1=IFCA('" + std::string(100, 'a') + "');";
    const std::string second = "\n/* note */#2=IFCB(#1,'" + std::string(150, 'b') + "');";
    // Statements must come out the same with a 64-byte buffer, where they cross blocks, and with a
    // large one.
    for (std::uint64_t bufferSize : {64ull, 0xA00000ull}) {
        auto tokenizer = open(first + second + "\n", bufferSize);
        std::vector<std::string> statements;
        for (Token* t = tokenizer->nextToken(); !t->is<EndOfFileToken>(); t = tokenizer->nextToken())
            if (t->is<SemicolonToken>()) {
                statements.push_back(tokenizer->stream->statement());
                EXPECT_EQ(tokenizer->stream->statementView(), statements.back());
            }
        // Each statement text begins right after the previous ";", so the second one keeps its
        // line break and comment.
        EXPECT_EQ(statements, (std::vector<std::string>{first, second})) << bufferSize;
    }
}

TEST_F(TokenizerTest, LookaheadAndRecycledTokens) {
    auto tokenizer = open("#1=A('x',2,3.,.B.);#2=C('y',4,5.,.D.);EOF");
    // peekToken reads one token ahead and returns that token until nextToken hands it out and
    // empties the slot.
    Token* waiting = tokenizer->peekToken();
    EXPECT_EQ(tokenizer->peekToken(), waiting);
    EXPECT_EQ(tokenizer->nextToken(), waiting);
    EXPECT_EQ(tokenizer->lookahead, nullptr);

    std::set<Token*> firstStatement;
    for (Token* t = waiting; !t->is<SemicolonToken>(); t = tokenizer->nextToken()) firstStatement.insert(t);
    // releaseTokens takes back the statement's tokens for reuse and empties the list.
    tokenizer->releaseTokens();
    EXPECT_TRUE(tokenizer->tokens.empty());

    // The same kinds again come from the recycled tokens, with their new values.
    Token* t = tokenizer->nextToken();
    EXPECT_EQ(describe(t), "#2");
    for (; !t->is<SemicolonToken>(); t = tokenizer->nextToken()) {
        // The second statement has the same kinds as the first, so each of its tokens must be a
        // pointer from the first.
        EXPECT_TRUE(firstStatement.count(t)) << describe(t);
    }
    // "EOF" is just a name here, waiting in the lookahead slot, and the release below must free it
    // too.
    EXPECT_EQ(describe(tokenizer->peekToken()), "EOF");
    tokenizer->releaseTokens();
    EXPECT_EQ(tokenizer->lookahead, nullptr);
    // After the end, each further call gives an end-of-file token again.
    EXPECT_TRUE(tokenizer->nextToken()->is<EndOfFileToken>());
    EXPECT_TRUE(tokenizer->nextToken()->is<EndOfFileToken>());
}

TEST_F(TokenizerTest, KindNames) {
    // The kind name of the text token is "StringToken", not its class name.
    EXPECT_EQ(WstringToken(u"x").getKindName(), u"StringToken");
    EXPECT_EQ(IntegerDataTypeToken().getKindName(), u"IntegerDataTypeToken");
    EXPECT_EQ(BinaryDataTypeToken().getKindName(), u"BinaryDataTypeToken");
    EXPECT_EQ(tokenKindName(TokenKind::EndOfFile), u"EndOfFileToken");
    std::unique_ptr<Token> token = std::make_unique<EnumerationToken>();
    // as<> checks the kind and gives null for any other one, while dynamic_cast still works on the
    // class.
    EXPECT_NE(token->as<EnumerationToken>(), nullptr);
    EXPECT_EQ(token->as<WstringToken>(), nullptr);
    EXPECT_NE(dynamic_cast<EnumerationToken*>(token.get()), nullptr);
}

TEST_F(TokenizerTest, StreamChosenByPathType) {
    const auto plain = scratch.write("upper.IFC", "#1");
    // The extension is matched without regard to case, so .IFC opens a plain stream.
    Tokenizer upper(u16(plain), 0xA00000, captureReport);
    ASSERT_TRUE(upper.stream && upper.stream->isOpen());
    EXPECT_EQ(describe(upper.nextToken()), "#1");

    const auto text = scratch.write("model.txt", "#1");
    Tokenizer other(u16(text), 0xA00000, captureReport);
    // An unknown extension gets no stream at all, one report, and an end-of-file token on the
    // first read.
    EXPECT_EQ(other.stream, nullptr);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].key, "could_not_open_file_extension");
    EXPECT_EQ(reports()[0].message, u" " + u16(text));
    EXPECT_TRUE(other.nextToken()->is<EndOfFileToken>());

    Tokenizer missing(u16(scratch.path("missing.ifc")), 0xA00000, captureReport);
    // A missing .ifc file still gets a stream, but a closed one, so reading gives end of file at
    // once.
    ASSERT_NE(missing.stream, nullptr);
    EXPECT_FALSE(missing.stream->isOpen());
    EXPECT_TRUE(missing.nextToken()->is<EndOfFileToken>());
}

// Real models read the same through a buffer of 64 bytes as through one of 10 MiB: nothing is lost or
// split where a block ends.
TEST_F(TokenizerTest, BufferBoundariesChangeNothing) {
    int compared = 0;
    // Models come from CLEAVIX_TESTDATA, and each missing one is passed over. One of them is an
    // .ifczip, so the zip stream's blocks are compared too.
    for (const char* name : {"IFC2X3__duplex.ifc", "IFC4__AC20-FZK-Haus.ifc", "IFC4__basic.ifczip"}) {
        const auto model = fixtures::testModel(name);
        if (model.empty()) continue;
        Tokenizer small(u16(model), 64, captureReport);
        Tokenizer large(u16(model), 0xA00000, captureReport);
        // The large buffer's text is the reference, and the small buffer must match it token for
        // token across each block edge.
        const std::string expected = tokenizeAll(large);
        EXPECT_GT(expected.size(), 1000u);
        EXPECT_EQ(tokenizeAll(small), expected) << name;
        EXPECT_FALSE(small.failed || large.failed);
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "no shared test models";
    EXPECT_TRUE(reports().empty());
}

}  // namespace
