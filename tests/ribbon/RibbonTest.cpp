// The ribbon group, its enabling at each model load and the dispatch of clicks.
#include "RibbonTestSupport.h"

namespace {

using Kind = RibbonControl::Kind;

// The table lists the nine controls under the group, with the language keys, image files and
// starting state each must have. Text and hint come from the language file. Each image is the data
// folder plus a file name, or empty where the table has null. Only the check box and the open-last
// button start enabled, and none starts pressed.
TEST_F(PluginTest, BuildsTheRibbonGroup) {
    struct Expected {
        std::int32_t id;
        Kind kind;
        const char* textKey;
        const char* hintKey;
        const char16_t* image;
        const char16_t* smallImage;
        bool enabled;
    };
    const Expected expected[] = {
        {plugin->exportButton, Kind::DropDown, "btn_export", "btn_export.hint", u"export.png", u"export_small.png",
         false},
        {plugin->saveActiveButton, Kind::Button, "save_active_file_button_name", "save_active_file_button_description",
         u"save_active.png", u"save_active_small.png", false},
        {plugin->saveVisibleButton, Kind::Button, "save_visible_file_button_name",
         "save_visible_file_button_description", u"save_visible.png", u"save_visible_small.png", false},
        {plugin->exportSelectedButton, Kind::Button, "export_selected_file_button_name",
         "export_selected_file_button.hint", u"export_selected.png", u"export_selected_small.png", false},
        {plugin->toolsButton, Kind::DropDown, "btn_tools", "btn_tools.hint", u"tools.png", u"tools_small.png", false},
        {plugin->showFacadesButton, Kind::Button, "btn_show_facades", "btn_show_facades.hint", nullptr,
         u"show_facades_small.png", false},
        {plugin->separateStoreysButton, Kind::Button, "btn_separete_storeys", "btn_separete_storeys.hint", nullptr,
         u"separete_storeys_small.png", false},
        {plugin->updateProjectNameCheckbox, Kind::CheckBox, "btn_update_project_name", "btn_update_project_name.hint",
         nullptr, nullptr, true},
        {Plugin::openLastButton, Kind::Button, "open_recent_created_file_button_name",
         "open_recent_created_file_button_description", u"open.png", u"open_small.png", true},
    };
    // The count is ten: the group, which comes first, and the nine controls of the table.
    ASSERT_EQ(host.ribbon.controls().size(), 10u);
    const RibbonControl& group = host.ribbon.controls().front();
    EXPECT_EQ(group.kind, Kind::Group);
    EXPECT_EQ(group.text, text("group.Cleavix"));
    for (const Expected& e : expected) {
        const RibbonControl* control = host.ribbon.find(e.id);
        ASSERT_NE(control, nullptr) << e.textKey;
        EXPECT_EQ(control->kind, e.kind) << e.textKey;
        EXPECT_EQ(control->text, text(e.textKey));
        EXPECT_EQ(control->hint, text(e.hintKey));
        EXPECT_EQ(control->image, e.image ? plugin->dataFolder + e.image : u"") << e.textKey;
        EXPECT_EQ(control->smallImage, e.smallImage ? plugin->dataFolder + e.smallImage : u"") << e.textKey;
        EXPECT_EQ(control->enabled, e.enabled) << e.textKey;
        EXPECT_FALSE(control->down);
    }
    // The drop-downs list their items in the order they are shown. Both drop-downs and the
    // open-last button hang directly from the group.
    EXPECT_EQ(
        host.ribbon.find(plugin->exportButton)->items,
        (std::vector<std::int32_t>{plugin->saveActiveButton, plugin->saveVisibleButton, plugin->exportSelectedButton}));
    EXPECT_EQ(host.ribbon.find(plugin->toolsButton)->items,
              (std::vector<std::int32_t>{plugin->showFacadesButton, plugin->separateStoreysButton,
                                         plugin->updateProjectNameCheckbox}));
    EXPECT_EQ(host.ribbon.find(plugin->exportButton)->parent, group.id);
    EXPECT_EQ(host.ribbon.find(plugin->toolsButton)->parent, group.id);
    EXPECT_EQ(host.ribbon.find(Plugin::openLastButton)->parent, group.id);
}

// A load records the model's full path under its host id and enables every control.
TEST_F(PluginTest, AModelLoadEnablesTheCommandsAndKeepsThePath) {
    const HostId model = loadSample("house.ifc");
    EXPECT_EQ(plugin->modelPaths.at(model), wide(folder / "house.ifc"));
    for (const RibbonControl& control : host.ribbon.controls()) {
        if (control.kind == Kind::Group) continue;
        EXPECT_TRUE(control.enabled) << utf8(control.text);
    }

    // A load that leaves the host without objects disables everything but the check box.
    host.scene = Scene();
    // The call's arguments are zeros; what differs from the first load is the emptied scene.
    plugin->on_model_load(0, 0);
    for (const RibbonControl& control : host.ribbon.controls()) {
        if (control.kind == Kind::Group) continue;
        // Only the check box stays enabled, since it needs no model.
        EXPECT_EQ(control.enabled, control.id == plugin->updateProjectNameCheckbox) << utf8(control.text);
    }
    // Paths of models seen once stay known.
    EXPECT_EQ(plugin->modelPaths.size(), 1u);
}

// Each click flips updateProjectName and the check box's pressed state together, and shows no
// message.
TEST_F(PluginTest, TheCheckBoxTogglesTheProjectName) {
    plugin->on_button_click(plugin->updateProjectNameCheckbox);
    EXPECT_TRUE(plugin->updateProjectName);
    EXPECT_TRUE(host.ribbon.find(plugin->updateProjectNameCheckbox)->down);
    plugin->on_button_click(plugin->updateProjectNameCheckbox);
    EXPECT_FALSE(plugin->updateProjectName);
    EXPECT_FALSE(host.ribbon.find(plugin->updateProjectNameCheckbox)->down);
    EXPECT_TRUE(host.messageBoxes.empty());
}

// With no model loaded, each of the five commands shows exactly one message with the no-file
// caption and text and the style value 64. None of them opens a save dialog.
TEST_F(PluginTest, CommandsWithoutAModelSayWhatIsMissing) {
    for (std::int32_t id : {plugin->saveActiveButton, plugin->saveVisibleButton, plugin->exportSelectedButton,
                            plugin->separateStoreysButton, plugin->showFacadesButton}) {
        host.messageBoxes.clear();
        plugin->on_button_click(id);
        ASSERT_EQ(host.messageBoxes.size(), 1u) << id;
        EXPECT_EQ(host.messageBoxes[0].caption, text("no_file_selected_caption"));
        EXPECT_EQ(host.messageBoxes[0].text, text("no_file_selected_message"));
        EXPECT_EQ(host.messageBoxes[0].style, 64);
    }
    EXPECT_EQ(host.saveDialog.shown, 0);
}

// A model is loaded but nothing is selected, so export selected returns quietly: no message and no
// dialog.
TEST_F(PluginTest, ExportSelectedWithNothingSelectedDoesNothing) {
    loadSample("house.ifc");
    plugin->on_button_click(plugin->exportSelectedButton);
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(host.saveDialog.shown, 0);
}

// Every object is marked inactive, so save active, save visible and separate storeys have nothing
// to work on. They neither warn nor open the dialog.
TEST_F(PluginTest, ClicksWhileEveryObjectIsInactiveDoNothing) {
    loadSample("house.ifc");
    for (const SceneObject& object : host.scene.objects()) host.scene.find(object.id)->active = false;
    for (std::int32_t id : {plugin->saveActiveButton, plugin->saveVisibleButton, plugin->separateStoreysButton})
        plugin->on_button_click(id);
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(host.saveDialog.shown, 0);
}

// The ".stp" model is refused by its type and reported, while the ".ifc" model still reaches the
// save dialog. Its wall is the only selected object.
TEST_F(PluginTest, AnUnsupportedFileTypeIsLeftOutAndReported) {
    const fs::path path = folder / "house.stp";
    writeBytes(path, sampleBuildingText(SampleBuilding()));
    const HostId unsupported = loadModel(wide(path));
    loadSample("other.ifc");
    host.scene.find(objectNamed(u"Wall 1", unsupported))->selected = true;
    // The report is the language text, two spaces, the full path and a trailing space.
    const std::u16string report = text("could_not_open_file_extension") + u"  " + wide(path) + u" ";

    plugin->on_button_click(plugin->saveActiveButton);
    EXPECT_EQ(boxTexts(), std::vector<std::u16string>{report});
    EXPECT_EQ(host.saveDialog.shown, 1);  // for the other model; the user cancels
    // Export selected asks both sets, and each refuses the model; no selected object is left.
    host.messageBoxes.clear();
    plugin->on_button_click(plugin->exportSelectedButton);
    EXPECT_EQ(boxTexts(), (std::vector<std::u16string>{report, report}));
    EXPECT_EQ(host.saveDialog.shown, 1);
    // No model object was opened in either pass; the one dialog shown was cancelled.
    EXPECT_TRUE(modelScript.log.empty());
}

}  // namespace
