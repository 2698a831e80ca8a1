#include "ifc/core/IfcModel.h"

#include "ifc/core/EntityMarking.h"
#include "ifc/core/IfcEntity.h"
#include "ifc/core/IfcParser.h"
#include "ifc/core/IfcWriter.h"
#include "ifc/core/MemoryBlock.h"
#include "ifc/core/Token.h"
#include "ifc/core/Tokenizer.h"

IfcModel* IfcModel::current = nullptr;

IfcModel::IfcModel(IFC::ErrorCallback errors, IFC::ProgressCallback progress)
    : errorCallback(errors),
      progressCallback(progress),
      parser(std::make_unique<IfcParser>(errors, progress)),
      marking(std::make_unique<EntityMarking>(parser->entities, &parser->inlineEntities, &referencers,
                                              &parser->damagedEntities)) {}

IfcModel::~IfcModel() = default;

void IfcModel::openFile(const std::u16string& path) {
    if (!current) return;
    // A new reading numbers and links the instances anew: whatever the caller promised of the last one is over.
    current->marking->setReferencesFixed(false);
    // A file that names no supported schema is still read: its instances are then reported as unknown names and
    // the parse fails with the parser's own messages.
    current->parser->selectSchema(current->readSchemaId(path));
    current->parser->parseFile(path);
}

void IfcModel::setContinueQuestion(const std::u16string& text) {
    if (current) current->parser->continueQuestion = text;
}

bool IfcModel::writeFile(const std::u16string& path) {
    if (!current) return false;
    IfcWriter writer(path, current, current->errorCallback, current->progressCallback);
    return writer.write();
}

const char16_t* IfcModel::internString(std::u16string_view text) {
    return current ? current->parser->stringStore->internWide(text) : nullptr;
}

std::u16string IfcModel::readSchemaId(const std::u16string& path) {
    std::u16string schemaIdentifier;
    bool headerRead = false;
    {
        Tokenizer tokenizer(path, IfcParser::kStreamBufferSize, errorCallback);
        // The parse reads the header again, and tells and asks about what is wrong in it then.
        tokenizer.onReadingProblem = [](const std::u16string&) {};
        if (tokenizer.stream && tokenizer.stream->isOpen() && tokenizer.nextToken()->is<IsoToken>() &&
            tokenizer.nextToken()->is<SemicolonToken>()) {
            Token* token = tokenizer.nextToken();
            if (token->is<HeaderToken>()) {
                // The header section is the receiver's to delete.
                std::unique_ptr<HeaderToken> header(static_cast<HeaderToken*>(token));
                schemaIdentifier = header->schemaIdentifier;
                headerRead = true;
            }
        }
    }
    if (!headerRead && errorCallback)
        errorCallback("", u"Unable to read header token. No schema identifier can be read.", 0);
    return schemaIdentifier;
}

EntityMap& IfcModel::getEntityMap() { return parser->entities; }

HeaderToken* IfcModel::getHeader() { return parser->header.get(); }

IFC::VirtualIfcUnitAssignment* IfcModel::getUnitAssignment() { return parser->unitAssignment; }

IFC::IfcProjectVirtual* IfcModel::getProject() { return parser->project; }

std::u16string IfcModel::getIsoKeyword() { return parser->isoKeyword; }

bool IfcModel::markOutput(const StepIdList& keepList, const StepIdList& dropList, const MarkingStageCallback& stage) {
    return marking->markOutput(keepList, dropList, stage);
}

void IfcModel::resetMarks() { marking->resetMarks(); }

void IfcModel::setReferencesFixed(bool fixed) { marking->setReferencesFixed(fixed); }
