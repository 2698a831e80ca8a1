#pragma once
// What the generated classes of every schema release use beside the parser's and writer's value routines: the
// enumeration codecs' common work, OPTIONAL values of the base types, the few aggregates the list templates do not
// cover, the orphan count, the hand-over of instances that an interface operation creates, and the bodies of the
// generic interfaces (EntityInterfaces.h), which every release binds to with its own classes and attributes.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "ifc/core/EntityInterfaces.h"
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
// Appends one entry to what collectReferences reports. Out of line: the push is written for every reference of every
// class, and made inline it took a tenth of the generated code.
void addReference(ReferenceList& references, IFC::IfcEntity* entity, bool weak, bool looseMember);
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

// ---- Attributes as the interfaces see them -----------------------------------------------------------------------
// The overloads stand for the ways a release holds an attribute: OPTIONAL or not, a defined type over STRING or REAL
// (its `value`) or the base type itself, a reference to the attribute's class.

// The text of a text attribute; null for an unset OPTIONAL one.
inline const char16_t* textOf(const char16_t* text) { return text; }
template <class Defined>
const char16_t* textOf(const Defined& defined) {
    return defined.value;
}
template <class T>
const char16_t* textOf(const IFC::Optional<T>& holder) {
    return holder.isSet ? textOf(holder.value) : nullptr;
}
// The text, or an empty one for null.
std::u16string wideText(const char16_t* text);

// Stores the text pointer (not a copy); an OPTIONAL attribute becomes set.
inline void setText(const char16_t*& member, const char16_t* text) { member = text; }
template <class Defined>
void setText(Defined& defined, const char16_t* text) {
    defined.value = text;
}
template <class T>
void setText(IFC::Optional<T>& holder, const char16_t* text) {
    setText(holder.value, text);
    holder.isSet = true;
}

// Stores the entity cast to the attribute's class (null when it is not one); an OPTIONAL attribute is set only when
// the cast succeeds.
template <class T>
void setReference(T*& member, IFC::IfcEntity* entity) {
    member = dynamic_cast<T*>(entity);
}
template <class T>
void setReference(IFC::Optional<T*>& holder, IFC::IfcEntity* entity) {
    holder.value = dynamic_cast<T*>(entity);
    holder.isSet = holder.value != nullptr;
}

// Stores a pointer of the attribute's class; an OPTIONAL attribute becomes set.
template <class T, class Value>
void setPointer(T*& member, Value* value) {
    member = value;
}
template <class T, class Value>
void setPointer(IFC::Optional<T*>& holder, Value* value) {
    holder.value = value;
    holder.isSet = true;
}

// Appends the entity to a list of references when it is of the list's class.
template <class T>
void addMember(IFC::List<T*>& list, IFC::IfcEntity* entity) {
    if (auto* member = dynamic_cast<T*>(entity)) list.items.push_back(member);
}

// Appends every member, in list order, and returns their number.
template <class T>
std::int32_t collectMembers(const IFC::List<T*>& list, std::deque<IFC::IfcEntity*>& out) {
    for (T* member : list.items) out.push_back(member);
    return static_cast<std::int32_t>(list.items.size());
}

// Removes the first member whose Name text equals the name and returns it; null when none has.
template <class T>
IFC::IfcEntity* takeMemberByName(IFC::List<T*>& list, const std::u16string& name) {
    auto& items = list.items;
    for (auto at = items.begin(); at != items.end(); ++at) {
        const char16_t* text = textOf((*at)->Name);
        if (text && name == text) {
            IFC::IfcEntity* found = *at;
            items.erase(at);
            return found;
        }
    }
    return nullptr;
}

// ---- Lists of numbers -------------------------------------------------------------------------------------------
// A number of a list: a plain REAL or an element of a list of a defined type over REAL.
inline double numberOf(double number) { return number; }
template <class Element>
double numberOf(const Element& element) {
    return element.number();
}
inline void appendNumber(IFC::ListItems<double>& items, double number) { items.push_back(number); }
template <class Defined>
void appendNumber(IFC::NumberItems<Defined>& items, double number) {
    items.numbers().push_back(number);
}

template <class T>
void setNumbers(IFC::List<T>& list, const std::vector<double>& numbers) {
    list.items.clear();
    for (double number : numbers) appendNumber(list.items, number);
}
template <class T>
std::vector<double> numbersOf(const IFC::List<T>& list) {
    std::vector<double> numbers;
    numbers.reserve(list.items.size());
    for (const auto& number : list.items) numbers.push_back(numberOf(number));
    return numbers;
}
// A direction read with fewer ratios than the schema asks for gives 0 for the missing ones.
template <class T>
IFC::DirectionRatios directionRatios(const IFC::List<T>& list) {
    IFC::DirectionRatios ratios;
    const auto& items = list.items;
    if (items.size() > 0) ratios.x = numberOf(items[0]);
    if (items.size() > 1) ratios.y = numberOf(items[1]);
    if (items.size() > 2) ratios.z = numberOf(items[2]);
    ratios.nonZero = !(ratios.x == 0.0 && ratios.y == 0.0 && ratios.z == 0.0);
    return ratios;
}

// ---- Placements -------------------------------------------------------------------------------------------------
// The top of the chain along PlacementRelTo from `start`, a release's IfcLocalPlacement; null for a placement without
// a parent. Files may chain placements in a circle; the walk stops at the first placement seen before.
template <class LocalPlacement>
IFC::VirtualLocalPlacement* outermostPlacement(const LocalPlacement* start) {
    std::unordered_set<const LocalPlacement*> seen{start};
    const LocalPlacement* outermost = nullptr;
    for (const LocalPlacement* current = start; current->PlacementRelTo.isSet;) {
        auto* parent = dynamic_cast<const LocalPlacement*>(current->PlacementRelTo.value);
        if (!parent || !seen.insert(parent).second) break;
        outermost = parent;
        current = parent;
    }
    return const_cast<LocalPlacement*>(outermost);
}

// The outermost placement of a product's placement, or the placement itself when it has no parent; null when it is
// not a local placement.
IFC::VirtualLocalPlacement* rootOfPlacement(IFC::IfcEntity* placement);

// A product's root placement (IFC::VirtualIfcProduct::getRootPlacement), from its OPTIONAL ObjectPlacement. A product
// without placement gets an empty local placement of its own, a LocalPlacement: it is marked as made by the program
// and given to the parser, which writes and frees it with the instances it read.
template <class LocalPlacement, class T>
IFC::VirtualLocalPlacement* rootPlacement(IFC::Optional<T*>& objectPlacement) {
    if (objectPlacement.isSet) return rootOfPlacement(objectPlacement.value);
    auto* placement = new LocalPlacement();
    if (!adoptInstance(placement)) return nullptr;
    placement->id = -6;
    objectPlacement.value = placement;
    objectPlacement.isSet = true;
    return placement;
}

// ---- Properties -------------------------------------------------------------------------------------------------
// IFC::VirtualProperty::setNameAndValue of a property with Name and NominalValue: the value becomes a new inline
// Identifier (the release's IfcIdentifier).
template <class Identifier, class Property>
void setNameAndValue(Property& property, const char16_t* name, const char16_t* value) {
    auto* text = new Identifier();
    text->value = value;
    if (!adoptInline(text)) return;
    setText(property.Name, name);
    setPointer(property.NominalValue, text);
}

// IFC::VirtualProperty::setUnit: the attribute gets a new SIUnit (the release's IfcSIUnit) of the enumeration
// ordinals.
template <class SIUnit, class Holder>
void setSIUnit(Holder& unitAttribute, std::int32_t prefix, std::int32_t name, bool hasPrefix, std::int32_t unitType) {
    auto* unit = new SIUnit();
    if (!adoptInstance(unit)) return;
    unit->setUnitType(unitType);
    unit->Prefix.isSet = hasPrefix;
    if (hasPrefix) unit->Prefix.value = prefix;
    unit->Name = name;
    setPointer(unitAttribute, unit);
}

}  // namespace ClassSupport
