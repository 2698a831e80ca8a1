// The workflows with the IFC library's own model object: read, marked and written for real.
#include "RibbonTestSupport.h"
#include "ifc/core/IfcModel.h"
#include "plugin/LibrarySourceModel.h"

namespace {

// A small IFC4X1 building, read, marked and written by the release's generated classes.
const char* const kBuilding =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
    "FILE_NAME('t.ifc','2026-01-01T00:00:00',('Sam'),('Korvane'),'x','Cleavix test building, written by hand','');\n"
    "FILE_SCHEMA(('IFC4X1'));\nENDSEC;\nDATA;\n"
    "#1=IFCOWNERHISTORY($,$,$,.ADDED.,$,$,$,0);\n"
    "#2=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#3=IFCAXIS2PLACEMENT3D(#2,$,$);\n"
    "#4=IFCGEOMETRICREPRESENTATIONCONTEXT('Model','Model',3,1.E-05,#3,$);\n"
    "#5=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
    "#6=IFCUNITASSIGNMENT((#5));\n"
    "#7=IFCPROJECT('0Project00000000000000',#1,'Project',$,$,$,$,(#4),#6);\n"
    "#8=IFCLOCALPLACEMENT($,#3);\n"
    "#9=IFCSITE('0Site000000000000000000',#1,'Site',$,$,#8,$,$,.ELEMENT.,$,$,$,$,$);\n"
    "#10=IFCBUILDING('0Building0000000000000',#1,'Building A',$,$,#8,$,$,.ELEMENT.,$,$,$);\n"
    "#11=IFCBUILDINGSTOREY('0Storey10000000000000',#1,'Ground floor',$,$,#8,$,$,.ELEMENT.,0.);\n"
    "#12=IFCBUILDINGSTOREY('0Storey20000000000000',#1,'First floor',$,$,#8,$,$,.ELEMENT.,3.);\n"
    "#13=IFCLOCALPLACEMENT(#8,#3);\n"
    "#14=IFCWALL('0Wall100000000000000000',#1,'Wall 1',$,$,#13,$,$,$);\n"
    "#15=IFCOPENINGELEMENT('0Opening1000000000000',#1,'Opening 1',$,$,#13,$,$,$);\n"
    "#16=IFCWALL('0Wall200000000000000000',#1,'Wall 2',$,$,#13,$,$,$);\n"
    "#17=IFCRELAGGREGATES('0Aggregates10000000000',#1,$,$,#7,(#9));\n"
    "#18=IFCRELAGGREGATES('0Aggregates20000000000',#1,$,$,#9,(#10));\n"
    "#19=IFCRELAGGREGATES('0Aggregates30000000000',#1,$,$,#10,(#11,#12));\n"
    "#20=IFCRELCONTAINEDINSPATIALSTRUCTURE('0Contained100000000000',#1,$,$,(#14),#11);\n"
    "#21=IFCRELCONTAINEDINSPATIALSTRUCTURE('0Contained200000000000',#1,$,$,(#16),#12);\n"
    "#22=IFCRELVOIDSELEMENT('0Voids1000000000000000',#1,$,$,#14,#15);\n"
    "#23=IFCPROPERTYSINGLEVALUE('IsExternal',$,IFCLABEL('yes'),$);\n"
    "#24=IFCPROPERTYSET('0Pset10000000000000000',#1,'Pset_WallCommon',$,(#23));\n"
    "#25=IFCRELDEFINESBYPROPERTIES('0Defines1000000000000',#1,$,$,(#14),#24);\n"
    "#26=IFCPROPERTYSET('0Pset20000000000000000',#1,'Pset_WallCommon',$,(#23));\n"
    "#27=IFCRELDEFINESBYPROPERTIES('0Defines2000000000000',#1,$,$,(#16),#26);\n"
    "ENDSEC;\nEND-ISO-10303-21;\n";

// Fixture that loads kBuilding as house.ifc through the library's own model classes, so that every
// command reads, marks and writes for real.
class LibraryWorkflowTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // A build may leave a release's classes out (the sanitizer build keeps IFC2X3 only).
        IfcParser release;
        // Probes for the IFC4X1 classes with a separate parser before anything is loaded, so a
        // build without them skips the test instead of failing it.
        if (!release.selectSchema(u"IFC4X1") || release.factories.empty())
            GTEST_SKIP() << "this build has no IFC4X1 classes";
        plugin->makeSourceModel = &makeLibrarySourceModel;
        source = folder / "house.ifc";
        writeBytes(source, kBuilding);
        // The model is loaded once here, so every test starts with the house in the host's scene.
        loadModel(wide(source));
        // Without a host answer the library's questions get No.
        IfcParser::ignoreErrors = false;
    }
    // The entity names of a written file's instances, each with how often it occurs.
    static std::map<std::string, int> instancesOf(const std::u16string& path) {
        std::map<std::string, int> counts;
        std::istringstream lines(readBytes(path));
        for (std::string line; std::getline(lines, line);) {
            const size_t equal = line.find('=');
            // Only instance lines count. Header lines, DATA and ENDSEC do not start with '#'.
            if (line.empty() || line[0] != '#' || equal == std::string::npos) continue;
            size_t end = equal + 1;
            while (end < line.size() && std::isalnum(static_cast<unsigned char>(line[end]))) ++end;
            // The name is the run of letters and digits after '=': "#14=IFCWALL('0W..." yields
            // "IFCWALL".
            ++counts[line.substr(equal + 1, end - equal - 1)];
        }
        return counts;
    }
    fs::path source;
};

TEST_F(LibraryWorkflowTest, EachStoreyFileHoldsItsStoreyAndTheStructureAbove) {
    host.saveDialog.answer = wide(folder / "out");
    plugin->on_button_click(plugin->separateStoreysButton);
    // gtest evaluates the streamed message only on failure, so at(0) is reached only when a box
    // exists.
    EXPECT_TRUE(host.messageBoxes.empty()) << utf8(boxTexts().at(0));
    const std::u16string ground = out("house_Building A_Ground floor.ifc");
    const std::u16string first = out("house_Building A_First floor.ifc");
    // Each holds its storey with its wall (and the opening in it), its property set, and the structure above.
    const std::map<std::string, int> common = {{"IFCPROJECT", 1},
                                               {"IFCSITE", 1},
                                               {"IFCBUILDING", 1},
                                               {"IFCBUILDINGSTOREY", 1},
                                               {"IFCWALL", 1},
                                               {"IFCRELAGGREGATES", 3},
                                               {"IFCRELCONTAINEDINSPATIALSTRUCTURE", 1},
                                               {"IFCPROPERTYSET", 1},
                                               {"IFCPROPERTYSINGLEVALUE", 1},
                                               {"IFCRELDEFINESBYPROPERTIES", 1},
                                               {"IFCOWNERHISTORY", 1},
                                               {"IFCUNITASSIGNMENT", 1},
                                               {"IFCSIUNIT", 1},
                                               {"IFCGEOMETRICREPRESENTATIONCONTEXT", 1},
                                               {"IFCCARTESIANPOINT", 1},
                                               {"IFCAXIS2PLACEMENT3D", 1},
                                               {"IFCLOCALPLACEMENT", 2}};
    // Only the ground floor gets the opening: it voids Wall 1, which is contained in the ground
    // storey. Both files share property value #23, and each file holds one copy of it.
    std::map<std::string, int> withOpening = common;
    withOpening["IFCOPENINGELEMENT"] = 1;
    withOpening["IFCRELVOIDSELEMENT"] = 1;
    EXPECT_EQ(instancesOf(ground), withOpening);
    EXPECT_EQ(instancesOf(first), common);
    // The output's FILE_NAME description keeps the source's text and appends the editing note.
    EXPECT_NE(readBytes(ground).find("'Cleavix test building, written by hand .Edited by Tarvelo - Cleavix'"),
              std::string::npos);
    // The first-floor file is recorded as the last created file, so it was written after the
    // ground-floor file.
    EXPECT_EQ(lastPathRecord(), first);
    // The command leaves the library's current model pointer reset.
    EXPECT_EQ(IfcModel::current, nullptr);
}

TEST_F(LibraryWorkflowTest, ExportSelectedKeepsTheSelectionAndWhatItNeeds) {
    // Wall 2 stands on the first floor. Its storey must follow it, but Wall 1's opening must not.
    host.scene.find(objectNamed(u"Wall 2"))->selected = true;
    host.saveDialog.answer = out("Block A.ifc");
    plugin->on_button_click(plugin->exportSelectedButton);
    EXPECT_TRUE(host.messageBoxes.empty());
    const std::map<std::string, int> kept = instancesOf(out("Block A.ifc"));
    EXPECT_EQ(kept.at("IFCWALL"), 1);
    EXPECT_EQ(kept.at("IFCBUILDINGSTOREY"), 1);
    EXPECT_EQ(kept.count("IFCOPENINGELEMENT"), 0u);
}

TEST_F(LibraryWorkflowTest, AParseTheUserStopsWritesNothing) {
    // The 11 characters "#16=IFCWALL" are replaced by an entity name the release does not know.
    writeBytes(source, std::string(kBuilding).replace(std::string(kBuilding).find("#16=IFCWALL"), 11, "#16=IFCWALLX"));
    host.saveDialog.answer = wide(folder / "out");
    plugin->on_button_click(plugin->separateStoreysButton);
    // The unknown name is reported and the continue question answered No: the model is given up.
    EXPECT_FALSE(fs::exists(folder / "out" / "house_Building A_Ground floor.ifc"));
    EXPECT_FALSE(fs::exists(folder / "out" / "house_Building A_First floor.ifc"));
    EXPECT_TRUE(fs::is_empty(folder / "out"));
    // The last box names the source file whose parse was given up.
    EXPECT_NE(boxTexts().back().find(wide(source)), std::u16string::npos);
}

TEST_F(LibraryWorkflowTest, ACancelledWriteLeavesNoFile) {
    host.saveDialog.answer = out("x.ifc");
    plugin->on_button_click(plugin->saveActiveButton);
    ASSERT_TRUE(fs::exists(folder / "out" / "x.ifc"));
    // Where the writing stage began among the updates of that run: the user cancels there the next time.
    int updates = 0;
    int firstWriteUpdate = 0;
    for (const ProgressRecord& record : host.progress) {
        if (record.kind != ProgressRecord::Kind::Update) continue;
        ++updates;
        // rfind with position 0 tests for a prefix: this is the first update whose label starts
        // with the exporting text.
        if (!firstWriteUpdate && record.currentLabel.rfind(text("exporting_file_as"), 0) == 0)
            firstWriteUpdate = updates;
    }
    ASSERT_GT(firstWriteUpdate, 0);
    // The first run's file is removed, so that the emptiness check below sees only the second run.
    fs::remove(folder / "out" / "x.ifc");
    // Disabled beforehand: a successful save would enable it, so its staying disabled shows that
    // nothing succeeded.
    host.ribbon.find(Plugin::openLastButton)->enabled = false;
    // The counter continues from the first run, so the cancel falls at the same point of the
    // second run. For example, with 10 updates in the first run and writing beginning at the 7th,
    // the cancel comes at update 17.
    host.cancelAtUpdate(updates + firstWriteUpdate);
    plugin->on_button_click(plugin->saveActiveButton);
    EXPECT_TRUE(fs::is_empty(folder / "out"));
    EXPECT_FALSE(host.ribbon.find(Plugin::openLastButton)->enabled);
}

}  // namespace

namespace {

TEST_F(LibraryWorkflowTest, ACancelledParseWritesNothing) {
    host.saveDialog.answer = out("x.ifc");
    // The user cancels at the parse's first progress step and confirms the library's question.
    host.cancelAtUpdate(1);
    host.queueAnswer(6);
    plugin->on_button_click(plugin->saveActiveButton);
    ASSERT_FALSE(host.messageBoxes.empty());
    // The cancel question comes from the library and is shown through the desktop, not the host.
    EXPECT_EQ(host.messageBoxes[0].source, MessageBoxRecord::Source::Desktop);
    EXPECT_EQ(host.messageBoxes[0].text, u"Are you sure you want to cancel?");
    EXPECT_TRUE(fs::is_empty(folder / "out"));
    // No record of a last created file is written when the parse is cancelled.
    EXPECT_FALSE(fs::exists(wide(plugin->userFolder) + u"LastPath.txt"));
    // The progress display is hidden at the end, even after a cancel.
    EXPECT_EQ(host.progress.back().kind, ProgressRecord::Kind::Hide);
}

}  // namespace

namespace {

TEST_F(LibraryWorkflowTest, AWriteThatFailsIsReportedAndNoSuccess) {
    // A file where a folder should be makes the output path impossible to create.
    writeBytes(folder / "plain", "a file where a folder should be");
    host.saveDialog.answer = wide(folder / "plain" / "x.ifc");
    host.ribbon.find(Plugin::openLastButton)->enabled = false;
    plugin->on_button_click(plugin->saveActiveButton);
    ASSERT_FALSE(host.messageBoxes.empty());
    EXPECT_EQ(host.messageBoxes.back().style, 16);
    EXPECT_FALSE(host.ribbon.find(Plugin::openLastButton)->enabled);
    // The failed write leaves the blocking file's contents untouched.
    EXPECT_EQ(readBytes(folder / "plain"), "a file where a folder should be");
}

}  // namespace
