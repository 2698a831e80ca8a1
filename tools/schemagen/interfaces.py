"""The generic IFC:: interfaces that schema classes implement, and how each release binds to them.

The bodies live once in C++ (ifc/schemas/ClassSupport.h): templates and overloads that take the
release's attributes and classes, so that where the holders differ (a mandatory OwnerHistory in
the IFC2X releases, REAL direction ratios before IFC4, the type of RelatedObjects) the compiler
chooses by the member's type. The attribute names agree across the releases; each operation here
is a call that names them.
"""


class Interface:
    def __init__(self, name, declarations, render):
        self.name = name  # the IFC:: base class
        self.declarations = declarations  # member declarations inside the class
        self.render = render  # (schema, className, codecName) -> out-of-line bodies


def _root(schema, cls, codecName):
    return f"""const char* {cls}::getGlobalId() const {{ return GlobalId; }}

void {cls}::setGlobalId(const char* globalId) {{ GlobalId = globalId; }}

const char16_t* {cls}::getName() const {{ return ClassSupport::textOf(Name); }}
"""


def _product(schema, cls, codecName):
    return f"""IFC::VirtualLocalPlacement* {cls}::getRootPlacement() {{
    return ClassSupport::rootPlacement<IfcLocalPlacement>(ObjectPlacement);
}}
"""


def _localPlacement(schema, cls, codecName):
    return f"""void {cls}::setPlacementRelTo(IFC::IfcEntity* placement) {{
    ClassSupport::setReference(PlacementRelTo, placement);
}}

void {cls}::setRelativePlacement(IFC::IfcEntity* placement) {{
    ClassSupport::setReference(RelativePlacement, placement);
}}

IFC::IfcEntity* {cls}::getRelativePlacement() const {{ return RelativePlacement; }}

IFC::VirtualLocalPlacement* {cls}::getOutermostPlacement() const {{ return ClassSupport::outermostPlacement(this); }}
"""


def _axisPlacement3D(schema, cls, codecName):
    return f"""void {cls}::setPlacement(IFC::IfcEntity* location, IFC::IfcEntity* axis, IFC::IfcEntity* refDirection) {{
    ClassSupport::setReference(Location, location);
    ClassSupport::setReference(Axis, axis);
    ClassSupport::setReference(RefDirection, refDirection);
}}

IFC::IfcEntity* {cls}::getAxis() const {{ return Axis.isSet ? Axis.value : nullptr; }}

IFC::IfcEntity* {cls}::getRefDirection() const {{ return RefDirection.isSet ? RefDirection.value : nullptr; }}
"""


def _cartesianPoint(schema, cls, codecName):
    return f"""void {cls}::setCoordinates(std::vector<double> coordinates) {{
    ClassSupport::setNumbers(Coordinates, coordinates);
}}

std::vector<double> {cls}::getCoordinates() const {{ return ClassSupport::numbersOf(Coordinates); }}
"""


def _direction(schema, cls, codecName):
    return f"""IFC::DirectionRatios {cls}::getDirectionRatios() const {{
    return ClassSupport::directionRatios(DirectionRatios);
}}

void {cls}::setDirectionRatios(double x, double y, double z) {{
    ClassSupport::setNumbers(DirectionRatios, {{x, y, z}});
}}
"""


def _propertySet(schema, cls, codecName):
    return f"""void {cls}::initPropertySet(const char* globalId, IFC::IfcEntity* ownerHistory, const char16_t* name) {{
    ClassSupport::setReference(OwnerHistory, ownerHistory);
    ClassSupport::setText(Name, name);
    GlobalId = globalId;
}}

void {cls}::addProperty(IFC::IfcEntity* property) {{ ClassSupport::addMember(HasProperties, property); }}

IFC::IfcEntity* {cls}::takePropertyByName(std::u16string name) {{
    return ClassSupport::takeMemberByName(HasProperties, name);
}}
"""


def _property(schema, cls, codecName):
    return f"""void {cls}::setNameAndValue(const char16_t* name, const char16_t* value) {{
    ClassSupport::setNameAndValue<IfcIdentifier>(*this, name, value);
}}

void {cls}::setUnit(std::int32_t prefix, std::int32_t name, bool hasPrefix, std::int32_t unitType) {{
    ClassSupport::setSIUnit<IfcSIUnit>(Unit, prefix, name, hasPrefix, unitType);
}}

std::u16string {cls}::getPropertyName() const {{ return ClassSupport::wideText(ClassSupport::textOf(Name)); }}
"""


def _propertyRelation(schema, cls, codecName):
    return f"""void {cls}::initRelation(const char* globalId, IFC::IfcEntity* ownerHistory) {{
    GlobalId = globalId;
    ClassSupport::setReference(OwnerHistory, ownerHistory);
}}

void {cls}::addRelatedObject(IFC::IfcEntity* object) {{ ClassSupport::addMember(RelatedObjects, object); }}

void {cls}::setRelatingPropertyDefinition(IFC::IfcEntity* definition) {{
    ClassSupport::setReference(RelatingPropertyDefinition, definition);
}}

std::int32_t {cls}::collectRelatedObjects(std::deque<IFC::IfcEntity*>& relatedObjects) const {{
    return ClassSupport::collectMembers(RelatedObjects, relatedObjects);
}}
"""


def _project(schema, cls, codecName):
    return f"""void {cls}::setProjectName(const char16_t* name) {{ ClassSupport::setText(Name, name); }}
"""


def _unitAssignment(schema, cls, codecName):
    return f"""void {cls}::addUnit(IFC::IfcUnit* unit) {{
    if (unit) Units.items.push_back(unit);
}}
"""


def _namedUnit(schema, cls, codecName):
    return f"""std::u16string {cls}::getUnitTypeText() const {{
    return ClassSupport::enumerationText(EnumerationCodecs::{codecName("IfcUnitEnum")}, UnitType);
}}

std::u16string {cls}::getUnitName() const {{ return std::u16string(); }}

void {cls}::setUnitType(std::int32_t unitType) {{ UnitType = unitType; }}
"""


def _siUnit(schema, cls, codecName):
    return f"""std::u16string {cls}::getUnitName() const {{
    std::u16string name;
    if (Prefix.isSet) name = ClassSupport::enumerationText(EnumerationCodecs::{codecName("IfcSIPrefix")}, Prefix.value);
    return name + ClassSupport::enumerationText(EnumerationCodecs::{codecName("IfcSIUnitName")}, Name);
}}
"""


def _contextDependentUnit(schema, cls, codecName):
    return f"""std::u16string {cls}::getUnitName() const {{
    return ClassSupport::wideText(ClassSupport::textOf(Name));
}}
"""


def _otherUnit(schema, cls, codecName):
    return f"""std::u16string {cls}::getUnitTypeText() const {{ return std::u16string(); }}

std::u16string {cls}::getUnitName() const {{ return std::u16string(); }}

void {cls}::setUnitType(std::int32_t) {{}}
"""


def _parameterValue(schema, cls, codecName):
    return f"""void {cls}::setParameterValue(double parameter) {{ value = parameter; }}
"""


UNIT_DECLARATIONS = ["std::u16string getUnitTypeText() const override;", "std::u16string getUnitName() const override;",
                     "void setUnitType(std::int32_t unitType) override;"]

# class name -> interface; a subtype of a class named here inherits the interface and its bodies.
INTERFACES = {
    "IfcRoot": Interface("IFC::VirtualIfcRoot", [
        "const char* getGlobalId() const override;", "void setGlobalId(const char* globalId) override;",
        "const char16_t* getName() const override;"], _root),
    "IfcProduct": Interface("IFC::VirtualIfcProduct", [
        "IFC::VirtualLocalPlacement* getRootPlacement() override;"], _product),
    "IfcLocalPlacement": Interface("IFC::VirtualLocalPlacement", [
        "void setPlacementRelTo(IFC::IfcEntity* placement) override;",
        "void setRelativePlacement(IFC::IfcEntity* placement) override;",
        "IFC::IfcEntity* getRelativePlacement() const override;",
        "IFC::VirtualLocalPlacement* getOutermostPlacement() const override;"], _localPlacement),
    "IfcAxis2Placement3D": Interface("IFC::VirtualIfcAxis2Placement3D", [
        "void setPlacement(IFC::IfcEntity* location, IFC::IfcEntity* axis, IFC::IfcEntity* refDirection) override;",
        "IFC::IfcEntity* getAxis() const override;", "IFC::IfcEntity* getRefDirection() const override;"],
        _axisPlacement3D),
    "IfcCartesianPoint": Interface("IFC::VirtualIfcCartesianPoint", [
        "void setCoordinates(std::vector<double> coordinates) override;",
        "std::vector<double> getCoordinates() const override;"], _cartesianPoint),
    "IfcDirection": Interface("IFC::VirtualIfcDirection", [
        "IFC::DirectionRatios getDirectionRatios() const override;",
        "void setDirectionRatios(double x, double y, double z) override;"], _direction),
    "IfcPropertySet": Interface("IFC::VirtualPropertySet", [
        "void initPropertySet(const char* globalId, IFC::IfcEntity* ownerHistory, const char16_t* name) override;",
        "void addProperty(IFC::IfcEntity* property) override;",
        "IFC::IfcEntity* takePropertyByName(std::u16string name) override;"], _propertySet),
    "IfcPropertySingleValue": Interface("IFC::VirtualProperty", [
        "void setNameAndValue(const char16_t* name, const char16_t* value) override;",
        "void setUnit(std::int32_t prefix, std::int32_t name, bool hasPrefix, std::int32_t unitType) override;",
        "std::u16string getPropertyName() const override;"], _property),
    "IfcRelDefinesByProperties": Interface("IFC::VirtualPropertyRelation", [
        "void initRelation(const char* globalId, IFC::IfcEntity* ownerHistory) override;",
        "void addRelatedObject(IFC::IfcEntity* object) override;",
        "void setRelatingPropertyDefinition(IFC::IfcEntity* definition) override;",
        "std::int32_t collectRelatedObjects(std::deque<IFC::IfcEntity*>& relatedObjects) const override;"],
        _propertyRelation),
    "IfcRelOverridesProperties": None,  # inherits from IfcRelDefinesByProperties where it exists
    "IfcProject": Interface("IFC::IfcProjectVirtual", [
        "void setProjectName(const char16_t* name) override;"], _project),
    "IfcUnitAssignment": Interface("IFC::VirtualIfcUnitAssignment", [
        "void addUnit(IFC::IfcUnit* unit) override;"], _unitAssignment),
    "IfcNamedUnit": Interface("IFC::IfcUnit", UNIT_DECLARATIONS, _namedUnit),
    "IfcDerivedUnit": Interface("IFC::IfcUnit", UNIT_DECLARATIONS, _otherUnit),
    "IfcMonetaryUnit": Interface("IFC::IfcUnit", UNIT_DECLARATIONS, _otherUnit),
}

# Operations that a subtype overrides without adding the interface again.
OVERRIDES = {
    "IfcSIUnit": (["std::u16string getUnitName() const override;"], _siUnit),
    "IfcContextDependentUnit": (["std::u16string getUnitName() const override;"], _contextDependentUnit),
}

# Defined types with an interface.
TYPE_INTERFACES = {
    "IfcParameterValue": Interface("IFC::VirtuaIfcParameterValue", [
        "void setParameterValue(double parameter) override;"], _parameterValue),
}
