// IFC2X2_FINAL models through every command of the plugin, with the library reading, marking and writing them: the
// release's shared sample and a small building written by hand that holds the classes where the release differs.
// Every output reads back without a problem with every reference defined, holds the products its command chose and
// the structure above them and no other, and saving it again gives the same instances.
#include <map>
#include <set>
#include <string>

#include "OutputChecks.h"
#include "RibbonTestSupport.h"
#include "ifc2x2_final/Ifc2x2FinalBuilding.h"
#include "plugin/LibrarySourceModel.h"

namespace {

struct ReleaseFile {
    const char* name;  // a shared test file; null for the building written by hand
    // The class of the products hidden for save visible, and of those selected for export selected, with how many.
    const char* hidden;
    const char* selected;
    std::size_t selectedCount;
    // What save active leaves out of the source, by entity name.
    std::map<std::string, int> activeDrops;
    // The one storey, with the elements it contains and the spaces below it.
    const char16_t* storey;
    int contained, spaces;
};

const ReleaseFile kReleaseFiles[] = {
    // Two placements that nothing references go.
    {"IFC2X2_FINAL__3salles2x2.ifc", "IfcDoor", "IfcDoor", 3, {{"IFCAXIS2PLACEMENT3D", 2}}, u"RdC", 14, 3},
    // The structural point action is no storey's: the storey's output and the export of the wall leave it out.
    {nullptr, "IfcStructuralPointAction", "IfcWallStandardCase", 1, {}, u"Ground floor", 1, 0},
};

class Ifc2x2FinalWorkflows : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // A build may leave the release's classes out (the sanitizer build keeps IFC2X3 only).
        if (!releaseReadable("IFC2X2_FINAL")) GTEST_SKIP() << "this build has no IFC2X2_FINAL classes";
        plugin->makeSourceModel = &makeLibrarySourceModel;
    }
    // Loads the file alone; false when it is a shared file that is not at hand.
    bool load(const ReleaseFile& file) {
        if (file.name) {
            const char* data = std::getenv("CLEAVIX_TESTDATA");
            if (!data || !fs::is_regular_file(fs::path(data) / file.name)) return false;
            source = fs::path(data) / file.name;
        } else {
            source = folder / "wall.ifc";
            writeBytes(source, ifc2x2FinalBuildingFile());
        }
        loadAlone(source);
        return true;
    }
    void loadAlone(const fs::path& path) {
        host.scene = Scene();
        loadModel(path.u16string());
    }
    // Runs the command into the target; the source and every output must read without a problem.
    void click(std::int32_t button, const fs::path& target) {
        IfcParser::ignoreErrors = false;
        host.saveDialog.answer = target.u16string();
        host.messageBoxes.clear();
        plugin->on_button_click(button);
        EXPECT_TRUE(host.messageBoxes.empty()) << utf8(boxTexts().at(0));
    }
    // The GlobalIds of the objects and of every object they hang from.
    std::set<std::string> withStructureAbove(const std::vector<HostId>& objects) const {
        std::set<std::string> ids;
        for (HostId id : objects)
            for (const SceneObject* up = host.scene.find(id); up; up = host.scene.find(up->relatedId))
                ids.insert(up->globalId);
        return ids;
    }
    std::vector<HostId> objectsOfClass(const char* className) const {
        std::vector<HostId> ids;
        for (const SceneObject& object : host.scene.objects())
            if (object.className == className) ids.push_back(object.id);
        return ids;
    }
    // The output reads back and, saved whole again, gives the same instances.
    void expectStable(const fs::path& output) {
        expectSound(output);
        loadAlone(output);
        const fs::path again = folder / "again" / output.filename();
        fs::create_directories(again.parent_path());
        click(plugin->saveActiveButton, again);
        EXPECT_EQ(instanceLines(outputText(again)), instanceLines(outputText(output))) << output;
        loadAlone(source);
    }

    fs::path source;
};

TEST_F(Ifc2x2FinalWorkflows, EveryCommandKeepsWhatItChoseAndItsOutputsAreStable) {
    for (const ReleaseFile& file : kReleaseFiles) {
        if (!load(file)) continue;
        const std::string name = file.name ? file.name : "the building written by hand";
        SCOPED_TRACE(name);
        const fs::path out = folder / "out" / source.stem();
        fs::create_directories(out);

        click(plugin->saveActiveButton, out / "active.ifc");
        std::map<std::string, int> kept = instanceCounts(readBytes(source));
        for (const auto& [type, count] : file.activeDrops)
            if ((kept[type] -= count) == 0) kept.erase(type);
        EXPECT_EQ(instanceCounts(outputText(out / "active.ifc")), kept);
        // The building stands as the writer writes it: every instance comes back line for line.
        if (!file.name) {
            EXPECT_EQ(instanceLines(outputText(out / "active.ifc")), instanceLines(readBytes(source)));
        }
        expectStable(out / "active.ifc");

        std::vector<HostId> shown;
        for (const SceneObject& object : host.scene.objects()) {
            if (object.className == file.hidden)
                host.scene.find(object.id)->visible = 0;
            else
                shown.push_back(object.id);
        }
        click(plugin->saveVisibleButton, out / "visible.ifc");
        EXPECT_EQ(globalIdsIn(out / "visible.ifc"), withStructureAbove(shown));
        expectStable(out / "visible.ifc");

        const std::vector<HostId> selected = objectsOfClass(file.selected);
        EXPECT_EQ(selected.size(), file.selectedCount);
        for (HostId id : selected) host.scene.find(id)->selected = true;
        click(plugin->exportSelectedButton, out / "selected.ifc");
        EXPECT_EQ(globalIdsIn(out / "selected.ifc"), withStructureAbove(selected));
        expectStable(out / "selected.ifc");

        const std::vector<HostId> storeys = objectsOfClass("IfcBuildingStorey");
        ASSERT_EQ(storeys.size(), 1u);
        const SceneObject& storey = *host.scene.find(storeys[0]);
        EXPECT_EQ(storey.name, file.storey);
        int contained = 0, spaces = 0;
        for (HostId id : host.scene.children(storey.id))
            ++(host.scene.find(id)->className == "IfcSpace" ? spaces : contained);
        EXPECT_EQ(std::make_pair(contained, spaces), std::make_pair(file.contained, file.spaces));
        const std::vector<HostId> below = host.scene.objectsUnder(storey.id);
        fs::create_directories(out / "storeys");
        click(plugin->separateStoreysButton, out / "storeys");
        std::vector<fs::path> outputs;
        for (const fs::directory_entry& entry : fs::directory_iterator(out / "storeys"))
            outputs.push_back(entry.path());
        ASSERT_EQ(outputs.size(), 1u);
        EXPECT_EQ(globalIdsIn(outputs[0]), withStructureAbove(below));
        expectStable(outputs[0]);
    }
}

}  // namespace
