// The stand-in viewer's models: what it reads of a file and how it answers for its objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <zip.h>

#include "HostFunctionLookUp.h"
#include "host/Host.h"
#include "host/ModelReader.h"
#include "host/ModelSource.h"
#include "host/ObjectSelector.h"
#include "host/SampleBuilding.h"
#include "platform/Text.h"
#include "platform/ZipFileLayer.h"
#include "plugin/HostApi.h"

namespace {

namespace fs = std::filesystem;

std::string utf8(const std::u16string& text) { return platform::utf16ToUtf8(text); }

class SceneTest : public ::testing::Test {
protected:
    // Each test gets its own folder under the temp directory, named after the test and a random
    // number so that parallel runs do not share files. Anything left there from before is removed
    // first.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("cleavix-scene-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(std::random_device()()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The error_code form of remove_all reports failure instead of throwing, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::u16string write(const std::string& name, const std::string& text) {
        // Binary mode writes the bytes unchanged. The full path comes back in UTF-16, the form
        // loadModel takes.
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).u16string();
    }
    void writeZip(const fs::path& name, const std::vector<std::pair<std::string, std::string>>& members) {
        // Makes a new archive through platform::zipFileLayer and deflates each member at the
        // default level. A failing ASSERT_NE here leaves only this helper, not the test.
        zlib_filefunc64_def layer = platform::zipFileLayer();
        zipFile zip = zipOpen2_64(utf8((folder / name).u16string()).c_str(), APPEND_STATUS_CREATE, nullptr, &layer);
        ASSERT_NE(zip, nullptr);
        for (const auto& [member, content] : members) {
            zip_fileinfo info{};
            zipOpenNewFileInZip64(zip, member.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0);
            zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
    }
    // Returns the first object with exactly this name. If there is none it throws, which fails the
    // test instead of returning a reference to nothing.
    const SceneObject& named(const std::u16string& name) const {
        for (const SceneObject& object : host.scene.objects())
            if (object.name == name) return object;
        throw std::runtime_error("no object " + utf8(name));
    }
    ObjectInfo2 info2(HostId id) {
        ObjectInfo2 info{};
        lookUp<HostApi::get_object_info2_t>("get_object_info2")(host.handle, &id, &info, 1);
        return info;
    }

    fs::path folder;
    Host host;
};

TEST_F(SceneTest, EveryReleaseOfTheSampleHangsTogether) {
    for (const char* schema : {"IFC2X3", "IFC4", "IFC4X1", "IFC4X2"}) {
        // Each release loads into a fresh scene, so the counts below are for one model.
        host.scene = Scene();
        SampleBuilding sample;
        sample.schema = schema;
        // One name has non-ASCII letters and the other an apostrophe and a backslash. Both pass
        // through the STEP escapes when written and must come back as given.
        sample.storeyNames = {u"Étage 1", u"It's \\ two"};
        std::string error;
        ASSERT_TRUE(host.loadModel(write("house.ifc", sampleBuildingText(sample)), error)) << error;
        ASSERT_EQ(host.scene.models().size(), 1u);
        EXPECT_EQ(host.scene.models()[0].schema, schema);
        ASSERT_EQ(host.scene.objects().size(), 13u) << schema;

        const SceneObject& project = named(u"Sample project");
        const SceneObject& site = named(u"Site");
        const SceneObject& building = named(u"Building A");
        const SceneObject& storey = named(u"Étage 1");
        const SceneObject& wall = named(u"Wall 1");
        const SceneObject& opening = named(u"Opening 1");
        const SceneObject& window = named(u"Window 1");
        EXPECT_EQ(named(u"It's \\ two").className, "IfcBuildingStorey");
        EXPECT_EQ(opening.className, "IfcOpeningElement");
        // relatedId names the object one level up. The chain runs project, site, building, storey,
        // wall, opening, with the window under the storey; the project at the top has 0.
        EXPECT_EQ(project.relatedId, 0u);
        EXPECT_EQ(site.relatedId, project.id);
        EXPECT_EQ(building.relatedId, site.id);
        EXPECT_EQ(storey.relatedId, building.id);
        EXPECT_EQ(wall.relatedId, storey.id);
        EXPECT_EQ(opening.relatedId, wall.id);
        EXPECT_EQ(window.relatedId, storey.id);
        EXPECT_EQ(wall.globalId.size(), 22u);

        const ObjectInfo2 ofOpening = info2(opening.id);
        EXPECT_EQ(ofOpening.modelId, host.scene.models()[0].id);
        EXPECT_EQ(ofOpening.buildingId, building.id);
        EXPECT_EQ(ofOpening.storeyId, storey.id);
        const ObjectInfo2 ofSite = info2(site.id);
        // The site lies above every building and storey, so both fields fall back to the scene's
        // root id.
        EXPECT_EQ(ofSite.buildingId, host.scene.rootId());
        EXPECT_EQ(ofSite.storeyId, host.scene.rootId());
    }
}

TEST_F(SceneTest, ObjectInfoAndVisibilityAsTheViewerGivesThem) {
    SampleBuilding sample;
    // The first storey gets no name, so its info later carries a null name pointer.
    sample.storeyNames = {std::nullopt, u"Top"};
    std::string error;
    ASSERT_TRUE(host.loadModel(write("house.ifc", sampleBuildingText(sample)), error)) << error;
    const HostHandle h = host.handle;
    const HostId model = host.scene.models()[0].id;
    // The root id stands above all models. Its one child is the loaded model, whose project path
    // is the file it came from.
    const HostId root = lookUp<HostApi::get_all_objects_id_t>("get_all_objects_id")(h);
    EXPECT_EQ(lookUp<HostApi::get_loaded_ifc_files_count_t>("get_loaded_ifc_files_count")(h), 1);
    HostId child = 0;
    EXPECT_EQ(lookUp<HostApi::get_childs_t>("get_childs")(h, root, &child, 1), 1);
    EXPECT_EQ(child, model);
    EXPECT_EQ(std::u16string(lookUp<HostApi::get_project_path_t>("get_project_path")(h, model)),
              (folder / "house.ifc").u16string());
    std::vector<HostId> all(13);
    // With no buffer and a size of 0 the call only returns the count, 13, so a caller can size its
    // buffer first.
    EXPECT_EQ(lookUp<HostApi::get_all_objects_t>("get_all_objects")(h, nullptr, 0), 13);
    EXPECT_EQ(lookUp<HostApi::get_all_objects_t>("get_all_objects")(h, all.data(), 13), 13);

    const SceneObject& wall = named(u"Wall 1");
    const HostId unnamedStorey = wall.relatedId;
    ObjectInfo infos[2] = {};
    const HostId asked[2] = {wall.id, unnamedStorey};
    lookUp<HostApi::get_object_info_t>("get_object_info")(h, asked, infos, 2);
    EXPECT_EQ(std::u16string(infos[0].name), u"Wall 1");
    EXPECT_STREQ(infos[0].className, "IfcWall");
    EXPECT_EQ(infos[0].stepId, wall.stepId);
    EXPECT_EQ(infos[0].relatedId, unnamedStorey);
    EXPECT_EQ(infos[1].name, nullptr);

    // Hiding the root hides everything; showing a storey shows what it holds, not the building.
    const auto setObjectVisible = lookUp<HostApi::set_object_visible_t>("set_object_visible");
    setObjectVisible(h, root, 0, 1);
    // With everything hidden, showing the unnamed storey brings back five objects, among them the
    // opening under its wall, but not the building above.
    setObjectVisible(h, unnamedStorey, 1, 1);
    int shown = 0;
    for (const SceneObject& object : host.scene.objects()) shown += object.visible;
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(named(u"Opening 1").visible, 1);
    EXPECT_EQ(named(u"Building A").visible, 0);
    // set_visible changes the wall alone. The opening under it stays visible, and the wall's state
    // reads hidden, still active and not selected.
    lookUp<HostApi::set_visible_t>("set_visible")(h, wall.id, 0);
    EXPECT_EQ(named(u"Opening 1").visible, 1);
    ObjectState state{};
    lookUp<HostApi::get_object_state_t>("get_object_state")(h, &wall.id, &state, 1);
    EXPECT_EQ(state.visible, 0);
    EXPECT_EQ(state.active, 1);
    EXPECT_EQ(state.selected, 0);
}

TEST_F(SceneTest, ZippedModelsAndArchiveMembers) {
    // A folder name outside every single-byte code page: the archives open by their wide paths.
    const fs::path place(u8"Zürich ł α 家");
    fs::create_directories(folder / place);
    const std::string text = sampleBuildingText(SampleBuilding());
    writeZip(place / "house.ifczip", {{"house.ifc", text}});
    // A member inside an archive is named by the archive path, a bar and the member's path. This
    // archive holds a text file before the model, so the member is found by its name.
    writeZip(place / "site.qzn", {{"readme.txt", "not a model"}, {"models/house.ifc", text}});
    const std::u16string site = (folder / place / "site.qzn").u16string();
    std::string error;
    EXPECT_TRUE(host.loadModel((folder / place / "house.ifczip").u16string(), error)) << error;
    EXPECT_TRUE(host.loadModel(site + u"|models/house.ifc", error)) << error;
    // Two copies of the 13-object sample give 26 objects, and the second model keeps the
    // bar-joined path it was loaded by.
    EXPECT_EQ(host.scene.objects().size(), 26u);
    EXPECT_EQ(host.scene.models()[1].path, site + u"|models/house.ifc");

    // None of these loads adds a model: a missing member, a member that is no model, and an
    // archive or a plain file that does not exist. The model count stays 2.
    EXPECT_FALSE(host.loadModel(site + u"|models/none.ifc", error));
    EXPECT_NE(error.find("has no member models/none.ifc"), std::string::npos);
    EXPECT_FALSE(host.loadModel(site + u"|readme.txt", error));
    EXPECT_FALSE(host.loadModel((folder / place / "missing.ifczip").u16string(), error));
    EXPECT_NE(error.find("cannot open the zip archive"), std::string::npos) << error;
    EXPECT_FALSE(host.loadModel((folder / "missing.ifc").u16string(), error));
    EXPECT_EQ(host.scene.models().size(), 2u);
}

TEST_F(SceneTest, AnArchiveDamagedBehindTheDataIsNoModel) {
    // Stored as it is, so that a byte of the member can be changed in the archive: the check sum then fails, which
    // shows only once the member is read to its end, past the data section.
    zlib_filefunc64_def layer = platform::zipFileLayer();
    const std::u16string archive = (folder / "house.ifczip").u16string();
    zipFile zip = zipOpen2_64(utf8(archive).c_str(), APPEND_STATUS_CREATE, nullptr, &layer);
    ASSERT_NE(zip, nullptr);
    const std::string text = sampleBuildingText(SampleBuilding());
    zip_fileinfo info{};
    // Method 0 at level 0 stores the member uncompressed, so its text can be found in the raw
    // archive bytes below.
    zipOpenNewFileInZip64(zip, "house.ifc", &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0);
    zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size()));
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    std::string error;
    EXPECT_TRUE(host.loadModel(archive, error)) << error;

    std::string bytes;
    {
        std::ifstream in(folder / "house.ifczip", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t end = bytes.find("END-ISO-10303-21");
    ASSERT_NE(end, std::string::npos);
    // end + 4 is the character right after END-. Only one byte is replaced, so the archive keeps
    // its size and layout.
    bytes[end + 4] = 'X';
    std::ofstream(folder / "house.ifczip", std::ios::binary) << bytes;
    EXPECT_FALSE(host.loadModel(archive, error));
    // The failed load names the damage and adds no model, leaving the count at 1.
    EXPECT_NE(error.find("is damaged"), std::string::npos) << error;
    EXPECT_EQ(host.scene.models().size(), 1u);
}

TEST_F(SceneTest, FilesThatAreNoModels) {
    // Each text makes readModelContent fail with its reason in the message: empty input, text
    // without the STEP header, an unknown schema, a header with no FILE_SCHEMA, and no DATA
    // section.
    const std::pair<std::string, std::string> cases[] = {
        {"", "the file is empty"},
        {"hello;", "not a STEP file"},
        {"ISO-10303-21;HEADER;FILE_SCHEMA(('CIS2'));ENDSEC;DATA;ENDSEC;", "schema is none of"},
        {"ISO-10303-21;HEADER;ENDSEC;DATA;ENDSEC;", "names no schema"},
        {"ISO-10303-21;HEADER;FILE_SCHEMA(('IFC2X3'));ENDSEC;", "no data section"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(readModelContent(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    // releaseOfSchema maps a schema name to its release: IFC2X2 counts as IFC2X_FINAL, a _TC1
    // suffix is dropped, and an unknown name gives an empty string.
    EXPECT_EQ(releaseOfSchema("IFC2X_FINAL"), "IFC2X_FINAL");
    EXPECT_EQ(releaseOfSchema("IFC2X2"), "IFC2X_FINAL");
    EXPECT_EQ(releaseOfSchema("IFC2X3_TC1"), "IFC2X3");
    EXPECT_EQ(releaseOfSchema("IFC4X3"), "");
}

TEST_F(SceneTest, StepStringsAndTheirEscapes) {
    EXPECT_EQ(decodeStepString("It''s \\\\ \\X2\\00E9\\X0\\t\\X\\E9 \\S\\i \\PA\\x"), u"It's \\ ét\u00e9 \u00e9 x");
    EXPECT_EQ(decodeStepString("\\X4\\0001F3E0\\X0\\"), u"\U0001F3E0");
    EXPECT_EQ(decodeStepString("caf\xc3\xa9"), u"café");
    // A byte that is not valid UTF-8 is read as a single-byte character, so E9 gives é, while
    // valid UTF-8 above is decoded as UTF-8.
    EXPECT_EQ(decodeStepString("caf\xe9"), u"café");
    EXPECT_EQ(stepString(u"It's a\\b é"), "'It''s a\\\\b \\X2\\00E9\\X0\\'");
}

TEST_F(SceneTest, Selectors) {
    std::string error;
    ASSERT_TRUE(host.loadModel(write("house.ifc", sampleBuildingText(SampleBuilding())), error));
    // Returns the number of objects found, or -1 when selectObjects rejects the selector.
    const auto count = [&](const std::string& selector) {
        const auto found = selectObjects(host.scene, selector, error);
        return found ? static_cast<int>(found->size()) : -1;
    };
    EXPECT_EQ(count("class:IfcWall"), 2);
    EXPECT_EQ(count("class:ifcopeningelement"), 2);
    EXPECT_EQ(count("storey:First floor"), 5);
    EXPECT_EQ(count("storey:Nowhere"), 0);
    EXPECT_EQ(count("guid:" + named(u"Slab 2").globalId), 1);
    EXPECT_EQ(count("step:" + std::to_string(named(u"Site").stepId)), 1);
    // A step id that is not a number and text with no kind prefix are both rejected, and the error
    // shows the expected form.
    EXPECT_EQ(count("step:x"), -1);
    EXPECT_EQ(count("wall"), -1);
    EXPECT_NE(error.find("class:NAME"), std::string::npos);
}

// The shared files: every one loads, with the storeys its description lists.
TEST_F(SceneTest, TheSharedTestFiles) {
    const char* data = std::getenv("CLEAVIX_TESTDATA");
    // The test runs only when CLEAVIX_TESTDATA names an existing folder; otherwise it is skipped,
    // not failed.
    if (!data || !fs::is_directory(data)) GTEST_SKIP() << "no shared test data";
    const std::pair<const char*, int> files[] = {
        {"IFC2X_FINAL__FJK-Project-Final.ifc", 0},
        {"IFC2X_FINAL__Vogel_Gesamt.ifc", 4},
        {"IFC2X_FINAL__ADT-FZK-Haus-2005-2006.ifc", 2},
        {"IFC2X2_FINAL__3salles2x2.ifc", 1},
        {"IFC2X3__SmallModelIfc2x3.ifczip", 1},
        {"IFC2X3__4walls1floorSite.ifc", 1},
        {"IFC2X3__SimpleWall.ifc", 1},
        {"IFC2X3__ROOT-kalkzandsteen.ifczip", 5},
        {"IFC2X3__AC11-Institute-Var-2-IFC.ifczip", 5},
        {"IFC2X3__TallBuilding.ifc", 5},
        {"IFC2X3__duplex.ifc", 4},
        {"IFC2X3__AC90R1-niedriha-V2-2x3.ifc", 4},
        {"IFC4__SmallModelIfc4.ifczip", 0},
        {"IFC4__basic.ifczip", 2},
        {"IFC4__IfcOpenHouse_IFC4.ifc", 1},
        {"IFC4__AC20-FZK-Haus.ifc", 2},
        {"IFC4X1__wall-with-opening-and-window.ifc", 1},
        {"IFC4X1__construction-scheduling-task.ifc", 1},
        {"IFC4X1__twoWalls.ifc", 1},
        {"IFC4X1__iv-kone.ifc", 1},
        {"IFC4X2__surfaceMember.ifc", 0},
        {"IFC4X2__ParametricFooting.ifc", 0},
    };
    for (const auto& [name, storeys] : files) {
        host.scene = Scene();
        std::string error;
        ASSERT_TRUE(host.loadModel((fs::path(data) / name).u16string(), error)) << name << ": " << error;
        int found = 0;
        int placedElements = 0;
        int elements = 0;
        for (const SceneObject& object : host.scene.objects()) {
            found += object.className == "IfcBuildingStorey";
            // rfind at position 0 only tests for a prefix, so every class name starting with
            // IfcWall counts as a wall.
            if (object.className.rfind("IfcWall", 0) == 0 || object.className == "IfcWindow" ||
                object.className == "IfcDoor" || object.className == "IfcSlab") {
                ++elements;
                // ancestorOfClass gives the root id when no IfcProject lies above, so only
                // elements that reach the project are counted.
                placedElements += host.scene.ancestorOfClass(object.id, "IfcProject") != host.scene.rootId();
            }
        }
        EXPECT_EQ(found, storeys) << name;
        // Walls, doors, windows and slabs hang, through their storey or whatever holds them, from the project.
        EXPECT_EQ(placedElements, elements) << name;
    }
}

}  // namespace
