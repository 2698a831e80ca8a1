#pragma once
// One source file as the plugin uses it for one request: the parser that read it and owns every instance, the
// marking that decides what stays, and the writing of the result.
//
// The plugin keeps the model of the running request in IfcModel::current; openFile, setContinueQuestion, writeFile
// and internString work on that model. At most one model exists at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ifc/core/Callbacks.h"
#include "ifc/core/EntityMap.h"
#include "ifc/core/MarkingStage.h"
#include "ifc/core/ReferencerPool.h"
#include "ifc/core/StepIdPair.h"

class EntityMarking;
class HeaderToken;
class IfcParser;

namespace IFC {
class IfcEntity;
class IfcProjectVirtual;
class VirtualIfcUnitAssignment;
}  // namespace IFC

class IfcModel {
public:
    explicit IfcModel(IFC::ErrorCallback errorCallback = nullptr, IFC::ProgressCallback progressCallback = nullptr);
    IfcModel(const IfcModel&) = delete;
    IfcModel& operator=(const IfcModel&) = delete;
    // Deletes the parser with every instance and text it read.
    ~IfcModel();

    // The model the static operations work on; set by the plugin right after constructing a model, cleared after
    // deleting it.
    static IfcModel* current;

    // Reads the current model's source: its schema identifier, the schema's classes, then the two passes. The
    // outcome is the parser's status (1 parsed, 3 failed, 4 cancelled).
    static void openFile(const std::u16string& path);
    // The question the parser asks after a reading problem, in the user's language.
    static void setContinueQuestion(const std::u16string& text);
    // Writes the current model to the path (.ifc or .ifczip); true when the file is in place.
    static bool writeFile(const std::u16string& path);
    // The current model's copy of the text, shared with equal texts read from the file; null without a model.
    static const char16_t* internString(std::u16string_view text);

    // The FILE_SCHEMA identifier of the file, read from its header alone; empty (and reported) when the file does
    // not begin with the ISO keyword, ";" and a readable HEADER section.
    std::u16string readSchemaId(const std::u16string& path);

    // Source instance number -> instance: what the marking passes and the writer walk.
    EntityMap& getEntityMap();
    // The source's HEADER section; null before a file was read.
    HeaderToken* getHeader();
    // The first IfcUnitAssignment and the first IfcProject read; null when the file has none.
    IFC::VirtualIfcUnitAssignment* getUnitAssignment();
    IFC::IfcProjectVirtual* getProject();
    // The source's opening keyword, e.g. ISO-10303-21.
    std::u16string getIsoKeyword();

    // Marks what one output keeps (see EntityMarking::markOutput): the whole chain of passes, each told to `stage`
    // as it starts; false when `stage` stopped it.
    bool markOutput(const StepIdList& keepList, const StepIdList& dropList,
                    const MarkingStageCallback& stage = nullptr);
    // Sets every mark (id) back to 0 and empties the inverse references (kept while the references are fixed), on the
    // instances of the entity map and every instance they reach: the writer leaves the model so after writing.
    void resetMarks();
    // The caller's promise that the references between the instances stay as they are and that only the marking and
    // the writer set marks (see EntityMarking::setReferencesFixed): the outputs of the model then share one build of
    // the inverse references. Reading a file takes the promise back.
    void setReferencesFixed(bool fixed);

    IFC::ErrorCallback errorCallback;
    IFC::ProgressCallback progressCallback;

private:
    // The room of the instances' referencer lists; declared before the parser, so that it outlives the instances.
    IFC::ReferencerPool referencers;

public:
    std::unique_ptr<IfcParser> parser;

private:
    // One marking for every output of the model: its flags and buffers carry over from pass to pass.
    std::unique_ptr<EntityMarking> marking;
};
