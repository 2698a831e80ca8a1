#include "testschema/TestSchema.h"

#include "ifc/core/Token.h"
#include "testschema/TestReaders.h"

namespace TESTSCHEMA {

namespace {

void addReference(ReferenceList& references, IFC::IfcEntity* entity) { references.push_back({entity, false, false}); }

template <class T>
void addOptional(ReferenceList& references, const IFC::Optional<T*>& reference) {
    if (reference.isSet) references.push_back({reference.value, true, false});
}

template <class T>
void addMembers(ReferenceList& references, const IFC::List<T*>& list, bool looseMembers = false) {
    for (T* member : list.items) references.push_back({member, true, looseMembers});
}

// Fewer live members than the one an aggregate of these classes needs.
template <class T>
bool hasNoLiveMember(const IFC::List<T*>& list) {
    for (T* member : list.items) {
        if (member && static_cast<const IFC::IfcEntity*>(member)->id != -9) return false;
    }
    return true;
}

template <class T>
IFC::Optional<T*> readOptionalReference(IfcParser& parser) {
    IFC::Optional<T*> reference;
    if (parser.isArgumentUnset()) return reference;
    reference.value = readReference<T>(parser);
    reference.isSet = reference.value != nullptr;
    return reference;
}

IFC::Optional<IfcLabel> readOptionalLabel(IfcParser& parser) {
    IFC::Optional<IfcLabel> label;
    if (parser.isArgumentUnset()) return label;
    const char16_t* text = readText(parser);
    label.isSet = text != nullptr;
    if (text) label.value.value = text;
    return label;
}

template <class T>
IFC::IfcEntity* create(MemoryBlock&) {
    return new T;
}

}  // namespace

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

void IfcLabel::readAttributes(IfcParser& parser) {
    const char16_t* text = readText(parser);
    value = text ? text : u"";
}

void IfcLengthMeasure::readAttributes(IfcParser& parser) { value = readReal(parser); }

void IfcParameterValue::readAttributes(IfcParser& parser) { value = readReal(parser); }

void IfcOwnerHistory::readAttributes(IfcParser& parser) {
    const char16_t* text = readText(parser);
    application = text ? text : u"";
}

void IfcCartesianPoint::readAttributes(IfcParser& parser) {
    coordinates = {};
    if (parser.isArgumentUnset()) return;
    parser.nextToken();
    while (!parser.isListEnd()) {
        IfcLengthMeasure coordinate;
        coordinate.value = readReal(parser);
        coordinates.items.push_back(coordinate);
    }
    parser.nextToken();
}

void IfcDirection::readAttributes(IfcParser& parser) {
    directionRatios = {};
    if (parser.isArgumentUnset()) return;
    parser.nextToken();
    while (!parser.isListEnd()) directionRatios.items.push_back(readReal(parser));
    parser.nextToken();
}

void IfcAxis2Placement3D::collectReferences(ReferenceList& references) const {
    addReference(references, location);
    addOptional(references, axis);
    addOptional(references, refDirection);
}

void IfcAxis2Placement3D::readAttributes(IfcParser& parser) {
    location = readReference<IfcCartesianPoint>(parser);
    axis = readOptionalReference<IfcDirection>(parser);
    refDirection = readOptionalReference<IfcDirection>(parser);
}

void IfcLocalPlacement::collectReferences(ReferenceList& references) const {
    addOptional(references, placementRelTo);
    addReference(references, relativePlacement);
}

void IfcLocalPlacement::readAttributes(IfcParser& parser) {
    placementRelTo = readOptionalReference<IfcLocalPlacement>(parser);
    relativePlacement = readReference<IfcAxis2Placement3D>(parser);
}

void IfcGeometricRepresentationContext::readAttributes(IfcParser& parser) {
    const char16_t* text = readText(parser);
    identifier = text ? text : u"";
}

void IfcSIUnit::readAttributes(IfcParser& parser) {
    const char16_t* text = readText(parser);
    unitType = text ? text : u"";
}

std::u16string IfcSIUnit::getUnitTypeText() const {
    std::u16string text = u".";
    text += unitType;
    text += u".,";
    return text;
}

void IfcUnitAssignment::collectReferences(ReferenceList& references) const {
    for (IFC::IfcUnit* unit : units.items) references.push_back({unit, true, true});
}

void IfcUnitAssignment::readAttributes(IfcParser& parser) { units = readReferences<IFC::IfcUnit>(parser, true); }

bool IfcUnitAssignment::isOrphaned() const { return hasNoLiveMember(units); }

void IfcRoot::collectReferences(ReferenceList& references) const { addOptional(references, ownerHistory); }

void IfcRoot::readAttributes(IfcParser& parser) {
    const char* id = readGlobalId(parser);
    globalId = id ? id : "";
    ownerHistory = readOptionalReference<IfcOwnerHistory>(parser);
    name = readOptionalLabel(parser);
    description = readOptionalLabel(parser);
}

void IfcProject::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addMembers(references, representationContexts);
    addOptional(references, unitsInContext);
}

void IfcProject::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    representationContexts = readReferences<IfcGeometricRepresentationContext>(parser);
    unitsInContext = readOptionalReference<IfcUnitAssignment>(parser);
}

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
    objectPlacement = readOptionalReference<IfcLocalPlacement>(parser);
}

void IfcPropertySingleValue::collectReferences(ReferenceList& references) const {
    addOptional(references, nominalValue);
}

void IfcPropertySingleValue::readAttributes(IfcParser& parser) {
    const char16_t* text = readText(parser);
    name = text ? text : u"";
    nominalValue = readOptionalReference<IfcValue>(parser);
}

void IfcPropertySet::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addMembers(references, hasProperties);
}

void IfcPropertySet::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    hasProperties = readReferences<IfcPropertySingleValue>(parser);
}

bool IfcPropertySet::isOrphaned() const { return hasNoLiveMember(hasProperties); }

void IfcRelAggregates::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addReference(references, relatingObject);
    addMembers(references, relatedObjects);
}

void IfcRelAggregates::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    relatingObject = readReference<IfcRoot>(parser);
    relatedObjects = readReferences<IfcRoot>(parser);
}

bool IfcRelAggregates::isOrphaned() const { return hasNoLiveMember(relatedObjects); }

void IfcRelContainedInSpatialStructure::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addMembers(references, relatedElements);
    addReference(references, relatingStructure);
}

void IfcRelContainedInSpatialStructure::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    relatedElements = readReferences<IfcProduct>(parser);
    relatingStructure = readReference<IfcProduct>(parser);
}

bool IfcRelContainedInSpatialStructure::isOrphaned() const { return hasNoLiveMember(relatedElements); }

void IfcRelDefinesByProperties::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addMembers(references, relatedObjects);
    addReference(references, relatingPropertyDefinition);
}

void IfcRelDefinesByProperties::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    relatedObjects = readReferences<IfcRoot>(parser);
    relatingPropertyDefinition = readReference<IfcPropertySet>(parser);
}

bool IfcRelDefinesByProperties::isOrphaned() const { return hasNoLiveMember(relatedObjects); }

void IfcRelDefinesByProperties::initRelation(const char* id, IFC::IfcEntity* history) {
    globalId = id;
    ownerHistory.value = dynamic_cast<IfcOwnerHistory*>(history);
    ownerHistory.isSet = ownerHistory.value != nullptr;
}

void IfcRelDefinesByProperties::addRelatedObject(IFC::IfcEntity* object) {
    if (auto* root = dynamic_cast<IfcRoot*>(object)) relatedObjects.items.push_back(root);
}

void IfcRelDefinesByProperties::setRelatingPropertyDefinition(IFC::IfcEntity* definition) {
    relatingPropertyDefinition = dynamic_cast<IfcPropertySet*>(definition);
}

std::int32_t IfcRelDefinesByProperties::collectRelatedObjects(std::deque<IFC::IfcEntity*>& objects) const {
    for (IfcRoot* object : relatedObjects.items) objects.push_back(object);
    return static_cast<std::int32_t>(relatedObjects.items.size());
}

void IfcRelDefinesByType::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addMembers(references, relatedObjects);
    addReference(references, relatingType);
}

void IfcRelDefinesByType::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    relatedObjects = readReferences<IfcRoot>(parser);
    relatingType = readReference<IfcWallType>(parser);
}

bool IfcRelDefinesByType::isOrphaned() const { return hasNoLiveMember(relatedObjects); }

void IfcRelVoidsElement::collectReferences(ReferenceList& references) const {
    IfcRoot::collectReferences(references);
    addReference(references, relatingBuildingElement);
    addReference(references, relatedOpeningElement);
}

void IfcRelVoidsElement::readAttributes(IfcParser& parser) {
    IfcRoot::readAttributes(parser);
    relatingBuildingElement = readReference<IfcProduct>(parser);
    relatedOpeningElement = readReference<IfcOpeningElement>(parser);
}

}  // namespace TESTSCHEMA

namespace TESTSCHEMA {

IFC::IfcEntity* createAnyEntity(MemoryBlock&) { return new AnyEntity; }

void AnyEntity::collectReferences(ReferenceList& references) const {
    for (IFC::IfcEntity* entity : referenced) references.push_back({entity, true, false});
}

void AnyEntity::readAttributes(IfcParser& parser) {
    referencedNumbers.clear();
    referenced.clear();
    int open = 0;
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
        parser.nextToken();
    }
}

}  // namespace TESTSCHEMA
