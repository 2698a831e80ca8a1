// The commands on the shared test files, with the library reading and writing them: every output reads back,
// every reference in it is defined, and it holds what the command chose. A file whose release has no generated
// classes yet is passed over.
#include <algorithm>
#include <regex>

#include "OutputChecks.h"
#include "RibbonTestSupport.h"
#include "plugin/LibrarySourceModel.h"

namespace {

class SharedFilesTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        plugin->makeSourceModel = &makeLibrarySourceModel;
        const char* data = std::getenv("CLEAVIX_TESTDATA");
        if (!data || !fs::is_directory(data)) GTEST_SKIP() << "no shared test data";
        testData = data;
    }
    // Loads the file; false when the library cannot read its release yet.
    bool load(const char* name) {
        host.scene = Scene();
        model = loadModel((testData / name).u16string());
        return releaseReadable(host.scene.findModel(model)->schema);
    }
    // The GlobalIds of the products under the storey.
    std::set<std::string> holdings(HostId storey) const {
        std::set<std::string> ids;
        for (HostId id : host.scene.objectsUnder(storey)) ids.insert(host.scene.find(id)->globalId);
        return ids;
    }
    fs::path testData;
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
    if (checked == 0) GTEST_SKIP() << "the library has the classes of none of these releases yet";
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
    if (checked == 0) GTEST_SKIP() << "the library has the classes of none of these releases yet";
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
    if (checked == 0) GTEST_SKIP() << "the library has the classes of none of these releases yet";
}

// Each material of a STEP text, by name, with whether a material definition representation with a representation
// names it.
std::map<std::string, bool> materialLooks(const std::string& text) {
    std::map<std::string, std::string> names;  // "#n" -> material name
    std::set<std::string> styled;              // "#n" of the materials named by a definition representation
    static const std::regex material("(^|\\n)(#[0-9]+)= ?IFCMATERIAL\\('([^']*)'");
    static const std::regex look("IFCMATERIALDEFINITIONREPRESENTATION\\([^\\n]*,\\(#[^\\n]*\\),(#[0-9]+)\\);");
    for (std::sregex_iterator it(text.begin(), text.end(), material), end; it != end; ++it) names[(*it)[2]] = (*it)[3];
    for (std::sregex_iterator it(text.begin(), text.end(), look), end; it != end; ++it) styled.insert((*it)[1]);
    std::map<std::string, bool> looks;
    for (const auto& [number, name] : names) looks[name] = looks[name] || styled.count(number);
    return looks;
}

TEST_F(SharedFilesTest, KeptMaterialsKeepTheirLookInEveryOutput) {
    // The duplex's materials are coloured by styled representations in a sub-context that only the dropped objects
    // reach otherwise.
    const char* const name = "IFC2X3__duplex.ifc";
    if (!load(name)) GTEST_SKIP() << "no IFC2X3 classes";
    const std::map<std::string, bool> source = materialLooks(readBytes(testData / name));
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
    const std::map<std::string, int> source = instanceCounts(readBytes(testData / name));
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
