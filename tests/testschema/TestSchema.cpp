/*
 * Registers a factory for each test class that has a type name, and gives those classes their
 * attribute readers and reference lists. Every readAttributes reads its fields in STEP attribute
 * order through the parser's value readers, and each subclass calls IfcRoot's reader first so the
 * four root attributes come before its own. collectReferences follows the same order and tags each
 * entry through the helpers below. Relation and set classes count as orphaned when their list has
 * no live member. AnyEntity, kept apart at the end, records every reference it meets without
 * knowing the class.
 */
#include "testschema/TestSchema.h"

#include "ifc/core/IfcParser.h"
#include "ifc/core/Token.h"

namespace TESTSCHEMA {

namespace {

// A required reference goes in with both flags false, even when the pointer is null.
void addReference(ReferenceList& references, IFC::IfcEntity* entity) { references.push_back({entity, false, false}); }

template <class T>
void addOptional(ReferenceList& references, const IFC::Optional<T*>& reference) {
    // An absent optional value ($) adds nothing; a set one adds its pointer with the second flag
    // true.
    if (reference.isSet) references.push_back({reference.value, true, false});
}

template <class T>
void addMembers(ReferenceList& references, const IFC::List<T*>& list, bool looseMembers = false) {
    // Every list member goes in, nulls included, with the second flag true and the third from
    // looseMembers; every call here uses the default false, and IfcUnitAssignment builds its
    // entries with both flags true itself.
    for (T* member : list.items) references.push_back({member, true, looseMembers});
}

// Fewer live members than the one an aggregate of these classes needs.
template <class T>
bool hasNoLiveMember(const IFC::List<T*>& list) {
    // A member is live only if it is not null and its id is not -9, so an empty list counts as
    // orphaned. Example: {null, an entity with id -9} gives true, while a list holding one entity
    // with id 12 gives false.
    for (T* member : list.items) {
        if (member && static_cast<const IFC::IfcEntity*>(member)->id != -9) return false;
    }
    return true;
}

// A mandatory text: never null, even after a wrong token.
const char16_t* readText(IfcParser& parser) {
    // readString can give null after a wrong token; the shared empty text takes its place so the
    // field is never null.
    const char16_t* text = parser.readString();
    return text ? text : MemoryBlock::emptyWide;
}

template <class T>
IFC::IfcEntity* create(MemoryBlock&) {
    // The MemoryBlock is not used; each call allocates a fresh instance with new.
    return new T;
}

}  // namespace

// Keys are upper-case STEP names such as IFCWALL. The bases IfcRoot, IfcProduct, Entity and
// IfcValue have no entry, and AnyEntity is made through createAnyEntity instead.
void registerFactories(FactoryMap& factories) {
    factories["IFCLABEL"] = create<IfcLabel>;
    factories["IFCLENGTHMEASURE"] = create<IfcLengthMeasure>;
    factories["IFCPARAMETERVALUE"] = create<IfcParameterValue>;
    factories["IFCOWNERHISTORY"] = create<IfcOwnerHistory>;
    factories["IFCCARTESIANPOINT"] = create<IfcCartesianPoint>;
    factories["IFCDIRECTION"] = create<IfcDirection>;
    factories["IFCAXIS2PLACEMENT3D"] = create<IfcAxis2Placement3D>;
    factories["IFCLOCALPLACEMENT"] = create<IfcLocalPlacement>;
    factories["IFCGEOMETRICREPRESENTATIONCONTEXT"] = create<IfcGeometricRepresentationContext>;
    factories["IFCSIUNIT"] = create<IfcSIUnit>;
    factories["IFCUNITASSIGNMENT"] = create<IfcUnitAssignment>;
    factories["IFCPROJECT"] = create<IfcProject>;
    factories["IFCSITE"] = create<IfcSite>;
    factories["IFCBUILDING"] = create<IfcBuilding>;
    factories["IFCBUILDINGSTOREY"] = create<IfcBuildingStorey>;
    factories["IFCWALL"] = create<IfcWall>;
    factories["IFCOPENINGELEMENT"] = create<IfcOpeningElement>;
    factories["IFCWALLTYPE"] = create<IfcWallType>;
    factories["IFCPROPERTYSINGLEVALUE"] = create<IfcPropertySingleValue>;
    factories["IFCPROPERTYSET"] = create<IfcPropertySet>;
    factories["IFCRELAGGREGATES"] = create<IfcRelAggregates>;
    factories["IFCRELCONTAINEDINSPATIALSTRUCTURE"] = create<IfcRelContainedInSpatialStructure>;
    factories["IFCRELDEFINESBYPROPERTIES"] = create<IfcRelDefinesByProperties>;
    factories["IFCRELDEFINESBYTYPE"] = create<IfcRelDefinesByType>;
    factories["IFCRELVOIDSELEMENT"] = create<IfcRelVoidsElement>;
}

void IfcLabel::readAttributes(IfcParser& parser) { value = readText(parser); }

void IfcLengthMeasure::readAttributes(IfcParser& parser) { value = parser.readReal(); }

void IfcParameterValue::readAttributes(IfcParser& parser) { value = parser.readReal(); }

void IfcOwnerHistory::readAttributes(IfcParser& parser) { application = readText(parser); }

// Coordinates are held in the list as IfcLengthMeasure values, not as references, so they add
// nothing to collectReferences.
void IfcCartesianPoint::readAttributes(IfcParser& parser) { coordinates = parser.readList<IfcLengthMeasure>(); }

void IfcDirection::readAttributes(IfcParser& parser) { directionRatios = parser.readRealList(); }

// Location is required; axis and refDirection add entries only when set, in attribute order.
void IfcAxis2Placement3D::collectReferences(ReferenceList& references) const {
    addReference(references, location);
    addOptional(references, axis);
    addOptional(references, refDirection);
}

void IfcAxis2Placement3D::readAttributes(IfcParser& parser) {
    location = parser.readEntityRef<IfcCartesianPoint>();
    axis = parser.readOptional<IfcDirection>();
    refDirection = parser.readOptional<IfcDirection>();
}

// PlacementRelTo comes first, as in the STEP form, so a placement with a parent lists that parent
// before its own axis placement.
void IfcLocalPlacement::collectReferences(ReferenceList& references) const {
    addOptional(references, placementRelTo);
    addReference(references, relativePlacement);
}

void IfcLocalPlacement::readAttributes(IfcParser& parser) {
    placementRelTo = parser.readOptional<IfcLocalPlacement>();
    relativePlacement = parser.readEntityRef<IfcAxis2Placement3D>();
}

void IfcGeometricRepresentationContext::readAttributes(IfcParser& parser) { identifier = readText(parser); }

void IfcSIUnit::readAttributes(IfcParser& parser) { unitType = readText(parser); }

// Builds the enumeration form from the stored text. Example: unitType u"LENGTHUNIT" gives
// u".LENGTHUNIT.,", with the trailing comma included.
std::u16string IfcSIUnit::getUnitTypeText() const {
    std::u16string text = u".";
    text += unitType;
    text += u".,";
    return text;
}

void IfcUnitAssignment::collectReferences(ReferenceList& references) const {
    // Every unit goes in, nulls included, with both flags true, unlike the entries addMembers
    // makes.
    for (IFC::IfcUnit* unit : units.items) references.push_back({unit, true, true});
}

void IfcUnitAssignment::readAttributes(IfcParser& parser) { units = parser.readList<IFC::IfcUnit>(); }

// Orphaned when no unit is live, for example when every entry is null.
bool IfcUnitAssignment::isOrphaned() const { return hasNoLiveMember(units); }

void IfcRoot::collectReferences(ReferenceList& references) const { addOptional(references, ownerHistory); }

// Reads the four root attributes in order; each subclass reader calls this first, so its own
// attributes begin at the fifth position.
void IfcRoot::readAttributes(IfcParser& parser) {
    globalId = parser.readGlobalId();
    ownerHistory = parser.readOptional<IfcOwnerHistory>();
    name = parser.readOptional<IfcLabel>();
    description = parser.readOptional<IfcLabel>();
}

void IfcProject::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addMembers(references, representationContexts);
    addOptional(references, unitsInContext);
}

void IfcProject::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    representationContexts = parser.readList<IfcGeometricRepresentationContext>();
    unitsInContext = parser.readOptional<IfcUnitAssignment>();
}

// Stores the given pointer without copying the text, so the text must outlive the project. The
// name counts as set even when the text is empty.
void IfcProject::setProjectName(const char16_t* text) {
    name.value.value = text;
    name.isSet = true;
}

void IfcProduct::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addOptional(references, objectPlacement);
}

void IfcProduct::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    objectPlacement = parser.readOptional<IfcLocalPlacement>();
}

void IfcPropertySingleValue::collectReferences(ReferenceList& references) const {
    addOptional(references, nominalValue);
}

void IfcPropertySingleValue::readAttributes(IfcParser& parser) {
    name = readText(parser);
    // The value is written in place, as in IFCLABEL('x'); a $ leaves nominalValue unset.
    nominalValue = parser.readOptional<IfcValue>();
}

void IfcPropertySet::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addMembers(references, hasProperties);
}

void IfcPropertySet::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    hasProperties = parser.readList<IfcPropertySingleValue>();
}

bool IfcPropertySet::isOrphaned() const { return hasNoLiveMember(hasProperties); }

void IfcRelAggregates::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addReference(references, relatingObject);
    addMembers(references, relatedObjects);
}

void IfcRelAggregates::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    relatingObject = parser.readEntityRef<IfcRoot>();
    relatedObjects = parser.readList<IfcRoot>();
}

// A relation is orphaned once none of its related objects is live; the relating side is not
// checked.
bool IfcRelAggregates::isOrphaned() const { return hasNoLiveMember(relatedObjects); }

void IfcRelContainedInSpatialStructure::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addMembers(references, relatedElements);
    // Members come before the structure, the reverse of IfcRelAggregates, because each class
    // follows its own STEP order.
    addReference(references, relatingStructure);
}

void IfcRelContainedInSpatialStructure::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    relatedElements = parser.readList<IfcProduct>();
    relatingStructure = parser.readEntityRef<IfcProduct>();
}

bool IfcRelContainedInSpatialStructure::isOrphaned() const { return hasNoLiveMember(relatedElements); }

void IfcRelDefinesByProperties::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addMembers(references, relatedObjects);
    addReference(references, relatingPropertyDefinition);
}

void IfcRelDefinesByProperties::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    relatedObjects = parser.readList<IfcRoot>();
    relatingPropertyDefinition = parser.readEntityRef<IfcPropertySet>();
}

bool IfcRelDefinesByProperties::isOrphaned() const { return hasNoLiveMember(relatedObjects); }

void IfcRelDefinesByProperties::initRelation(const char* id, IFC::IfcEntity* history) {
    globalId = id;
    // A history that is null or is not an IfcOwnerHistory leaves ownerHistory unset rather than
    // set to null.
    ownerHistory.value = dynamic_cast<IfcOwnerHistory*>(history);
    ownerHistory.isSet = ownerHistory.value != nullptr;
}

void IfcRelDefinesByProperties::addRelatedObject(IFC::IfcEntity* object) {
    // Objects that are not IfcRoot are dropped without notice.
    if (auto* root = dynamic_cast<IfcRoot*>(object)) relatedObjects.items.push_back(root);
}

void IfcRelDefinesByProperties::setRelatingPropertyDefinition(IFC::IfcEntity* definition) {
    // Anything but an IfcPropertySet sets the definition to null.
    relatingPropertyDefinition = dynamic_cast<IfcPropertySet*>(definition);
}

std::int32_t IfcRelDefinesByProperties::collectRelatedObjects(std::deque<IFC::IfcEntity*>& objects) const {
    for (IfcRoot* object : relatedObjects.items) objects.push_back(object);
    // Appends to objects without clearing it, and returns the count appended, nulls included.
    return static_cast<std::int32_t>(relatedObjects.items.size());
}

void IfcRelDefinesByType::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addMembers(references, relatedObjects);
    addReference(references, relatingType);
}

void IfcRelDefinesByType::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    relatedObjects = parser.readList<IfcRoot>();
    relatingType = parser.readEntityRef<IfcWallType>();
}

bool IfcRelDefinesByType::isOrphaned() const { return hasNoLiveMember(relatedObjects); }

void IfcRelVoidsElement::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addReference(references, relatingBuildingElement);
    addReference(references, relatedOpeningElement);
}

void IfcRelVoidsElement::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    relatingBuildingElement = parser.readEntityRef<IfcProduct>();
    relatedOpeningElement = parser.readEntityRef<IfcOpeningElement>();
}

}  // namespace TESTSCHEMA

namespace TESTSCHEMA {

IFC::IfcEntity* createAnyEntity(MemoryBlock&) { return new AnyEntity; }

void AnyEntity::collectReferences(ReferenceList& references) const {
    // Every recorded reference goes in, null for an unresolved number, with only the second flag
    // set.
    for (IFC::IfcEntity* entity : referenced) references.push_back({entity, true, false});
}

// Expects to start after the instance's opening bracket and counts nested brackets. A close
// bracket at depth zero ends the instance and is left unread for the caller. Example: for
// #3,(#4,$)), the numbers 3 and 4 are recorded, the inner brackets take open to 1 and back to 0,
// and the last bracket returns.
void AnyEntity::readAttributes(IfcParser& parser) {
    // Clearing first keeps a second read from adding to the results of the first.
    referencedNumbers.clear();
    referenced.clear();
    int open = 0;
    // Reaching end of file also ends the loop, so an unclosed instance stops there.
    for (Token* token = parser.peekToken(); !token->is<EndOfFileToken>(); token = parser.peekToken()) {
        if (token->is<CloseBracketToken>()) {
            if (open == 0) return;
            --open;
        } else if (token->is<OpenBracketToken>()) {
            ++open;
        } else if (auto* identifier = token->as<IdentifierToken>()) {
            IFC::IfcEntity* entity = parser.entities.find(identifier->id);
            if (!entity) parser.unresolvedReference = true;
            referencedNumbers.push_back(identifier->id);
            referenced.push_back(entity);
        }
        // Every token except the final close bracket is consumed here, after the peek has decided
        // what it is.
        parser.nextToken();
    }
}

}  // namespace TESTSCHEMA
