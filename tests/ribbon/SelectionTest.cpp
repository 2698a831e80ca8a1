// Which objects each mode keeps and drops, and their STEP numbers.
#include "RibbonTestSupport.h"

namespace {

// Returns a sorted copy, so the keep list can be compared without depending on the order in which
// splitByStoreyVisibility fills it.
std::vector<HostId> sorted(std::vector<HostId> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

class SelectionTest : public PluginTest {
protected:
    // Loads house.ifc and records every object id in scene order. The later checks compare whole
    // lists against all or allBut, so they expect the plugin to return ids in that same scene
    // order.
    void SetUp() override {
        PluginTest::SetUp();
        model = loadSample("house.ifc");
        for (const SceneObject& object : host.scene.objects()) all.push_back(object.id);
    }
    // Returns all minus the ids in left, keeping scene order. For example, allBut({wall}) is every
    // object except the wall, in the order getKeptObjectsID returns.
    std::vector<HostId> allBut(std::initializer_list<HostId> left) const {
        std::vector<HostId> result;
        for (HostId id : all)
            if (std::find(left.begin(), left.end(), id) == left.end()) result.push_back(id);
        return result;
    }
    HostId model = 0;
    std::vector<HostId> all;
};

// getObjectsID gives the dropped ids and getKeptObjectsID gives the kept ones. The hidden but
// active slab stays kept in Active mode, and passing 0 as the model gives the same kept list as
// passing the model.
TEST_F(SelectionTest, ActiveModeDropsTheInactiveObjectsWhateverTheirVisibility) {
    const HostId wall = objectNamed(u"Wall 1");
    const HostId slab = objectNamed(u"Slab 2");
    host.scene.find(wall)->active = false;
    host.scene.find(slab)->visible = 0;
    EXPECT_EQ(plugin->getObjectsID(SavingMode::Active, model), std::vector<HostId>{wall});
    EXPECT_EQ(plugin->getKeptObjectsID(SavingMode::Active, model), allBut({wall}));
    EXPECT_EQ(plugin->getKeptObjectsID(SavingMode::Active, 0), allBut({wall}));
}

TEST_F(SelectionTest, VisibleModeGivesOpeningsTheVisibilityOfTheirElement) {
    const HostId opening = objectNamed(u"Opening 1");
    const HostId hiddenWall = objectNamed(u"Wall 2");
    const HostId itsOpening = objectNamed(u"Opening 2");
    host.scene.find(opening)->visible = 0;  // its wall is shown
    host.scene.find(hiddenWall)->visible = 0;
    // Besides reporting the dropped ids, this call rewrites each opening's visibility to its
    // element's, as the next checks show. Opening 1 goes from 0 to 1 because its wall is shown,
    // and Opening 2 goes to 0 because Wall 2 is hidden.
    const std::vector<HostId> dropped = plugin->getObjectsID(SavingMode::Visible, model);
    // Judged on the state before the openings took their element's.
    EXPECT_EQ(dropped, (std::vector<HostId>{opening, hiddenWall}));
    EXPECT_EQ(host.scene.find(opening)->visible, 1);
    EXPECT_EQ(host.scene.find(itsOpening)->visible, 0);
    // This is computed after the rewrite, so Opening 2 is now dropped and Opening 1 is kept.
    const std::vector<HostId> kept = plugin->getKeptObjectsID(SavingMode::Visible, model);
    EXPECT_EQ(kept, allBut({hiddenWall, itsOpening}));
}

TEST_F(SelectionTest, SelectedModeKeepsTheSelection) {
    const HostId window = objectNamed(u"Window 2");
    host.scene.find(window)->selected = true;
    EXPECT_EQ(plugin->getKeptObjectsID(SavingMode::Selected, model), std::vector<HostId>{window});
    EXPECT_EQ(plugin->getObjectsID(SavingMode::Selected, model), allBut({window}));
    // For an out-of-range mode, the two calls differ: the dropped list throws, while the kept list
    // comes back empty.
    EXPECT_THROW(plugin->getObjectsID(static_cast<SavingMode>(7), model), std::runtime_error);
    EXPECT_TRUE(plugin->getKeptObjectsID(static_cast<SavingMode>(7), model).empty());
}

TEST_F(SelectionTest, StepNumbersComeWithTheNumberOfTheRelatedObject) {
    // Each pair holds an object's STEP number and the number of the object it hangs from, in input
    // order. An opening hangs from its wall, a window and a wall from the storey, and so on up to
    // the project, whose related number is 0.
    const StepIdList pairs = plugin->toStepIds(
        {objectNamed(u"Opening 1"), objectNamed(u"Window 1"), objectNamed(u"Wall 1"), objectNamed(u"Ground floor"),
         objectNamed(u"Building A"), objectNamed(u"Site"), objectNamed(u"Sample project")});
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {stepOf(u"Opening 1"), stepOf(u"Wall 1")},
        {stepOf(u"Window 1"), stepOf(u"Ground floor")},
        {stepOf(u"Wall 1"), stepOf(u"Ground floor")},
        {stepOf(u"Ground floor"), stepOf(u"Building A")},
        {stepOf(u"Building A"), stepOf(u"Site")},
        {stepOf(u"Site"), stepOf(u"Sample project")},
        {stepOf(u"Sample project"), 0}};
    ASSERT_EQ(pairs.size(), expected.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i].id, expected[i].first) << i;
        EXPECT_EQ(pairs[i].relatedId, expected[i].second) << i;
    }
    // Ids the host knows no STEP number for are left out.
    EXPECT_TRUE(plugin->toStepIds({model, host.scene.rootId()}).empty());
    EXPECT_TRUE(plugin->toStepIds({}).empty());
}

TEST_F(SelectionTest, StoreysInAscendingOrderAndTheSplitByStorey) {
    const HostId ground = objectNamed(u"Ground floor");
    const HostId first = objectNamed(u"First floor");
    // Picks the storeys out of any id list and gives an empty set when none is among them.
    EXPECT_EQ(plugin->getStoreys(plugin->getModelObjects(model)), (std::set<HostId>{ground, first}));
    EXPECT_TRUE(plugin->getStoreys({objectNamed(u"Site"), objectNamed(u"Sample project")}).empty());

    std::vector<HostId> keep;
    std::vector<HostId> drop;
    // With Slab 2 inactive, keep holds the first floor and three objects. The host, however, shows
    // five objects under that storey, one more than keep.
    host.scene.find(objectNamed(u"Slab 2"))->active = false;
    plugin->splitByStoreyVisibility(first, plugin->getModelObjects(model), keep, drop);
    EXPECT_EQ(sorted(keep),
              sorted({first, objectNamed(u"Wall 2"), objectNamed(u"Opening 2"), objectNamed(u"Window 2")}));
    // The two lists' sizes add up to every object in the scene.
    EXPECT_EQ(keep.size() + drop.size(), all.size());
    // The host now shows that storey alone.
    const std::vector<HostId> under = host.scene.objectsUnder(first);
    for (const SceneObject& object : host.scene.objects())
        EXPECT_EQ(object.visible == 1, std::count(under.begin(), under.end(), object.id) == 1) << utf8(object.name);
    EXPECT_EQ(under.size(), 5u);
}

TEST_F(SelectionTest, ModelsOfTheOtherFileAreNotMixedIn) {
    // A second file brings its own model. Each model's object list stays the size of house.ifc's,
    // and the first model's lists are unchanged by the load.
    const HostId other = loadSample("other.ifc");
    EXPECT_EQ(plugin->getModelObjects(model), all);
    EXPECT_EQ(plugin->getModelObjects(other).size(), all.size());
    EXPECT_EQ(plugin->getKeptObjectsID(SavingMode::Active, model), all);
    EXPECT_EQ(plugin->getObjectsID(SavingMode::Selected, other).size(), all.size());
}

}  // namespace
