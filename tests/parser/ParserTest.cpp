/*
 * Drives the parser over small files built with the fixture and checks what it makes and what the
 * user is told: instances and their links after both passes, values written in place, the
 * temporary copy for the second pass, questions and answers, progress and cancelling, and how each
 * kind of broken input ends. Most tests script the answers first and then compare the recorded
 * messages and questions exactly. The static ignoreErrors flag, set by a Yes to the continue
 * question, is reset by hand wherever one test parses more than once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/LogFile.h"
#include "ifc/core/Token.h"
#include "ifc/core/Tokenizer.h"
#include "parser/ParserFixture.h"
#include "platform/Text.h"
#include "testschema/TestSchema.h"

namespace {

using namespace TESTSCHEMA;

// Yields null when the instance found is not a T, so a wrong type shows up as a failed null check.
template <class T>
T* instance(IfcParser& parser, std::int32_t number) {
    return dynamic_cast<T*>(parser.entities.find(number));
}

// File names only, so the lists compare with plain names such as "model.ifc".
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
    return files;
}

// Every reference points to a lower number, so each one can be resolved as it is read; #14 and #15
// are a second project and a second unit assignment, there to show that the first of each is the
// model's.
const std::string kSmallModel =
    "#1=IFCOWNERHISTORY('Cleavix');\n"
    "#2=IFCSIUNIT('LENGTHUNIT');\n"
    "#3=IFCSIUNIT('PLANEANGLEUNIT');\n"
    "#4=IFCUNITASSIGNMENT((#2,#3));\n"
    "#5=IFCGEOMETRICREPRESENTATIONCONTEXT('Model');\n"
    "#6=IFCPROJECT('0001',#1,'House',$,(#5),#4);\n"
    "#7=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#8=IFCAXIS2PLACEMENT3D(#7,$,$);\n"
    "#9=IFCLOCALPLACEMENT($,#8);\n"
    "#10=IFCWALL('0002',#1,'Wall',$,#9);\n"
    "#11=IFCPROPERTYSINGLEVALUE('Colour',IFCLABEL('red'));\n"
    "#12=IFCPROPERTYSET('0003',#1,'Pset_Wall',$,(#11));\n"
    "#13=IFCRELDEFINESBYPROPERTIES('0004',#1,$,$,(#10),#12);\n"
    "#14=IFCPROJECT('0005',#1,'Second',$,(),$);\n"
    "#15=IFCUNITASSIGNMENT((#2));";

TEST_F(ParserFixture, ReadsAModelWrittenInOrder) {
    IfcParser& p = parseData(kSmallModel);
    ASSERT_EQ(p.status, IfcParser::kParsed);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(questions.empty());
    // Fifteen statements give fifteen numbered instances; the label written in place inside #11 is
    // not among them.
    EXPECT_EQ(p.entities.size(), 15u);
    EXPECT_EQ(p.isoKeyword, u"ISO-10303-21");
    ASSERT_NE(p.header, nullptr);
    EXPECT_EQ(p.header->schemaIdentifier, u"IFC4X1");

    auto* wall = instance<IfcWall>(p, 10);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->id, 10);
    EXPECT_STREQ(wall->globalId, "0002");
    EXPECT_EQ(std::u16string(wall->getName()), u"Wall");
    EXPECT_EQ(wall->objectPlacement.value, instance<IfcLocalPlacement>(p, 9));
    EXPECT_EQ(wall->ownerHistory.value, instance<IfcOwnerHistory>(p, 1));

    // The first project and unit assignment are the model's; the units keep their numbers beside the marks.
    EXPECT_EQ(p.project, dynamic_cast<IFC::IfcProjectVirtual*>(p.entities.find(6)));
    EXPECT_EQ(p.unitAssignment, dynamic_cast<IFC::VirtualIfcUnitAssignment*>(p.entities.find(4)));
    EXPECT_EQ(p.unitAssignment->originalId, 4);
    EXPECT_EQ(instance<IfcSIUnit>(p, 3)->originalId, 3);

    // Equal texts share one copy.
    EXPECT_EQ(instance<IfcRelDefinesByProperties>(p, 13)->ownerHistory.value->application,
              instance<IfcOwnerHistory>(p, 1)->application);
    // Interning the same text returns the pointer the wall already holds, so the names compare as
    // pointers here.
    EXPECT_EQ(p.stringStore->internWide(u"Wall"), wall->getName());
}

TEST_F(ParserFixture, ValuesWrittenInPlaceBelongToTheParserOutsideTheMap) {
    IfcParser& p = parseData(
        "#1=IFCPROPERTYSINGLEVALUE('Colour',IFCLABEL('red'));\n"
        "#2=IFCPROPERTYSINGLEVALUE('Offset',0.5);\n"
        "#3=IFCPROPERTYSINGLEVALUE('None',$);");
    ASSERT_EQ(p.status, IfcParser::kParsed);
    // Values written in place have no number of their own: id is 0 and isInline is set.
    auto* label = dynamic_cast<IfcLabel*>(instance<IfcPropertySingleValue>(p, 1)->nominalValue.value);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isInline);
    EXPECT_EQ(label->id, 0);
    EXPECT_EQ(std::u16string(label->value), u"red");
    auto* number = dynamic_cast<IfcParameterValue*>(instance<IfcPropertySingleValue>(p, 2)->nominalValue.value);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->value, 0.5);
    EXPECT_FALSE(instance<IfcPropertySingleValue>(p, 3)->nominalValue.isSet);
    // The label and the number become in-place values; $ makes none, so two, while the map holds
    // only the three numbered statements.
    EXPECT_EQ(p.inlineEntities.size(), 2u);
    EXPECT_EQ(p.entities.size(), 3u);
}

TEST_F(ParserFixture, ForwardReferencesAreReadInTheSecondPass) {
    IfcParser& p = parseData(
        "#1=IFCWALL('w1',$,$,$,$);\n"
        "/* the storey and the second wall come later */\n"
        "#2=IFCRELCONTAINEDINSPATIALSTRUCTURE('r',$,$,$,(#1,#4),#3);\n"
        "#3=IFCBUILDINGSTOREY('s',$,$,$,$);\n"
        "#4=IFCWALL('w2',$,$,$,$);");
    ASSERT_EQ(p.status, IfcParser::kParsed);
    auto* relation = instance<IfcRelContainedInSpatialStructure>(p, 2);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->relatingStructure, instance<IfcProduct>(p, 3));
    // Read again, the list replaces the first reading's: no member twice.
    ASSERT_EQ(relation->relatedElements.items.size(), 2u);
    EXPECT_EQ(relation->relatedElements.items[0], instance<IfcProduct>(p, 1));
    EXPECT_EQ(relation->relatedElements.items[1], instance<IfcProduct>(p, 4));
    // After the second pass every forward reference has been resolved.
    EXPECT_FALSE(p.unresolvedReference);
}

TEST_F(ParserFixture, AReferenceToNoInstanceIsReportedOnceAndStaysNull) {
    answers = {true};
    IfcParser& p = parseData("#1=IFCLOCALPLACEMENT($,#99);");
    ASSERT_EQ(p.status, IfcParser::kParsed);
    // #99 is never defined, so the member stays null and one message with the count of such
    // references is given.
    EXPECT_EQ(instance<IfcLocalPlacement>(p, 1)->relativePlacement, nullptr);
    EXPECT_EQ(messages, std::vector<std::u16string>{u"#1 refers to #99, which the file does not define (1 reference)"});
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(ParserFixture, TheTemporaryCopyIsPrivateAndNeverLeftBehind) {
    // A user's own file of the name the copy once had beside the source stays untouched.
    writeSource("mine", "model_TEMP.ifc");
    // #1 refers forward to #2, which makes the second pass, and so the copy, necessary.
    const std::u16string path = writeSource(fileWith("#1=IFCLOCALPLACEMENT(#2,$);\n#2=IFCLOCALPLACEMENT($,$);"));
    std::vector<std::u16string> copiesSeen;
    // While the second pass runs, the copy exists in the temporary folder.
    LogFile::instance().setOutput([&](std::u16string_view line) {
        // Only the log line that starts the second pass triggers a look into the temporary folder.
        if (line.find(u"Reading second part of file") == std::u16string_view::npos) return;
        for (const auto& file : filesIn(temporaryFolder)) copiesSeen.push_back(file.u16string());
    });
    IfcParser& p = parse(path);
    ASSERT_EQ(p.status, IfcParser::kParsed);
    EXPECT_EQ(instance<IfcLocalPlacement>(p, 1)->placementRelTo.value, instance<IfcLocalPlacement>(p, 2));
    ASSERT_EQ(copiesSeen.size(), 1u);
    EXPECT_EQ(copiesSeen[0].substr(copiesSeen[0].size() - 4), u".ifc");
    EXPECT_TRUE(filesIn(temporaryFolder).empty());
    std::vector<std::filesystem::path> sources = filesIn(sourceFolder);
    // Directory order is unspecified, so the names are sorted before the comparison.
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(sources, (std::vector<std::filesystem::path>{"model.ifc", "model_TEMP.ifc"}));
    std::ifstream mine(sourceFolder / "model_TEMP.ifc");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mine), {}), "mine");
}

TEST_F(ParserFixture, TheTemporaryCopyIsRemovedWhenTheParseFails) {
    // #1 refers forward, so a second pass would be due, but the unknown name ends the parse.
    IfcParser& p = parseData("#1=IFCLOCALPLACEMENT(#2,$);\n#2=IFCFOO();");
    EXPECT_EQ(p.status, IfcParser::kFailed);
    EXPECT_TRUE(filesIn(temporaryFolder).empty());
    // Only the written source is left; no copy remains beside it.
    EXPECT_EQ(filesIn(sourceFolder).size(), 1u);
}

// Run once with Yes and once with No as the answer to the continue question.
class UnknownEntityName : public ParserFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(UnknownEntityName, EndsTheParseWhateverTheAnswer) {
    answers = {GetParam()};
    IfcParser& p = parseData("#1=IFCWALL('w',$,$,$,$);\n#2=IFCFOO('x');\n#3=IFCWALL('v',$,$,$,$);");
    EXPECT_EQ(p.status, IfcParser::kFailed);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], std::make_pair(std::u16string(u"Continue?"), std::u16string(u"IFC Parser")));
    EXPECT_EQ(messages, (std::vector<std::u16string>{u"Entity named: IFCFOO not found",
                                                     u"Unable to read entity. Parsing will be terminate."}));
    // The answer is kept in the static flag even though the parse ends either way.
    EXPECT_EQ(IfcParser::ignoreErrors, GetParam());
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, UnknownEntityName, ::testing::Bool());

TEST_F(ParserFixture, AFileOfAReleaseWithoutClassesFailsAtItsFirstInstance) {
    // Built without callbacks, so nothing reaches the fixture's recorders; only the status is
    // checked.
    parser = std::make_unique<IfcParser>();
    // A release without classes is refused and leaves the factory map empty, so the first instance
    // finds no factory.
    EXPECT_FALSE(parser->selectSchema(u"IFC4X3"));
    EXPECT_TRUE(parser->factories.empty());
    parser->parseFile(writeSource(fileWith("#1=IFCWALL('w',$,$,$,$);")));
    EXPECT_EQ(parser->status, IfcParser::kFailed);
}

TEST_F(ParserFixture, ADuplicateNumberIsReportedAndDropped) {
    // The single Yes answers the question about the duplicate.
    answers = {true};
    IfcParser& p = parseData(
        "#5=IFCWALL('first',$,'Wall',$,$);\n"
        "#5=IFCPROJECT('second',$,'Project',$,(#9),$);\n"
        "#9=IFCGEOMETRICREPRESENTATIONCONTEXT('Model');");
    ASSERT_EQ(p.status, IfcParser::kParsed);
    EXPECT_EQ(messages, std::vector<std::u16string>{u"Entity duplicated: #5"});
    EXPECT_EQ(questions.size(), 1u);
    // The first instance keeps the number and is not read again from the duplicate's statement.
    auto* wall = instance<IfcWall>(p, 5);
    ASSERT_NE(wall, nullptr);
    EXPECT_STREQ(wall->globalId, "first");
    EXPECT_EQ(std::u16string(wall->getName()), u"Wall");
    // The dropped statement was the only project, so no project is set.
    EXPECT_EQ(p.project, nullptr);
    // The first #5 and #9 are all that remain.
    EXPECT_EQ(p.entities.size(), 2u);
}

TEST_F(ParserFixture, ANoToADuplicateEndsTheParse) {
    // No answers are scripted, so the question about the duplicate is answered No.
    IfcParser& p = parseData("#5=IFCWALL('first',$,$,$,$);\n#5=IFCWALL('second',$,$,$,$);");
    EXPECT_EQ(p.status, IfcParser::kFailed);
    // The first #5 was already stored when the duplicate ended the parse.
    EXPECT_STREQ(instance<IfcWall>(p, 5)->globalId, "first");
}

TEST_F(ParserFixture, CancelThroughTheProgressBar) {
    stopAt = 1;
    // stopAt = 1 makes the very first progress report ask to stop.
    answers = {true, false};  // yes, cancel; no to the continue question that follows
    IfcParser& p = parseData(kSmallModel);
    EXPECT_EQ(p.status, IfcParser::kCancelled);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0],
              std::make_pair(std::u16string(u"Are you sure you want to cancel?"), std::u16string(u"Cancel")));
    EXPECT_EQ(questions[1].second, u"IFC Parser");
    // No progress is reported after the cancel.
    EXPECT_EQ(progress.size(), 1u);
    EXPECT_TRUE(filesIn(temporaryFolder).empty());
}

TEST_F(ParserFixture, CancelYesAndContinueYesStillCancels) {
    stopAt = 1;
    answers = {true, true};
    // The Yes to the continue question does not undo the cancel, though it still sets the flag.
    EXPECT_EQ(parseData(kSmallModel).status, IfcParser::kCancelled);
    EXPECT_TRUE(IfcParser::ignoreErrors);
}

TEST_F(ParserFixture, ANoToTheCancelQuestionGoesOn) {
    stopAt = 1;
    // After the No, later reports pass stopAt and return true, so parsing goes on.
    answers = {false};
    IfcParser& p = parseData(kSmallModel);
    EXPECT_EQ(p.status, IfcParser::kParsed);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_GT(progress.size(), 1u);
}

TEST_F(ParserFixture, ProgressRisesToEightyInTheFirstPass) {
    IfcParser& p = parseData(kSmallModel);
    ASSERT_EQ(p.status, IfcParser::kParsed);
    ASSERT_FALSE(progress.empty());
    // Each report is higher than the one before.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_GT(progress.front(), 0);
    EXPECT_EQ(progress.back(), 80);
}

TEST_F(ParserFixture, AFileCutShortFails) {
    const std::string whole = fileWith("#1=IFCWALL('w',$,$,$,$);\n#2=IFCWALL('v',$,'n',$,$);");
    // Each case cuts the whole text at a length: just after 'n' ends inside #2's arguments, just
    // before the last newline and ENDSEC ends after all statements but before the section ends.
    const struct {
        std::size_t length;
        std::u16string message;
        bool asks;  // whether the instance's reader meets the end and asks
    } cases[] = {
        {whole.find("'n'") + 3, u"It ends inside entity #2.", true},
        {whole.rfind("\nENDSEC"), u"It ends before the end of its DATA section.", false},
    };
    for (const auto& c : cases) {
        for (bool answer : {true, false}) {
            messages.clear();
            answers = {answer};
            // A Yes in the round before sets the flag, which would spare this round its question.
            IfcParser::ignoreErrors = false;
            EXPECT_EQ(parse(writeSource(whole.substr(0, c.length))).status, IfcParser::kFailed);
            // When the reader meets the end and is answered No, the terminate message is expected
            // instead of the one naming where the file ends.
            EXPECT_TRUE(anyMessageContains(c.asks && !answer ? u"Parsing will be terminate." : c.message));
        }
    }
}

TEST_F(ParserFixture, AFileWithoutKeywordOrHeaderFailsClearly) {
    const struct {
        std::string text;
        std::u16string message;
    } cases[] = {
        {"", u"It does not begin with the ISO 10303-21 keyword"},
        {"HEADER;\nENDSEC;\nDATA;\nENDSEC;\n", u"It does not begin with the ISO 10303-21 keyword"},
        {"ISO-10303-21;\nDATA;\n#1=IFCWALL('w',$,$,$,$);\nENDSEC;\nEND-ISO-10303-21;\n", u"It has no HEADER section"},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(parse(writeSource(c.text)).status, IfcParser::kFailed);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.message), std::u16string::npos);
        // In each case the header is left null.
        EXPECT_EQ(parser->header, nullptr);
    }
}

TEST_F(ParserFixture, ASourceThatCannotBeOpenedFails) {
    const std::u16string absent = (sourceFolder / "absent.ifc").u16string();
    EXPECT_EQ(parse(absent).status, IfcParser::kFailed);
    // The message is the key of the text followed by the path, exactly.
    EXPECT_EQ(messages, std::vector<std::u16string>{u"could_not_open_file . File path: " + absent});
    messages.clear();
    // A file whose extension is not accepted is refused before its contents matter.
    EXPECT_EQ(parse(writeSource("ISO-10303-21;", "model.txt")).status, IfcParser::kFailed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find(u"could_not_open_file_extension"), 0u);
    // Neither refusal leaves a copy behind.
    EXPECT_TRUE(filesIn(temporaryFolder).empty());
}

TEST_F(ParserFixture, AMalformedStatementIsReportedAndTheNextOneIsRead) {
    answers = {true};
    // Two strings with no comma between them: the reader wants the closing bracket and gets the
    // second string.
    IfcParser& p = parseData("#1=IFCLABEL('a' 'b');\n#2=IFCWALL('w',$,$,$,$);");
    ASSERT_EQ(p.status, IfcParser::kParsed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(u"Expected: closing bracket. Got: StringToken."), std::u16string::npos);
    EXPECT_NE(instance<IfcWall>(p, 2), nullptr);
}

TEST_F(ParserFixture, AStatementWithoutItsSemicolonIsReported) {
    answers = {true};
    // With its semicolon missing, #1 is followed by the identifier #2.
    IfcParser& p = parseData("#1=IFCLABEL('a')\n#2=IFCWALL('w',$,$,$,$);\n#3=IFCWALL('v',$,$,$,$);");
    ASSERT_EQ(p.status, IfcParser::kParsed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(u"Expected: SemicolonToken. Got: IdentifierToken."), std::u16string::npos);
    EXPECT_NE(instance<IfcWall>(p, 3), nullptr);
}

TEST_F(ParserFixture, AStatementThatLostItsClosingBracketsEndsAtItsSemicolon) {
    answers = {true};
    // The list of #1 is never closed; reading stops at its semicolon and keeps what it has read.
    IfcParser& p = parseData(
        "#1=IFCRELAGGREGATES('r',$,$,$,#2,(#3;\n"
        "#2=IFCSITE('s',$,$,$,$);\n"
        "#3=IFCWALL('w',$,$,$,$);");
    ASSERT_EQ(p.status, IfcParser::kParsed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(u"Expected: closing bracket. Got: SemicolonToken."), std::u16string::npos);
    auto* relation = instance<IfcRelAggregates>(p, 1);
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->relatingObject, instance<IfcRoot>(p, 2));
    EXPECT_EQ(relation->relatedObjects.items, IFC::ListItems<IfcRoot*>{instance<IfcRoot>(p, 3)});
    EXPECT_NE(instance<IfcWall>(p, 3), nullptr);
}

TEST_F(ParserFixture, AStatementWithoutAnInstanceNumberIsReported) {
    answers = {true};
    // The first number is too large to hold; the second statement has no number.
    IfcParser& p = parseData("#99999999999=IFCWALL('w',$,$,$,$);\nIFCWALL('v',$,$,$,$);\n#3=IFCWALL('x',$,$,$,$);");
    ASSERT_EQ(p.status, IfcParser::kParsed);
    // Only #3 is stored: the first statement is dropped for its number.
    EXPECT_EQ(p.entities.size(), 1u);
    EXPECT_NE(instance<IfcWall>(p, 3), nullptr);
    // The number the library cannot hold, once; the statement without a number comes after the Yes.
    EXPECT_EQ(messages,
              std::vector<std::u16string>{u"Error occured. Number out of range. Line: 8. Got: #99999999999."});
    messages.clear();
    // The Yes of the first parse set the flag, which hid the numberless statement's problem;
    // resetting it and parsing that statement alone shows its own message.
    IfcParser::ignoreErrors = false;
    answers = {true};
    parseData("IFCWALL('v',$,$,$,$);\n#3=IFCWALL('x',$,$,$,$);");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(u"Expected: IdentifierToken. Got: entity name."), std::u16string::npos);
}

TEST_F(ParserFixture, TheWrongArgumentMessage) {
    answers = {true};
    // A string stands where the placement's point reference is expected.
    IfcParser& p = parseData("#1=IFCAXIS2PLACEMENT3D('x',$,$);");
    ASSERT_EQ(p.status, IfcParser::kParsed);
    // The header and DATA take seven lines.
    EXPECT_EQ(messages, std::vector<std::u16string>{u"Error occured. Wrong argument(1). Line: 8. "
                                                    u"Expected: #, entity name or REAL type. Got: StringToken."});
}

TEST_F(ParserFixture, IgnoredReadingProblemsAreNeitherAskedNorShown) {
    IfcParser::ignoreErrors = true;
    // The flag is set before parsing: the wrong argument and the duplicate #1 are neither asked
    // about nor shown, and the parse still ends as parsed.
    IfcParser& p = parseData("#1=IFCAXIS2PLACEMENT3D('x',$,$);\n#1=IFCWALL('w',$,$,$,$);");
    EXPECT_EQ(p.status, IfcParser::kParsed);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(questions.empty());
}

TEST_F(ParserFixture, FailuresOtherThanReadingProblemsAreShownWhileTheyAreIgnored) {
    IfcParser::ignoreErrors = true;
    // Without the keyword the file fails to open as a model, and that is shown despite the flag.
    EXPECT_EQ(parse(writeSource("DATA;")).status, IfcParser::kFailed);
    EXPECT_EQ(messages.size(), 1u);
}

// The statement's own bracket, one per nested property and the label's make depth + 2 open
// brackets; #2 follows to show reading goes on after the refusal.
std::string nestedValues(int depth) {
    std::string text = "#1=IFCPROPERTYSINGLEVALUE('outer',";
    for (int i = 0; i < depth; ++i) text += "IFCPROPERTYSINGLEVALUE('n',";
    text += "IFCLABEL('core')";
    for (int i = 0; i < depth; ++i) text += ")";
    return text + ");\n#2=IFCWALL('w',$,$,$,$);";
}

TEST_F(ParserFixture, DeeplyNestedValuesAreRefused) {
    // Just past the bound, and far past it: the same one message, nothing made beyond the bound.
    for (const int depth : {Tokenizer::kMaxNesting - 1, 100000}) {
        messages.clear();
        IfcParser::ignoreErrors = false;
        answers = {true};
        IfcParser& p = parseData(nestedValues(depth));
        ASSERT_EQ(p.status, IfcParser::kParsed);
        ASSERT_EQ(messages.size(), 1u) << depth;
        EXPECT_NE(messages[0].find(u"nested deeper than 32 levels. Line: 8."), std::u16string::npos);
        EXPECT_NE(instance<IfcWall>(p, 2), nullptr);
        // In-place values are made only up to the bound, however deep the text goes.
        EXPECT_LE(p.inlineEntities.size(), static_cast<std::size_t>(Tokenizer::kMaxNesting));
    }
}

TEST_F(ParserFixture, NestingWithinTheBoundIsRead) {
    // The statement's own bracket, one per nested value, and the label's. A property is no value: the nested ones
    // are all read, and told as one problem.
    answers = {true};
    // kMaxNesting - 2 nested values give exactly kMaxNesting brackets.
    IfcParser& p = parseData(nestedValues(Tokenizer::kMaxNesting - 2));
    ASSERT_EQ(p.status, IfcParser::kParsed);
    // Each nested property sits where a value is expected, one reference each, so as many
    // references as nested values.
    EXPECT_EQ(messages, std::vector<std::u16string>{u"#1 refers to a value written in place (IfcPropertySingleValue), "
                                                    u"which is not of the kind expected there (30 references)"});
    // The nested properties plus the label: kMaxNesting - 2 + 1.
    EXPECT_EQ(p.inlineEntities.size(), static_cast<std::size_t>(Tokenizer::kMaxNesting - 1));
}

TEST_F(ParserFixture, ANoInTheSecondPassLeavesTheParseFailed) {
    // The wrong member is asked about in both passes; the first answer is Yes, and for the second pass the user
    // is asked again as if for the first time.
    answers = {true, false};
    // Resetting the flag when the second pass begins makes the wrong member be asked about again.
    LogFile::instance().setOutput([](std::u16string_view line) {
        if (line.find(u"Reading second part of file") != std::u16string_view::npos) IfcParser::ignoreErrors = false;
    });
    IfcParser& p = parseData(
        "#1=IFCRELAGGREGATES('r',$,$,$,#2,(#3,'bad'));\n"
        "#2=IFCSITE('s',$,$,$,$);\n"
        "#3=IFCWALL('w',$,$,$,$);");
    EXPECT_EQ(p.status, IfcParser::kFailed);
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_TRUE(anyMessageContains(u"Reading was stopped before the end of the file."));
    EXPECT_TRUE(filesIn(temporaryFolder).empty());
}

// Fails in the way its text names when it reads itself.
class Failing : public Entity {
public:
    const char16_t* getTypeName() const override { return u"Failing"; }
    // Reads one string argument and throws by it; any text other than memory and runtime throws
    // out_of_range.
    void readAttributes(IfcParser& parser) override {
        const std::u16string kind = parser.readString();
        if (kind == u"memory") throw std::bad_alloc();
        if (kind == u"runtime") throw std::runtime_error("disk gone");
        throw std::out_of_range("index");
    }
};

TEST_F(ParserFixture, AFailureWhileAnInstanceReadsItselfIsReportedPerInstance) {
    const struct {
        std::string kind;
        std::u16string message;
    } cases[] = {
        {"memory", u"Not enough memory space. Try to run 64-bit Tarvelo"},
        {"runtime", u"Error occurred while reading entity: #4.\ndisk gone"},
        {"range", u"Unknown error occurred while reading entity: #4"},
    };
    for (const auto& c : cases) {
        messages.clear();
        // Registered after the test schema, so IFCFAILING makes a Failing instance for #4.
        FactoryMap failing{{"IFCFAILING", [](MemoryBlock&) -> IFC::IfcEntity* { return new Failing; }}};
        EXPECT_EQ(parse(writeSource(fileWith("#4=IFCFAILING('" + c.kind + "');")), failing).status, IfcParser::kFailed);
        // Each kind of exception gives its own first message, followed by the same terminate
        // message.
        EXPECT_EQ(messages,
                  (std::vector<std::u16string>{c.message, u"Unable to read entity. Parsing will be terminate."}));
    }
}

TEST_F(ParserFixture, TheLogIsBalanced) {
    parseData(kSmallModel);
    // Every log section entered was left, on the parsed model and on the failed one alike.
    EXPECT_EQ(LogFile::instance().getIndentation(), u"");
    parseData("#1=IFCFOO();");
    EXPECT_EQ(LogFile::instance().getIndentation(), u"");
}

TEST(ParserMessages, WordsForTokenKinds) {
    // Some kinds are put in words; others, such as StringToken, come back unchanged.
    EXPECT_EQ(IfcParser::describeTokenKind(u"EmptyParameterToken"), u"empty argument");
    EXPECT_EQ(IfcParser::describeTokenKind(u"EnumerationToken"), u"enumeration value");
    EXPECT_EQ(IfcParser::describeTokenKind(u"EntityNameToken"), u"entity name");
    EXPECT_EQ(IfcParser::describeTokenKind(u"CloseBracketToken"), u"closing bracket");
    EXPECT_EQ(IfcParser::describeTokenKind(u"StringToken"), u"StringToken");
}

}  // namespace
