// Show facades end to end: the plugin's command against the stand-in host, which draws the fixture models.
#include <algorithm>
#include <cstring>

#include "facades/FixtureModel.h"
#include "host/ModelReader.h"
#include "plugin/Guard.h"
#include "plugin/LibrarySourceModel.h"
#include "plugin/ShowFacades.h"
#include "ribbon/RibbonTestSupport.h"

namespace {

// A shaft 10 m high, closed by a lid and open at the bottom, with a lamp under the lid: only a look straight up
// through the shaft reaches the lamp.
std::vector<FixtureProduct> shaft() {
    return {
        {"IfcWall", "West", box({0, 0, 0}, {1, 3, 10}), ""},
        {"IfcWall", "East", box({2, 0, 0}, {3, 3, 10}), ""},
        {"IfcWall", "South", box({1, 0, 0}, {2, 1, 10}), ""},
        {"IfcWall", "North", box({1, 2, 0}, {2, 3, 10}), ""},
        {"IfcSlab", "Lid", box({0, 0, 10}, {3, 3, 10.5}), ""},
        {"IfcLightFixture", "Lamp", box({1, 1, 9.5}, {2, 2, 10}), ""},
    };
}

// What a look from the east (the first view) finds in front.
const std::set<std::string> kSeenFromEast = {"Ground slab", "East wall", "Roof"};

class FacadesTest : public PluginTest {
protected:
    HostId loadFixture(const std::vector<FixtureProduct>& products, const std::string& name = "fixture.ifc") {
        const fs::path path = folder / name;
        writeBytes(path, fixtureModel(products));
        return loadModel(wide(path));
    }
    // Hosts without some functions: the plugin looks its functions up again.
    void omit(const std::string& function) {
        host.omit(function);
        HostApi::resolved = false;
        resolveHostApi();
    }
    void click() { plugin->on_button_click(plugin->showFacadesButton); }
    std::set<std::string> visibleNames() const {
        std::set<std::string> names;
        for (const SceneObject& object : host.scene.objects())
            if (object.visible == 1) names.insert(utf8(object.name));
        return names;
    }
    const SceneObject& named(const std::string& name) const { return *host.scene.find(objectNamed(wide(name))); }
    size_t callsOf(const std::string& function) const {
        return static_cast<size_t>(std::count(host.calls.begin(), host.calls.end(), function));
    }
};

TEST_F(FacadesTest, OnlyTheEnvelopeStaysVisible) {
    loadFixture(fixtureHouse());
    click();
    EXPECT_EQ(visibleNames(), kFixtureHouseEnvelope);
    // The spatial structure has no shape of its own and is never seen either.
    EXPECT_EQ(named("Ground floor").visible, 0);
    EXPECT_EQ(named("Inner wall north-south").visible, 0);
    EXPECT_EQ(named("Living room").visible, 0);
    EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(FacadesTest, WhatIsSeenOnlyFromBelowStaysVisible) {
    loadFixture(shaft());
    click();
    EXPECT_EQ(named("Lamp").visible, 1);
    EXPECT_EQ(visibleNames(), (std::set<std::string>{"West", "East", "South", "North", "Lid", "Lamp"}));
}

TEST_F(FacadesTest, TheLookFromBelowIsTheSixthView) {
    loadFixture(shaft());
    host.cancelAtUpdate(5);
    click();
    EXPECT_EQ(named("Lamp").visible, 0) << "five views, none from below";

    // The host counts the updates of its whole life: five went to the first run.
    host.cancelAtUpdate(5 + 6);
    click();
    EXPECT_EQ(named("Lamp").visible, 1) << "six views, the last from below";
}

TEST_F(FacadesTest, ObjectsOfTheHiddenClassesStayHidden) {
    loadFixture({
        {"IfcSite", "Terrain", box({-5, -5, -1}, {5, 5, 0}), ""},
        {"IfcSpace", "Room", box({0, 0, 0}, {2, 2, 2}), ""},
        {"IfcOpeningElement", "Hole", box({3, 0, 0}, {4, 1, 1}), ""},
        {"IfcOpeningStandardCase", "Standard hole", box({0, 3, 0}, {1, 4, 1}), ""},
        {"IfcGrid", "Grid", box({-1, -1, 0}, {1, 1, 0.1}), ""},
    });
    click();
    for (const char* name : {"Terrain", "Room", "Hole", "Standard hole", "Grid"})
        EXPECT_EQ(named(name).visible, 0) << name;
    // Nothing was seen, so the plugin hid nothing beyond those classes: the root was only ever shown.
    EXPECT_EQ(callsOf("set_object_visible"), 1u);
    EXPECT_EQ(callsOf("set_visible_many_objects"), 1u);
    EXPECT_EQ(named("Ground floor").visible, 1);
}

TEST_F(FacadesTest, ACancelAfterTheFirstViewKeepsWhatItSaw) {
    loadFixture(fixtureHouse());
    host.cancelAtUpdate(1);
    click();
    EXPECT_EQ(visibleNames(), kSeenFromEast);
    EXPECT_EQ(callsOf("get_2d_bounds"), 1u);
    EXPECT_EQ(host.progress.back().kind, ProgressRecord::Kind::Hide);
}

TEST_F(FacadesTest, AHostWithoutProgressUpdatesGetsOneView) {
    omit("update_progress_bar");
    loadFixture(fixtureHouse());
    click();
    EXPECT_EQ(visibleNames(), kSeenFromEast);
    EXPECT_EQ(callsOf("get_2d_bounds"), 1u);
}

TEST_F(FacadesTest, TheCameraComesBack) {
    loadFixture(fixtureHouse());
    CameraRecord before{};
    const double values[] = {1.5, -2, 3, 0.3, -0.5, 0.8, 0, 0.2, 1};
    std::memcpy(before.point, values, sizeof values);
    before.factor = 42.25;
    before.mode = 3;
    host.camera = before;
    click();
    EXPECT_EQ(std::memcmp(&host.camera, &before, offsetof(CameraRecord, mode) + sizeof before.mode), 0);
    // The view was drawn again from where the user looked.
    EXPECT_EQ(host.calls.back(), "invalidate");
}

TEST_F(FacadesTest, AHostThatCannotTellItsCameraIsNotGivenAZeroOne) {
    omit("get_direction_camera");
    loadFixture(fixtureHouse());
    click();
    EXPECT_EQ(visibleNames(), kFixtureHouseEnvelope);
    // The last view stays: a camera with no direction would show nothing.
    EXPECT_EQ(callsOf("set_direction_camera"), 18u);
    EXPECT_NE(host.camera.direction[0] * host.camera.direction[0] +
                  host.camera.direction[1] * host.camera.direction[1] +
                  host.camera.direction[2] * host.camera.direction[2],
              0.0);
}

TEST_F(FacadesTest, WithoutBoundsNothingIsSeen) {
    omit("get_2d_bounds");
    loadFixture(fixtureHouse());
    click();
    // As the hidden classes left it.
    for (const SceneObject& object : host.scene.objects())
        EXPECT_EQ(object.visible, object.className == "IfcSite" || object.className == "IfcSpace" ||
                                          object.className == "IfcOpeningElement"
                                      ? 0
                                      : 1)
            << utf8(object.name);
}

TEST_F(FacadesTest, AFailingHostCallClosesTheDialogAndGivesTheCameraBack) {
    host.failOn("get_2d_bounds");
    loadFixture(fixtureHouse());
    const CameraRecord before = host.camera;
    host.messageBoxes.clear();
    // As the click callback runs it: what escapes is reported.
    guarded([&] { click(); });
    ASSERT_FALSE(host.progress.empty());
    EXPECT_EQ(host.progress.back().kind, ProgressRecord::Kind::Hide);
    EXPECT_EQ(std::memcmp(host.camera.direction, before.direction, sizeof before.direction), 0);
    EXPECT_EQ(host.camera.factor, before.factor);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_NE(host.messageBoxes[0].text.find(u"get_2d_bounds"), std::u16string::npos)
        << utf8(host.messageBoxes[0].text);
}

TEST_F(FacadesTest, ProgressSelectionAndTheHostsOwnCommands) {
    loadFixture(fixtureHouse());
    host.scene.find(objectNamed(u"Roof"))->selected = true;
    host.scene.find(objectNamed(u"Living room"))->selected = true;
    host.calls.clear();
    click();

    ASSERT_EQ(host.progress.size(), 20u);
    EXPECT_EQ(host.progress.front().kind, ProgressRecord::Kind::Show);
    EXPECT_EQ(host.progress.front().mode, 0);
    EXPECT_EQ(host.progress.front().title, text("please_wait"));
    std::vector<std::int32_t> overall;
    for (size_t i = 1; i < 19; ++i) {
        EXPECT_EQ(host.progress[i].kind, ProgressRecord::Kind::Update);
        EXPECT_EQ(host.progress[i].title, u"");
        EXPECT_EQ(host.progress[i].current, 0);
        EXPECT_EQ(host.progress[i].currentLabel, u"");
        overall.push_back(host.progress[i].overall);
    }
    EXPECT_EQ(overall,
              (std::vector<std::int32_t>{0, 5, 11, 16, 22, 27, 33, 38, 44, 50, 55, 61, 66, 72, 77, 83, 88, 94}));
    EXPECT_EQ(host.progress.back().kind, ProgressRecord::Kind::Hide);

    for (const SceneObject& object : host.scene.objects()) EXPECT_FALSE(object.selected) << utf8(object.name);
    using Command = std::pair<std::u16string, std::u16string>;
    EXPECT_EQ(host.view.itemCommands,
              (std::vector<Command>{{u"btn_clear_all_offsets", u"click"}, {u"btn_storey_reset", u"click"}}));
    EXPECT_EQ(callsOf("zoom_to"), 18u);
    // Once for the number of objects, once for their ids.
    EXPECT_EQ(callsOf("get_all_objects"), 2u);
}

TEST_F(FacadesTest, MovedObjectsAndANarrowedViewAreResetFirst) {
    loadFixture(fixtureHouse());
    // Pulled out of the house, the inner wall would be in plain view; narrowed to what is no storey, the view
    // would show nothing at all.
    host.view.offsets[objectNamed(u"Inner wall north-south")] = {0, 0, 20};
    host.view.storeyShown = objectNamed(u"Building");
    click();
    EXPECT_EQ(visibleNames(), kFixtureHouseEnvelope);
    EXPECT_TRUE(host.view.offsets.empty());
    EXPECT_EQ(host.view.storeyShown, 0u);
}

TEST_F(FacadesTest, AHostWithoutObjectsIsLeftAlone) {
    showFacades(host.handle);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"get_all_objects_id", "get_all_objects"}));
    EXPECT_TRUE(host.progress.empty());
}

TEST_F(FacadesTest, WhatTheUserHadHiddenTakesPartAgain) {
    loadFixture(fixtureHouse());
    // A roof the user had hidden is shown again before the views, and then found to be in front.
    host.scene.find(objectNamed(u"Roof"))->visible = 0;
    click();
    EXPECT_EQ(visibleNames(), kFixtureHouseEnvelope);
}

TEST_F(FacadesTest, SavingTheVisibleObjectsAfterwardsKeepsTheEnvelope) {
    loadFixture(fixtureHouse(), "house.ifc");
    click();
    host.saveDialog.answer = out("envelope.ifc");
    plugin->on_button_click(plugin->saveVisibleButton);
    ASSERT_EQ(modelScript.keeps.size(), 1u);
    std::set<std::int32_t> kept;
    for (const StepIdPair& pair : modelScript.keeps[0]) kept.insert(pair.id);
    // The opening goes with the wall it cuts, as every saving of the visible objects does.
    std::set<std::int32_t> envelope{named("Door opening").stepId};
    for (const std::string& name : kFixtureHouseEnvelope) envelope.insert(named(name).stepId);
    EXPECT_EQ(kept, envelope);
    EXPECT_EQ(modelScript.written, std::vector<std::u16string>{out("envelope.ifc")});
}

TEST_F(FacadesTest, TheSavedFileIsTheEnvelope) {
    IfcParser release;
    if (!release.selectSchema(u"IFC4") || release.factories.empty()) GTEST_SKIP() << "the library cannot read IFC4 yet";
    loadFixture(fixtureHouse(), "house.ifc");
    plugin->makeSourceModel = &makeLibrarySourceModel;
    click();
    host.saveDialog.answer = out("envelope.ifc");
    plugin->on_button_click(plugin->saveVisibleButton);
    EXPECT_TRUE(host.messageBoxes.empty()) << utf8(host.messageBoxes.front().text);

    std::string error;
    const std::optional<ModelContent> saved = readModelContent(readBytes(folder / "out" / "envelope.ifc"), error);
    ASSERT_TRUE(saved) << error;
    std::set<std::string> names;
    for (const ProductRecord& product : saved->products) names.insert(utf8(product.name));
    // The envelope, the opening that cuts it, and the structure it stands in.
    std::set<std::string> expected = kFixtureHouseEnvelope;
    expected.insert({"Door opening", "Fixture", "Terrain", "Building", "Ground floor"});
    EXPECT_EQ(names, expected);
}

}  // namespace
