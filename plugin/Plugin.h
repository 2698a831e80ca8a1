#pragma once
// The Cleavix plugin: the one object that every export and host event reaches.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ifc/core/StepIdPair.h"
#include "plugin/LibrarySourceModel.h"
#include "plugin/PluginBase.h"
#include "plugin/SavingMode.h"
#include "plugin/SourceModel.h"

class Plugin : public PluginBase {
public:
    using PluginBase::PluginBase;

    void get_plugin_info(PluginInfo* info) override;
    void on_plugin_load(HostHandle handle, std::uint8_t flag, WindowHandle window) override;
    void on_model_load(std::uint64_t first, std::uint64_t second) override;
    void on_button_click(std::int32_t buttonId) override;

    // --- which objects an output keeps (ObjectSelection.cpp)
    // The objects the mode leaves out; model 0 stands for every model.
    std::vector<HostId> getObjectsID(SavingMode mode, HostId modelId);
    // The objects the mode keeps; model 0 stands for every model.
    std::vector<HostId> getKeptObjectsID(SavingMode mode, HostId modelId);
    // Gives each IfcOpeningElement the visibility of the element it voids.
    void syncOpeningVisibility(const std::vector<ObjectInfo>& infos, const std::vector<HostId>& ids);
    StepIdList toStepIds(const std::vector<HostId>& ids);
    std::vector<HostId> getModelObjects(HostId modelId);
    std::set<HostId> getStoreys(const std::vector<HostId>& ids);
    // Shows the storey alone and sorts the model's objects into what the host then shows and the rest.
    void splitByStoreyVisibility(HostId storeyId, const std::vector<HostId>& objects, std::vector<HostId>& keep,
                                 std::vector<HostId>& drop);

    // --- which models a click covers and where their outputs go (OutputNames.cpp)
    std::set<HostId> modelsWithActiveObjects();
    std::set<HostId> modelsWithSelectedObjects();
    // The file name the save dialog suggests and the folder it opens in.
    std::pair<std::u16string, std::u16string> suggestOutputName(std::u16string sourcePath, const char* key);
    bool showSaveDialog(const std::set<HostId>& models, const char* key);
    // Shows the dialog in which the user picks the folder of the storey outputs.
    bool showStoreyDialog(const std::set<HostId>& models, const char* key);
    std::map<HostId, std::u16string> outputNames(const std::set<HostId>& models);
    std::u16string storeyOutputName(HostId storeyId, std::u16string sourcePath);
    std::vector<std::u16string> storeyOutputNames(const std::set<HostId>& models);
    // Asks whether existing files may be replaced; true for Yes.
    bool confirmOverwrite();

    // --- the workflows that write files (SaveWorkflows.cpp)
    void saveModels(SavingMode mode, const std::set<HostId>& models);
    void separateStoreys(const std::set<HostId>& models);
    // Makes the model object that reads a source.
    SourceModelMaker makeSourceModel = &makeLibrarySourceModel;

    // Host ids of the ribbon's controls; 0 until the ribbon is built.
    std::int32_t exportButton = 0;
    std::int32_t saveActiveButton = 0;
    std::int32_t saveVisibleButton = 0;
    std::int32_t exportSelectedButton = 0;
    std::int32_t separateStoreysButton = 0;
    std::int32_t updateProjectNameCheckbox = 0;
    // Whether the output's IfcProject is named after the output file.
    bool updateProjectName = false;
    std::int32_t toolsButton = 0;
    std::int32_t showFacadesButton = 0;
    // Source path of every model the host has loaded, by host model id.
    std::unordered_map<HostId, std::u16string> modelPaths;

    static inline std::int32_t openLastButton = -1;

private:
    std::set<HostId> modelsWithObjects(bool selected);
    // Sets the control's text, hint and images from the language texts and the data folder.
    void describeControl(std::int32_t id, const char* textKey, const char* hintKey, const char16_t* image,
                         const char16_t* smallImage);
    std::u16string text(const char* key) const;
    // Creates and reads the model of the source; null when it cannot be read (already reported).
    std::unique_ptr<SourceModel> readSource(const std::u16string& sourcePath);
    // Runs the marking chain with its progress steps; false when the user cancelled it.
    bool markOutput(SourceModel& model, const StepIdList& keep, const StepIdList& drop);
};

// The one plugin object, from the library's attach to its detach.
extern Plugin* pluginInstance;
// The host handle for the services that have no plugin object at hand (progress bar, error reports).
extern HostHandle currentHostHandle;
