#pragma once
// The generic interfaces through which the core and the plugin reach schema classes without naming them. Every
// schema implements them on its classes of the same name; callers get them by dynamic_cast from IFC::IfcEntity, and
// a failed cast means the object is not of that kind. Object arguments are IfcEntity pointers that the
// implementation casts to the attribute's type (a failed cast stores null). Objects are always destroyed through
// IfcEntity, so no interface declares a destructor.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ifc/core/IfcEntity.h"

namespace IFC {

class VirtualLocalPlacement;
class IfcUnit;

// IfcRoot and every subtype.
class VirtualIfcRoot : public virtual IfcEntity {
public:
    // The interned GlobalId (UTF-8).
    virtual const char* getGlobalId() const = 0;
    // Stores the pointer, not a copy: the text must outlive the model.
    virtual void setGlobalId(const char* globalId) = 0;
    // The Name text; null when Name was not read.
    virtual const char16_t* getName() const = 0;
};

// IfcProduct and its subtypes.
class VirtualIfcProduct : public virtual IfcEntity {
public:
    // The top of the product's chain of local placements, or its own placement when that has no parent; null when
    // the placement is not a local placement. Without ObjectPlacement, a new local placement (id -6, in neither the
    // entity map nor the inline list, never written) becomes the product's placement and is returned.
    virtual VirtualLocalPlacement* getRootPlacement() = 0;
};

// IfcLocalPlacement.
class VirtualLocalPlacement : public virtual IfcEntity {
public:
    virtual void setPlacementRelTo(IfcEntity* placement) = 0;
    virtual void setRelativePlacement(IfcEntity* placement) = 0;
    virtual IfcEntity* getRelativePlacement() const = 0;
    // The top of the chain along PlacementRelTo; null for a placement without a parent.
    virtual VirtualLocalPlacement* getOutermostPlacement() const = 0;
};

// IfcAxis2Placement3D.
class VirtualIfcAxis2Placement3D : public virtual IfcEntity {
public:
    // Axis and RefDirection are marked set only when not null.
    virtual void setPlacement(IfcEntity* location, IfcEntity* axis, IfcEntity* refDirection) = 0;
    virtual IfcEntity* getAxis() const = 0;
    virtual IfcEntity* getRefDirection() const = 0;
};

// IfcCartesianPoint.
class VirtualIfcCartesianPoint : public virtual IfcEntity {
public:
    virtual void setCoordinates(std::vector<double> coordinates) = 0;
    virtual std::vector<double> getCoordinates() const = 0;
};

// The first three ratios of a direction (z is 0 for a two-ratio direction) and whether any of them is not 0
// (a NaN counts as not 0).
struct DirectionRatios {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    bool nonZero = false;
};

// IfcDirection.
class VirtualIfcDirection : public virtual IfcEntity {
public:
    virtual DirectionRatios getDirectionRatios() const = 0;
    virtual void setDirectionRatios(double x, double y, double z) = 0;
};

// IfcPropertySet.
class VirtualPropertySet : public virtual IfcEntity {
public:
    virtual void initPropertySet(const char* globalId, IfcEntity* ownerHistory, const char16_t* name) = 0;
    virtual void addProperty(IfcEntity* property) = 0;
    // Removes the first property whose Name equals the text from HasProperties and returns it; null when none has.
    virtual IfcEntity* takePropertyByName(std::u16string name) = 0;
};

// IfcPropertySingleValue.
class VirtualProperty : public virtual IfcEntity {
public:
    // NominalValue becomes a new inline text value holding the value pointer.
    virtual void setNameAndValue(const char16_t* name, const char16_t* value) = 0;
    // Enumeration ordinals; Prefix is set only when hasPrefix is true.
    virtual void setUnit(std::int32_t prefix, std::int32_t name, bool hasPrefix, std::int32_t unitType) = 0;
    virtual std::u16string getPropertyName() const = 0;
};

// IfcRelDefinesByProperties (and, in the IFC2X releases, IfcRelOverridesProperties).
class VirtualPropertyRelation : public virtual IfcEntity {
public:
    virtual void initRelation(const char* globalId, IfcEntity* ownerHistory) = 0;
    virtual void addRelatedObject(IfcEntity* object) = 0;
    virtual void setRelatingPropertyDefinition(IfcEntity* definition) = 0;
    // Appends every member of RelatedObjects, in list order, and returns their number.
    virtual std::int32_t collectRelatedObjects(std::deque<IfcEntity*>& relatedObjects) const = 0;
};

// IfcProject.
class IfcProjectVirtual : public virtual IfcEntity {
public:
    // Name becomes a label holding the pointer (not a copy), marked set; pass a text interned in the model's store.
    virtual void setProjectName(const char16_t* name) = 0;
};

// IfcUnitAssignment.
class VirtualIfcUnitAssignment : public virtual IfcEntity {
public:
    virtual void addUnit(IfcUnit* unit) = 0;

    // The instance number in the source file; it survives the marking, which overwrites id.
    std::int32_t originalId = 0;
};

// The named units, IfcDerivedUnit and IfcMonetaryUnit. It is also the select IfcUnit of every schema: attributes of
// that type hold IfcUnit pointers.
class IfcUnit : public virtual IfcEntity {
public:
    // The writer's text of UnitType with its comma (u".LENGTHUNIT.,"); empty for derived and monetary units.
    virtual std::u16string getUnitTypeText() const = 0;
    virtual std::u16string getUnitName() const = 0;
    // Stores an IfcUnitEnum ordinal as UnitType; does nothing for derived and monetary units.
    virtual void setUnitType(std::int32_t unitType) = 0;

    // The instance number in the source file; it survives the marking, which overwrites id.
    std::int32_t originalId = 0;
};

// IfcParameterValue: the select readers make one, in place, for a bare REAL.
class VirtuaIfcParameterValue : public virtual IfcEntity {
public:
    virtual void setParameterValue(double value) = 0;
};

}  // namespace IFC
