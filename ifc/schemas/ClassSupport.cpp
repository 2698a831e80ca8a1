/*
 * Implements the shared helpers that the generated schema classes call to read and write attribute
 * values. Readers first ask whether the parse has stopped or the argument is unset, and leave the
 * Optional unset in either case. Enumerations turn unknown or unreadable text into the last
 * literal. Writers emit each value with its trailing comma and close lists by taking back the last
 * one. Created instances are handed to the parser of IfcModel::current, which then owns them; with
 * no current model, they are deleted.
 */
#include "ifc/schemas/ClassSupport.h"

#include <algorithm>
#include <memory>

#include "ifc/core/IfcModel.h"
#include "ifc/core/MemoryBlock.h"

namespace ClassSupport {

namespace {

// The fallback ordinal for any unreadable or unknown literal. With a count of 0 it is -1, which
// writeEnumeration writes as "$,".
std::int32_t lastOrdinal(const EnumerationLiterals& literals) { return literals.count - 1; }

// The parser of the current model: the owner of everything a model holds.
IfcParser* currentParser() {
    // Null when no model is current, so adoptInstance and adoptInline return false and delete the
    // object they were given.
    IfcModel* model = IfcModel::current;
    return model ? model->parser.get() : nullptr;
}

}  // namespace

void addReference(ReferenceList& references, IFC::IfcEntity* entity, bool weak, bool looseMember) {
    references.push_back({entity, weak, looseMember});
}

std::int32_t readEnumeration(IfcParser& parser, const EnumerationLiterals& literals) {
    const std::u16string* text = parser.readEnumerationText();
    // A null text goes straight to the last literal, with no lookup and no further report here.
    return text ? parseEnumeration(parser, literals, *text) : lastOrdinal(literals);
}

IFC::Optional<std::int32_t> readOptionalEnumeration(IfcParser& parser, const EnumerationLiterals& literals) {
    IFC::Optional<std::int32_t> holder;
    // The holder stays unset, with isSet false, so the caller can tell an absent value from
    // ordinal 0.
    if (parser.hasFailed() || parser.isArgumentUnset()) return holder;
    holder.value = readEnumeration(parser, literals);
    holder.isSet = true;
    return holder;
}

std::int32_t parseEnumeration(IfcParser& parser, const EnumerationLiterals& literals, const std::u16string& text) {
    // Exact, linear comparison in ordinal order, so if a literal appears twice the lower ordinal
    // wins.
    for (std::int32_t ordinal = 0; ordinal < literals.count; ++ordinal)
        if (text == literals.literals[ordinal]) return ordinal;
    parser.reportReadingProblem(u"Enume " + std::u16string(literals.name) + u" does not contain: \"" + text + u"\"");
    // Whatever the answer to the question, the value read is the last literal.
    parser.askContinue();
    return lastOrdinal(literals);
}

IFC::Optional<IFC::List<std::int32_t>> readOptionalEnumerationList(IfcParser& parser,
                                                                   const EnumerationLiterals& literals) {
    IFC::Optional<IFC::List<std::int32_t>> holder;
    if (parser.hasFailed() || parser.isArgumentUnset()) return holder;
    parser.nextToken();  // the opening bracket
    while (!parser.isListEnd()) holder.value.items.push_back(readEnumeration(parser, literals));
    parser.nextToken();  // the closing bracket
    holder.isSet = true;
    return holder;
}

void writeEnumeration(IfcWriter& writer, const EnumerationLiterals& literals, std::int32_t value) {
    // Each written entry already ends in a comma, as ".A.,".
    writer.stream->writeChars(value >= 0 && value < literals.count ? literals.written[value] : "$,");
}

void writeOptionalEnumeration(IfcWriter& writer, const EnumerationLiterals& literals,
                              const IFC::Optional<std::int32_t>& value) {
    if (value.isSet)
        writeEnumeration(writer, literals, value.value);
    else
        writer.writeUnset();
}

void writeEnumerationList(IfcWriter& writer, const EnumerationLiterals& literals, const IFC::List<std::int32_t>& list) {
    writer.stream->writeChars("(");
    for (std::int32_t value : list.items) writeEnumeration(writer, literals, value);
    // Takes back the comma of the last member, so ".A.,.B.," followed by ")," gives "(.A.,.B.),".
    // An empty list is written as "(),".
    if (!list.items.empty()) writer.stream->moveBack(-1);
    writer.stream->writeChars("),");
}

std::u16string enumerationText(const EnumerationLiterals& literals, std::int32_t value) {
    if (value < 0 || value >= literals.count) return u"$,";
    const char* written = literals.written[value];
    // Widens each byte to one char16_t, since the literals are single-byte text.
    return std::u16string(written, written + std::char_traits<char>::length(written));
}

const char16_t* readText(IfcParser& parser) {
    const char16_t* text = parser.readString();
    // Callers never test for null: an absent text shares the one empty wide string.
    return text ? text : MemoryBlock::emptyWide;
}

IFC::Optional<double> readOptionalReal(IfcParser& parser) {
    IFC::Optional<double> holder;
    if (parser.hasFailed() || parser.isArgumentUnset()) return holder;
    holder.value = parser.readReal();
    holder.isSet = true;
    return holder;
}

IFC::Optional<std::int32_t> readOptionalInteger(IfcParser& parser) {
    IFC::Optional<std::int32_t> holder;
    if (parser.hasFailed() || parser.isArgumentUnset()) return holder;
    holder.value = parser.readInteger();
    holder.isSet = true;
    return holder;
}

IFC::Optional<std::int32_t> readOptionalBoolean(IfcParser& parser) {
    IFC::Optional<std::int32_t> holder;
    if (parser.hasFailed() || parser.isArgumentUnset()) return holder;
    holder.value = parser.readBoolean();
    holder.isSet = true;
    return holder;
}

IFC::Optional<std::int32_t> readOptionalLogical(IfcParser& parser) {
    IFC::Optional<std::int32_t> holder;
    if (parser.hasFailed() || parser.isArgumentUnset()) return holder;
    holder.value = parser.readLogical();
    holder.isSet = true;
    return holder;
}

IFC::Optional<const char16_t*> readOptionalText(IfcParser& parser) {
    IFC::Optional<const char16_t*> holder;
    if (parser.hasFailed() || parser.isArgumentUnset()) return holder;
    holder.value = parser.readString();
    // Unlike the other optional readers, a text that could not be read leaves the holder unset.
    holder.isSet = holder.value != nullptr;
    return holder;
}

IFC::Optional<const char*> readOptionalBinary(IfcParser& parser) {
    IFC::Optional<const char*> holder;
    if (parser.hasFailed() || parser.isArgumentUnset()) return holder;
    holder.value = parser.readBinary();
    holder.isSet = true;
    return holder;
}

IFC::Optional<const char*> readOptionalGlobalId(IfcParser& parser) {
    IFC::Optional<const char*> holder;
    if (parser.hasFailed() || parser.isArgumentUnset()) return holder;
    holder.value = parser.readGlobalId();
    holder.isSet = true;
    return holder;
}

IFC::List<const char*> readBinaryList(IfcParser& parser) {
    IFC::List<const char*> list;
    // An unset list comes back as an empty list; there is no separate unset state.
    if (parser.hasFailed() || parser.isArgumentUnset()) return list;
    parser.nextToken();  // the opening bracket
    while (!parser.isListEnd()) list.items.push_back(parser.readBinary());
    parser.nextToken();  // the closing bracket
    return list;
}

void writeBinaryList(IfcWriter& writer, const IFC::List<const char*>& list) {
    writer.stream->writeChars("(");
    for (const char* value : list.items) writer.writeBinary(value);
    if (!list.items.empty()) writer.stream->moveBack(-1);
    writer.stream->writeChars("),");
}

void writeDerived(IfcWriter& writer) { writer.stream->writeChars("*,"); }

bool adoptInstance(IFC::IfcEntity* created) {
    std::unique_ptr<IFC::IfcEntity> owned(created);
    IfcParser* parser = currentParser();
    if (!parser) return false;
    // A number after every number of the file, so that the instance is written as a line of its own.
    std::int32_t last = 0;
    // A full scan of the entities for the highest number, so each adoption costs time in
    // proportion to the model. An empty model gives number 1.
    for (const auto& [number, entity] : parser->entities) last = std::max(last, number);
    // Stops last + 1 from overflowing; if insert refuses, owned deletes the object on return.
    if (last == INT32_MAX || !parser->entities.insert(last + 1, created)) return false;
    created->id = last + 1;
    // Ownership passes to parser->entities only once the insert has succeeded and the id is set.
    owned.release();
    return true;
}

bool adoptInline(IFC::IfcEntity* created) {
    std::unique_ptr<IFC::IfcEntity> owned(created);
    IfcParser* parser = currentParser();
    if (!parser) return false;
    parser->inlineEntities.push_back(created);
    owned.release();
    // Marks the instance to be written in place rather than as a numbered line.
    created->isInline = true;
    return true;
}

std::u16string wideText(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

IFC::VirtualLocalPlacement* rootOfPlacement(IFC::IfcEntity* placement) {
    auto* local = dynamic_cast<IFC::VirtualLocalPlacement*>(placement);
    if (!local) return nullptr;
    IFC::VirtualLocalPlacement* outermost = local->getOutermostPlacement();
    // A placement with no parent is its own root, so the answer is null only when the entity is
    // not a local placement.
    return outermost ? outermost : local;
}

}  // namespace ClassSupport
