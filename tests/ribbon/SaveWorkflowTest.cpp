// The saving workflows from the click to the written file, with a scripted model object.
#include "RibbonTestSupport.h"

namespace {

// This is the log of one complete output after "open": the marking stages as ScriptedModel logs
// them, then "note" and "write". With the check box off, no "project" step appears between them.
const std::vector<std::string> kFullOutput = {
    "resetMarks",     "buildInverseReferences", "dropEntities",     "keepEntities",
    "propagateDrops", "dropOrphanPropertySets", "dropDisconnected", "note",
    "write"};

// The parts are taken by value and joined in the order given.
std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> result;
    for (const auto& part : parts) result.insert(result.end(), part.begin(), part.end());
    return result;
}

// Only each pair's id is kept; relatedId and duplicates fall away, so tests compare plain sets.
std::set<std::int32_t> ids(const StepIdList& pairs) {
    std::set<std::int32_t> result;
    for (const StepIdPair& pair : pairs) result.insert(pair.id);
    return result;
}

class SaveWorkflowTest : public PluginTest {
protected:
    // Only Show records are counted; their titles are the progress dialog's captions.
    std::vector<std::u16string> progressTitles() const {
        std::vector<std::u16string> titles;
        for (const ProgressRecord& record : host.progress)
            if (record.kind == ProgressRecord::Kind::Show) titles.push_back(record.title);
        return titles;
    }
    bool openLastEnabled() const { return host.ribbon.find(Plugin::openLastButton)->enabled; }
    // A test turns the button off first, so it can see whether the workflow turns it on again.
    void disableOpenLast() { host.ribbon.find(Plugin::openLastButton)->enabled = false; }
};

// The model opens once from its recorded path. Inactive Wall 2 is the only drop and every other
// object is kept. The answer without a type gains ".ifc", and that path goes to LastPath.txt. One
// progress dialog titled with the model path is shown and hidden at the end.
TEST_F(SaveWorkflowTest, SaveActiveWritesTheChosenFile) {
    const HostId model = loadSample("house.ifc");
    host.scene.find(objectNamed(u"Wall 2"))->active = false;
    host.saveDialog.answer = out("house copy");
    disableOpenLast();
    plugin->on_button_click(plugin->saveActiveButton);

    EXPECT_EQ(modelScript.log, concat({{"open"}, kFullOutput}));
    EXPECT_EQ(modelScript.opened, std::vector<std::u16string>{plugin->modelPaths.at(model)});
    EXPECT_EQ(modelScript.written, std::vector<std::u16string>{out("house copy.ifc")});
    EXPECT_EQ(ids(modelScript.drops.at(0)), std::set<std::int32_t>{stepOf(u"Wall 2")});
    EXPECT_EQ(modelScript.keeps.at(0).size(), host.scene.objects().size() - 1);
    EXPECT_EQ(lastPathRecord(), out("house copy.ifc"));
    EXPECT_TRUE(openLastEnabled());
    EXPECT_EQ(progressTitles(),
              std::vector<std::u16string>{text("progress_dialog_name") + u" " + plugin->modelPaths.at(model)});
    EXPECT_EQ(host.progress.back().kind, ProgressRecord::Kind::Hide);
    EXPECT_TRUE(host.messageBoxes.empty());
}

// The first save runs with the box off and sets no name. After the click turns it on, the project
// takes the output's stem: "Block A.ifc" gives "Block A".
TEST_F(SaveWorkflowTest, TheCheckBoxNamesTheProjectAfterTheOutput) {
    loadSample("house.ifc");
    host.saveDialog.answer = out("Block A.ifc");
    plugin->on_button_click(plugin->saveVisibleButton);
    EXPECT_TRUE(modelScript.projectNames.empty());
    plugin->on_button_click(plugin->updateProjectNameCheckbox);
    plugin->on_button_click(plugin->saveVisibleButton);
    EXPECT_EQ(modelScript.projectNames, std::vector<std::u16string>{u"Block A"});
}

// Only the selected window is kept, paired with its storey as relatedId. The ".ifczip" answer is
// written under exactly that name.
TEST_F(SaveWorkflowTest, ExportSelectedKeepsTheSelection) {
    loadSample("house.ifc");
    host.scene.find(objectNamed(u"Window 1"))->selected = true;
    host.saveDialog.answer = out("w.ifczip");
    plugin->on_button_click(plugin->exportSelectedButton);
    ASSERT_EQ(modelScript.keeps.size(), 1u);
    ASSERT_EQ(modelScript.keeps[0].size(), 1u);
    EXPECT_EQ(modelScript.keeps[0][0].id, stepOf(u"Window 1"));
    EXPECT_EQ(modelScript.keeps[0][0].relatedId, stepOf(u"Ground floor"));
    EXPECT_EQ(modelScript.written, std::vector<std::u16string>{out("w.ifczip")});
}

// Two models go into one folder where the numbered second name already exists, so the overwrite
// check covers derived names too. One question covers every output.
TEST_F(SaveWorkflowTest, TheOverwriteQuestionCoversEveryOutput) {
    loadSample("house.ifc");
    fs::create_directories(folder / "b");
    loadSample("b/house.ifc");
    host.saveDialog.answer = wide(folder / "out");
    writeBytes(folder / "out" / "house_generated(1).ifc", "old");

    host.queueAnswer(7);  // No
    plugin->on_button_click(plugin->saveActiveButton);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].caption, text("files_already_exists_caption"));
    EXPECT_EQ(host.messageBoxes[0].style, 52);
    // After No, no model was even opened and the old file is untouched.
    EXPECT_TRUE(modelScript.log.empty());
    EXPECT_EQ(readBytes(folder / "out" / "house_generated(1).ifc"), "old");

    host.queueAnswer(6);  // Yes
    plugin->on_button_click(plugin->saveActiveButton);
    EXPECT_EQ(host.messageBoxes.size(), 2u);
    // After Yes, both outputs are written in model order, and the last one is what LastPath.txt
    // holds.
    EXPECT_EQ(modelScript.written,
              (std::vector<std::u16string>{out("house_generated.ifc"), out("house_generated(1).ifc")}));
    EXPECT_EQ(lastPathRecord(), out("house_generated(1).ifc"));
}

// With no answer queued, both dialogs cancel: nothing is opened, no message is shown and no
// progress dialog appears.
TEST_F(SaveWorkflowTest, ACancelledDialogSavesNothing) {
    loadSample("house.ifc");
    plugin->on_button_click(plugin->saveActiveButton);
    plugin->on_button_click(plugin->separateStoreysButton);
    EXPECT_EQ(host.saveDialog.shown, 2);
    EXPECT_TRUE(modelScript.log.empty());
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_TRUE(host.progress.empty());
}

TEST_F(SaveWorkflowTest, AFailedParseSkipsTheModel) {
    const HostId model = loadSample("house.ifc");
    modelScript.unreadable.insert(plugin->modelPaths.at(model));
    host.saveDialog.answer = out("x.ifc");
    disableOpenLast();
    plugin->on_button_click(plugin->saveActiveButton);
    EXPECT_EQ(modelScript.log, std::vector<std::string>{"open"});
    EXPECT_FALSE(fs::exists(wide(plugin->userFolder) + u"LastPath.txt"));
    EXPECT_FALSE(openLastEnabled());
    EXPECT_EQ(host.progress.back().kind, ProgressRecord::Kind::Hide);
}

TEST_F(SaveWorkflowTest, ACancelDuringMarkingEndsTheOutputUnwritten) {
    loadSample("house.ifc");
    host.saveDialog.answer = out("x.ifc");
    // The fourth update is the one before the drop marks.
    host.cancelAtUpdate(3);
    disableOpenLast();
    plugin->on_button_click(plugin->saveActiveButton);
    // The refusal lands on the drop stage, so only the two stages before it are logged and no
    // write follows.
    EXPECT_EQ(modelScript.log, (std::vector<std::string>{"open", "resetMarks", "buildInverseReferences"}));
    EXPECT_TRUE(modelScript.written.empty());
    EXPECT_FALSE(fs::exists(folder / "out" / "x.ifc"));
    // The record names the output the workflow started.
    EXPECT_EQ(lastPathRecord(), out("x.ifc"));
    // Open-last stays off because nothing was written, even though the record names the file.
    EXPECT_FALSE(openLastEnabled());
}

// A write that returns false still ends the log, but the workflow does not count it as a success.
TEST_F(SaveWorkflowTest, AFailedWriteIsNoSuccess) {
    loadSample("house.ifc");
    host.saveDialog.answer = out("x.ifc");
    modelScript.writeFails = true;
    disableOpenLast();
    plugin->on_button_click(plugin->saveActiveButton);
    EXPECT_EQ(modelScript.log.back(), "write");
    EXPECT_FALSE(openLastEnabled());
}

// The exception from write passes out of on_button_click, yet the progress dialog is hidden first.
// The next click saves normally, so the plugin is left usable.
TEST_F(SaveWorkflowTest, AFailureThatEscapesStillClosesTheProgressDialog) {
    loadSample("house.ifc");
    host.saveDialog.answer = out("x.ifc");
    modelScript.writeThrows = true;
    EXPECT_THROW(plugin->on_button_click(plugin->saveActiveButton), std::runtime_error);
    EXPECT_EQ(host.progress.back().kind, ProgressRecord::Kind::Hide);
    modelScript.writeThrows = false;
    plugin->on_button_click(plugin->saveActiveButton);
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(modelScript.written, std::vector<std::u16string>{out("x.ifc")});
}

// Without a factory no model can be read. The plugin shows one message with style 16 and records
// no last path.
TEST_F(SaveWorkflowTest, WithoutAModelObjectNothingIsRead) {
    loadSample("house.ifc");
    host.saveDialog.answer = out("x.ifc");
    plugin->makeSourceModel = nullptr;
    plugin->on_button_click(plugin->saveActiveButton);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].style, 16);
    EXPECT_EQ(host.messageBoxes[0].text, u"Parser is not initialized. ");
    EXPECT_FALSE(fs::exists(wide(plugin->userFolder) + u"LastPath.txt"));
}

// One open feeds one full output per storey, named stem_building_storey. Each storey keeps itself
// and its own wall, opening, window and slab, including Slab 1, which was hidden beforehand. The
// last storey's path is recorded.
TEST_F(SaveWorkflowTest, SeparateStoreysWritesOneFilePerStorey) {
    const HostId model = loadSample("house.ifc");
    host.scene.find(objectNamed(u"Slab 1"))->visible = 0;
    host.saveDialog.answer = wide(folder / "out");
    disableOpenLast();
    plugin->on_button_click(plugin->separateStoreysButton);

    EXPECT_EQ(modelScript.log, concat({{"open"}, kFullOutput, kFullOutput}));
    EXPECT_EQ(modelScript.written, (std::vector<std::u16string>{out("house_Building A_Ground floor.ifc"),
                                                                out("house_Building A_First floor.ifc")}));
    EXPECT_EQ(ids(modelScript.keeps.at(0)),
              (std::set<std::int32_t>{stepOf(u"Ground floor"), stepOf(u"Wall 1"), stepOf(u"Opening 1"),
                                      stepOf(u"Window 1"), stepOf(u"Slab 1")}));
    EXPECT_EQ(ids(modelScript.keeps.at(1)),
              (std::set<std::int32_t>{stepOf(u"First floor"), stepOf(u"Wall 2"), stepOf(u"Opening 2"),
                                      stepOf(u"Window 2"), stepOf(u"Slab 2")}));
    // For the first storey, the kept and dropped lists together are as long as the scene's object
    // list.
    EXPECT_EQ(modelScript.drops.at(0).size() + modelScript.keeps.at(0).size(), host.scene.objects().size());
    EXPECT_EQ(lastPathRecord(), out("house_Building A_First floor.ifc"));
    EXPECT_TRUE(openLastEnabled());
    // Everything is shown again afterwards, also what was hidden before.
    for (const SceneObject& object : host.scene.objects()) EXPECT_EQ(object.visible, 1) << utf8(object.name);
    EXPECT_EQ(progressTitles(),
              std::vector<std::u16string>{text("progress_dialog_name") + u" " + plugin->modelPaths.at(model)});
    EXPECT_TRUE(host.messageBoxes.empty());
}

// Without an answer the question counts as No, so no model is opened. With Yes queued, both
// storeys are written and the old file now holds "written".
TEST_F(SaveWorkflowTest, StoreyOverwriteQuestion) {
    loadSample("house.ifc");
    host.saveDialog.answer = wide(folder / "out");
    writeBytes(folder / "out" / "house_Building A_First floor.ifc", "old");
    plugin->on_button_click(plugin->separateStoreysButton);  // unanswered: No
    EXPECT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_TRUE(modelScript.log.empty());
    host.queueAnswer(6);
    plugin->on_button_click(plugin->separateStoreysButton);
    EXPECT_EQ(modelScript.written.size(), 2u);
    EXPECT_EQ(readBytes(folder / "out" / "house_Building A_First floor.ifc"), "written");
}

// The first model fails to read, so its three storeys are left out. The second model still writes
// its two. One message names the unreadable path, and both models were opened.
TEST_F(SaveWorkflowTest, AModelThatWasNotReadGivesUpItsStoreysOnly) {
    SampleBuilding three;
    three.storeyNames = {u"A", u"B", u"C"};
    const HostId first = loadSample("first.ifc", three);
    loadSample("second.ifc");
    modelScript.unreadable.insert(plugin->modelPaths.at(first));
    host.saveDialog.answer = wide(folder / "out");
    plugin->on_button_click(plugin->separateStoreysButton);
    EXPECT_EQ(modelScript.written, (std::vector<std::u16string>{out("second_Building A_Ground floor.ifc"),
                                                                out("second_Building A_First floor.ifc")}));
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_NE(host.messageBoxes[0].text.find(plugin->modelPaths.at(first)), std::u16string::npos);
    EXPECT_EQ(modelScript.opened.size(), 2u);
}

TEST_F(SaveWorkflowTest, ACancelDuringAStoreyEndsThatOutputUnwritten) {
    loadSample("house.ifc");
    host.saveDialog.answer = wide(folder / "out");
    // Eight updates per storey: the first storey's last one is cancelled.
    host.cancelAtUpdate(8);
    plugin->on_button_click(plugin->separateStoreysButton);
    EXPECT_TRUE(modelScript.written.empty());
    // The log runs through every marking stage; the refusal comes at Done, so "note" and "write"
    // never happen.
    EXPECT_EQ(modelScript.log,
              concat({{"open"}, std::vector<std::string>(kFullOutput.begin(), kFullOutput.end() - 2)}));
    // Visibility is restored even after a cancel.
    for (const SceneObject& object : host.scene.objects()) EXPECT_EQ(object.visible, 1);
}

// Building ".." becomes "_", and separators in storey names become underscores. So "house", "_"
// and ".._.._Level 1" join with underscores into "house___.._.._Level 1". Every written path's
// parent is the chosen folder.
TEST_F(SaveWorkflowTest, StoreyNamesWithPathSignsStayInTheChosenFolder) {
    SampleBuilding sample;
    sample.buildingName = u"..";
    sample.storeyNames = {u"../../Level 1", u"a/b\\c"};
    loadSample("house.ifc", sample);
    host.saveDialog.answer = wide(folder / "out");
    plugin->on_button_click(plugin->separateStoreysButton);
    ASSERT_EQ(modelScript.written.size(), 2u);
    for (const std::u16string& path : modelScript.written)
        EXPECT_EQ(fs::path(path).parent_path(), folder / "out") << utf8(path);
    EXPECT_EQ(modelScript.written[0], out("house___.._.._Level 1.ifc"));
    EXPECT_EQ(modelScript.written[1], out("house___a_b_c.ifc"));
}

}  // namespace

namespace {

// Each schema release runs all four commands on one sample with Window 1 selected and Slab 2
// hidden. That gives five keep lists in order: active keeps every object, visible drops only Slab
// 2, selected keeps only Window 1, and each storey keeps five objects.
TEST_F(SaveWorkflowTest, EveryButtonInEveryReleaseOfTheSample) {
    for (const char* schema : {"IFC2X3", "IFC4", "IFC4X1", "IFC4X2"}) {
        // The scene and the script are reset per release, so indexes 0 to 4 of keeps refer to this
        // release's outputs only.
        host.scene = Scene();
        modelScript = ModelScript();
        SampleBuilding sample;
        sample.schema = schema;
        const HostId model = loadSample(std::string(schema) + ".ifc", sample);
        host.scene.find(objectNamed(u"Window 1", model))->selected = true;
        host.scene.find(objectNamed(u"Slab 2", model))->visible = 0;
        host.saveDialog.answer = out(std::string(schema) + "-one.ifc");
        plugin->on_button_click(plugin->saveActiveButton);
        plugin->on_button_click(plugin->saveVisibleButton);
        plugin->on_button_click(plugin->exportSelectedButton);
        host.saveDialog.answer = wide(folder / "out");
        plugin->on_button_click(plugin->separateStoreysButton);

        const std::string stem = schema;
        ASSERT_EQ(modelScript.keeps.size(), 5u) << schema;
        const size_t objects = host.scene.objects().size();
        EXPECT_EQ(modelScript.keeps[0].size(), objects) << schema;
        EXPECT_EQ(ids(modelScript.drops[1]), std::set<std::int32_t>{stepOf(u"Slab 2")}) << schema;
        EXPECT_EQ(ids(modelScript.keeps[2]), std::set<std::int32_t>{stepOf(u"Window 1")}) << schema;
        EXPECT_EQ(modelScript.keeps[3].size(), 5u) << schema;
        EXPECT_EQ(modelScript.keeps[4].size(), 5u) << schema;
        EXPECT_EQ(modelScript.written,
                  (std::vector<std::u16string>{out(stem + "-one.ifc"), out(stem + "-one.ifc"), out(stem + "-one.ifc"),
                                               out(stem + "_Building A_Ground floor.ifc"),
                                               out(stem + "_Building A_First floor.ifc")}))
            << schema;
    }
}

}  // namespace
