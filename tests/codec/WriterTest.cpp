// Writing a model: the file's layout, the numbering, removed instances, the units, plain and zipped output, and
// what a cancelled or failed write leaves behind.
#include <unzip.h>
#include <zip.h>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "codec/CodecFixture.h"
#include "codecschema/CodecSchema.h"
#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/IfcModel.h"
#include "ifc/core/IfcWriter.h"

namespace {

using namespace CODECTEST;

// A complete source header; source() appends the data section and the end lines after it.
const std::string kHeader =
    "ISO-10303-21;\n"
    "HEADER;\n"
    "FILE_DESCRIPTION(('ViewDefinition [CoordinationView]','Option'),'2;1');\n"
    "FILE_NAME('model.ifc','2024-05-01T10:00:00',('Author'),('Office'),'pre','sys','');\n"
    "FILE_SCHEMA(('CODECTEST'));\n"
    "ENDSEC;\n";

// The header as the writer lays it out: each argument of FILE_DESCRIPTION and FILE_NAME on its own
// line after two tabs, a space before each opening bracket, and a blank line before DATA.
const std::string kWrittenHeader =
    "ISO-10303-21;\n"
    "HEADER;\n"
    "FILE_DESCRIPTION (\n"
    "\t\t('ViewDefinition [CoordinationView]','Option'),\n"
    "\t\t'2;1');\n"
    "FILE_NAME (\n"
    "\t\t'model.ifc',\n"
    "\t\t'2024-05-01T10:00:00',\n"
    "\t\t('Author'),\n"
    "\t\t('Office'),\n"
    "\t\t'pre',\n"
    "\t\t'sys',\n"
    "\t\t'');\n"
    "FILE_SCHEMA (('CODECTEST'));\n"
    "ENDSEC;\n"
    "\n"
    "DATA;\n";

// A plain file starts with nine blanks and a newline; the zipped member lacks them, as
// AZippedFileHoldsOneMemberNamedAfterTheOutput shows.
const std::string kPlainStart = "         \n";
const std::string kEnd = "ENDSEC;\nEND-ISO-10303-21;\n";

// Wraps instance lines into a whole file that the parser accepts.
std::string source(const std::string& data) { return kHeader + "DATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n"; }

// Fails while its attributes are written.
class IfcThrowing : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcThrowing"; }
    void readAttributes(IfcParser&) override {}
    void writeAttributes(IfcWriter&) const override { throw std::runtime_error("disk trouble"); }
};

// Throws an int rather than a std::exception, which is reported as "Unknown exception".
class IfcThrowingAnything : public IfcThrowing {
public:
    void writeAttributes(IfcWriter&) const override { throw 42; }
};

// A unit, so it is written in the unit section before the instances, where a failure is caught for
// the whole file rather than for one entity.
class IfcThrowingUnit : public IfcSIUnit {
public:
    const char16_t* getTypeName() const override { return u"IfcThrowingUnit"; }
    void writeAttributes(IfcWriter&) const override { throw std::runtime_error("unit trouble"); }
};

// Factory with the parser's signature; the MemoryBlock is not used.
template <class T>
IFC::IfcEntity* create(MemoryBlock&) {
    return new T;
}

class Writer : public CodecFixture {
protected:
    void TearDown() override {
        // The current model pointer is cleared before the model is destroyed, so it never points
        // to a freed model.
        IfcModel::current = nullptr;
        model.reset();
        CodecFixture::TearDown();
    }

    // Reads the file into a new current model with the codec schema's classes.
    IfcModel& read(const std::u16string& path) {
        // make_unique's assignment destroys the previous model, so current is cleared first.
        IfcModel::current = nullptr;
        model = std::make_unique<IfcModel>(recordError, recordProgress);
        registerFactories(model->parser->factories);
        // The test classes are registered under the upper-case names used in the source texts.
        model->parser->factories["IFCTHROWING"] = create<IfcThrowing>;
        model->parser->factories["IFCTHROWINGANYTHING"] = create<IfcThrowingAnything>;
        model->parser->factories["IFCTHROWINGUNIT"] = create<IfcThrowingUnit>;
        IfcModel::current = model.get();
        // openFile is static and reads into IfcModel::current, which is why current is set first.
        IfcModel::openFile(path);
        EXPECT_EQ(model->parser->status, IfcParser::kParsed);
        return *model;
    }
    IfcModel& readData(const std::string& data) { return read(writeFile("source.ifc", source(data))); }

    // The written text of the model's data section (the instance lines).
    std::string written(const std::string& name = "out.ifc") {
        // Writes the current model to the named file in the test folder, then returns the text
        // between "DATA;\n" (6 characters) and the last "ENDSEC;\n".
        const std::u16string path = (folder / name).u16string();
        EXPECT_TRUE(IfcModel::writeFile(path));
        const std::string text = readFile(path);
        const std::size_t start = text.find("DATA;\n");
        const std::size_t end = text.rfind("ENDSEC;\n");
        // If either marker is missing the whole text is returned, so a failed comparison shows
        // what was written.
        if (start == std::string::npos || end == std::string::npos) return text;
        return text.substr(start + 6, end - start - 6);
    }

    // Lists the folder, so that tests can check no temporary or partial file is left beside the
    // real ones.
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    IFC::IfcEntity* instance(std::int32_t number) { return model->getEntityMap().find(number); }

    std::unique_ptr<IfcModel> model;
};

// #30 is first mentioned by #5, so it takes #6 even though its line comes last; the real 12. in
// the proxy is written as 12; the bare 0.25 and 1. in the trimmed curve come back as
// IFCPARAMETERVALUE.
const std::string kModel =
    "#1=IFCPROJECT('0K7w7JN4XD9uS$Zz1JpV2Y','Project',#20);\n"
    "#5=IFCPOLYLINE((#30,#6));\n"
    "#6=IFCCARTESIANPOINT((1.,0.,0.5));\n"
    "#8=IFCTRIMMEDCURVE(#5,(#30,0.25),((1.)),.T.);\n"
    "#9=IFCDIRECTION((0.,0.,1.));\n"
    "#10=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,2.,3.)),('a','b'));\n"
    "#11=IFCPROPERTYSINGLEVALUE('Width',$,IFCPOSITIVELENGTHMEASURE(2.5),#21);\n"
    "#12=IFCPROPERTYENUMERATEDVALUE('Colours',(IFCLABEL('red'),IFCLABEL('It''s')));\n"
    "#13=IFCBUILDINGELEMENTPROXY('2O2Fr$t4X7Zf8NOew3FLOH','Proxy','T1',3.,12.,.U.,(51,30,15),\"092A\",(1,2,3),"
    "('Arial'),$);\n"
    "#20=IFCUNITASSIGNMENT((#21,#22));\n"
    "#21=IFCSIUNIT(.LENGTHUNIT.,.METRE.);\n"
    "#22=IFCSIUNIT(.AREAUNIT.,.SQUARE_METRE.);\n"
    "#30=IFCCARTESIANPOINT((0.,0.,0.));\n";

// Units first, from the last to the first, then their assignment; then the instances in source order, each
// numbered where the output first mentions it.
const std::string kWrittenModel =
    "#1=IFCSIUNIT(.AREAUNIT.,.SQUARE_METRE.);\n"
    "#2=IFCSIUNIT(.LENGTHUNIT.,.METRE.);\n"
    "#3=IFCUNITASSIGNMENT((#2,#1));\n"
    "#4=IFCPROJECT('0K7w7JN4XD9uS$Zz1JpV2Y','Project',#3);\n"
    "#5=IFCPOLYLINE((#6,#7));\n"
    "#7=IFCCARTESIANPOINT((1.,0.,5.E-01));\n"
    "#8=IFCTRIMMEDCURVE(#5,(#6,IFCPARAMETERVALUE(2.5E-01)),(IFCPARAMETERVALUE(1.)),.T.);\n"
    "#9=IFCDIRECTION((0.,0.,1.));\n"
    "#10=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,2.,3.)),('a','b'));\n"
    "#11=IFCPROPERTYSINGLEVALUE('Width',$,IFCPOSITIVELENGTHMEASURE(2.5E+00),#2);\n"
    "#12=IFCPROPERTYENUMERATEDVALUE('Colours',(IFCLABEL('red'),IFCLABEL('It''s')));\n"
    "#13=IFCBUILDINGELEMENTPROXY('2O2Fr$t4X7Zf8NOew3FLOH','Proxy','T1',3.,12,.U.,(51,30,15),\"092A\",(1,2,3),"
    "('Arial'),$);\n"
    "#6=IFCCARTESIANPOINT((0.,0.,0.));\n";

// The instance lines sorted by their numbers.
std::string inNumberOrder(const std::string& lines) {
    // Each line has to start with "#" and end with a newline; stoi reads the number after "#" up
    // to the "=".
    std::map<int, std::string> byNumber;
    std::size_t start = 0;
    while (start < lines.size()) {
        const std::size_t end = lines.find('\n', start) + 1;
        byNumber[std::stoi(lines.substr(start + 1))] = lines.substr(start, end - start);
        start = end;
    }
    std::string sorted;
    for (const auto& [number, line] : byNumber) sorted += line;
    return sorted;
}

TEST_F(Writer, WritesTheFileAndNumbersInstancesByFirstMention) {
    readData(kModel);
    const std::u16string out = (folder / "out.ifc").u16string();
    ASSERT_TRUE(IfcModel::writeFile(out));
    // A whole plain file: the blanks, the laid-out header, the renumbered instances and the end
    // lines.
    EXPECT_EQ(readFile(out), kPlainStart + kWrittenHeader + kWrittenModel + kEnd);
    EXPECT_TRUE(messages.empty());
    // Progress ends at 100 once the write has succeeded.
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(Writer, ReadingWhatWasWrittenGivesTheSameInstancesBack) {
    readData(kModel);
    const std::u16string plain = (folder / "first.ifc").u16string();
    const std::u16string zipped = (folder / "first.ifczip").u16string();
    ASSERT_TRUE(IfcModel::writeFile(plain));
    ASSERT_TRUE(IfcModel::writeFile(zipped));
    // Read again, the lines come in number order, and the numbers no longer move: from then on reading and writing
    // gives the same text.
    for (const std::u16string& path : {plain, zipped}) {
        read(path);
        const std::string again = written("again.ifc");
        // The plain and the zipped file read back to the same instances.
        EXPECT_EQ(again, inNumberOrder(kWrittenModel));
        read((folder / "again.ifc").u16string());
        EXPECT_EQ(written("third.ifc"), again);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(Writer, AZippedFileHoldsOneMemberNamedAfterTheOutput) {
    readData(kModel);
    const std::filesystem::path path = folder / "house.ifczip";
    ASSERT_TRUE(IfcModel::writeFile(path.u16string()));
    // Opens the archive with minizip to check what the writer put in it.
    unzFile archive = unzOpen64(path.string().c_str());
    ASSERT_NE(archive, nullptr);
    // Exactly one member is expected: the first must exist, and after it the list has to end.
    ASSERT_EQ(unzGoToFirstFile(archive), UNZ_OK);
    char name[256] = {};
    unz_file_info64 info{};
    ASSERT_EQ(unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
    // The member takes the output's name with the extension .ifc in place of .ifczip, and it is
    // deflated.
    EXPECT_STREQ(name, "house.ifc");
    EXPECT_EQ(info.compression_method, static_cast<uLong>(Z_DEFLATED));
    // The buffer is sized from the member's uncompressed size, so one read has to return it whole.
    std::string content(static_cast<std::size_t>(info.uncompressed_size), '\0');
    ASSERT_EQ(unzOpenCurrentFile(archive), UNZ_OK);
    EXPECT_EQ(unzReadCurrentFile(archive, content.data(), static_cast<unsigned>(content.size())),
              static_cast<int>(content.size()));
    unzCloseCurrentFile(archive);
    EXPECT_EQ(unzGoToNextFile(archive), UNZ_END_OF_LIST_OF_FILE);
    unzClose(archive);
    // The same text as a plain file, without the blanks before it.
    EXPECT_EQ(content, kWrittenHeader + kWrittenModel + kEnd);
}

TEST_F(Writer, HeaderTexts) {
    const std::u16string path =
        writeFile("source.ifc",
                  "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((),'2;1');\n"
                  "FILE_NAME('It''s \\X2\\00E9\\X0\\','',(),(),'a\\X2\\0009\\X0\\b','sys','');\n"
                  "FILE_SCHEMA(('CODECTEST'));\nENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n");
    read(path);
    const std::u16string out = (folder / "out.ifc").u16string();
    ASSERT_TRUE(IfcModel::writeFile(out));
    // Escaped characters and doubled quotes in the header are written back in the same form, and
    // empty lists and empty texts are kept.
    EXPECT_EQ(readFile(out), kPlainStart +
                                 "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION (\n\t\t(),\n\t\t'2;1');\nFILE_NAME (\n"
                                 "\t\t'It''s \\X2\\00E9\\X0\\',\n\t\t'',\n\t\t(),\n\t\t(),\n"
                                 "\t\t'a\\X2\\0009\\X0\\b',\n\t\t'sys',\n\t\t'');\n"
                                 "FILE_SCHEMA (('CODECTEST'));\nENDSEC;\n\nDATA;\n" +
                                 kEnd);
}

TEST_F(Writer, RemovedInstancesGetNoLineAndNoReference) {
    readData(
        "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
        "#2=IFCCARTESIANPOINT((1.,0.,0.));\n"
        "#3=IFCCARTESIANPOINT((2.,0.,0.));\n"
        "#4=IFCPOLYLINE((#1,#2,#3));\n"
        "#5=IFCPOLYLINE((#2));\n"
        "#6=IFCTRIMMEDCURVE(#5,(#2),(#3),.F.);\n"
        "#7=IFCPROPERTYSINGLEVALUE('W',$,IFCLABEL('x'),#9);\n"
        "#8=IFCUNITASSIGNMENT((#9,#10));\n"
        "#9=IFCSIUNIT(.LENGTHUNIT.,.METRE.);\n"
        "#10=IFCSIUNIT(.AREAUNIT.,.SQUARE_METRE.);\n");
    // An id of -9 marks an instance as removed: points #2, polyline #5 and the unit #9.
    for (std::int32_t removed : {2, 5, 9}) instance(removed)->id = -9;
    auto* property = dynamic_cast<IfcPropertySingleValue*>(instance(7));
    // The inline IFCLABEL value of the property is removed the same way.
    property->nominalValue.value->id = -9;
    // The remaining unit #10 becomes #1 and its assignment #2; then point #1 becomes #3 and #3
    // becomes #4. The polyline loses #2, the trimmed curve's basis becomes $ and its trim list
    // (#2) becomes (), and the property's value and unit become $.
    EXPECT_EQ(written(),
              "#1=IFCSIUNIT(.AREAUNIT.,.SQUARE_METRE.);\n"
              "#2=IFCUNITASSIGNMENT((#1));\n"
              "#3=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#4=IFCCARTESIANPOINT((2.,0.,0.));\n"
              "#5=IFCPOLYLINE((#3,#4));\n"
              "#6=IFCTRIMMEDCURVE($,(),(#4),.F.);\n"
              "#7=IFCPROPERTYSINGLEVALUE('W',$,$,$);\n");
}

TEST_F(Writer, WritingAgainGivesTheSameBytesAndLeavesTheModelAsItWas) {
    readData(kModel);
    const std::u16string out = (folder / "out.ifc").u16string();
    ASSERT_TRUE(IfcModel::writeFile(out));
    const std::string first = readFile(out);
    // Writing numbers instances only for the output: afterwards lastNumber and every id, plain or
    // inline, are back at 0.
    EXPECT_EQ(IfcWriter::lastNumber, 0);
    for (auto [number, entity] : model->getEntityMap()) EXPECT_EQ(entity->id, 0) << number;
    for (IFC::IfcEntity* entity : model->parser->inlineEntities) EXPECT_EQ(entity->id, 0);
    // The units and their assignment are back in the entity map under their source numbers.
    for (std::int32_t unit : {20, 21, 22}) EXPECT_NE(instance(unit), nullptr) << unit;
    // 13 is the number of lines in kModel, so no instance is added or lost by writing.
    EXPECT_EQ(model->getEntityMap().size(), 13u);
    ASSERT_TRUE(IfcModel::writeFile(out));
    // A second write of the unchanged model gives the same bytes.
    EXPECT_EQ(readFile(out), first);
}

TEST_F(Writer, WithoutUnitsTheFirstInstanceFollowsData) {
    // Lines follow their source numbers, not their place in the text: #4 is written as #1 and #7
    // as #2.
    readData("#7=IFCCARTESIANPOINT((1.,2.,3.));\n#4=IFCDIRECTION((0.,1.));\n");
    EXPECT_EQ(written(), "#1=IFCDIRECTION((0.,1.));\n#2=IFCCARTESIANPOINT((1.,2.,3.));\n");
}

TEST_F(Writer, UnitsThatCouldNotBeReadOrAreListedTwiceAreWrittenOnce) {
    // #99 is not defined: reported, and the user goes on.
    answers = {true};
    readData(
        "#1=IFCUNITASSIGNMENT((#2,#99,#3,#2,$));\n"
        "#2=IFCSIUNIT(.LENGTHUNIT.,.METRE.);\n"
        "#3=IFCSIUNIT(.AREAUNIT.,.SQUARE_METRE.);\n"
        "#4=IFCPROPERTYSINGLEVALUE('W',$,$,#2);\n");
    // The undefined #99, the $ and the repeated #2 are all dropped from the written assignment.
    EXPECT_EQ(written(),
              "#1=IFCSIUNIT(.LENGTHUNIT.,.METRE.);\n"
              "#2=IFCSIUNIT(.AREAUNIT.,.SQUARE_METRE.);\n"
              "#3=IFCUNITASSIGNMENT((#1,#2));\n"
              "#4=IFCPROPERTYSINGLEVALUE('W',$,$,#1);\n");
    // In memory the list keeps what was read, nulls included.
    EXPECT_EQ(dynamic_cast<IfcUnitAssignment*>(instance(1))->units.items.size(), 5u);
    EXPECT_EQ(messages,
              (std::vector<std::u16string>{u"#1 refers to #99, which the file does not define (1 reference)"}));
}

TEST_F(Writer, TheExtensionChoosesTheForm) {
    readData("#1=IFCDIRECTION((0.,1.));\n");
    const std::u16string upper = (folder / "OUT.IFC").u16string();
    ASSERT_TRUE(IfcModel::writeFile(upper));
    // The extension is matched whatever its letter case, so OUT.IFC gives a plain file.
    EXPECT_EQ(readFile(upper).substr(0, 10), kPlainStart);
    messages.clear();
    const std::u16string text = (folder / "out.txt").u16string();
    // An extension that is neither plain nor zipped is refused with a message, and no file is
    // created.
    EXPECT_FALSE(IfcModel::writeFile(text));
    EXPECT_EQ(messages, (std::vector<std::u16string>{u"could_not_open_file_extension  " + text}));
    EXPECT_FALSE(std::filesystem::exists(folder / "out.txt"));
}

TEST_F(Writer, ProgressGoesUpOnePercentageAtATime) {
    // Seven lines step by a seventh; 250 lines give every percentage once.
    for (const int lines : {7, 250}) {
        std::string data;
        for (int i = 1; i <= lines; ++i) data += "#" + std::to_string(i) + "=IFCDIRECTION((0.,1.));\n";
        readData(data);
        progress.clear();
        ASSERT_TRUE(IfcModel::writeFile((folder / "out.ifc").u16string()));
        std::vector<std::int32_t> expected = {14, 28, 42, 57, 71, 85, 100};
        if (lines == 250) {
            expected.clear();
            for (std::int32_t percent = 1; percent <= 100; ++percent) expected.push_back(percent);
        }
        EXPECT_EQ(progress, expected) << lines << " lines";
    }
}

TEST_F(Writer, ACancelledWriteLeavesTheExistingFileAsItWas) {
    readData("#1=IFCDIRECTION((0.,1.));\n#2=IFCDIRECTION((1.,0.));\n#3=IFCDIRECTION((1.,1.));\n");
    const std::u16string out = writeFile("out.ifc", "original");
    progress.clear();
    // The fixture's cancelAt is set to 2 so that the write is cancelled partway through the three
    // lines.
    cancelAt = 2;
    EXPECT_FALSE(IfcModel::writeFile(out));
    // The existing file keeps its content, and no other file is left in the folder.
    EXPECT_EQ(readFile(out), "original");
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"out.ifc", "source.ifc"}));
    EXPECT_TRUE(messages.empty());
    // A cancelled write is not reported, and the numbering is undone as after a successful one.
    EXPECT_EQ(IfcWriter::lastNumber, 0);
    EXPECT_EQ(instance(1)->id, 0);
}

TEST_F(Writer, AFailedInstanceLeavesTheExistingFileAsItWas) {
    // Each failing entity is #2 in the source and is written as #2; the report gives that number
    // and then the exception's text.
    const struct {
        const char* line;
        const char16_t* report;
    } cases[] = {
        {"#2=IFCTHROWING();\n", u"Error occurred while writing entity: #2.disk trouble"},
        {"#2=IFCTHROWINGANYTHING();\n", u"Error occurred while writing entity: #2.Unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        readData(std::string("#1=IFCDIRECTION((0.,1.));\n") + c.line + "#3=IFCDIRECTION((1.,0.));\n");
        messages.clear();
        const std::u16string out = writeFile("out.ifc", "original");
        EXPECT_FALSE(IfcModel::writeFile(out));
        EXPECT_EQ(messages, (std::vector<std::u16string>{c.report}));
        EXPECT_EQ(readFile(out), "original");
        EXPECT_EQ(filesInFolder(), (std::set<std::string>{"out.ifc", "source.ifc"}));
        // A new file is not left behind either.
        EXPECT_FALSE(IfcModel::writeFile((folder / "new.ifczip").u16string()));
        EXPECT_EQ(filesInFolder(), (std::set<std::string>{"out.ifc", "source.ifc"}));
    }
}

TEST_F(Writer, AFailureOutsideTheInstancesIsCaughtAndTheUnitsPutBack) {
    readData(
        "#1=IFCUNITASSIGNMENT((#2,#3));\n"
        "#2=IFCSIUNIT(.LENGTHUNIT.,.METRE.);\n"
        "#3=IFCTHROWINGUNIT(.AREAUNIT.,.SQUARE_METRE.);\n");
    // Kept so that the units can be compared by address once the failed write has put them back.
    IFC::IfcEntity* units[] = {instance(1), instance(2), instance(3)};
    messages.clear();
    const std::u16string out = (folder / "out.ifc").u16string();
    EXPECT_FALSE(IfcModel::writeFile(out));
    // A failure in the unit section is reported for the whole file with the path, and no output
    // file is left.
    EXPECT_EQ(messages,
              (std::vector<std::u16string>{u"Error occurred while writing file: " + out + u". unit trouble"}));
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"source.ifc"}));
    for (std::int32_t number : {1, 2, 3}) {
        // The same unit objects are back under their source numbers, and their ids are reset to 0.
        EXPECT_EQ(instance(number), units[number - 1]);
        EXPECT_EQ(instance(number)->id, 0);
    }
    EXPECT_EQ(IfcWriter::lastNumber, 0);
}

TEST_F(Writer, WritingOverTheSourceReplacesItOnlyWhenTheWriteSucceeds) {
    IfcModel& model = readData(kModel + "#40=IFCTHROWING();\n");
    const std::u16string sourcePath = (folder / "source.ifc").u16string();
    const std::string original = readFile(sourcePath);
    messages.clear();
    // #40 throws, so writing over the source fails and leaves the source untouched.
    EXPECT_FALSE(IfcModel::writeFile(sourcePath));
    EXPECT_EQ(readFile(sourcePath), original);
    // Once #40 is marked removed, the same write succeeds and replaces the source, with no
    // temporary file left.
    model.getEntityMap().find(40)->id = -9;
    ASSERT_TRUE(IfcModel::writeFile(sourcePath));
    EXPECT_EQ(readFile(sourcePath), kPlainStart + kWrittenHeader + kWrittenModel + kEnd);
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"source.ifc"}));
}

#ifndef _WIN32
// Lets the files the process writes grow to `bytes` at most; writing past that fails (instead of ending the
// process) until the object goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is restored before the handler, so no SIGXFSZ can arrive while the limit is
        // still low and the old handler is back.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

TEST_F(Writer, AFileSystemThatRefusesTheBytesLeavesNoFileAndTheModelAsItWas) {
    // Small enough to reach the disk only at the end (the last block fails), and large enough for a full block to
    // fail in the middle of the instances.
    for (const std::size_t directions : {200, 600000}) {
        SCOPED_TRACE(directions);
        std::string data = "#1=IFCUNITASSIGNMENT((#2));\n#2=IFCSIUNIT(.LENGTHUNIT.,.METRE.);\n";
        for (std::size_t i = 0; i < directions; ++i) data += "#" + std::to_string(10 + i) + "=IFCDIRECTION((0.,1.));\n";
        readData(data);
        const std::u16string out = writeFile("out.ifc", "original");
        messages.clear();
        {
            FileSizeLimit limit(4096);
            EXPECT_FALSE(IfcModel::writeFile(out));
        }
        // The stream says why; a block refused in the middle of the instances also names the instance.
        EXPECT_TRUE(anyMessageContains(u"Could not write to file") || anyMessageContains(u"Unable to write to file"));
        EXPECT_EQ(anyMessageContains(u"Error occurred while writing entity: #"), directions > 1000);
        EXPECT_EQ(readFile(out), "original");
        EXPECT_EQ(filesInFolder(), (std::set<std::string>{"out.ifc", "source.ifc"}));
        EXPECT_NE(instance(1), nullptr);
        EXPECT_NE(instance(2), nullptr);
        // After a failed write the unit is back in the map with id 0, and numbering is reset.
        EXPECT_EQ(instance(2)->id, 0);
        EXPECT_EQ(IfcWriter::lastNumber, 0);
    }
}
#endif

TEST_F(Writer, AnOutputThatCannotBeCreatedIsReported) {
    readData("#1=IFCDIRECTION((0.,1.));\n");
    messages.clear();
    // The folder does not exist, so the output cannot be opened, and the report gives the path.
    const std::u16string out = (folder / "missing folder" / "out.ifc").u16string();
    EXPECT_FALSE(IfcModel::writeFile(out));
    EXPECT_EQ(messages, (std::vector<std::u16string>{u"could_not_open_file_write File path: " + out}));
}

}  // namespace
