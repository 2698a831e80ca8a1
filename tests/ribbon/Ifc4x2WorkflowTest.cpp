// The commands on IFC4X2 models, with the library reading and writing them: a hand-made model of a building beside
// a bridge, whose parts hold the release's new elements, and the release's two shared files.
#include <algorithm>
#include <map>

#include "OutputChecks.h"
#include "RibbonTestSupport.h"
#include "plugin/LibrarySourceModel.h"

namespace {

// The hand-written model every bridge test loads. The save-active test takes its per-entity counts
// as the expected output, so adding or removing an instance here changes that test's expectation.
// The table in the bearing export test counts only what the bearing reaches, so it has to be
// updated whenever a new instance joins that chain. Placement #18 is shared by the building, both
// storeys, the bridge and the part, and #28 by every element.
const char* const kBridge =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [ReferenceView]'),'2;1');\n"
    "FILE_NAME('bridge.ifc','2026-01-01T00:00:00',('Sam'),('Korvane'),'x','Cleavix test bridge, written by hand','');\n"
    "FILE_SCHEMA(('IFC4X2'));\nENDSEC;\nDATA;\n"
    // The project with its owner history, units and contexts.
    "#1=IFCPERSON($,'Doe','Sam',$,$,$,$,$);\n"
    "#2=IFCORGANIZATION($,'Korvane',$,$,$);\n"
    "#3=IFCPERSONANDORGANIZATION(#1,#2,$);\n"
    "#4=IFCAPPLICATION(#2,'1.0','Cleavix test','CleavixTest');\n"
    "#5=IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,1767225600);\n"
    "#6=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
    "#7=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
    "#8=IFCUNITASSIGNMENT((#6,#7));\n"
    "#9=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#10=IFCDIRECTION((0.,0.,1.));\n"
    "#11=IFCDIRECTION((1.,0.,0.));\n"
    "#12=IFCAXIS2PLACEMENT3D(#9,#10,#11);\n"
    "#13=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#12,$);\n"
    "#14=IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#13,$,.MODEL_VIEW.,$);\n"
    "#15=IFCPROJECT('2ProjectCrossing000000',#5,'Crossing',$,$,$,$,(#13),#8);\n"
    // A site with a building of two storeys and a bridge with one part, each storey and the part holding elements.
    "#16=IFCLOCALPLACEMENT($,#12);\n"
    "#17=IFCSITE('2Site00000000000000000',#5,'Site',$,$,#16,$,$,.ELEMENT.,$,$,$,$,$);\n"
    "#18=IFCLOCALPLACEMENT(#16,#12);\n"
    "#19=IFCBUILDING('2BuildingStation000000',#5,'Station',$,$,#18,$,$,.ELEMENT.,$,$,$);\n"
    "#20=IFCBUILDINGSTOREY('2StoreyGround000000000',#5,'Ground floor',$,$,#18,$,$,.ELEMENT.,0.);\n"
    "#21=IFCBUILDINGSTOREY('2StoreyFirst0000000000',#5,'First floor',$,$,#18,$,$,.ELEMENT.,3.);\n"
    "#22=IFCBRIDGE('2Bridge000000000000000',#5,'Bridge',$,$,#18,$,$,.ELEMENT.,.GIRDER.);\n"
    "#23=IFCBRIDGEPART('2BridgePartPier0000000',#5,'Pier 1',$,$,#18,$,$,.ELEMENT.,.PIER.);\n"
    "#24=IFCRELAGGREGATES('2AggregatesProject0000',#5,$,$,#15,(#17));\n"
    "#25=IFCRELAGGREGATES('2AggregatesSite0000000',#5,$,$,#17,(#19,#22));\n"
    "#26=IFCRELAGGREGATES('2AggregatesBuilding000',#5,$,$,#19,(#20,#21));\n"
    "#27=IFCRELAGGREGATES('2AggregatesBridge00000',#5,$,$,#22,(#23));\n"
    "#28=IFCLOCALPLACEMENT(#18,#12);\n"
    "#29=IFCWALL('2WallGround00000000000',#5,'Ground wall',$,$,#28,$,$,.SOLIDWALL.);\n"
    "#30=IFCSLAB('2SlabFirst000000000000',#5,'First slab',$,$,#28,$,$,.FLOOR.);\n"
    "#31=IFCRELCONTAINEDINSPATIALSTRUCTURE('2ContainedGround000000',#5,$,$,(#29),#20);\n"
    "#32=IFCRELCONTAINEDINSPATIALSTRUCTURE('2ContainedFirst0000000',#5,$,$,(#30),#21);\n"
    // The bearing's shape, styled with a texture given as a binary literal and with a null style.
    "#33=IFCRECTANGLEPROFILEDEF(.AREA.,'Pad',$,6.E-01,6.E-01);\n"
    "#34=IFCEXTRUDEDAREASOLID(#33,#12,#10,2.E-01);\n"
    "#35=IFCSHAPEREPRESENTATION(#14,'Body','SweptSolid',(#34));\n"
    "#36=IFCPRODUCTDEFINITIONSHAPE($,$,(#35));\n"
    "#37=IFCCOLOURRGB($,5.E-01,5.E-01,5.E-01);\n"
    "#38=IFCSURFACESTYLESHADING(#37,$);\n"
    "#39=IFCBLOBTEXTURE(.T.,.T.,$,$,$,'PNG',\"0FF00\");\n"
    "#40=IFCSURFACESTYLEWITHTEXTURES((#39));\n"
    "#41=IFCSURFACESTYLE('Steel',.BOTH.,(#38,#40));\n"
    "#42=IFCPRESENTATIONSTYLEASSIGNMENT((IFCNULLSTYLE(.NULL.)));\n"
    "#43=IFCSTYLEDITEM(#34,(#41,#42),$);\n"
    // The bridge part's elements, new in this release.
    "#44=IFCBEARING('2Bearing00000000000000',#5,'Bearing',$,$,#28,#36,'B1',.POT.);\n"
    "#45=IFCTENDONCONDUIT('2TendonConduit00000000',#5,'Conduit',$,$,#28,$,$,$,.DUCT.);\n"
    "#46=IFCVIBRATIONDAMPER('2VibrationDamper000000',#5,'Damper',$,$,#28,$,$,.VISCOUS.);\n"
    "#47=IFCCAISSONFOUNDATION('2CaissonFoundation0000',#5,'Caisson',$,$,#28,$,$,.CAISSON.);\n"
    "#48=IFCRELCONTAINEDINSPATIALSTRUCTURE('2ContainedPier00000000',#5,$,$,(#44,#45,#46,#47),#23);\n"
    // The bearing's type with a shape of its own, and the damper's type.
    "#49=IFCEXTRUDEDAREASOLID(#33,$,#10,2.E-01);\n"
    "#50=IFCSHAPEREPRESENTATION(#14,'Body','SweptSolid',(#49));\n"
    "#51=IFCREPRESENTATIONMAP(#12,#50);\n"
    "#52=IFCBEARINGTYPE('2BearingTypePot0000000',#5,'Pot bearing',$,$,$,(#51),$,$,.POT.);\n"
    "#53=IFCRELDEFINESBYTYPE('2DefinesBearingType000',#5,$,$,(#44),#52);\n"
    "#54=IFCVIBRATIONDAMPERTYPE('2DamperTypeViscous0000',#5,'Viscous damper',$,$,$,$,$,$,$);\n"
    "#55=IFCRELDEFINESBYTYPE('2DefinesDamperType0000',#5,$,$,(#46),#54);\n"
    // Two property sets of the bearing, given to it as one set.
    "#56=IFCPROPERTYSINGLEVALUE('LoadBearing',$,IFCBOOLEAN(.T.),$);\n"
    "#57=IFCPROPERTYSET('2PsetBearingCommon0000',#5,'Pset_BearingCommon',$,(#56));\n"
    "#58=IFCPROPERTYSINGLEVALUE('Capacity',$,IFCFORCEMEASURE(2.5E+06),$);\n"
    "#59=IFCPROPERTYSET('2PsetBearingLoads00000',#5,'Cleavix_BearingLoads',$,(#58));\n"
    "#60=IFCRELDEFINESBYPROPERTIES('2DefinesBearingPsets00',#5,$,$,(#44),IFCPROPERTYSETDEFINITIONSET((#57,#59)));\n"
    // The bridge's alignment, which positions the bearing and the conduit.
    "#61=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#62=IFCCARTESIANPOINT((100.,0.,0.));\n"
    "#63=IFCPOLYLINE((#61,#62));\n"
    "#64=IFCALIGNMENT('2AlignmentAxis00000000',#5,'Axis',$,$,#16,$,#63,$);\n"
    "#65=IFCRELCONTAINEDINSPATIALSTRUCTURE('2ContainedSite00000000',#5,$,$,(#64),#17);\n"
    "#66=IFCRELPOSITIONS('2PositionsBridge000000',#5,$,$,#64,(#44,#45));\n"
    "ENDSEC;\nEND-ISO-10303-21;\n";

// Whether the text holds an instance of the entity.
bool holds(const std::string& text, const std::string& entity) { return instanceCounts(text).count(entity) != 0; }

// Fixture for the IFC4X2 tests. A test calls loadBridge or loadShared once, then presses a ribbon
// button, and reads each written file through soundOutput.
class Ifc4x2Workflow : public PluginTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because it builds the plugin that the assignment below
        // writes to.
        PluginTest::SetUp();
        // The sanitizer build leaves IFC4X2's classes out.
        if (!releaseReadable("IFC4X2")) GTEST_SKIP() << "this build has no IFC4X2 classes";
        // Every load after this point goes through makeLibrarySourceModel, so the model is read
        // and written by the library's own classes. It must be set before loadBridge or loadShared
        // is called.
        plugin->makeSourceModel = &makeLibrarySourceModel;
    }
    void loadBridge() {
        // The file name becomes the prefix of each storey file's name, as in
        // "bridge_Station_Ground floor.ifc".
        writeBytes(folder / "bridge.ifc", kBridge);
        loadModel(wide(folder / "bridge.ifc"));
    }
    // Loads a shared file; false when the shared files are not at hand.
    bool loadShared(const char* name) {
        // The shared files live in the folder named by CLEAVIX_TESTDATA. When the variable is
        // unset or the file is absent, the result is false, and the caller skips the test instead
        // of failing it.
        const char* data = std::getenv("CLEAVIX_TESTDATA");
        if (!data || !fs::exists(fs::path(data) / name)) return false;
        loadModel((fs::path(data) / name).u16string());
        return true;
    }
    // The output's text, once it is found sound.
    std::string soundOutput(const fs::path& output) {
        // EXPECT rather than ASSERT: a missing output is recorded as a failure, but the soundness
        // check and the read still run.
        EXPECT_TRUE(fs::exists(output)) << output;
        expectSound(output);
        return outputText(output);
    }
};

// The instances of the bridge and of what only its elements use.
const char* const kBridgeEntities[] = {
    "IFCBRIDGE",          "IFCBRIDGEPART",          "IFCBEARING",           "IFCBEARINGTYPE",  "IFCTENDONCONDUIT",
    "IFCVIBRATIONDAMPER", "IFCVIBRATIONDAMPERTYPE", "IFCCAISSONFOUNDATION", "IFCRELPOSITIONS", "IFCALIGNMENT",
    "IFCBLOBTEXTURE",     "IFCSTYLEDITEM"};

// Saving the active model with nothing hidden or selected must write back every instance of the
// bridge model.
TEST_F(Ifc4x2Workflow, SaveActiveKeepsEveryInstanceOfTheBridgeModel) {
    loadBridge();
    host.saveDialog.answer = out("active.ifc");
    plugin->on_button_click(plugin->saveActiveButton);
    EXPECT_TRUE(host.messageBoxes.empty());
    const std::string text = soundOutput(folder / "out" / "active.ifc");
    // The maps are compared per entity name, not line by line, so the writer may renumber
    // instances. Equal maps still mean no instance was dropped or added.
    EXPECT_EQ(instanceCounts(text), instanceCounts(kBridge));
    // These fragments check that attribute values are written unchanged: the texture's quoted
    // binary literal, the null style given inline, the set of property sets given inline, and the
    // conduit's GlobalId followed by its owner-history reference.
    for (const char* kept :
         {"=IFCBLOBTEXTURE(.T.,.T.,$,$,$,'PNG',\"0FF00\");", "=IFCPRESENTATIONSTYLEASSIGNMENT((IFCNULLSTYLE(.NULL.)));",
          ",IFCPROPERTYSETDEFINITIONSET((#", "=IFCTENDONCONDUIT('2TendonConduit00000000',#"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
}

// The stand-in host, as the viewer, gives storeys only to building storeys: a bridge part is no storey, and its
// elements belong to no storey's file.
TEST_F(Ifc4x2Workflow, EachStoreyFileHoldsItsStoreyAndNothingOfTheOtherOrOfTheBridge) {
    loadBridge();
    // The answer is a folder, because the command writes one file per building storey into it.
    host.saveDialog.answer = wide(folder / "out");
    plugin->on_button_click(plugin->separateStoreysButton);
    EXPECT_TRUE(host.messageBoxes.empty());
    // For each expected file name, the GlobalId of its storey and of the one element contained in
    // it.
    const std::map<std::string, std::pair<std::string, std::string>> storeys = {
        {"bridge_Station_Ground floor.ifc", {"'2StoreyGround000000000'", "'2WallGround00000000000'"}},
        {"bridge_Station_First floor.ifc", {"'2StoreyFirst0000000000'", "'2SlabFirst000000000000'"}},
    };
    // Every file in the folder is counted. An extra file, for example one for the bridge part,
    // would make the final count 3 instead of 2.
    std::size_t outputs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "out")) {
        ++outputs;
        const std::string text = soundOutput(entry.path());
        for (const auto& [name, holdings] : storeys) {
            // Only the file whose name matches must hold the pair. The ground-floor file must hold
            // the ground storey and its wall, and must hold neither the first storey nor its slab.
            const bool own = entry.path().filename() == name;
            EXPECT_EQ(text.find(holdings.first) != std::string::npos, own) << entry.path() << " " << holdings.first;
            EXPECT_EQ(text.find(holdings.second) != std::string::npos, own) << entry.path() << " " << holdings.second;
        }
        // No bridge entity may be written into a storey file, not even as something the kept
        // instances reach.
        for (const char* entity : kBridgeEntities) EXPECT_FALSE(holds(text, entity)) << entry.path() << " " << entity;
        // The spatial structure above the storey (project and building) must be kept in every
        // storey file.
        EXPECT_TRUE(holds(text, "IFCPROJECT")) << entry.path();
        EXPECT_TRUE(holds(text, "IFCBUILDING")) << entry.path();
    }
    EXPECT_EQ(outputs, storeys.size());
}

TEST_F(Ifc4x2Workflow, ExportingTheBearingKeepsItsTypeItsPropertySetsAndTheBridgeAbove) {
    loadBridge();
    // The object is found by name in the host's scene; marking it selected is what the export
    // command acts on.
    host.scene.find(objectNamed(u"Bearing"))->selected = true;
    host.saveDialog.answer = out("bearing.ifc");
    plugin->on_button_click(plugin->exportSelectedButton);
    EXPECT_TRUE(host.messageBoxes.empty());
    // Each count below is traced through kBridge. Local placements 3: #16, #18, #28. Directions 2:
    // #10, #11. Cartesian points 1: only #9, since the alignment's points are not reached.
    // Aggregations 3: project to site, site to bridge, bridge to part. Swept solids 2: the
    // bearing's and its type's. No IFCBUILDING, IFCALIGNMENT or IFCRELPOSITIONS appears, so the
    // positioning relation is not followed from the bearing.
    const std::string text = soundOutput(folder / "out" / "bearing.ifc");
    // The bearing with its shape, style and texture, its type with the type's shape, both property sets of the set,
    // and the bridge part, the bridge, the site and the project above it with the units and the owner history.
    EXPECT_EQ(instanceCounts(text), (std::map<std::string, int>{
                                        {"IFCAPPLICATION", 1},
                                        {"IFCAXIS2PLACEMENT3D", 1},
                                        {"IFCBEARING", 1},
                                        {"IFCBEARINGTYPE", 1},
                                        {"IFCBLOBTEXTURE", 1},
                                        {"IFCBRIDGE", 1},
                                        {"IFCBRIDGEPART", 1},
                                        {"IFCCARTESIANPOINT", 1},
                                        {"IFCCOLOURRGB", 1},
                                        {"IFCDIRECTION", 2},
                                        {"IFCEXTRUDEDAREASOLID", 2},
                                        {"IFCGEOMETRICREPRESENTATIONCONTEXT", 1},
                                        {"IFCGEOMETRICREPRESENTATIONSUBCONTEXT", 1},
                                        {"IFCLOCALPLACEMENT", 3},
                                        {"IFCORGANIZATION", 1},
                                        {"IFCOWNERHISTORY", 1},
                                        {"IFCPERSON", 1},
                                        {"IFCPERSONANDORGANIZATION", 1},
                                        {"IFCPRESENTATIONSTYLEASSIGNMENT", 1},
                                        {"IFCPRODUCTDEFINITIONSHAPE", 1},
                                        {"IFCPROJECT", 1},
                                        {"IFCPROPERTYSET", 2},
                                        {"IFCPROPERTYSINGLEVALUE", 2},
                                        {"IFCRECTANGLEPROFILEDEF", 1},
                                        {"IFCRELAGGREGATES", 3},
                                        {"IFCRELCONTAINEDINSPATIALSTRUCTURE", 1},
                                        {"IFCRELDEFINESBYPROPERTIES", 1},
                                        {"IFCRELDEFINESBYTYPE", 1},
                                        {"IFCREPRESENTATIONMAP", 1},
                                        {"IFCSHAPEREPRESENTATION", 2},
                                        {"IFCSITE", 1},
                                        {"IFCSIUNIT", 2},
                                        {"IFCSTYLEDITEM", 1},
                                        {"IFCSURFACESTYLE", 1},
                                        {"IFCSURFACESTYLESHADING", 1},
                                        {"IFCSURFACESTYLEWITHTEXTURES", 1},
                                        {"IFCUNITASSIGNMENT", 1},
                                    }));
    // Both property-set names must survive together with their shared inline set, as must the
    // texture's literal and the inline null style.
    for (const char* kept : {"'Pset_BearingCommon'", "'Cleavix_BearingLoads'", ",IFCPROPERTYSETDEFINITIONSET((#",
                             "'PNG',\"0FF00\");", "IFCNULLSTYLE(.NULL.)"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
}

TEST_F(Ifc4x2Workflow, DroppingTheBearingDropsItsTypeAndItsPropertySets) {
    loadBridge();
    // Setting visible to 0 hides the bearing, so the save-visible command drops it.
    host.scene.find(objectNamed(u"Bearing"))->visible = 0;
    host.saveDialog.answer = out("without bearing.ifc");
    plugin->on_button_click(plugin->saveVisibleButton);
    EXPECT_TRUE(host.messageBoxes.empty());
    const std::string text = soundOutput(folder / "out" / "without bearing.ifc");
    // Each of these entities is reached only through the bearing: its type and the type's
    // representation map, both property sets and their relation, and the styled item with its
    // texture. Because only the bearing had property sets, no IFCPROPERTYSET may remain at all.
    for (const char* entity : {"IFCBEARING", "IFCBEARINGTYPE", "IFCRELDEFINESBYPROPERTIES", "IFCPROPERTYSET",
                               "IFCSTYLEDITEM", "IFCBLOBTEXTURE", "IFCREPRESENTATIONMAP"})
        EXPECT_FALSE(holds(text, entity)) << entity;
    // The set of property sets is written inline inside another instance's line, not as an
    // instance of its own, so it is searched for as text.
    EXPECT_EQ(text.find("IFCPROPERTYSETDEFINITIONSET"), std::string::npos);
    // The rest of the bridge stays; the alignment goes on positioning the conduit alone.
    for (const char* entity : {"IFCBRIDGEPART", "IFCTENDONCONDUIT", "IFCVIBRATIONDAMPER", "IFCVIBRATIONDAMPERTYPE",
                               "IFCCAISSONFOUNDATION", "IFCALIGNMENT", "IFCBUILDINGSTOREY"})
        EXPECT_TRUE(holds(text, entity)) << entity;
    const std::size_t positions = text.find("=IFCRELPOSITIONS(");
    ASSERT_NE(positions, std::string::npos);
    // The relation's full line runs from the match to the next newline.
    const std::string line = text.substr(positions, text.find('\n', positions) - positions);
    // In the source the line held four references: owner history #5, alignment #64, bearing #44
    // and conduit #45. Three remaining shows that the relation is kept, with only the bearing
    // removed from its list.
    EXPECT_EQ(std::count(line.begin(), line.end(), '#'), 3) << line;  // the owner history, the alignment, the conduit
}

TEST_F(Ifc4x2Workflow, ATypeLibraryShowsNoObjectAndLeavesTheCommandsDisabled) {
    // A file of type definitions only: it has no placed element for the host to show.
    if (!loadShared("IFC4X2__ParametricFooting.ifc")) GTEST_SKIP() << "no shared test data";
    EXPECT_TRUE(host.scene.objects().empty());
    // With no object in the scene, all five model commands must stay disabled.
    for (std::int32_t command : {plugin->separateStoreysButton, plugin->exportSelectedButton, plugin->saveVisibleButton,
                                 plugin->saveActiveButton, plugin->showFacadesButton})
        EXPECT_FALSE(host.ribbon.find(command)->enabled) << command;
}

TEST_F(Ifc4x2Workflow, ASurfaceMemberSavedActiveLosesOnlyWhatNothingReferences) {
    if (!loadShared("IFC4X2__surfaceMember.ifc")) GTEST_SKIP() << "no shared test data";
    host.saveDialog.answer = out("active.ifc");
    plugin->on_button_click(plugin->saveActiveButton);
    const std::string text = soundOutput(folder / "out" / "active.ifc");
    // The expectation starts from the shared source's own counts, read from the same folder that
    // loadShared found.
    std::map<std::string, int> expected =
        instanceCounts(readBytes(fs::path(std::getenv("CLEAVIX_TESTDATA")) / "IFC4X2__surfaceMember.ifc"));
    // One instance of each of these kinds is referenced by nothing, so the writer drops it. A kind
    // that falls to zero is erased, so that the map matches one where the name never appears. This
    // assumes each kind occurs at least once in the source.
    for (const char* unreferenced : {"IFCAXIS2PLACEMENT2D", "IFCCARTESIANPOINT", "IFCDIRECTION"})
        if (--expected[unreferenced] == 0) expected.erase(unreferenced);
    EXPECT_EQ(instanceCounts(text), expected);
    // Saved again, the output keeps every line; only the numbers may change.
    host.scene = Scene();
    loadModel(out("active.ifc"));
    host.saveDialog.answer = out("again.ifc");
    plugin->on_button_click(plugin->saveActiveButton);
    // A second save finds nothing more to drop, so the two outputs' instance lines must be equal.
    EXPECT_EQ(instanceLines(soundOutput(folder / "out" / "again.ifc")), instanceLines(text));
    // The model has no storey: separating storeys writes nothing.
    fs::create_directories(folder / "storeys");
    host.saveDialog.answer = wide(folder / "storeys");
    plugin->on_button_click(plugin->separateStoreysButton);
    EXPECT_TRUE(fs::is_empty(folder / "storeys"));
}

}  // namespace
