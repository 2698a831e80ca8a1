#pragma once
// What the generated classes of every schema release use beside the parser's and writer's value routines: the
// enumeration codecs' common work, OPTIONAL values of the base types, the few aggregates the list templates do not
// cover, the orphan count, and the hand-over of instances that an interface operation creates.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ifc/core/IfcEntity.h"
#include "ifc/core/IfcParser.h"
#include "ifc/core/IfcWriter.h"
#include "ifc/core/List.h"
#include "ifc/core/Optional.h"
#include "ifc/schemas/EnumerationCodecs.h"

namespace ClassSupport {

// ---- Enumerations, BOOLEAN and LOGICAL ----------------------------------------------------------------------------
// The ordinal of the enumeration value ahead. A text outside the list, a token of another kind or a stopped parse
// give the last literal; the first two are reported and the continue question is asked.
std::int32_t readEnumeration(IfcParser& parser, const EnumerationLiterals& literals);
// Unset when "$" or "*" is ahead (or ")"), otherwise as readEnumeration.
IFC::Optional<std::int32_t> readOptionalEnumeration(IfcParser& parser, const EnumerationLiterals& literals);
// The ordinal of the literal equal to the text (exactly: no trimming, no case folding); otherwise reported, the
// continue question asked, and the last literal.
std::int32_t parseEnumeration(IfcParser& parser, const EnumerationLiterals& literals, const std::u16string& text);
IFC::Optional<IFC::List<std::int32_t>> readOptionalEnumerationList(IfcParser& parser,
                                                                   const EnumerationLiterals& literals);
// ".LITERAL.,"; "$," for an ordinal outside the list.
void writeEnumeration(IfcWriter& writer, const EnumerationLiterals& literals, std::int32_t value);
void writeOptionalEnumeration(IfcWriter& writer, const EnumerationLiterals& literals,
                              const IFC::Optional<std::int32_t>& value);
void writeEnumerationList(IfcWriter& writer, const EnumerationLiterals& literals, const IFC::List<std::int32_t>& list);
// What writeEnumeration writes, as text.
std::u16string enumerationText(const EnumerationLiterals& literals, std::int32_t value);

// ---- Base values --------------------------------------------------------------------------------------------------
// A text that is never null: the shared empty text when absent or unreadable.
const char16_t* readText(IfcParser& parser);
// OPTIONAL values: unset when "$" or "*" (or ")") is ahead; a text is also unset when it could not be read.
IFC::Optional<double> readOptionalReal(IfcParser& parser);
IFC::Optional<std::int32_t> readOptionalInteger(IfcParser& parser);
IFC::Optional<std::int32_t> readOptionalBoolean(IfcParser& parser);
IFC::Optional<std::int32_t> readOptionalLogical(IfcParser& parser);
IFC::Optional<const char16_t*> readOptionalText(IfcParser& parser);
IFC::Optional<const char*> readOptionalBinary(IfcParser& parser);
IFC::Optional<const char*> readOptionalGlobalId(IfcParser& parser);
IFC::List<const char*> readBinaryList(IfcParser& parser);
void writeBinaryList(IfcWriter& writer, const IFC::List<const char*>& list);
// "*,": an attribute that the schema derives in the instance's class, whatever was read for it.
void writeDerived(IfcWriter& writer);

// ---- Marking --------------------------------------------------------------------------------------------------
// The members that are not null and not removed.
template <class T>
std::size_t liveCount(const IFC::ListItems<T*>& items) {
    std::size_t live = 0;
    for (T* member : items)
        if (member && static_cast<const IFC::IfcEntity*>(member)->id != -9) ++live;
    return live;
}

// ---- Instances made by interface operations ------------------------------------------------------------------
// Hand a new instance to the parser of the current model, which frees it with the instances it read. An instance
// becomes an instance of the model under a number of its own, written as a line of its own; a value is written in
// place. False, with the object deleted, when no model is open: nothing could own it.
bool adoptInstance(IFC::IfcEntity* created);
bool adoptInline(IFC::IfcEntity* created);

}  // namespace ClassSupport
