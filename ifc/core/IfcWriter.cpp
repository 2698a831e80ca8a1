#include "ifc/core/IfcWriter.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/EntityMap.h"
#include "ifc/core/IfcModel.h"
#include "ifc/core/OutpoutFileStream.h"
#include "ifc/core/OutputZipFileStream.h"
#include "ifc/core/StepValueText.h"
#include "ifc/core/Token.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

// Large enough that a write call carries many lines, small enough to stay in the processor's cache until the
// system copies it out.
constexpr std::uint64_t kBufferSize = 0x100000;
constexpr std::int32_t kRemoved = -9;

// Where the folder part of a path ends: the index of its last separator, or npos for a bare file name.
std::size_t lastSeparator(const std::u16string& path) {
#ifdef _WIN32
    return path.find_last_of(u"\\/");
#else
    return path.rfind(platform::kPathSeparator);
#endif
}

// The folder, with its separator ("" for a bare file name, which lives in the current folder).
std::u16string folderOf(const std::u16string& path) {
    const std::size_t cut = lastSeparator(path);
    return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut + 1);
}

std::u16string fileNameOf(const std::u16string& path) {
    const std::size_t cut = lastSeparator(path);
    return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::int32_t IfcWriter::lastNumber = 0;

std::u16string getPathExtension(const std::u16string& path) {
    const std::size_t dot = path.rfind(u'.');
    if (dot == std::u16string::npos) return {};
    std::u16string extension = path.substr(dot);
    for (char16_t& c : extension)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return extension;
}

IfcWriter::IfcWriter(std::u16string outputPath, IfcModel* writtenModel, IFC::ErrorCallback errors,
                     IFC::ProgressCallback progress)
    : errorCallback(errors), progressCallback(progress), path(std::move(outputPath)), model(writtenModel) {}

IfcWriter::~IfcWriter() = default;

void IfcWriter::report(const char* key, const std::u16string& message) const {
    if (errorCallback) errorCallback(key, message, 0);
}

bool IfcWriter::write() {
    const std::u16string extension = getPathExtension(path);
    const bool zipped = extension == u".ifczip";
    if (!zipped && extension != u".ifc") {
        report("could_not_open_file_extension", u" " + path);
        return false;
    }
    std::u16string temporaryPath;
    if (!model || !openTemporaryOutput(zipped, temporaryPath)) {
        report("could_not_open_file_write", u"File path: " + path);
        return false;
    }

    Outcome outcome = Outcome::Failed;
    try {
        outcome = writeContent();
        // The last block reaches the file only now; a failure here has been reported by the stream.
        if (outcome == Outcome::Written && !stream->close()) outcome = Outcome::Failed;
    } catch (const FileStream::WriteFailure&) {
        // The stream has reported why it could not write.
    } catch (const std::exception& failure) {
        report("", u"Error occurred while writing file: " + path + u". " + platform::utf8ToUtf16(failure.what()));
    } catch (...) {
        report("", u"Error occurred while writing file: " + path + u". Unknown exception");
    }
    // Releases the temporary file so that it can be renamed or removed.
    stream.reset();

    if (outcome == Outcome::Written && !platform::replaceFile(temporaryPath, path)) {
        report("could_not_open_file_write", u"File path: " + path);
        outcome = Outcome::Failed;
    }
    if (outcome != Outcome::Written) platform::removeFile(temporaryPath);

    putUnitsBack();
    lastNumber = 0;
    model->resetMarks();
    return outcome == Outcome::Written;
}

bool IfcWriter::openTemporaryOutput(bool zipped, std::u16string& temporaryPath) {
    // Beside the target, so that putting it in place is a rename within one file system; named after the target
    // so that one left behind by a crash tells where it came from.
    const std::u16string prefix = u"~" + fileNameOf(path).substr(0, 64) + u".";
    // The output is the user's file, readable as any other they make.
    std::FILE* reserved =
        platform::createUniqueFile(folderOf(path), prefix, u".tmp", temporaryPath, platform::FileAccess::Default);
    if (!reserved) return false;
    std::fclose(reserved);
    if (zipped)
        stream = std::make_unique<FileStream::OutputZipFileStream>(
            temporaryPath, platform::utf16ToUtf8(platform::getFileStem(path)) + ".ifc", errorCallback);
    else
        stream = std::make_unique<FileStream::OutpoutFileStream>(temporaryPath, errorCallback, kBufferSize);
    if (stream->isOpen()) return true;
    stream.reset();
    platform::removeFile(temporaryPath);
    return false;
}

IfcWriter::Outcome IfcWriter::writeContent() {
    EntityMap& entities = model->getEntityMap();
    for (auto [number, entity] : entities)
        if (entity->id > 0) entity->id = 0;

    std::u16string isoKeyword = model->getIsoKeyword();
    if (isoKeyword.empty()) isoKeyword = u"ISO-10303-21";
    stream->writeWideString(isoKeyword);
    put(";\n");
    if (const HeaderToken* header = model->getHeader())
        writeHeader(*header);
    else
        writeHeader(HeaderToken());
    put("\nDATA;\n");
    writeUnits();

    // The map is visited in ascending source number, so the same input always gives the same output.
    const std::int64_t total = static_cast<std::int64_t>(entities.size());
    std::int64_t visitedCount = 0;
    std::int32_t reported = 0;
    // The count at which the percentage next grows: a division per instance would cost more than its line.
    const auto countFor = [total](std::int32_t percent) { return (percent * total + 99) / 100; };
    std::int64_t nextReport = countFor(1);
    for (auto [number, entity] : entities) {
        ++visitedCount;
        if (entity->id < 0) continue;
        if (entity->id == 0) entity->id = ++lastNumber;
        try {
            writeInstanceLine(*entity);
        } catch (const std::runtime_error& failure) {
            report("", u"Error occurred while writing entity: #" + platform::intToUtf16(entity->id) + u"." +
                           platform::utf8ToUtf16(failure.what()));
            return Outcome::Failed;
        } catch (...) {
            report("", u"Error occurred while writing entity: #" + platform::intToUtf16(entity->id) + u"." +
                           u"Unknown exception");
            return Outcome::Failed;
        }
        if (visitedCount >= nextReport) {
            reported = static_cast<std::int32_t>(visitedCount * 100 / total);
            nextReport = countFor(reported + 1);
            if (progressCallback && !progressCallback(reported)) return Outcome::Cancelled;
        }
    }

    put("ENDSEC;\nEND-");
    stream->writeWideString(isoKeyword);
    put(";\n");
    return Outcome::Written;
}

void IfcWriter::writeHeaderString(const std::u16string& headerText) {
    text.clear();
    StepValueText::appendString(headerText.c_str(), text);
    text.push_back(',');
    put(text);
}

void IfcWriter::writeHeaderStringList(const std::vector<std::u16string>& texts) {
    put("\t\t(");
    for (const std::u16string& item : texts) writeHeaderString(item);
    if (!texts.empty()) takeBackComma();
    put("),\n");
}

void IfcWriter::writeHeader(const HeaderToken& header) {
    put("HEADER;\nFILE_DESCRIPTION (\n");
    writeHeaderStringList(header.descriptions);
    put("\t\t");
    writeHeaderString(header.implementationLevel);
    takeBackComma();
    put(");\nFILE_NAME (\n\t\t");
    writeHeaderString(header.name);
    put("\n\t\t");
    writeHeaderString(header.timeStamp);
    put("\n");
    writeHeaderStringList(header.authors);
    writeHeaderStringList(header.organizations);
    put("\t\t");
    writeHeaderString(header.preprocessorVersion);
    put("\n\t\t");
    writeHeaderString(header.originatingSystem);
    put("\n\t\t");
    writeHeaderString(header.authorization);
    takeBackComma();
    put(");\nFILE_SCHEMA ((");
    writeHeaderString(header.schemaIdentifier);
    takeBackComma();
    put("));\nENDSEC;\n");
}

void IfcWriter::writeUnits() {
    IFC::VirtualIfcUnitAssignment* assignment = model->getUnitAssignment();
    if (!assignment) return;
    ReferenceList units;
    assignment->collectReferences(units);
    // From the last unit to the first, as the lines have always come; a unit listed twice gets one line.
    for (auto entry = units.rbegin(); entry != units.rend(); ++entry) {
        IFC::IfcEntity* unit = entry->entity;
        if (!unit || unit->id < 0 || unit->isInline) continue;
        bool written = false;
        for (const auto& taken : takenOut) written = written || taken.second == unit;
        if (written) continue;
        const auto* unitInterface = dynamic_cast<const IFC::IfcUnit*>(unit);
        writeTakenOut(*unit, unitInterface ? unitInterface->originalId : 0);
    }
    if (assignment->id >= 0) writeTakenOut(*assignment, assignment->originalId);
}

void IfcWriter::writeTakenOut(IFC::IfcEntity& entity, std::int32_t sourceNumber) {
    if (entity.id == 0) entity.id = ++lastNumber;
    EntityMap& entities = model->getEntityMap();
    // Only an entry that holds this very instance is taken out; it goes back after the write.
    if (entities.find(sourceNumber) == &entity) {
        entities.erase(sourceNumber);
        takenOut.emplace_back(sourceNumber, &entity);
    } else {
        takenOut.emplace_back(0, &entity);
    }
    writeInstanceLine(entity);
}

void IfcWriter::putUnitsBack() {
    EntityMap& entities = model->getEntityMap();
    for (const auto& [number, entity] : takenOut)
        if (number != 0) entities.assign(number, entity);
    takenOut.clear();
}

void IfcWriter::writeTypeName(const IFC::IfcEntity& entity) {
    const char16_t* typeName = entity.getTypeName();
    // The address, scattered over the slots; two names that meet in one slot only cost their spelling again.
    const auto scattered = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(typeName)) * 0x9E3779B97F4A7C15u;
    NameSlot& slot = stepNames[scattered >> 56];
    if (slot.typeName != typeName) {
        slot.typeName = typeName;
        slot.stepName.clear();
        for (const char16_t* c = typeName; *c; ++c)
            slot.stepName.push_back(*c >= u'a' && *c <= u'z' ? static_cast<char>(*c - u'a' + u'A')
                                                             : static_cast<char>(*c));
    }
    put(slot.stepName);
}

void IfcWriter::writeInstanceLine(IFC::IfcEntity& entity) {
    char number[StepValueText::kNumberRoom + 2];
    number[0] = '#';
    char* end = StepValueText::formatInteger(entity.id, number + 1);
    *end++ = '=';
    put(std::string_view(number, static_cast<std::size_t>(end - number)));
    writeTypeName(entity);
    put("(");
    entity.writeAttributes(*this);
    takeBackComma();
    put(");\n");
}

void IfcWriter::writeInline(IFC::IfcEntity& entity) {
    writeTypeName(entity);
    put("(");
    entity.writeAttributes(*this);
    takeBackComma();
    put("),");
}

// ---- Value writers ------------------------------------------------------------------------------------------------

void IfcWriter::writeReal(double value) {
    char buffer[StepValueText::kNumberRoom + 1];
    char* end = StepValueText::formatReal(value, buffer);
    *end++ = ',';
    put(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void IfcWriter::writeNumber(double value) {
    char buffer[StepValueText::kNumberRoom + 1];
    char* end = StepValueText::formatNumber(value, buffer);
    *end++ = ',';
    put(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void IfcWriter::writeInteger(std::int32_t value) {
    char buffer[StepValueText::kNumberRoom + 1];
    char* end = StepValueText::formatInteger(value, buffer);
    *end++ = ',';
    put(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void IfcWriter::writeBinary(const char* binary) {
    text.clear();
    text.push_back('"');
    text.append(binary && *binary ? binary : "0");
    text.append("\",");
    put(text);
}

void IfcWriter::writeString(const char16_t* value) {
    text.clear();
    StepValueText::appendString(value, text);
    text.push_back(',');
    put(text);
}

void IfcWriter::writeGlobalId(const char* value) {
    text.clear();
    StepValueText::appendUtf8String(value, text);
    text.push_back(',');
    put(text);
}

void IfcWriter::writeUnset() { put("$,"); }

void IfcWriter::writeIntegerList(const IFC::List<std::int32_t>& list) { writeList(list); }

void IfcWriter::writeRealList(const IFC::List<double>& list) { writeList(list); }

void IfcWriter::writeNumberList(const IFC::ListItems<double>& numbers, IFC::NumberKind kind) {
    put("(");
    for (double number : numbers) kind == IFC::NumberKind::Number ? writeNumber(number) : writeReal(number);
    if (!numbers.empty()) takeBackComma();
    put("),");
}

void IfcWriter::writeNumberList(const IFC::ListItems<std::int32_t>& numbers, IFC::NumberKind) {
    put("(");
    for (std::int32_t number : numbers) writeInteger(number);
    if (!numbers.empty()) takeBackComma();
    put("),");
}

void IfcWriter::writeStringList(const IFC::List<const char16_t*>& list) { writeList(list); }

void IfcWriter::writeOptionalIntegerList(const IFC::Optional<IFC::List<std::int32_t>>& list) {
    writeOptionalList(list);
}

void IfcWriter::writeOptionalStringList(const IFC::Optional<IFC::List<const char16_t*>>& list) {
    writeOptionalList(list);
}

bool IfcWriter::writeEntityRef(IFC::IfcEntity* target) {
    if (!target) {
        put("$,");
        return false;
    }
    // Removed instances, and instances the program made without entering them in the entity map (they get no
    // line), are not referenced: a reference to them would point to no line of the output.
    if (target->id < 0) {
        put("$,");
        return true;
    }
    if (target->isInline) {
        writeInline(*target);
        return false;
    }
    if (target->id == 0) target->id = ++lastNumber;
    char buffer[StepValueText::kNumberRoom + 2];
    buffer[0] = '#';
    char* end = StepValueText::formatInteger(target->id, buffer + 1);
    *end++ = ',';
    put(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    return false;
}

void IfcWriter::writeEntityRefList(const IFC::List<IFC::IfcUnit*>& units) {
    IFC::List<IFC::IfcUnit*> once;
    for (IFC::IfcUnit* unit : units.items)
        if (std::find(once.items.begin(), once.items.end(), unit) == once.items.end()) once.items.push_back(unit);
    writeEntityRefList<IFC::IfcUnit>(once);
}
