// The two passes over the real models of the shared test data, with one class standing for every entity name: every
// statement becomes an instance, and every reference names the instance with its number, forward or not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "ifc/core/Token.h"
#include "ifc/core/Tokenizer.h"
#include "parser/ParserFixture.h"
#include "testschema/TestSchema.h"

namespace {

struct Scan {
    FactoryMap factories;
    std::size_t statements = 0;
    // Whether the file reaches its closing keyword: some files of the test data are cut short.
    bool complete = false;
};

// The entity names, the number of instance statements and whether the file is whole, as the tokenizer sees them.
Scan scan(const std::u16string& path) {
    Scan result;
    Tokenizer tokenizer(path, IfcParser::kStreamBufferSize, nullptr);
    bool afterEqual = false;
    for (Token* token = tokenizer.nextToken(); !token->is<EndOfFileToken>(); token = tokenizer.nextToken()) {
        if (auto* name = token->as<EntityNameToken>(); name && afterEqual) {
            result.factories[name->name] = TESTSCHEMA::createAnyEntity;
            ++result.statements;
        }
        afterEqual = token->is<EqualToken>();
        result.complete = result.complete || token->is<EndIsoToken>();
        if (token->is<HeaderToken>()) delete token;
        tokenizer.releaseTokens();
    }
    return result;
}

TEST_F(ParserFixture, RealModelsAreReadCompletely) {
    const char* testData = std::getenv("CLEAVIX_TESTDATA");
    if (!testData || !std::filesystem::is_directory(testData)) GTEST_SKIP() << "no shared test data";
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testData)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".ifc" && extension != ".ifczip") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::u16string path = entry.path().u16string();
        const Scan expected = scan(path);
        messages.clear();
        IfcParser& p = parse(path, expected.factories);
        EXPECT_TRUE(std::filesystem::is_empty(temporaryFolder));
        if (!expected.complete) {
            EXPECT_EQ(p.status, IfcParser::kFailed);
            EXPECT_TRUE(anyMessageContains(u"Unable to read file. It ends"));
            continue;
        }
        ASSERT_EQ(p.status, IfcParser::kParsed);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(p.entities.size(), expected.statements);
        EXPECT_FALSE(p.header->schemaIdentifier.empty());
        for (auto [number, entity] : p.entities) {
            auto* any = dynamic_cast<TESTSCHEMA::AnyEntity*>(entity);
            ASSERT_NE(any, nullptr);
            for (std::size_t i = 0; i < any->referenced.size(); ++i) {
                ASSERT_EQ(any->referenced[i], p.entities.find(any->referencedNumbers[i])) << "#" << number;
            }
        }
        ++models;
    }
    EXPECT_GT(models, 0);
}

}  // namespace
