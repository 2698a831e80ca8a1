/*
 * Declares the two selects as empty interfaces, which share one `IfcEntity` base through virtual
 * inheritance. It also declares the defined types, which derive from `IfcSimpleType` and hold a
 * single `value`, and the entities, which derive from `Entity`. A factory creates each type,
 * `readAttributes` fills it, `collectReferences` lists the instances it points to, and
 * `writeAttributes` emits the same attributes in the same order. `getTypeName` gives the
 * mixed-case name, while the factories use the upper-case one. Several types also implement core
 * interfaces, such as `setParameterValue`, `addUnit` and `setProjectName`, through which other
 * code sets their values.
 */
#pragma once
// A small schema written by hand the way the generated classes are: every attribute is read and written through the
// parser's value readers and the writer's value writers, so a file read and written through it shows what the
// codecs do with each kind of value. Its FILE_SCHEMA name, CODECTEST, selects none of the releases.
#include <cstdint>
#include <string>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/IfcComplexType.h"
#include "ifc/core/IfcSimpleType.h"
#include "ifc/core/List.h"
#include "ifc/core/MemoryBlock.h"
#include "ifc/core/Optional.h"
#include "ifc/core/SchemaRegistry.h"

namespace CODECTEST {

// Every class below under its upper-case STEP name.
void registerFactories(FactoryMap& factories);

// ---- Selects ---------------------------------------------------------------------------------------------------
class IfcValue : public virtual IFC::IfcEntity {};
// Both `IfcCartesianPoint` and `IfcParameterValue` derive from this, so a trim list can hold
// either kind.
class IfcTrimmingSelect : public virtual IFC::IfcEntity {};

// ---- Defined types -----------------------------------------------------------------------------------------------
// Those that are one number name its kind, as the generated ones do: lists of them hold plain numbers.
class IfcLabel : public IFC::IfcSimpleType, public IfcValue {
public:
    const char16_t* getTypeName() const override { return u"IfcLabel"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Starts as the shared `MemoryBlock::emptyWide` text. The label only points at its text.
    const char16_t* value = MemoryBlock::emptyWide;
};

class IfcLengthMeasure : public IFC::IfcSimpleType, public IfcValue {
public:
    // `Real`, which matches `readReal` and `writeReal` in the implementation.
    static constexpr IFC::NumberKind numberKind = IFC::NumberKind::Real;
    const char16_t* getTypeName() const override { return u"IfcLengthMeasure"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    double value = 0.0;
};

// Refines IfcLengthMeasure: holds one.
class IfcPositiveLengthMeasure : public IFC::IfcSimpleType, public IfcValue {
public:
    static constexpr IFC::NumberKind numberKind = IFC::NumberKind::Real;
    const char16_t* getTypeName() const override { return u"IfcPositiveLengthMeasure"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Nested measure, read and written through the defined-type helpers.
    IfcLengthMeasure value;
};

class IfcInteger : public IFC::IfcSimpleType, public IfcValue {
public:
    // `Integer`, which matches `readInteger` and `writeInteger`.
    static constexpr IFC::NumberKind numberKind = IFC::NumberKind::Integer;
    const char16_t* getTypeName() const override { return u"IfcInteger"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    std::int32_t value = 0;
};

class IfcPositiveInteger : public IFC::IfcSimpleType, public IfcValue {
public:
    static constexpr IFC::NumberKind numberKind = IFC::NumberKind::Integer;
    const char16_t* getTypeName() const override { return u"IfcPositiveInteger"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Nested integer, read and written through the defined-type helpers.
    IfcInteger value;
};

// NUMBER.
class IfcCountMeasure : public IFC::IfcSimpleType, public IfcValue {
public:
    static constexpr IFC::NumberKind numberKind = IFC::NumberKind::Number;
    const char16_t* getTypeName() const override { return u"IfcCountMeasure"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Held as a double, whichever number form was read.
    double value = 0.0;
};

// 0 true, 1 false.
class IfcBoolean : public IFC::IfcSimpleType, public IfcValue {
public:
    const char16_t* getTypeName() const override { return u"IfcBoolean"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Defaults to false. The value 2 is written as `$`.
    std::int32_t value = 1;
};

// 0 true, 1 false, 2 unknown.
class IfcLogical : public IFC::IfcSimpleType, public IfcValue {
public:
    const char16_t* getTypeName() const override { return u"IfcLogical"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Defaults to unknown, which is written as `.U.,`.
    std::int32_t value = 2;
};

class IfcBinary : public IFC::IfcSimpleType, public IfcValue {
public:
    const char16_t* getTypeName() const override { return u"IfcBinary"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Narrow text from `readBinary`. It starts as `MemoryBlock::emptyNarrow`.
    const char* value = MemoryBlock::emptyNarrow;
};

class IfcCompoundPlaneAngleMeasure : public IFC::IfcSimpleType, public IfcValue {
public:
    const char16_t* getTypeName() const override { return u"IfcCompoundPlaneAngleMeasure"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // The parts of the angle, read and written as one integer list.
    IFC::List<std::int32_t> value;
};

// The only type in both selects, so it fits both value slots and trim lists.
class IfcParameterValue : public IFC::IfcSimpleType,
                          public IfcValue,
                          public IfcTrimmingSelect,
                          public IFC::VirtuaIfcParameterValue {
public:
    const char16_t* getTypeName() const override { return u"IfcParameterValue"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Sets the number directly, with no parsing.
    void setParameterValue(double number) override { value = number; }
    double value = 0.0;
};

// ---- Entities ----------------------------------------------------------------------------------------------------
// An entity without references and never orphaned: the base of the classes below.
class Entity : public virtual IFC::IfcComplexType {
public:
    // Types without references keep this empty list; those with references override it.
    void collectReferences(ReferenceList&) const override {}
    bool isOrphaned() const override { return false; }
};

// IFCCARTESIANPOINT((x,y,z))
class IfcCartesianPoint : public Entity, public IfcTrimmingSelect {
public:
    const char16_t* getTypeName() const override { return u"IfcCartesianPoint"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Measures held by value, so the coordinates are written inline.
    IFC::List<IfcLengthMeasure> coordinates;
};

// IFCDIRECTION((x,y,z)): plain REALs.
class IfcDirection : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcDirection"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Plain doubles, with no measure type.
    IFC::List<double> directionRatios;
};

// IFCPOLYLINE((#point,...))
class IfcPolyline : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcPolyline"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Each point is a `#` reference, reported through `collectReferences`.
    IFC::List<IfcCartesianPoint*> points;
};

// IFCCARTESIANPOINTLIST3D(((x,y,z),...),('tag',...) or $)
class IfcCartesianPointList3D : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcCartesianPointList3D"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // One inner list per point, written as nested parentheses.
    IFC::List<IFC::List<IfcLengthMeasure>> coordList;
    // When unset, this is written as `$`.
    IFC::Optional<IFC::List<IfcLabel>> tagList;
};

// IFCTRIMMEDCURVE(#basisCurve,(trim,...),(trim,...),.T.)
class IfcTrimmedCurve : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcTrimmedCurve"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Stays null until it is read, and is reported even while null.
    IfcPolyline* basisCurve = nullptr;
    // Either trim list may mix points and parameter values.
    IFC::List<IfcTrimmingSelect*> trim1;
    IFC::List<IfcTrimmingSelect*> trim2;
    // Held by value. It defaults to false, which is written as `.F.,`.
    IfcBoolean senseAgreement;
};

// IFCSIUNIT(.UNITTYPE.,.NAME.)
class IfcSIUnit : public Entity, public IFC::IfcUnit {
public:
    const char16_t* getTypeName() const override { return u"IfcSIUnit"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Gives the same text that `writeEnumeration` emits; for example, `LENGTHUNIT` becomes
    // `.LENGTHUNIT.,`.
    std::u16string getUnitTypeText() const override { return u"." + unitType + u".,"; }
    // The bare name, without dots.
    std::u16string getUnitName() const override { return name; }
    // Ignores the ordinal, so `unitType` changes only through `readAttributes`.
    void setUnitType(std::int32_t) override {}
    std::u16string unitType;
    std::u16string name;
};

// IFCUNITASSIGNMENT((#unit,...)): a unit that could not be resolved keeps its place as null.
class IfcUnitAssignment : public Entity, public IFC::VirtualIfcUnitAssignment {
public:
    const char16_t* getTypeName() const override { return u"IfcUnitAssignment"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Appends the unit, so added units are written after those that were read.
    void addUnit(IFC::IfcUnit* unit) override { units.items.push_back(unit); }
    IFC::List<IFC::IfcUnit*> units;
};

// IFCPROJECT('globalId','name' or $,#unitAssignment or $)
class IfcProject : public Entity, public IFC::IfcProjectVirtual {
public:
    const char16_t* getTypeName() const override { return u"IfcProject"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    void setProjectName(const char16_t* text) override;
    // The narrow text from `readGlobalId`. It starts as `MemoryBlock::emptyNarrow`.
    const char* globalId = MemoryBlock::emptyNarrow;
    IFC::Optional<IfcLabel> name;
    // A `#` reference, reported only when set.
    IFC::Optional<IfcUnitAssignment*> unitsInContext;
};

// IFCPROPERTYSINGLEVALUE('name','description' or $,value written in place or $,#unit or $)
class IfcPropertySingleValue : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcPropertySingleValue"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Required, and filled in place.
    IfcLabel name;
    IFC::Optional<IfcLabel> description;
    // A defined-type value, written in place rather than as a `#` reference.
    IFC::Optional<IfcValue*> nominalValue;
    // A `#` reference to a unit, which may be `$`.
    IFC::Optional<IFC::IfcUnit*> unit;
};

// IFCPROPERTYENUMERATEDVALUE('name',(value,...) or $)
class IfcPropertyEnumeratedValue : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcPropertyEnumeratedValue"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    IfcLabel name;
    // When set, every member is reported as loose.
    IFC::Optional<IFC::List<IfcValue*>> enumerationValues;
};

// IFCBUILDINGELEMENTPROXY('globalId','name' or $,'tag' or $,height,count,.T./.F./.U.,angle or $,"binary",
// (index,...),('font',...),$ or ('id',...))
// Tag is an OPTIONAL STRING read directly: a text that cannot be read leaves it unset.
class IfcBuildingElementProxy : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcBuildingElementProxy"; }
    void readAttributes(IfcParser& parser) override;
    void writeAttributes(IfcWriter& writer) const override;
    // Narrow text from `readGlobalId`.
    const char* globalId = MemoryBlock::emptyNarrow;
    IFC::Optional<IfcLabel> name;
    // A raw text rather than an `IfcLabel`, so it is set only when `readString` returns non-null.
    IFC::Optional<const char16_t*> tag;
    IfcPositiveLengthMeasure height;
    IfcCountMeasure count;
    IfcLogical flag;
    // Held by value when set.
    IFC::Optional<IfcCompoundPlaneAngleMeasure> angle;
    const char* rasterCode = MemoryBlock::emptyNarrow;
    IFC::List<IfcPositiveInteger> indices;
    // Texts read and written by the string-list helpers.
    IFC::List<const char16_t*> fontFamilies;
    // A bare integer list that may be `$`.
    IFC::Optional<IFC::List<std::int32_t>> dayComponents;
};

}  // namespace CODECTEST
