"""The generic IFC:: interfaces that schema classes implement, and their bodies.

The bodies are written once here and rendered per release: the attribute names agree across the
releases, and where the holders differ (a mandatory OwnerHistory in the IFC2X releases, REAL
direction ratios before IFC4, the type of RelatedObjects) the fragments are chosen from the
release's model. Instances that an operation creates are handed to the parser that owns the
model (ClassSupport::adopt...), so they are freed with it and written like the others.
"""

from .model import Aggr, Ref, Scalar, Value


class Interface:
    def __init__(self, name, declarations, render):
        self.name = name  # the IFC:: base class
        self.declarations = declarations  # member declarations inside the class
        self.render = render  # (schema, className, codecName) -> out-of-line bodies


def _attribute(schema, className, name):
    for attribute in schema.allAttributes(className):
        if attribute.name == name:
            return attribute
    raise KeyError(f"{schema.name} {className}.{name}")


def _setReference(schema, className, name, expression):
    """Stores an IfcEntity pointer, cast to the attribute's class, as the attribute: an OPTIONAL one is
    set only when the cast succeeds."""
    attribute = _attribute(schema, className, name)
    target = attribute.kind.target if attribute.kind.targetKind != "unit" else "IFC::IfcUnit"
    cast = f"dynamic_cast<{target}*>({expression})"
    if attribute.optional:
        return f"{name}.value = {cast};\n    {name}.isSet = {name}.value != nullptr;"
    return f"{name} = {cast};"


def _setPointer(schema, className, name, expression):
    """Stores a pointer of the attribute's class as the attribute."""
    if _attribute(schema, className, name).optional:
        return f"{name}.value = {expression};\n    {name}.isSet = true;"
    return f"{name} = {expression};"


def _setText(schema, className, name, expression):
    """Stores a text pointer in a text attribute (a defined type over STRING, or STRING itself)."""
    attribute = _attribute(schema, className, name)
    member = name + (".value" if attribute.optional else "")
    if isinstance(attribute.kind, Value):
        member += ".value"
    if attribute.optional:
        return f"{member} = {expression};\n    {name}.isSet = true;"
    return f"{member} = {expression};"


def _text(schema, className, name, owner=""):
    """An expression giving the attribute's text, or null when an OPTIONAL one is unset; `owner` is the
    object's access path ("(*at)->"), empty for the object itself."""
    attribute = _attribute(schema, className, name)
    inner = owner + name + (".value" if attribute.optional else "")
    if isinstance(attribute.kind, Value):
        inner += ".value"
    return f"({owner}{name}.isSet ? {inner} : nullptr)" if attribute.optional else inner


def _numberOf(kind, expression):
    """The double held by an aggregate element: a defined-type value or a plain REAL."""
    return f"{expression}.value" if isinstance(kind, Value) else expression


def _makeNumber(kind, expression):
    if isinstance(kind, Value):
        return f"{{\n        {kind.type} element;\n        element.value = {expression};\n        " \
               f"{{list}}.items.push_back(element);\n    }}"
    return f"{{list}}.items.push_back({expression});"


def _root(schema, cls, codecName):
    return f"""const char* {cls}::getGlobalId() const {{ return GlobalId; }}

void {cls}::setGlobalId(const char* globalId) {{ GlobalId = globalId; }}

const char16_t* {cls}::getName() const {{ return {_text(schema, cls, "Name")}; }}
"""


def _product(schema, cls, codecName):
    placement = _attribute(schema, cls, "ObjectPlacement")
    assert placement.optional
    return f"""IFC::VirtualLocalPlacement* {cls}::getRootPlacement() {{
    if (!ObjectPlacement.isSet) {{
        // A product without placement gets an empty local placement of its own. It is marked as made by the
        // program and given to the parser, which writes and frees it with the instances it read.
        auto* placement = new IfcLocalPlacement();
        if (!ClassSupport::adoptInstance(placement)) return nullptr;
        placement->id = -6;
        ObjectPlacement.value = placement;
        ObjectPlacement.isSet = true;
        return placement;
    }}
    auto* local = dynamic_cast<IFC::VirtualLocalPlacement*>(ObjectPlacement.value);
    if (!local) return nullptr;
    IFC::VirtualLocalPlacement* outermost = local->getOutermostPlacement();
    return outermost ? outermost : local;
}}
"""


def _localPlacement(schema, cls, codecName):
    return f"""void {cls}::setPlacementRelTo(IFC::IfcEntity* placement) {{
    {_setReference(schema, cls, "PlacementRelTo", "placement")}
}}

void {cls}::setRelativePlacement(IFC::IfcEntity* placement) {{
    {_setReference(schema, cls, "RelativePlacement", "placement")}
}}

IFC::IfcEntity* {cls}::getRelativePlacement() const {{ return RelativePlacement; }}

IFC::VirtualLocalPlacement* {cls}::getOutermostPlacement() const {{
    // Files may chain placements in a circle; the walk stops at the first placement seen before.
    std::unordered_set<const {cls}*> seen{{this}};
    const {cls}* outermost = nullptr;
    for (const {cls}* current = this; current->PlacementRelTo.isSet;) {{
        auto* parent = dynamic_cast<const {cls}*>(current->PlacementRelTo.value);
        if (!parent || !seen.insert(parent).second) break;
        outermost = parent;
        current = parent;
    }}
    return const_cast<{cls}*>(outermost);
}}
"""


def _axisPlacement3D(schema, cls, codecName):
    return f"""void {cls}::setPlacement(IFC::IfcEntity* location, IFC::IfcEntity* axis, IFC::IfcEntity* refDirection) {{
    {_setReference(schema, cls, "Location", "location")}
    {_setReference(schema, cls, "Axis", "axis")}
    {_setReference(schema, cls, "RefDirection", "refDirection")}
}}

IFC::IfcEntity* {cls}::getAxis() const {{ return Axis.isSet ? Axis.value : nullptr; }}

IFC::IfcEntity* {cls}::getRefDirection() const {{ return RefDirection.isSet ? RefDirection.value : nullptr; }}
"""


def _cartesianPoint(schema, cls, codecName):
    element = _attribute(schema, cls, "Coordinates").kind.element
    append = _makeNumber(element, "coordinate").replace("{list}", "Coordinates")
    return f"""void {cls}::setCoordinates(std::vector<double> coordinates) {{
    Coordinates.items.clear();
    for (double coordinate : coordinates) {append}
}}

std::vector<double> {cls}::getCoordinates() const {{
    std::vector<double> coordinates;
    coordinates.reserve(Coordinates.items.size());
    for (const auto& coordinate : Coordinates.items) coordinates.push_back({_numberOf(element, "coordinate")});
    return coordinates;
}}
"""


def _direction(schema, cls, codecName):
    element = _attribute(schema, cls, "DirectionRatios").kind.element
    append = _makeNumber(element, "ratio").replace("{list}", "DirectionRatios")
    return f"""IFC::DirectionRatios {cls}::getDirectionRatios() const {{
    // A direction read with fewer ratios than the schema asks for gives 0 for the missing ones.
    IFC::DirectionRatios ratios;
    const auto& items = DirectionRatios.items;
    if (items.size() > 0) ratios.x = {_numberOf(element, "items[0]")};
    if (items.size() > 1) ratios.y = {_numberOf(element, "items[1]")};
    if (items.size() > 2) ratios.z = {_numberOf(element, "items[2]")};
    ratios.nonZero = !(ratios.x == 0.0 && ratios.y == 0.0 && ratios.z == 0.0);
    return ratios;
}}

void {cls}::setDirectionRatios(double x, double y, double z) {{
    DirectionRatios.items.clear();
    for (double ratio : {{x, y, z}}) {append}
}}
"""


def _propertySet(schema, cls, codecName):
    properties = _attribute(schema, cls, "HasProperties").kind.element.target
    return f"""void {cls}::initPropertySet(const char* globalId, IFC::IfcEntity* ownerHistory, const char16_t* name) {{
    {_setReference(schema, cls, "OwnerHistory", "ownerHistory")}
    {_setText(schema, cls, "Name", "name")}
    GlobalId = globalId;
}}

void {cls}::addProperty(IFC::IfcEntity* property) {{
    if (auto* member = dynamic_cast<{properties}*>(property)) HasProperties.items.push_back(member);
}}

IFC::IfcEntity* {cls}::takePropertyByName(std::u16string name) {{
    auto& items = HasProperties.items;
    for (auto at = items.begin(); at != items.end(); ++at) {{
        const char16_t* text = {_text(schema, properties, "Name", "(*at)->")};
        if (text && name == text) {{
            IFC::IfcEntity* found = *at;
            items.erase(at);
            return found;
        }}
    }}
    return nullptr;
}}
"""


def _property(schema, cls, codecName):
    return f"""void {cls}::setNameAndValue(const char16_t* name, const char16_t* value) {{
    auto* text = new IfcIdentifier();
    text->value = value;
    if (!ClassSupport::adoptInline(text)) return;
    {_setText(schema, cls, "Name", "name")}
    {_setPointer(schema, cls, "NominalValue", "text")}
}}

void {cls}::setUnit(std::int32_t prefix, std::int32_t name, bool hasPrefix, std::int32_t unitType) {{
    auto* unit = new IfcSIUnit();
    if (!ClassSupport::adoptInstance(unit)) return;
    unit->setUnitType(unitType);
    unit->Prefix.isSet = hasPrefix;
    if (hasPrefix) unit->Prefix.value = prefix;
    unit->Name = name;
    {_setPointer(schema, cls, "Unit", "unit")}
}}

std::u16string {cls}::getPropertyName() const {{
    const char16_t* text = {_text(schema, cls, "Name")};
    return text ? std::u16string(text) : std::u16string();
}}
"""


def _propertyRelation(schema, cls, codecName):
    related = _attribute(schema, cls, "RelatedObjects").kind.element.target
    return f"""void {cls}::initRelation(const char* globalId, IFC::IfcEntity* ownerHistory) {{
    GlobalId = globalId;
    {_setReference(schema, cls, "OwnerHistory", "ownerHistory")}
}}

void {cls}::addRelatedObject(IFC::IfcEntity* object) {{
    if (auto* member = dynamic_cast<{related}*>(object)) RelatedObjects.items.push_back(member);
}}

void {cls}::setRelatingPropertyDefinition(IFC::IfcEntity* definition) {{
    {_setReference(schema, cls, "RelatingPropertyDefinition", "definition")}
}}

std::int32_t {cls}::collectRelatedObjects(std::deque<IFC::IfcEntity*>& relatedObjects) const {{
    for (auto* member : RelatedObjects.items) relatedObjects.push_back(member);
    return static_cast<std::int32_t>(RelatedObjects.items.size());
}}
"""


def _project(schema, cls, codecName):
    return f"""void {cls}::setProjectName(const char16_t* name) {{
    {_setText(schema, cls, "Name", "name")}
}}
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
    const char16_t* name = {_text(schema, cls, "Name")};
    return name ? std::u16string(name) : std::u16string();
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
