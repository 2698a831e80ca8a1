// The model object: the schema identifier, interned texts, what the getters answer and the reset of the marks.
#include <string>

#include "codec/CodecFixture.h"
#include "codecschema/CodecSchema.h"
#include "ifc/core/IfcModel.h"
#include "ifc/core/Token.h"

namespace {

// A model built with the recording callbacks, its parser given the codec schema's classes, and
// made current: openFile, internString and writeFile are static and act on IfcModel::current, as
// the last test shows.
class Model : public CodecFixture {
protected:
    void SetUp() override {
        CodecFixture::SetUp();
        model = std::make_unique<IfcModel>(recordError, recordProgress);
        CODECTEST::registerFactories(model->parser->factories);
        IfcModel::current = model.get();
    }
    void TearDown() override {
        // Cleared before the model is destroyed, so current never points at a freed model.
        IfcModel::current = nullptr;
        model.reset();
        CodecFixture::TearDown();
    }

    std::unique_ptr<IfcModel> model;
};

// A header naming CODECTEST and three instances: #1 holds a value written in place, #2 a bare real
// in a list and a reference to #3. The entity map thus has three entries, while the two values
// written in place are not among them.
const std::string kFile =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
    "FILE_SCHEMA(('CODECTEST'));\nENDSEC;\nDATA;\n"
    "#1=IFCPROPERTYSINGLEVALUE('Width',$,IFCPOSITIVELENGTHMEASURE(2.5),$);\n"
    "#2=IFCTRIMMEDCURVE($,(0.5),(#3),.T.);\n"
    "#3=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "ENDSEC;\nEND-ISO-10303-21;\n";

TEST_F(Model, ReadsTheSchemaIdentifierFromTheHeader) {
    EXPECT_EQ(model->readSchemaId(writeFile("a.ifc", kFile)), u"CODECTEST");
    EXPECT_TRUE(messages.empty());
    // Without a header the identifier is empty, and exactly one message is recorded, its two parts
    // joined by a blank.
    EXPECT_EQ(model->readSchemaId(writeFile("b.ifc", "#1=IFCWALL();\n")), u"");
    EXPECT_EQ(messages,
              (std::vector<std::u16string>{u"Unable to read header token. No schema identifier can be read."}));
}

TEST_F(Model, AFileWithoutHeaderFailsToParse) {
    // openFile is static and reads into the current model; the result shows only in the parser's
    // status.
    IfcModel::openFile(writeFile("b.ifc", "#1=IFCWALL();\n"));
    EXPECT_EQ(model->parser->status, IfcParser::kFailed);
    EXPECT_TRUE(anyMessageContains(u"Unable to read header token. No schema identifier can be read."));
}

TEST_F(Model, GettersOfAParsedFile) {
    IfcModel::openFile(writeFile("a.ifc", kFile));
    ASSERT_EQ(model->parser->status, IfcParser::kParsed);
    EXPECT_EQ(model->getIsoKeyword(), u"ISO-10303-21");
    ASSERT_NE(model->getHeader(), nullptr);
    EXPECT_EQ(model->getHeader()->schemaIdentifier, u"CODECTEST");
    EXPECT_EQ(model->getEntityMap().size(), 3u);
    // Neither a unit assignment nor a project: null, and nothing reported.
    EXPECT_EQ(model->getUnitAssignment(), nullptr);
    EXPECT_EQ(model->getProject(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Model, InternedTextsAreSharedWithTheTextsRead) {
    IfcModel::openFile(writeFile("a.ifc", kFile));
    const auto* property = dynamic_cast<CODECTEST::IfcPropertySingleValue*>(model->getEntityMap().find(1));
    ASSERT_NE(property, nullptr);
    // Pointer equality, not equal text: interning hands back the very text the parser stored for
    // the name read.
    EXPECT_EQ(IfcModel::internString(u"Width"), property->name.value);
    const char16_t* name = IfcModel::internString(u"New name");
    EXPECT_EQ(IfcModel::internString(std::u16string(u"New name")), name);
    EXPECT_EQ(std::u16string(name), u"New name");
}

TEST_F(Model, ResetMarksReachesEveryInstanceAndTheValuesWrittenInPlace) {
    IfcModel::openFile(writeFile("a.ifc", kFile));
    const auto* property = dynamic_cast<CODECTEST::IfcPropertySingleValue*>(model->getEntityMap().find(1));
    const auto* curve = dynamic_cast<CODECTEST::IfcTrimmedCurve*>(model->getEntityMap().find(2));
    ASSERT_TRUE(property && curve && property->nominalValue.isSet && curve->trim1.items.size() == 1);
    IFC::IfcEntity* inlineValues[] = {property->nominalValue.value, curve->trim1.items[0]};
    // Marks of every kind, including a negative one on #3; resetMarks must set all of them to 0,
    // the values written in place included, though those are not in the entity map.
    for (auto [number, entity] : model->getEntityMap()) entity->id = number == 3 ? -9 : 1;
    for (IFC::IfcEntity* entity : inlineValues) entity->id = -9;
    model->resetMarks();
    for (auto [number, entity] : model->getEntityMap()) EXPECT_EQ(entity->id, 0);
    for (IFC::IfcEntity* entity : inlineValues) EXPECT_EQ(entity->id, 0);
}

TEST_F(Model, TheStaticOperationsNeedACurrentModel) {
    // With no current model each static operation does nothing: internString answers null and
    // writeFile false. Once a model is current, the question reaches its parser.
    IfcModel::current = nullptr;
    IfcModel::setContinueQuestion(u"Go on?");
    EXPECT_EQ(IfcModel::internString(u"x"), nullptr);
    EXPECT_FALSE(IfcModel::writeFile((folder / "out.ifc").u16string()));
    IfcModel::current = model.get();
    IfcModel::setContinueQuestion(u"Go on?");
    EXPECT_EQ(model->parser->continueQuestion, u"Go on?");
}

}  // namespace
