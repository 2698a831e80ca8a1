#pragma once
// One source model as the saving workflows use it: read once, then marked and written once per output. The
// IFC library's model object stands behind it (LibrarySourceModel); tests put a scripted model in its place.
#include <memory>
#include <string>

#include "ifc/core/MarkingStage.h"
#include "ifc/core/StepIdPair.h"

class SourceModel {
public:
    virtual ~SourceModel() = default;

    // Reads the source (a file or an archive member); true when the whole parse succeeded. Its progress goes
    // to ProgressBar::update, its problems to reportError.
    virtual bool open(const std::u16string& sourcePath, const std::u16string& continueQuestion) = 0;

    // Marks what one output keeps: the whole marking chain, each stage told to `stage` as it starts and the end
    // too; false when `stage` answered false, which stops the chain there.
    virtual bool markOutput(const StepIdList& keep, const StepIdList& drop, const MarkingStageCallback& stage) = 0;

    // Notes in the header that the file was edited, once.
    virtual void addEditedNote() = 0;
    // Names the project; false when the model has none.
    virtual bool setProjectName(const std::u16string& name) = 0;
    // Writes the kept instances; true only when the whole file was written. A write that fails or is
    // cancelled leaves no file behind (and an existing file as it was).
    virtual bool write(const std::u16string& path) = 0;
};

// Makes the model object for one source; the plugin holds one such maker.
using SourceModelMaker = std::unique_ptr<SourceModel> (*)();
