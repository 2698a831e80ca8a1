/*
 * Runs the plugin inside the test process against a Host object that loads real model files. The
 * plugin's source-model factory is swapped for ScriptedModel, which records each call into the
 * global modelScript and answers as that script says. PluginTest::SetUp gives each test a fresh
 * temporary folder, an application-data variable pointing into it, a reset script, the English
 * texts and a freshly loaded plugin; TearDown removes them again. Tests load sample buildings
 * through loadSample, which tells the plugin of each load, then drive clicks and read what the
 * host and modelScript recorded.
 */
#pragma once
// The plugin object in the test's own process, against a stand-in host that holds real models, with a
// scripted model object in place of the IFC library's.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#include <zip.h>

#include "host/Host.h"
#include "host/LanguageFile.h"
#include "host/SampleBuilding.h"
#include "ifc/core/IfcParser.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Text.h"
#include "plugin/HostApi.h"
#include "plugin/Plugin.h"
#include "plugin/ReportError.h"

namespace fs = std::filesystem;

inline std::string utf8(const std::u16string& text) { return platform::utf16ToUtf8(text); }
inline std::u16string wide(const std::string& text) { return platform::utf8ToUtf16(text); }
// A path converts through its own UTF-16 form, with no trip through UTF-8.
inline std::u16string wide(const fs::path& path) { return path.u16string(); }
// The system's path separator, as the viewer writes it in the paths it hands over.
inline const std::u16string sep(1, platform::kPathSeparator);

inline std::string readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Parent folders are made first, so tests can write into subfolders such as "out/b" that do not
// exist yet.
inline void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A zip archive with the members given, deflated.
inline void writeZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& members) {
    // The ASSERT macros work here because the function returns void; a failed one returns from
    // writeZip at once.
    zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : members) {
        // The file info is zeroed, so no times or attributes are set on the members.
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// What the scripted model objects of one test did and are to do.
struct ModelScript {
    std::set<std::u16string> unreadable;  // sources whose parse fails
    // write checks writeThrows before writeFails, so with both set it throws.
    bool writeFails = false;
    bool writeThrows = false;
    std::vector<std::string> log;  // "open", the marking steps, "note", "project", "write"
    std::vector<std::u16string> opened;
    // keeps and drops gain one list per marking pass, in the order the outputs are marked. A pass
    // cancelled before its stage adds no entry.
    std::vector<StepIdList> keeps;
    std::vector<StepIdList> drops;
    std::vector<std::u16string> projectNames;
    std::vector<std::u16string> written;
};
// One inline global is shared by every ScriptedModel and the tests. SetUp resets it, so no record
// carries over from one test to the next.
inline ModelScript modelScript;

class ScriptedModel : public SourceModel {
public:
    // The tests hand this function to plugin->makeSourceModel, so every model the plugin creates
    // is a fresh ScriptedModel.
    static std::unique_ptr<SourceModel> make() { return std::make_unique<ScriptedModel>(); }
    // Every attempt is logged and recorded, readable or not. Only sources listed in unreadable
    // fail.
    bool open(const std::u16string& source, const std::u16string&) override {
        modelScript.log.push_back("open");
        modelScript.opened.push_back(source);
        return !modelScript.unreadable.count(source);
    }
    // Walks the stages as the library's chain does, logging each pass, and records the lists as their passes
    // take them.
    bool markOutput(const StepIdList& keep, const StepIdList& drop, const MarkingStageCallback& stage) override {
        // Stages run from the first up to, but not including, Done. Each stage is offered to the
        // callback before it is logged, so a refused stage is not logged and the method returns
        // false. Done is offered last, and its answer is the result.
        for (int at = 0; at < static_cast<int>(MarkingStage::Done); ++at) {
            const auto next = static_cast<MarkingStage>(at);
            if (!stage(next)) return false;
            modelScript.log.push_back(markingStageName(next));
            // The drop list is recorded at its own pass and the keep list at its own pass, so a
            // cancel between them leaves drops one entry longer than keeps.
            if (next == MarkingStage::DropEntities) modelScript.drops.push_back(drop);
            if (next == MarkingStage::KeepEntities) modelScript.keeps.push_back(keep);
        }
        return stage(MarkingStage::Done);
    }
    void addEditedNote() override { modelScript.log.push_back("note"); }
    bool setProjectName(const std::u16string& name) override {
        modelScript.log.push_back("project");
        modelScript.projectNames.push_back(name);
        return true;
    }
    // The write is logged first, so a failing or throwing write still ends the log with "write".
    // Only a successful write creates the file with the text "written" and records its path.
    bool write(const std::u16string& path) override {
        modelScript.log.push_back("write");
        if (modelScript.writeThrows) throw std::runtime_error("disk on fire");
        if (modelScript.writeFails) return false;
        std::FILE* file = platform::openFile(path, "wb");
        if (!file) return false;
        std::fputs("written", file);
        std::fclose(file);
        modelScript.written.push_back(path);
        return true;
    }
};

// This function's address lies inside the test binary, so moduleContaining finds the module the
// plugin code is linked into.
inline void testAnchor() {}

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name mixes a random number, the test's name and a process-wide counter. This
        // keeps concurrent runs and repeated tests from sharing a folder.
        static std::atomic<int> serial{0};
        folder = fs::temp_directory_path() /
                 ("cleavix-ribbon-" + std::to_string(std::random_device()()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(++serial));
        fs::remove_all(folder);
        fs::create_directories(folder / "out");
        // The application-data variable points into the test folder, so TearDown removes whatever
        // the plugin writes there.
        platform::setEnvironment("CLEAVIX_LOCAL_APPDATA", (folder / "appdata").string());
        modelScript = ModelScript();
        // CLEAVIX_SOURCE_DIR must name the source tree, whose data/lang.en holds the texts
        // compared against in the tests.
        const auto texts = readLanguageFile(wide(std::string(std::getenv("CLEAVIX_SOURCE_DIR")) + "/data/lang.en"));
        ASSERT_TRUE(texts);
        host.texts = *texts;
        // The handle is set and the resolved flag cleared, so resolveHostApi binds again to this
        // test's host rather than a previous one.
        currentHostHandle = host.handle;
        HostApi::resolved = false;
        resolveHostApi();
        // ignoreErrors is a static flag that expectSound leaves true, so each test starts from
        // false again.
        IfcParser::ignoreErrors = false;
        plugin = std::make_unique<Plugin>(platform::moduleContaining(reinterpret_cast<const void*>(&testAnchor)),
                                          u"Cleavix plugin");
        plugin->on_plugin_load(host.handle, 1, nullptr);
        // The factory is installed after on_plugin_load and before any model is opened.
        plugin->makeSourceModel = &ScriptedModel::make;
        // Messages and calls recorded while the plugin loaded are cleared, so each test sees only
        // its own.
        host.messageBoxes.clear();
        host.calls.clear();
    }
    void TearDown() override {
        // The plugin is destroyed before its folder goes. remove_all takes an error_code, so a
        // leftover file cannot throw from TearDown.
        plugin.reset();
        platform::unsetEnvironment("CLEAVIX_LOCAL_APPDATA");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Writes the sample under the name and loads it into the host, which tells the plugin.
    HostId loadSample(const std::string& name, const SampleBuilding& sample = SampleBuilding()) {
        // The viewer hands over paths with the system's own separators.
        const fs::path path = (folder / name).make_preferred();
        writeBytes(path, sampleBuildingText(sample));
        return loadModel(wide(path));
    }
    HostId loadModel(const std::u16string& path) {
        std::string error;
        EXPECT_TRUE(host.loadModel(path, error)) << error;
        // host.loadModel does not call the plugin, so the test calls on_model_load as the viewer
        // would. The id returned is the last model in the scene.
        plugin->on_model_load(0, 0);
        return host.scene.models().back().id;
    }
    // objectNamed returns the first object with that name, in any model when model is 0. When none
    // matches, it records a failure and returns 0.
    HostId objectNamed(const std::u16string& name, HostId model = 0) const {
        for (const SceneObject& object : host.scene.objects())
            if (object.hasName && object.name == name && (!model || object.modelId == model)) return object.id;
        ADD_FAILURE() << "no object " << utf8(name);
        return 0;
    }
    // The step id is the one that keep and drop lists carry for that object.
    std::int32_t stepOf(const std::u16string& name, HostId model = 0) const {
        return host.scene.find(objectNamed(name, model))->stepId;
    }
    std::u16string text(const char* key) const { return host.texts.at(key); }
    std::u16string out(const std::string& name) const { return wide(folder / "out" / name); }
    // LastPath.txt is read as little-endian UTF-16: each byte pair makes one unit, low byte first,
    // and an odd last byte is ignored. For example, the bytes 0x61 0x00 give u"a".
    std::u16string lastPathRecord() const {
        const std::string bytes = readBytes(wide(plugin->userFolder) + u"LastPath.txt");
        std::u16string path;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            path += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8);
        return path;
    }
    std::vector<std::u16string> boxTexts() const {
        std::vector<std::u16string> texts;
        for (const MessageBoxRecord& box : host.messageBoxes) texts.push_back(box.text);
        return texts;
    }

    fs::path folder;
    Host host;
    std::unique_ptr<Plugin> plugin;
};
