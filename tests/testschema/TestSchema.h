/*
 * Declares the test schema's classes on the framework's entity bases. The value classes derive
 * both from IfcSimpleType and from the select IfcValue, so any of them can fill an IfcValue* slot.
 * Every other class derives from Entity and overrides its empty defaults only where it has
 * attributes or references. IfcRoot holds the four shared attributes, IfcProduct adds the
 * placement, and the concrete products add only their type names. Classes that also derive from a
 * framework interface, such as the unit, the unit assignment, the project and the property
 * relation, implement its members on their own fields.
 */
#pragma once
// A small schema written by hand on the entity framework: the classes the tests of the parser, the model and the
// marking need, named as the marking tests them. Attribute layouts are cut down from IFC4X1 (the STEP form of each
// class is given beside it); the select IfcValue lists the three defined types. The classes read themselves through
// the parser's value readers; they write nothing.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/IfcComplexType.h"
#include "ifc/core/IfcSimpleType.h"
#include "ifc/core/List.h"
#include "ifc/core/MemoryBlock.h"
#include "ifc/core/Optional.h"
#include "ifc/core/SchemaRegistry.h"

namespace TESTSCHEMA {

// Every class of this schema under its upper-case STEP name.
void registerFactories(FactoryMap& factories);

// The select type that nominalValue points to; it adds nothing beyond a common type.
class IfcValue : public virtual IFC::IfcEntity {};

// IFCLABEL('text')
class IfcLabel : public IFC::IfcSimpleType, public IfcValue {
public:
    const char16_t* getTypeName() const override { return u"IfcLabel"; }
    void readAttributes(IfcParser& parser) override;
    // Starts as the shared empty text, and readAttributes keeps it non-null even after a wrong
    // token.
    const char16_t* value = MemoryBlock::emptyWide;
};

// IFCLENGTHMEASURE(1.5)
class IfcLengthMeasure : public IFC::IfcSimpleType, public IfcValue {
public:
    const char16_t* getTypeName() const override { return u"IfcLengthMeasure"; }
    void readAttributes(IfcParser& parser) override;
    double value = 0.0;
};

// IFCPARAMETERVALUE(0.5), and a bare REAL in a select position.
class IfcParameterValue : public IFC::IfcSimpleType, public IfcValue, public IFC::VirtuaIfcParameterValue {
public:
    const char16_t* getTypeName() const override { return u"IfcParameterValue"; }
    void readAttributes(IfcParser& parser) override;
    // Lets readReference fill in the instance it makes for a bare REAL in a reference position.
    void setParameterValue(double number) override { value = number; }
    double value = 0.0;
};

// An entity whose own attributes the tests do not look at: the base of the classes below.
class Entity : public virtual IFC::IfcComplexType {
public:
    // Entity's defaults are no references, nothing read or written, and never orphaned; each class
    // overrides only what it has.
    void collectReferences(ReferenceList&) const override {}
    void readAttributes(IfcParser&) override {}
    // No class here writes anything, so a writer gets no attributes from them.
    void writeAttributes(IfcWriter&) const override {}
    bool isOrphaned() const override { return false; }
};

// IFCOWNERHISTORY('application')
class IfcOwnerHistory : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcOwnerHistory"; }
    void readAttributes(IfcParser& parser) override;
    const char16_t* application = MemoryBlock::emptyWide;
};

// IFCCARTESIANPOINT((0.,0.,0.))
class IfcCartesianPoint : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcCartesianPoint"; }
    void readAttributes(IfcParser& parser) override;
    // Points are held by value as IfcLengthMeasure, so they are not references.
    IFC::List<IfcLengthMeasure> coordinates;
};

// IFCDIRECTION((0.,0.,1.))
class IfcDirection : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcDirection"; }
    void readAttributes(IfcParser& parser) override;
    // Plain doubles, read by the parser's real-list reader.
    IFC::List<double> directionRatios;
};

// IFCAXIS2PLACEMENT3D(#location,#axis or $,#refDirection or $)
class IfcAxis2Placement3D : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcAxis2Placement3D"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    // Required, so collectReferences lists it even while it is null.
    IfcCartesianPoint* location = nullptr;
    // Unset when the file has $ in this place; only set values are listed as references.
    IFC::Optional<IfcDirection*> axis;
    IFC::Optional<IfcDirection*> refDirection;
};

// IFCLOCALPLACEMENT(#placementRelTo or $,#relativePlacement)
class IfcLocalPlacement : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcLocalPlacement"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    // Of the owner's own class, so placements can chain to a parent.
    IFC::Optional<IfcLocalPlacement*> placementRelTo;
    IfcAxis2Placement3D* relativePlacement = nullptr;
};

// IFCGEOMETRICREPRESENTATIONCONTEXT('identifier')
class IfcGeometricRepresentationContext : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcGeometricRepresentationContext"; }
    void readAttributes(IfcParser& parser) override;
    const char16_t* identifier = MemoryBlock::emptyWide;
};

// IFCSIUNIT('LENGTHUNIT')
class IfcSIUnit : public Entity, public IFC::IfcUnit {
public:
    const char16_t* getTypeName() const override { return u"IfcSIUnit"; }
    void readAttributes(IfcParser& parser) override;
    std::u16string getUnitTypeText() const override;
    // The unit name is always empty and setUnitType ignores its argument, so unitType changes only
    // through readAttributes.
    std::u16string getUnitName() const override { return u""; }
    void setUnitType(std::int32_t) override {}
    const char16_t* unitType = MemoryBlock::emptyWide;
};

// IFCUNITASSIGNMENT((#unit,...)): unresolved members stay as nulls.
class IfcUnitAssignment : public Entity, public IFC::VirtualIfcUnitAssignment {
public:
    const char16_t* getTypeName() const override { return u"IfcUnitAssignment"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    bool isOrphaned() const override;
    // Appends the pointer as given, null included.
    void addUnit(IFC::IfcUnit* unit) override { units.items.push_back(unit); }
    // May hold nulls, which count as not live for isOrphaned.
    IFC::List<IFC::IfcUnit*> units;
};

// GlobalId, OwnerHistory ($ allowed), Name ($ allowed), Description ($ allowed): the first four attributes of every
// class below.
class IfcRoot : public Entity, public IFC::VirtualIfcRoot {
public:
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    // Returns the stored pointer; setGlobalId also stores a pointer and copies no text.
    const char* getGlobalId() const override { return globalId; }
    void setGlobalId(const char* id) override { globalId = id; }
    // Null when Name is $, otherwise the label's text.
    const char16_t* getName() const override { return name.isSet ? name.value.value : nullptr; }
    const char* globalId = MemoryBlock::emptyNarrow;
    IFC::Optional<IfcOwnerHistory*> ownerHistory;
    // Labels are held in place, not as references, so collectReferences lists only ownerHistory.
    IFC::Optional<IfcLabel> name;
    IFC::Optional<IfcLabel> description;
};

// IFCPROJECT(root,(#context,...),#unitAssignment or $)
class IfcProject : public IfcRoot, public IFC::IfcProjectVirtual {
public:
    const char16_t* getTypeName() const override { return u"IfcProject"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    // Sets Name from a text pointer that the project keeps without copying.
    void setProjectName(const char16_t* text) override;
    IFC::List<IfcGeometricRepresentationContext*> representationContexts;
    IFC::Optional<IfcUnitAssignment*> unitsInContext;
};

// root,#objectPlacement or $
class IfcProduct : public IfcRoot {
public:
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    // Unset for $; listed as a reference only when set.
    IFC::Optional<IfcLocalPlacement*> objectPlacement;
};

// The concrete products add only their type names; their attributes are the ones IfcProduct reads.
class IfcSite : public IfcProduct {
public:
    const char16_t* getTypeName() const override { return u"IfcSite"; }
};
class IfcBuilding : public IfcProduct {
public:
    const char16_t* getTypeName() const override { return u"IfcBuilding"; }
};
class IfcBuildingStorey : public IfcProduct {
public:
    const char16_t* getTypeName() const override { return u"IfcBuildingStorey"; }
};
class IfcWall : public IfcProduct {
public:
    const char16_t* getTypeName() const override { return u"IfcWall"; }
};
class IfcOpeningElement : public IfcProduct {
public:
    const char16_t* getTypeName() const override { return u"IfcOpeningElement"; }
};

// IFCWALLTYPE(root)
class IfcWallType : public IfcRoot {
public:
    // Reads the root attributes only; the relatingType of IfcRelDefinesByType names this class.
    const char16_t* getTypeName() const override { return u"IfcWallType"; }
};

// IFCPROPERTYSINGLEVALUE('name',value written in place or $)
class IfcPropertySingleValue : public Entity {
public:
    const char16_t* getTypeName() const override { return u"IfcPropertySingleValue"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    const char16_t* name = MemoryBlock::emptyWide;
    // A value written in place; it is set only when the attribute is not $.
    IFC::Optional<IfcValue*> nominalValue;
};

// IFCPROPERTYSET(root,(#property,...))
class IfcPropertySet : public IfcRoot {
public:
    const char16_t* getTypeName() const override { return u"IfcPropertySet"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    // True when no property is live; nulls and members with id -9 do not count.
    bool isOrphaned() const override;
    IFC::List<IfcPropertySingleValue*> hasProperties;
};

// IFCRELAGGREGATES(root,#relatingObject,(#relatedObject,...))
class IfcRelAggregates : public IfcRoot {
public:
    const char16_t* getTypeName() const override { return u"IfcRelAggregates"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    bool isOrphaned() const override;
    // Listed as a required reference, so a null here still gives an entry.
    IfcRoot* relatingObject = nullptr;
    // Read as IfcRoot, so any rooted class may be a related object.
    IFC::List<IfcRoot*> relatedObjects;
};

// IFCRELCONTAINEDINSPATIALSTRUCTURE(root,(#relatedElement,...),#relatingStructure)
class IfcRelContainedInSpatialStructure : public IfcRoot {
public:
    const char16_t* getTypeName() const override { return u"IfcRelContainedInSpatialStructure"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    bool isOrphaned() const override;
    // Members of any product class, and the structure may be any product too.
    IFC::List<IfcProduct*> relatedElements;
    IfcProduct* relatingStructure = nullptr;
};

// IFCRELDEFINESBYPROPERTIES(root,(#relatedObject,...),#propertySet)
class IfcRelDefinesByProperties : public IfcRoot, public IFC::VirtualPropertyRelation {
public:
    const char16_t* getTypeName() const override { return u"IfcRelDefinesByProperties"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    bool isOrphaned() const override;
    // Keeps the id pointer as given; a history that is not an IfcOwnerHistory leaves ownerHistory
    // unset.
    void initRelation(const char* id, IFC::IfcEntity* history) override;
    void addRelatedObject(IFC::IfcEntity* object) override;
    void setRelatingPropertyDefinition(IFC::IfcEntity* definition) override;
    // Appends to objects and returns how many it appended.
    std::int32_t collectRelatedObjects(std::deque<IFC::IfcEntity*>& objects) const override;
    IFC::List<IfcRoot*> relatedObjects;
    IfcPropertySet* relatingPropertyDefinition = nullptr;
};

// IFCRELDEFINESBYTYPE(root,(#relatedObject,...),#relatingType)
class IfcRelDefinesByType : public IfcRoot {
public:
    const char16_t* getTypeName() const override { return u"IfcRelDefinesByType"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    bool isOrphaned() const override;
    IFC::List<IfcRoot*> relatedObjects;
    // Restricted to IfcWallType, the one type class in this schema.
    IfcWallType* relatingType = nullptr;
};

// IFCRELVOIDSELEMENT(root,#relatingBuildingElement,#relatedOpeningElement)
class IfcRelVoidsElement : public IfcRoot {
public:
    const char16_t* getTypeName() const override { return u"IfcRelVoidsElement"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    // Both ends are required and are listed even when null.
    IfcProduct* relatingBuildingElement = nullptr;
    IfcOpeningElement* relatedOpeningElement = nullptr;
};

}  // namespace TESTSCHEMA

namespace TESTSCHEMA {

// Stands for an instance of any class when only the file's structure matters: it passes over its parameters and
// keeps the instances its references name (null for a number not read yet), in order.
class AnyEntity : public Entity {
public:
    const char16_t* getTypeName() const override { return u"AnyEntity"; }
    void collectReferences(ReferenceList& references) const override;
    void readAttributes(IfcParser& parser) override;
    // Parallel to referenced: index i holds the number read and the instance it named, which is
    // null when that number was not read yet.
    std::vector<std::int32_t> referencedNumbers;
    std::vector<IFC::IfcEntity*> referenced;
};

// Makes an AnyEntity; the MemoryBlock is not used.
IFC::IfcEntity* createAnyEntity(MemoryBlock& stringStore);

}  // namespace TESTSCHEMA
