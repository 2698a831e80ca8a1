#include "plugin/LibrarySourceModel.h"

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/IfcModel.h"
#include "ifc/core/IfcParser.h"
#include "ifc/core/Token.h"
#include "plugin/EditedNote.h"
#include "plugin/ProgressBar.h"
#include "plugin/ReportError.h"

namespace {

// One source read by the library; it is the current model from its creation to its end.
class LibrarySourceModel final : public SourceModel {
public:
    LibrarySourceModel() : model_(&reportError, &ProgressBar::update) { IfcModel::current = &model_; }
    ~LibrarySourceModel() override {
        if (IfcModel::current == &model_) IfcModel::current = nullptr;
    }

    bool open(const std::u16string& sourcePath, const std::u16string& continueQuestion) override {
        IfcModel::setContinueQuestion(continueQuestion);
        IfcModel::openFile(sourcePath);
        // The commands change texts of the model (its project's name, the header's note), never a reference: every
        // output of the model shares one build of the inverse references.
        model_.setReferencesFixed(true);
        return model_.parser && model_.parser->status == IfcParser::kParsed;
    }
    bool markOutput(const StepIdList& keep, const StepIdList& drop, const MarkingStageCallback& stage) override {
        return model_.markOutput(keep, drop, stage);
    }
    void addEditedNote() override {
        if (HeaderToken* header = model_.getHeader()) ::addEditedNote(header->originatingSystem);
    }
    bool setProjectName(const std::u16string& name) override {
        IFC::IfcProjectVirtual* project = model_.getProject();
        if (!project) return false;
        project->setProjectName(IfcModel::internString(name));
        return true;
    }
    bool write(const std::u16string& path) override { return IfcModel::writeFile(path); }

private:
    IfcModel model_;
};

}  // namespace

std::unique_ptr<SourceModel> makeLibrarySourceModel() { return std::make_unique<LibrarySourceModel>(); }
