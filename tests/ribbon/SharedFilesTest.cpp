// The commands on the shared test files and the project's own samples, with the library reading and writing them:
// every output reads back, every reference in it is defined, and it holds what the command chose. A file whose
// release has no generated classes, or whose folder is not at hand, is passed over.
// The tables of expected values are packed by hand, a case to a few lines.
// clang-format off
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "OutputChecks.h"
#include "RibbonTestSupport.h"
#include "plugin/LibrarySourceModel.h"
#include "schemas/TestFiles.h"

namespace {

class SharedFilesTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        plugin->makeSourceModel = &makeLibrarySourceModel;
    }
    // Loads the file; false when it is not at hand or the library cannot read its release.
    bool load(const char* name) {
        const fs::path path = testFilePath(name);
        if (path.empty()) return false;
        host.scene = Scene();
        model = loadModel(path.u16string());
        return releaseReadable(host.scene.findModel(model)->schema);
    }
    // The GlobalIds of the products under the storey.
    std::set<std::string> holdings(HostId storey) const {
        std::set<std::string> ids;
        for (HostId id : host.scene.objectsUnder(storey)) ids.insert(host.scene.find(id)->globalId);
        return ids;
    }
    HostId model = 0;
};

const char* const kFiles[] = {
    "IFC2X_FINAL__Vogel_Gesamt.ifc", "IFC2X2_FINAL__3salles2x2.ifc", "IFC2X3__4walls1floorSite.ifc",
    "IFC2X3__duplex.ifc",            "IFC2X3__SmallModelIfc2x3.ifczip", "IFC4__AC20-FZK-Haus.ifc",
    "IFC4__basic.ifczip",            "IFC4X1__wall-with-opening-and-window.ifc", "IFC4X2__surfaceMember.ifc",
    "IFC4__IfcOpenHouse_IFC4.ifc",   "IFC4__SmallModelIfc4.ifczip",
    "IFC2X3__SimpleWall.ifc",        "IFC2X3__TallBuilding.ifc",        "IFC2X3__AC90R1-niedriha-V2-2x3.ifc",
    "IFC2X3__ROOT-kalkzandsteen.ifczip", "IFC2X3__AC11-Institute-Var-2-IFC.ifczip",
    "IFC2X_FINAL__ADT-FZK-Haus-2005-2006.ifc", "IFC4X1__construction-scheduling-task.ifc", "IFC4X1__iv-kone.ifc",
    "IFC4X1__twoWalls.ifc",
    "IFC2X2_PLATFORM__TwoStoreys.ifc",
};

TEST_F(SharedFilesTest, EachStoreyOutputHoldsItsStoreyAndNotTheOthers) {
    int checked = 0;
    for (const char* name : kFiles) {
        if (!load(name)) continue;
        ++checked;
        const fs::path target = folder / "out" / name;
        fs::create_directories(target);
        host.saveDialog.answer = target.u16string();
        IfcParser::ignoreErrors = true;
        plugin->on_button_click(plugin->separateStoreysButton);
        const std::set<HostId> storeys = plugin->getStoreys(plugin->getModelObjects(model));
        size_t outputs = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(target)) {
            ++outputs;
            expectSound(entry.path());
            const std::set<std::string> inside = globalIdsIn(entry.path());
            int ownStoreys = 0;
            for (HostId storey : storeys) {
                const bool own = inside.count(host.scene.find(storey)->globalId) != 0;
                ownStoreys += own;
                for (const std::string& id : holdings(storey))
                    EXPECT_EQ(inside.count(id) != 0, own) << name << ": " << id << " in " << entry.path();
            }
            EXPECT_EQ(ownStoreys, 1) << entry.path();
        }
        EXPECT_EQ(outputs, storeys.size()) << name;
    }
    if (checked == 0) GTEST_SKIP() << "no file at hand whose release the library has the classes of";
}

TEST_F(SharedFilesTest, ASelectionOutputHoldsTheSelectionAndTheStructureAbove) {
    int checked = 0;
    for (const char* name : kFiles) {
        if (!load(name)) continue;
        const SceneObject* chosen = nullptr;
        for (const SceneObject& object : host.scene.objects())
            if (!chosen && object.className.rfind("IfcWall", 0) == 0) chosen = &object;
        if (!chosen) continue;
        ++checked;
        host.scene.find(chosen->id)->selected = true;
        const fs::path output = folder / "out" / (std::string(name) + ".selected.ifc");
        host.saveDialog.answer = output.u16string();
        IfcParser::ignoreErrors = true;
        plugin->on_button_click(plugin->exportSelectedButton);
        expectSound(output);
        const std::set<std::string> inside = globalIdsIn(output);
        // The element and everything it hangs from, up to the project.
        for (const SceneObject* up = chosen; up; up = host.scene.find(up->relatedId))
            EXPECT_TRUE(inside.count(up->globalId)) << name << ": " << up->className;
        for (const SceneObject& object : host.scene.objects()) {
            if (object.className.rfind("IfcWall", 0) != 0 || object.id == chosen->id) continue;
            EXPECT_FALSE(inside.count(object.globalId)) << name;
        }
    }
    if (checked == 0) GTEST_SKIP() << "no file at hand whose release the library has the classes of";
}

TEST_F(SharedFilesTest, SaveActiveAndSaveVisibleReadBack) {
    int checked = 0;
    for (const char* name : kFiles) {
        if (!load(name)) continue;
        ++checked;
        for (const SceneObject& object : host.scene.objects())
            if (object.className == "IfcSlab") host.scene.find(object.id)->visible = 0;
        IfcParser::ignoreErrors = true;
        const fs::path active = folder / "out" / (std::string(name) + ".active.ifc");
        host.saveDialog.answer = active.u16string();
        plugin->on_button_click(plugin->saveActiveButton);
        expectSound(active);
        const fs::path visible = folder / "out" / (std::string(name) + ".visible.ifc");
        host.saveDialog.answer = visible.u16string();
        plugin->on_button_click(plugin->saveVisibleButton);
        expectSound(visible);
        const std::set<std::string> inside = globalIdsIn(visible);
        for (const SceneObject& object : host.scene.objects()) {
            if (object.className != "IfcSlab") continue;
            EXPECT_FALSE(inside.count(object.globalId)) << name;
        }
    }
    if (checked == 0) GTEST_SKIP() << "no file at hand whose release the library has the classes of";
}

// What an output leaves out of its source, by entity name.
std::map<std::string, int> leftOut(std::map<std::string, int> source, const std::map<std::string, int>& output) {
    for (const auto& [type, count] : output)
        if ((source[type] -= count) == 0) source.erase(type);
    return source;
}

// The project's own IFC2X2_PLATFORM sample through every command. Each output leaves out exactly what the command
// did not choose; each storey's file holds the property set the two walls share with only its own wall in the
// relationship; and saving an output again gives the same instances.
TEST_F(SharedFilesTest, TheTwoStoreySampleThroughEveryCommand) {
    const char* const name = "IFC2X2_PLATFORM__TwoStoreys.ifc";
    const std::string southWall = "3Cleavix00000000000050", northWall = "3Cleavix00000000000102";
    const std::string sharedProperties = "3Cleavix00000000000124";
    struct Output {
        const char* file;  // in the output folder
        std::int32_t* button;
        const char* hiddenClass;  // hidden before the command; null for none
        bool selectSouthWall;
        std::string wall;  // the one wall the output holds; empty when it holds both
        std::map<std::string, int> leftOut;
    };
    const Output outputs[] = {
        {"active.ifc", &plugin->saveActiveButton, nullptr, false, "", {}},
        // Leaves out the slab with its placement and its extruded rectangle.
        {"visible.ifc", &plugin->saveVisibleButton, "IfcSlab", false, "",
         {{"IFCEXTRUDEDAREASOLID", 1}, {"IFCLOCALPLACEMENT", 1}, {"IFCPRODUCTDEFINITIONSHAPE", 1},
          {"IFCRECTANGLEPROFILEDEF", 1}, {"IFCSHAPEREPRESENTATION", 1}, {"IFCSLAB", 1}}},
        // Leaves out the first floor with its wall (the brep, the rails and their profiles), its window and the
        // window's style, and the slab and the door beside the chosen wall.
        {"selected.ifc", &plugin->exportSelectedButton, nullptr, true, southWall,
         {{"IFCAXIS2PLACEMENT3D", 2}, {"IFCBUILDINGSTOREY", 1}, {"IFCCARTESIANPOINT", 5}, {"IFCCLOSEDSHELL", 1},
          {"IFCCOMPOSITEPROFILEDEF", 1}, {"IFCCRANERAILASHAPEPROFILEDEF", 1}, {"IFCCRANERAILFSHAPEPROFILEDEF", 1},
          {"IFCDIRECTION", 1}, {"IFCDOOR", 1}, {"IFCDOORLININGPROPERTIES", 1}, {"IFCDOORPANELPROPERTIES", 1},
          {"IFCDOORSTYLE", 1}, {"IFCEDGE", 6}, {"IFCEDGELOOP", 4}, {"IFCEXTRUDEDAREASOLID", 3}, {"IFCFACE", 4},
          {"IFCFACEOUTERBOUND", 4}, {"IFCFACETEDBREP", 1}, {"IFCLOCALPLACEMENT", 5}, {"IFCORIENTEDEDGE", 12},
          {"IFCPRODUCTDEFINITIONSHAPE", 2}, {"IFCRECTANGLEPROFILEDEF", 1}, {"IFCRELCONTAINEDINSPATIALSTRUCTURE", 1},
          {"IFCRELDEFINESBYTYPE", 2}, {"IFCSHAPEREPRESENTATION", 3}, {"IFCSLAB", 1}, {"IFCVERTEXPOINT", 4},
          {"IFCWALL", 1}, {"IFCWINDOW", 1}, {"IFCWINDOWSTYLE", 1}}},
        // Leaves out the first floor with everything on it.
        {"ground/IFC2X2_PLATFORM__TwoStoreys_Building_Ground floor.ifc", &plugin->separateStoreysButton, nullptr,
         false, southWall,
         {{"IFCAXIS2PLACEMENT3D", 2}, {"IFCBUILDINGSTOREY", 1}, {"IFCCARTESIANPOINT", 5}, {"IFCCLOSEDSHELL", 1},
          {"IFCCOMPOSITEPROFILEDEF", 1}, {"IFCCRANERAILASHAPEPROFILEDEF", 1}, {"IFCCRANERAILFSHAPEPROFILEDEF", 1},
          {"IFCDIRECTION", 1}, {"IFCEDGE", 6}, {"IFCEDGELOOP", 4}, {"IFCEXTRUDEDAREASOLID", 2}, {"IFCFACE", 4},
          {"IFCFACEOUTERBOUND", 4}, {"IFCFACETEDBREP", 1}, {"IFCLOCALPLACEMENT", 3}, {"IFCORIENTEDEDGE", 12},
          {"IFCPRODUCTDEFINITIONSHAPE", 1}, {"IFCRELCONTAINEDINSPATIALSTRUCTURE", 1}, {"IFCRELDEFINESBYTYPE", 1},
          {"IFCSHAPEREPRESENTATION", 2}, {"IFCVERTEXPOINT", 4}, {"IFCWALL", 1}, {"IFCWINDOW", 1},
          {"IFCWINDOWSTYLE", 1}}},
        // Leaves out the ground floor with everything on it: the wall with its axis, its quantities and the axis
        // sub-context, the slab, the door with its style and property sets.
        {"first/IFC2X2_PLATFORM__TwoStoreys_Building_First floor.ifc", &plugin->separateStoreysButton, nullptr,
         false, northWall,
         {{"IFCBUILDINGSTOREY", 1}, {"IFCDIRECTION", 1}, {"IFCDOOR", 1}, {"IFCDOORLININGPROPERTIES", 1},
          {"IFCDOORPANELPROPERTIES", 1}, {"IFCDOORSTYLE", 1}, {"IFCELEMENTQUANTITY", 1}, {"IFCEXTRUDEDAREASOLID", 2},
          {"IFCGEOMETRICREPRESENTATIONSUBCONTEXT", 1}, {"IFCLINE", 1}, {"IFCLOCALPLACEMENT", 4},
          {"IFCPRODUCTDEFINITIONSHAPE", 2}, {"IFCQUANTITYCOUNT", 1}, {"IFCQUANTITYLENGTH", 1},
          {"IFCRECTANGLEPROFILEDEF", 1}, {"IFCRELCONTAINEDINSPATIALSTRUCTURE", 1}, {"IFCRELDEFINESBYPROPERTIES", 1},
          {"IFCRELDEFINESBYTYPE", 1}, {"IFCSHAPEREPRESENTATION", 3}, {"IFCSLAB", 1}, {"IFCTRIMMEDCURVE", 1},
          {"IFCVECTOR", 1}, {"IFCWALLSTANDARDCASE", 1}}},
    };
    if (!load(name)) GTEST_SKIP() << "the library has no IFC2X2_PLATFORM classes";
    // The sample itself passes the checks its outputs must pass.
    const std::string sample = readBytes(testFilePath(name));
    EXPECT_TRUE(undefinedReferences(sample).empty());
    EXPECT_EQ(emptyRequiredAggregates(sample), std::vector<std::string>());
    EXPECT_EQ(starsOutsideDerived(sample), std::vector<std::string>());
    const std::map<std::string, int> source = instanceCounts(sample);
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.file);
        load(name);
        for (const SceneObject& object : host.scene.objects()) {
            SceneObject& shown = *host.scene.find(object.id);
            if (output.hiddenClass && object.className == output.hiddenClass) shown.visible = 0;
            if (output.selectSouthWall && object.globalId == southWall) shown.selected = true;
        }
        const fs::path path = folder / "out" / output.file;
        const bool storeys = output.button == &plugin->separateStoreysButton;
        fs::create_directories(path.parent_path());
        host.saveDialog.answer = (storeys ? path.parent_path() : path).u16string();
        plugin->on_button_click(*output.button);
        expectSound(path);
        const std::string text = outputText(path);
        EXPECT_EQ(leftOut(source, instanceCounts(text)), output.leftOut);
        const std::set<std::string> inside = globalIdsIn(path);
        EXPECT_EQ(inside.count(southWall), output.wall.empty() || output.wall == southWall);
        EXPECT_EQ(inside.count(northWall), output.wall.empty() || output.wall == northWall);
        if (!output.wall.empty()) {
            // The relationship names only the wall that is written, which is the instance it references.
            const std::vector<std::vector<std::string>> related =
                patternMatches(text, "IFCRELDEFINESBYPROPERTIES\\('" + sharedProperties +
                                         "',#[0-9]+,\\$,\\$,\\((#[0-9]+)\\),#[0-9]+\\);");
            ASSERT_FALSE(related.empty());
            EXPECT_TRUE(
                containsPattern(text, "\n" + related[0][1] + "=IFCWALL(STANDARDCASE)?\\('" + output.wall + "'"));
        }
        // The output saved again, whole.
        host.scene = Scene();
        loadModel(path.u16string());
        const fs::path again = fs::path(path).concat(".again.ifc");
        host.saveDialog.answer = again.u16string();
        plugin->on_button_click(plugin->saveActiveButton);
        expectSound(again);
        EXPECT_EQ(instanceLines(outputText(again)), instanceLines(text));
    }
}

// Each material of a STEP text, by name, with whether a material definition representation with a representation
// names it.
std::map<std::string, bool> materialLooks(const std::string& text) {
    std::map<std::string, std::string> names;  // "#n" -> material name
    std::set<std::string> styled;              // "#n" of the materials named by a definition representation
    for (const auto& material : patternMatches(text, "(^|\\n)(#[0-9]+)= ?IFCMATERIAL\\('([^']*)'"))
        names[material[2]] = material[3];
    for (const auto& look :
         patternMatches(text, "IFCMATERIALDEFINITIONREPRESENTATION\\([^\\n]*,\\(#[^\\n]*\\),(#[0-9]+)\\);"))
        styled.insert(look[1]);
    std::map<std::string, bool> looks;
    for (const auto& [number, name] : names) looks[name] = looks[name] || styled.count(number);
    return looks;
}

TEST_F(SharedFilesTest, KeptMaterialsKeepTheirLookInEveryOutput) {
    // The duplex's materials are coloured by styled representations in a sub-context that only the dropped objects
    // reach otherwise.
    const char* const name = "IFC2X3__duplex.ifc";
    if (!load(name)) GTEST_SKIP() << "no IFC2X3 classes";
    const std::map<std::string, bool> source = materialLooks(readBytes(testFilePath(name)));
    const fs::path target = folder / "out" / "storeys";
    fs::create_directories(target);
    host.saveDialog.answer = target.u16string();
    IfcParser::ignoreErrors = true;
    plugin->on_button_click(plugin->separateStoreysButton);
    std::vector<fs::path> outputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(target)) outputs.push_back(entry.path());
    for (const SceneObject& object : host.scene.objects())
        host.scene.find(object.id)->selected = object.className.rfind("IfcWall", 0) == 0;
    outputs.push_back(folder / "out" / "walls.ifc");
    host.saveDialog.answer = outputs.back().u16string();
    plugin->on_button_click(plugin->exportSelectedButton);
    ASSERT_EQ(outputs.size(), 5u);
    for (const fs::path& output : outputs) {
        expectSound(output);
        const std::map<std::string, bool> looks = materialLooks(readBytes(output));
        EXPECT_FALSE(looks.empty()) << output;
        for (const auto& [material, styled] : looks)
            EXPECT_EQ(styled, source.at(material)) << output << ": " << material;
    }
}

TEST_F(SharedFilesTest, AnElementOutsideTheSpatialStructureKeepsTheProjectAndItsUnits) {
    // The structural surface member hangs from the building only through its analysis model.
    const char* const name = "IFC4X2__surfaceMember.ifc";
    if (!load(name)) GTEST_SKIP() << "no IFC4X2 classes";
    for (const SceneObject& object : host.scene.objects())
        host.scene.find(object.id)->selected = object.className == "IfcStructuralSurfaceMember";
    const fs::path output = folder / "out" / "member.ifc";
    host.saveDialog.answer = output.u16string();
    IfcParser::ignoreErrors = true;
    plugin->on_button_click(plugin->exportSelectedButton);
    expectSound(output);
    const std::map<std::string, int> source = instanceCounts(readBytes(testFilePath(name)));
    const std::map<std::string, int> written = instanceCounts(readBytes(output));
    for (const char* kept : {"IFCSTRUCTURALSURFACEMEMBER", "IFCPROJECT", "IFCUNITASSIGNMENT", "IFCSIUNIT",
                             "IFCDERIVEDUNIT", "IFCDERIVEDUNITELEMENT", "IFCGEOMETRICREPRESENTATIONCONTEXT",
                             "IFCOWNERHISTORY"})
        EXPECT_EQ(written.count(kept) ? written.at(kept) : 0, source.at(kept)) << kept;
    EXPECT_EQ(written.count("IFCBUILDING"), 0u);
}

// A file cut off inside an instance: every command reports where it ends and writes nothing.
TEST_F(SharedFilesTest, ACutOffFileIsReportedAndNothingIsWritten) {
    if (!load("IFC2X_FINAL__FJK-Project-Final.ifc")) GTEST_SKIP() << "the library has no classes of its release";
    for (const SceneObject& object : host.scene.objects()) host.scene.find(object.id)->selected = true;
    for (const std::int32_t button : {plugin->saveActiveButton, plugin->saveVisibleButton, plugin->exportSelectedButton,
                                      plugin->separateStoreysButton}) {
        host.messageBoxes.clear();
        host.saveDialog.answer = button == plugin->separateStoreysButton ? wide(folder / "out") : out("cut.ifc");
        // Going on past every problem still ends at the cut.
        IfcParser::ignoreErrors = true;
        plugin->on_button_click(button);
        const std::vector<std::u16string> texts = boxTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::u16string& text) {
            return text.find(u"It ends inside entity #2421.") != std::u16string::npos;
        })) << button;
        EXPECT_TRUE(fs::is_empty(folder / "out")) << button;
    }
}

}  // namespace
