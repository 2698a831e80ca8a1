// The statements of a STEP text, read whole or in pieces of any size: a statement, a string or a comment cut where
// one piece ends and the next begins reads as if the text were whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/StepStatements.h"

namespace {

std::vector<std::string> statementsOf(StepStatements& statements) {
    std::vector<std::string> result;
    while (const std::optional<std::string_view> statement = statements.next()) result.emplace_back(*statement);
    return result;
}

// The text handed out at most `step` bytes a call, into pieces that start at `pieceSize` bytes.
std::vector<std::string> readInPieces(const std::string& text, std::size_t pieceSize, std::size_t step) {
    std::size_t at = 0;
    StepStatements statements(
        [&](char* buffer, std::size_t size) {
            const std::size_t count = std::min({size, step, text.size() - at});
            text.copy(buffer, count, at);
            at += count;
            return count;
        },
        pieceSize);
    return statementsOf(statements);
}

struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> statements;
};

const Case kCases[] = {
    {"plain statements",
     "ISO-10303-21;\nDATA;\n#1=IFCWALL('a',$);\nENDSEC;\n",
     {"ISO-10303-21", "DATA", "#1=IFCWALL('a',$)", "ENDSEC"}},
    {"semicolons and doubled apostrophes in strings",
     "#1=X('a;b','it''s;','''');#2=Y('');",
     {"#1=X('a;b','it''s;','''')", "#2=Y('')"}},
    {"comments before and within statements",
     "/* one; */ #1=X(/* two; */1,'/*');/**/#2=Y(2 / 3);/*;*/",
     {"#1=X(/* two; */1,'/*')", "#2=Y(2 / 3)"}},
    {"the last statement without its semicolon", "#1=X(1);\n#2=Y(2)", {"#1=X(1)", "#2=Y(2)"}},
    {"a string left open runs to the end", "#1=X('open;", {"#1=X('open;"}},
    {"a comment left open runs to the end", "#1=X(1);/* open;", {"#1=X(1)"}},
    {"a slash at the very end", "#1=X(1);/", {"#1=X(1)", "/"}},
    {"a statement much longer than a piece",
     "#1=X(" + std::string(300, '7') + ",'" + std::string(200, ';') + "');#2=Y();",
     {"#1=X(" + std::string(300, '7') + ",'" + std::string(200, ';') + "')", "#2=Y()"}},
    {"nothing but blanks and comments", " \n/* a */\t\r\n", {}},
};

TEST(StepStatementsTest, AWholeTextReadsAsWritten) {
    for (const Case& c : kCases) {
        StepStatements statements{std::string_view(c.text)};
        EXPECT_EQ(statementsOf(statements), c.statements) << c.name;
    }
}

TEST(StepStatementsTest, PiecesOfAnySizeReadAsTheWholeText) {
    for (const Case& c : kCases)
        for (std::size_t pieceSize : {1, 2, 3, 5, 8, 13, 64})
            for (std::size_t step : {1, 2, 7, 1000})
                EXPECT_EQ(readInPieces(c.text, pieceSize, step), c.statements)
                    << c.name << ", pieces of " << pieceSize << ", " << step << " bytes a call";
}

}  // namespace
