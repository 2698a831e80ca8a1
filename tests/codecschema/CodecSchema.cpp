/*
 * Registers a factory for each upper-case STEP name, then gives each type a `readAttributes` and a
 * `writeAttributes` that go through its attributes in the same order. Entities that point at other
 * instances also report those pointers through `collectReferences`, in the same order as the
 * attributes. Defined types and enumerations are read into plain fields and written back in place,
 * never as `#` references. Helper functions keep the text forms of enumerations and truth values
 * consistent between the entities that use them.
 */
#include "codecschema/CodecSchema.h"

#include "ifc/core/IfcParser.h"
#include "ifc/core/IfcWriter.h"

namespace CODECTEST {

namespace {

// Every factory has this shape: the `MemoryBlock` is ignored, and the instance is allocated with
// plain `new`.
template <class T>
IFC::IfcEntity* create(MemoryBlock&) {
    return new T;
}

// Pushes every item, null ones included, in list order. The second flag is always true here, and
// the third passes `looseMembers` through.
template <class T>
void addMembers(ReferenceList& references, const IFC::List<T*>& list, bool looseMembers) {
    for (T* member : list.items) references.push_back({member, true, looseMembers});
}

// An unset optional adds nothing. A set one is pushed with the same flags as a non-loose list
// member.
template <class T>
void addOptional(ReferenceList& references, const IFC::Optional<T*>& reference) {
    if (reference.isSet) references.push_back({reference.value, true, false});
}

// Writes straight to the stream rather than through a value writer, adding the dots and the
// trailing separator, so `METRE` becomes `.METRE.,`.
void writeEnumeration(IfcWriter& writer, const std::u16string& text) {
    writer.stream->writeWideString(u"." + text + u".,");
}

// A null result from the parser becomes an empty string, so a missing enumeration still leaves the
// field readable.
std::u16string readEnumeration(IfcParser& parser) {
    const std::u16string* text = parser.readEnumerationText();
    return text ? *text : std::u16string();
}

// The ordinals of BOOLEAN and LOGICAL as STEP writes them; anything else is no value.
void writeTruthValue(IfcWriter& writer, std::int32_t ordinal) {
    // Index 0, 1 or 2 picks the text; for example, -1 or 3 falls outside the range and writes
    // `$,`.
    static const char* const texts[] = {".T.,", ".F.,", ".U.,"};
    writer.stream->writeString(ordinal >= 0 && ordinal <= 2 ? texts[ordinal] : "$,");
}

}  // namespace

// Assigning through `operator[]` replaces any earlier factory under the same key. The selects and
// `Entity` have no entry, so no instance of them alone is ever created.
void registerFactories(FactoryMap& factories) {
    factories["IFCLABEL"] = create<IfcLabel>;
    factories["IFCLENGTHMEASURE"] = create<IfcLengthMeasure>;
    factories["IFCPOSITIVELENGTHMEASURE"] = create<IfcPositiveLengthMeasure>;
    factories["IFCINTEGER"] = create<IfcInteger>;
    factories["IFCPOSITIVEINTEGER"] = create<IfcPositiveInteger>;
    factories["IFCCOUNTMEASURE"] = create<IfcCountMeasure>;
    factories["IFCBOOLEAN"] = create<IfcBoolean>;
    factories["IFCLOGICAL"] = create<IfcLogical>;
    factories["IFCBINARY"] = create<IfcBinary>;
    factories["IFCCOMPOUNDPLANEANGLEMEASURE"] = create<IfcCompoundPlaneAngleMeasure>;
    factories["IFCPARAMETERVALUE"] = create<IfcParameterValue>;
    factories["IFCCARTESIANPOINT"] = create<IfcCartesianPoint>;
    factories["IFCDIRECTION"] = create<IfcDirection>;
    factories["IFCPOLYLINE"] = create<IfcPolyline>;
    factories["IFCCARTESIANPOINTLIST3D"] = create<IfcCartesianPointList3D>;
    factories["IFCTRIMMEDCURVE"] = create<IfcTrimmedCurve>;
    factories["IFCSIUNIT"] = create<IfcSIUnit>;
    factories["IFCUNITASSIGNMENT"] = create<IfcUnitAssignment>;
    factories["IFCPROJECT"] = create<IfcProject>;
    factories["IFCPROPERTYSINGLEVALUE"] = create<IfcPropertySingleValue>;
    factories["IFCPROPERTYENUMERATEDVALUE"] = create<IfcPropertyEnumeratedValue>;
    factories["IFCBUILDINGELEMENTPROXY"] = create<IfcBuildingElementProxy>;
}

// ---- Defined types -----------------------------------------------------------------------------------------------

void IfcLabel::readAttributes(IfcParser& parser) { value = parser.readString(); }
// A label is written as a quoted text, not as `IFCLABEL(...)`, because the writer's value writer
// decides the form.
void IfcLabel::writeAttributes(IfcWriter& writer) const { writer.writeString(value); }

// Reads and writes a bare REAL, which matches its `Real` number kind.
void IfcLengthMeasure::readAttributes(IfcParser& parser) { value = parser.readReal(); }
void IfcLengthMeasure::writeAttributes(IfcWriter& writer) const { writer.writeReal(value); }

// Fills the nested `IfcLengthMeasure` through the defined-type helpers instead of reading a number
// itself.
void IfcPositiveLengthMeasure::readAttributes(IfcParser& parser) { parser.readDefinedType(value); }
void IfcPositiveLengthMeasure::writeAttributes(IfcWriter& writer) const { writer.writeDefinedType(value); }

void IfcInteger::readAttributes(IfcParser& parser) { value = parser.readInteger(); }
void IfcInteger::writeAttributes(IfcWriter& writer) const { writer.writeInteger(value); }

// Fills the nested `IfcInteger` through the defined-type helpers, in the same way as
// `IfcPositiveLengthMeasure`.
void IfcPositiveInteger::readAttributes(IfcParser& parser) { parser.readDefinedType(value); }
void IfcPositiveInteger::writeAttributes(IfcWriter& writer) const { writer.writeDefinedType(value); }

// The value is read as a REAL but written through `writeNumber`, matching its `Number` kind rather
// than `Real`.
void IfcCountMeasure::readAttributes(IfcParser& parser) { value = parser.readReal(); }
void IfcCountMeasure::writeAttributes(IfcWriter& writer) const { writer.writeNumber(value); }

void IfcBoolean::readAttributes(IfcParser& parser) { value = parser.readBoolean(); }
// Unknown (2) is turned into -1, so a BOOLEAN never writes `.U.` and writes `$,` instead. 0 gives
// `.T.,` and 1 gives `.F.,`.
void IfcBoolean::writeAttributes(IfcWriter& writer) const { writeTruthValue(writer, value == 2 ? -1 : value); }

void IfcLogical::readAttributes(IfcParser& parser) { value = parser.readLogical(); }
// All three LOGICAL values pass through unchanged. The default of 2 writes `.U.,`.
void IfcLogical::writeAttributes(IfcWriter& writer) const { writeTruthValue(writer, value); }

void IfcBinary::readAttributes(IfcParser& parser) { value = parser.readBinary(); }
void IfcBinary::writeAttributes(IfcWriter& writer) const { writer.writeBinary(value); }

// The value is read and written as one parenthesised list of integers.
void IfcCompoundPlaneAngleMeasure::readAttributes(IfcParser& parser) { value = parser.readIntegerList(); }
void IfcCompoundPlaneAngleMeasure::writeAttributes(IfcWriter& writer) const { writer.writeIntegerList(value); }

void IfcParameterValue::readAttributes(IfcParser& parser) { value = parser.readReal(); }
void IfcParameterValue::writeAttributes(IfcWriter& writer) const { writer.writeReal(value); }

// ---- Entities ----------------------------------------------------------------------------------------------------

void IfcCartesianPoint::readAttributes(IfcParser& parser) { coordinates = parser.readList<IfcLengthMeasure>(); }
// The coordinates are held as measure values, not references, so they are written inline.
void IfcCartesianPoint::writeAttributes(IfcWriter& writer) const { writer.writeList(coordinates); }

// Plain doubles, read and written as a bare REAL list.
void IfcDirection::readAttributes(IfcParser& parser) { directionRatios = parser.readRealList(); }
void IfcDirection::writeAttributes(IfcWriter& writer) const { writer.writeRealList(directionRatios); }

// Points are reported as non-loose members, unlike the trim lists of `IfcTrimmedCurve`.
void IfcPolyline::collectReferences(ReferenceList& references) const { addMembers(references, points, false); }
void IfcPolyline::readAttributes(IfcParser& parser) { points = parser.readList<IfcCartesianPoint>(); }
void IfcPolyline::writeAttributes(IfcWriter& writer) const { writer.writeEntityRefList(points); }

// `coordList` must be read before `tagList` to follow the STEP attribute order, and
// `writeAttributes` keeps the same order. Swapping either pair would shift every later argument.
void IfcCartesianPointList3D::readAttributes(IfcParser& parser) {
    coordList = parser.readListOfLists<IfcLengthMeasure>();
    tagList = parser.readOptionalList<IfcLabel>();
}
void IfcCartesianPointList3D::writeAttributes(IfcWriter& writer) const {
    writer.writeListOfLists(coordList);
    writer.writeOptionalList(tagList);
}

// `basisCurve` is pushed even when it is null. It is the only reference in this file pushed with
// both flags false.
void IfcTrimmedCurve::collectReferences(ReferenceList& references) const {
    references.push_back({basisCurve, false, false});
    addMembers(references, trim1, true);
    addMembers(references, trim2, true);
}
// `senseAgreement` is filled in place as an `IfcBoolean`, so its written form follows the BOOLEAN
// rule, where unknown becomes `$`.
void IfcTrimmedCurve::readAttributes(IfcParser& parser) {
    basisCurve = parser.readEntityRef<IfcPolyline>();
    trim1 = parser.readList<IfcTrimmingSelect>();
    trim2 = parser.readList<IfcTrimmingSelect>();
    parser.readDefinedType(senseAgreement);
}
void IfcTrimmedCurve::writeAttributes(IfcWriter& writer) const {
    writer.writeEntityRef(basisCurve);
    writer.writeEntityRefList(trim1);
    writer.writeEntityRefList(trim2);
    writer.writeDefinedType(senseAgreement);
}

// Both enumerations are read in attribute order. A missing one becomes an empty string rather than
// failing.
void IfcSIUnit::readAttributes(IfcParser& parser) {
    unitType = readEnumeration(parser);
    name = readEnumeration(parser);
}
void IfcSIUnit::writeAttributes(IfcWriter& writer) const {
    writeEnumeration(writer, unitType);
    writeEnumeration(writer, name);
}

// Pushes the same records that `addMembers` would give with `looseMembers` set to true, null units
// included.
void IfcUnitAssignment::collectReferences(ReferenceList& references) const {
    for (IFC::IfcUnit* unit : units.items) references.push_back({unit, true, true});
}
void IfcUnitAssignment::readAttributes(IfcParser& parser) { units = parser.readList<IFC::IfcUnit>(); }
void IfcUnitAssignment::writeAttributes(IfcWriter& writer) const { writer.writeEntityRefList(units); }

// `unitsInContext` is reported only when set.
void IfcProject::collectReferences(ReferenceList& references) const { addOptional(references, unitsInContext); }
// The name is an optional label filled in place. `unitsInContext` is an optional `#` reference,
// which can be `$`.
void IfcProject::readAttributes(IfcParser& parser) {
    globalId = parser.readGlobalId();
    parser.readOptional(name);
    unitsInContext = parser.readOptional<IfcUnitAssignment>();
}
void IfcProject::writeAttributes(IfcWriter& writer) const {
    writer.writeGlobalId(globalId);
    writer.writeOptional(name);
    writer.writeOptional(unitsInContext);
}
// Stores the pointer itself, so the text must outlive the project. Setting `isSet` makes the
// writer emit the name instead of `$`.
void IfcProject::setProjectName(const char16_t* text) {
    name.value.value = text;
    name.isSet = true;
}

// Each optional is reported only when set, so `$` arguments add no references.
void IfcPropertySingleValue::collectReferences(ReferenceList& references) const {
    addOptional(references, nominalValue);
    addOptional(references, unit);
}
// The required name is filled through the defined-type reader. The other three arguments may each
// be `$`.
void IfcPropertySingleValue::readAttributes(IfcParser& parser) {
    parser.readDefinedType(name);
    parser.readOptional(description);
    nominalValue = parser.readOptional<IfcValue>();
    unit = parser.readOptional<IFC::IfcUnit>();
}
void IfcPropertySingleValue::writeAttributes(IfcWriter& writer) const {
    writer.writeDefinedType(name);
    writer.writeOptional(description);
    writer.writeOptional(nominalValue);
    writer.writeOptional(unit);
}

// Only a set list is walked. Its members are reported as loose.
void IfcPropertyEnumeratedValue::collectReferences(ReferenceList& references) const {
    if (enumerationValues.isSet) addMembers(references, enumerationValues.value, true);
}
void IfcPropertyEnumeratedValue::readAttributes(IfcParser& parser) {
    parser.readDefinedType(name);
    enumerationValues = parser.readOptionalList<IfcValue>();
}
// The enumerated values go through the optional reference-list writer, so an unset list is written
// as `$`.
void IfcPropertyEnumeratedValue::writeAttributes(IfcWriter& writer) const {
    writer.writeDefinedType(name);
    writer.writeOptionalEntityRefList(enumerationValues);
}

// Reads the proxy's eleven arguments in attribute order. `writeAttributes` must keep this same
// order.
void IfcBuildingElementProxy::readAttributes(IfcParser& parser) {
    globalId = parser.readGlobalId();
    parser.readOptional(name);
    // Clearing the tag first ensures that a `$`, or a text that cannot be read, leaves it unset
    // rather than keeping an older value.
    tag = {};
    if (!parser.isArgumentUnset()) {
        tag.value = parser.readString();
        tag.isSet = tag.value != nullptr;
    }
    // These use the form of `readDefinedType` that returns a value, where the others fill an
    // existing member.
    height = parser.readDefinedType<IfcPositiveLengthMeasure>();
    count = parser.readDefinedType<IfcCountMeasure>();
    flag = parser.readDefinedType<IfcLogical>();
    angle = parser.readOptional<IfcCompoundPlaneAngleMeasure>();
    // The binary and the integer list are narrow and plain. Only `dayComponents` may be `$`.
    rasterCode = parser.readBinary();
    indices = parser.readList<IfcPositiveInteger>();
    fontFamilies = parser.readStringList();
    dayComponents = parser.readOptionalIntegerList();
}
void IfcBuildingElementProxy::writeAttributes(IfcWriter& writer) const {
    writer.writeGlobalId(globalId);
    writer.writeOptional(name);
    writer.writeOptional(tag);
    writer.writeDefinedType(height);
    writer.writeDefinedType(count);
    writer.writeDefinedType(flag);
    writer.writeOptional(angle);
    writer.writeBinary(rasterCode);
    writer.writeList(indices);
    writer.writeStringList(fontFamilies);
    writer.writeOptionalIntegerList(dayComponents);
}

}  // namespace CODECTEST
