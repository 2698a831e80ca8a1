// Output names, the save dialog's suggestion and safe parts of file names.
#include "RibbonTestSupport.h"
#include "plugin/EditedNote.h"
#include "plugin/OutputNames.h"
#include "plugin/SafeFileName.h"

namespace {

// Each pair maps a raw name to what safeFileNamePart must return. Path separators, colons,
// wildcards, quotes, angle brackets, pipes and control characters each become an underscore, while
// dots inside a name stay. Trailing dots and spaces are cut. A name that is empty or only dots
// becomes "_". A reserved device name gets a leading underscore even when it has a type or a
// trailing space. "COM0", "Console" and accented letters pass unchanged.
TEST(SafeFileName, KeepsEveryPartInsideTheChosenFolder) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Level 1", u"Level 1"},
        {u"../../etc/passwd", u".._.._etc_passwd"},
        {u"..\\..\\Windows", u".._.._Windows"},
        {u"..", u"_"},
        {u".", u"_"},
        {u"", u"_"},
        {u"a:b*c?d\"e<f>g|h", u"a_b_c_d_e_f_g_h"},
        {u"tab\there\nline", u"tab_here_line"},
        {u"Floor. ", u"Floor"},
        {u"CON", u"_CON"},
        {u"com1.storey", u"_com1.storey"},
        {u"Lpt9 ", u"_Lpt9"},
        {u"COM0", u"COM0"},
        {u"Console", u"Console"},
        {u"Ébène 1", u"Ébène 1"},
    };
    // Printing the raw name in UTF-8 shows which case failed.
    for (const auto& [raw, safe] : cases) EXPECT_EQ(safeFileNamePart(raw), safe) << utf8(raw);
}

// cutText counts UTF-16 units. A text within the limit comes back whole. A cut that would fall
// between the two halves of a surrogate pair drops the whole character. For example, "ab" plus one
// four-unit-long pair character cut at 3 keeps only "ab".
TEST(SafeFileName, CutsNeverHalveACharacter) {
    EXPECT_EQ(cutText(u"abc", 5), u"abc");
    EXPECT_EQ(cutText(u"abcdef", 3), u"abc");
    EXPECT_EQ(cutText(u"ab\U0001F3E0", 3), u"ab");
}

// uniqueOutputPath puts "(n)" before the type, using the smallest n whose path is not yet taken.
// Feeding each result back into the taken list gives a, a(1), a(2), a(3) in turn.
TEST(OutputNames, NumbersUntilTheNameIsFree) {
    const std::u16string a = sep + u"o" + sep + u"a.ifc";
    std::vector<std::u16string> taken;
    for (int i = 0; i < 4; ++i) taken.push_back(uniqueOutputPath(a, taken));
    EXPECT_EQ(taken, (std::vector<std::u16string>{a, sep + u"o" + sep + u"a(1).ifc", sep + u"o" + sep + u"a(2).ifc",
                                                  sep + u"o" + sep + u"a(3).ifc"}));
    // Letter case makes no other file on Windows.
    EXPECT_EQ(uniqueOutputPath(sep + u"o" + sep + u"A.IFC", {a}), sep + u"o" + sep + u"A(1).IFC");
    // Without a type the number goes at the end, not into a folder's name.
    EXPECT_EQ(uniqueOutputPath(sep + u"o.d" + sep + u"a", {sep + u"o.d" + sep + u"a"}), sep + u"o.d" + sep + u"a(1)");
}

// suggestOutputName returns the source's stem joined to the suffix by "_", and the folder text for
// the dialog with a trailing separator. For a source written as archive|member, the stem comes
// from the member path after the bar, with its slashes turned into underscores, and the folder is
// the archive's. A bare file name gives an empty folder.
TEST_F(PluginTest, SuggestsANameAndARealFolder) {
    struct Case {
        std::u16string source;
        std::u16string name;
        std::u16string folder;
    };
    const std::u16string p = sep + u"p" + sep;
    const Case cases[] = {
        {p + u"house.ifc", u"house_generated", p},
        {p + u"site.qzn|model.ifc", u"model_generated", p},
        // The member's folders become part of the name; the dialog opens beside the archive.
        {p + u"site.qzn|sub/m.ifc", u"sub_m_generated", p},
        {u"house.ifc", u"house_generated", u""},
    };
    for (const Case& c : cases) {
        const auto [name, folderText] = plugin->suggestOutputName(c.source, "generated");
        EXPECT_EQ(name, c.name) << utf8(c.source);
        EXPECT_EQ(folderText, c.folder) << utf8(c.source);
    }
}

// The dialog records what it was given even when it returns false. That is the filter caption, the
// model's own folder with a trailing separator, the suggested name and ".ifc" as the default type.
// One model asks for a file.
TEST_F(PluginTest, TheSaveDialogOfOneAndOfSeveralModels) {
    const HostId house = loadSample("house.ifc");
    EXPECT_FALSE(plugin->showSaveDialog({house}, "generated"));  // nothing scripted: the user cancels
    EXPECT_EQ(host.saveDialog.filterCaption, text("filter_caption"));
    EXPECT_EQ(host.saveDialog.folder, wide(folder) + sep);
    EXPECT_EQ(host.saveDialog.fileName, u"house_generated");
    EXPECT_EQ(host.saveDialog.defaultExtension, u".ifc");
    EXPECT_FALSE(host.saveDialog.chooseFolder);

    const HostId other = loadSample("other.ifc");
    host.saveDialog.answer = wide(folder / "out");
    EXPECT_TRUE(plugin->showSaveDialog({house, other}, "generated"));
    // Two models switch the dialog to choosing a folder, since each output gets its own derived
    // name there.
    EXPECT_TRUE(host.saveDialog.chooseFolder);
    // A dialog confirmed without a name names no folder at all.
    host.saveDialog.answer = u"";
    EXPECT_FALSE(plugin->showSaveDialog({house, other}, "generated"));
}

// A chosen name keeps its type when that is ".ifc" in any letter case or ".ifczip". Anything else
// gets ".ifc" appended, so "x" becomes "x.ifc" and "x.qzn" becomes "x.qzn.ifc".
TEST_F(PluginTest, OutputPathsOfTheSaveWorkflow) {
    const HostId house = loadSample("house.ifc");
    struct Case {
        std::u16string chosen;
        std::u16string path;
    };
    const Case single[] = {
        {out("x.IFC"), out("x.IFC")},
        {out("x.ifczip"), out("x.ifczip")},
        {out("x"), out("x.ifc")},
        {out("x.qzn"), out("x.qzn.ifc")},
    };
    for (const Case& c : single) {
        host.saveDialog.answer = c.chosen;
        ASSERT_TRUE(plugin->showSaveDialog({house}, "generated"));
        EXPECT_EQ(plugin->outputNames({house}).at(house), c.path);
    }

    // Two models of the same name in different folders, and a member of an archive.
    fs::create_directories(folder / "b");
    const HostId sameName = loadSample("b/house.ifc");
    writeZip(folder / "site.qzn", {{"models/house.ifc", sampleBuildingText(SampleBuilding())}});
    const HostId member = loadModel(wide(folder / "site.qzn") + u"|models/house.ifc");
    host.saveDialog.answer = wide(folder / "out");
    ASSERT_TRUE(plugin->showSaveDialog({house, sameName}, "generated"));
    // With a folder chosen, each model is named as suggestOutputName would name it, inside that
    // folder. Equal names are numbered in the order the models are given, so the second house gets
    // "(1)". The member's "models" folder enters its name, although it was not passed to the
    // dialog.
    const auto paths = plugin->outputNames({house, sameName, member});
    EXPECT_EQ(paths.at(house), out("house_generated.ifc"));
    EXPECT_EQ(paths.at(sameName), out("house_generated(1).ifc"));
    EXPECT_EQ(paths.at(member), out("models_house_generated.ifc"));
}

// Storey outputs join model stem, building name and storey name with underscores, each part made
// file-safe. Here a building whose name was reset shows as "SomeBuilding", an unnamed storey as
// "SomeStorey", and "Block/A" as "Block_A". Repeated names are numbered across all storeys of all
// models in order. The dialog opens on the first model's folder with no name and asks for a
// folder.
TEST_F(PluginTest, OutputPathsOfTheStoreys) {
    SampleBuilding sample;
    sample.buildingName.reset();
    sample.storeyNames = {u"Level 1", u"../../escape", u"Level 1", u"Level 1", std::nullopt};
    const HostId house = loadSample("house.ifc", sample);
    SampleBuilding named;
    named.buildingName = u"Block/A";
    const HostId other = loadSample("b.ifc", named);
    host.saveDialog.answer = wide(folder / "out");
    ASSERT_TRUE(plugin->showStoreyDialog({house, other}, "generated"));
    EXPECT_EQ(host.saveDialog.folder, wide(folder) + sep);
    EXPECT_TRUE(host.saveDialog.fileName.empty());
    EXPECT_TRUE(host.saveDialog.chooseFolder);

    EXPECT_EQ(
        plugin->storeyOutputNames({house, other}),
        (std::vector<std::u16string>{out("house_SomeBuilding_Level 1.ifc"), out("house_SomeBuilding_.._.._escape.ifc"),
                                     out("house_SomeBuilding_Level 1(1).ifc"), out("house_SomeBuilding_Level 1(2).ifc"),
                                     out("house_SomeBuilding_SomeStorey.ifc"), out("b_Block_A_Ground floor.ifc"),
                                     out("b_Block_A_First floor.ifc")}));
}

TEST_F(PluginTest, LongStoreyNamesAreCutToThePathBudget) {
    SampleBuilding sample;
    sample.buildingName = std::u16string(300, u'B');
    sample.storeyNames = {std::u16string(300, u'S')};
    const HostId house = loadSample("h.ifc", sample);
    host.saveDialog.answer = sep + u"o";
    ASSERT_TRUE(plugin->showStoreyDialog({house}, "generated"));
    // 259 - 5 bytes of "h.ifc" - 3 characters of "/o/", shared by three parts: 83 each.
    const std::u16string path = plugin->storeyOutputNames({house}).at(0);
    EXPECT_EQ(path, sep + u"o" + sep + u"h_" + std::u16string(83, u'B') + u"_" + std::u16string(83, u'S') + u".ifc");
}

// anyFileExists turns true as soon as one listed path names an existing file, and stays false for
// an empty list.
TEST_F(PluginTest, AnyFileExists) {
    EXPECT_FALSE(anyFileExists({out("a.ifc"), out("b.ifc")}));
    writeBytes(folder / "out" / "b.ifc", "x");
    EXPECT_TRUE(anyFileExists({out("a.ifc"), out("b.ifc")}));
    EXPECT_FALSE(anyFileExists({}));
}

}  // namespace

namespace {

// The edited note is appended once; a second call leaves the text unchanged. A text of 28 units or
// fewer is left alone, and 29 are enough. The note itself adds 29 units, so 29 become 58.
TEST(EditedNote, OnceAndOnlyOnLongEnoughTexts) {
    const std::u16string system = u"Autodesk Revit 2024 (ENU) - IFC exporter";
    std::u16string text = system;
    addEditedNote(text);
    EXPECT_EQ(text, system + u" .Edited by Tarvelo - Cleavix");
    addEditedNote(text);
    EXPECT_EQ(text, system + u" .Edited by Tarvelo - Cleavix");
    // The loop covers an empty text, a short one and one just under the threshold.
    for (std::u16string shorter : {std::u16string(), std::u16string(u"Revit"), std::u16string(28, u'x')}) {
        const std::u16string before = shorter;
        addEditedNote(shorter);
        EXPECT_EQ(shorter, before);
    }
    std::u16string exact(29, u'x');
    addEditedNote(exact);
    EXPECT_EQ(exact.size(), 58u);
}

}  // namespace
