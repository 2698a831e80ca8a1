// The two workflows that write IFC files: one output per model (save active, save visible, export selected)
// and one output per storey (separate storeys).
#include <deque>

#include "platform/Paths.h"
#include "plugin/HostApi.h"
#include "plugin/LastCreatedFile.h"
#include "plugin/OutputNames.h"
#include "plugin/Plugin.h"
#include "plugin/ProgressBar.h"
#include "plugin/ReportError.h"

namespace {

constexpr const char* kOutputNameKey = "generated";

// A stage's share of the overall bar: part per cent of the whole, cut to a whole number.
std::int32_t shareOf(std::int32_t whole, std::int32_t part) {
    return static_cast<std::int32_t>(static_cast<float>(whole) * static_cast<float>(part) / 100.0f);
}

// The progress dialog of one model's turn: closed however the turn ends, also by an exception, so that the
// next turn can open it again.
class ShownProgress {
public:
    explicit ShownProgress(std::u16string title) { ProgressBar::show(std::move(title)); }
    ~ShownProgress() { ProgressBar::close(); }
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;
};

}  // namespace

std::unique_ptr<SourceModel> Plugin::readSource(const std::u16string& sourcePath) {
    std::unique_ptr<SourceModel> model = makeSourceModel ? makeSourceModel() : nullptr;
    if (!model) {
        reportError({}, u"Parser is not initialized.", 0);
        return nullptr;
    }
    // A parse that failed or was cancelled has reported its own problems.
    if (!model->open(sourcePath, text("continue_question"))) return nullptr;
    return model;
}

// A cancel at any step ends the output: half-made marks would write a file that holds neither the choice nor the
// whole model.
bool Plugin::markOutput(SourceModel& model, const StepIdList& keep, const StepIdList& drop) {
    // Where the bar stands as each stage starts, in the order of MarkingStage, and at the end.
    static constexpr std::int32_t kStagePercent[] = {1, 2, 10, 20, 41, 50, 70, 100};
    return model.markOutput(keep, drop, [](MarkingStage stage) {
        return ProgressBar::update(kStagePercent[static_cast<std::size_t>(stage)]);
    });
}

void Plugin::saveModels(SavingMode mode, const std::set<HostId>& models) {
    if (!showSaveDialog(models, kOutputNameKey)) return;
    const std::map<HostId, std::u16string> outputs = outputNames(models);
    if (models.size() > 1) {
        std::vector<std::u16string> paths;
        for (const auto& [model, path] : outputs) paths.push_back(path);
        if (anyFileExists(paths) && !confirmOverwrite()) return;
    }
    for (HostId modelId : models) {
        const std::u16string& source = modelPaths[modelId];
        const std::u16string& output = outputs.at(modelId);
        ProgressBar::resetStages();
        // Read in this order: in Visible mode the drop list changes what the host shows of the openings.
        const StepIdList drop = toStepIds(getObjectsID(mode, modelId));
        const StepIdList keep = toStepIds(getKeptObjectsID(mode, modelId));
        const ShownProgress progress(text("progress_dialog_name") + u" " + source);
        ProgressBar::startStage(50, text("reading_file"));
        ProgressBar::setFileTitle(source);
        if (std::unique_ptr<SourceModel> model = readSource(source)) {
            writeLastPath(userFolder, output, &reportError);
            ProgressBar::startStage(10, text("deleting_entities_from"));
            ProgressBar::setFileTitle(source);
            if (markOutput(*model, keep, drop)) {
                model->addEditedNote();
                ProgressBar::startStage(40, text("exporting_file_as"));
                ProgressBar::setFileTitle(output);
                if (updateProjectName) model->setProjectName(platform::getFileStem(output));
                if (model->write(output)) callHost(HostApi::enable_button, hostHandle, openLastButton, true);
            }
        }
    }
}

void Plugin::separateStoreys(const std::set<HostId>& models) {
    if (!showStoreyDialog(models, kOutputNameKey)) return;
    const std::vector<std::u16string> paths = storeyOutputNames(models);
    if (anyFileExists(paths) && !confirmOverwrite()) return;
    std::deque<std::u16string> pending(paths.begin(), paths.end());
    const std::int32_t modelShare = 50 / static_cast<std::int32_t>(models.size());

    for (HostId modelId : models) {
        const std::u16string& source = modelPaths[modelId];
        ProgressBar::resetStages();
        const ShownProgress progress(text("progress_dialog_name") + u" " + source);
        ProgressBar::startStage(modelShare, text("reading_file"));
        std::unique_ptr<SourceModel> model = readSource(source);
        const std::vector<HostId> objects = getModelObjects(modelId);
        const std::set<HostId> storeys = getStoreys(objects);
        if (!model) {
            // Nothing may be marked and written from a model that was not read; its outputs are given up, so
            // that the later models keep theirs.
            reportError({}, u"The storeys of this model were not saved, because it could not be read: " + source, 0);
            for (size_t i = 0; i < storeys.size() && !pending.empty(); ++i) pending.pop_front();
            continue;
        }
        const std::int32_t storeyShare = modelShare / static_cast<std::int32_t>(storeys.empty() ? 1 : storeys.size());
        for (HostId storey : storeys) {
            if (pending.empty()) break;
            std::vector<HostId> keptIds;
            std::vector<HostId> droppedIds;
            splitByStoreyVisibility(storey, objects, keptIds, droppedIds);
            const StepIdList keep = toStepIds(keptIds);
            const StepIdList drop = toStepIds(droppedIds);
            const std::u16string output = pending.front();
            pending.pop_front();
            writeLastPath(userFolder, output, nullptr);
            ProgressBar::startStage(shareOf(storeyShare, 20), text("deleting_entities_from"));
            ProgressBar::setFileTitle(output);
            if (!markOutput(*model, keep, drop)) continue;
            model->addEditedNote();
            ProgressBar::startStage(shareOf(storeyShare, 80), text("exporting_file_as"));
            ProgressBar::setFileTitle(output);
            model->write(output);
        }
        callHost(HostApi::enable_button, hostHandle, openLastButton, true);
        callHost(HostApi::set_object_visible, hostHandle, rootId, 1, std::uint8_t{1});
    }
}
