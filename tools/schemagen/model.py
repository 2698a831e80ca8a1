"""The classes of one schema release as the generated C++ holds them.

Built from the EXPRESS declarations by the uniform class pattern, then adjusted by the release's
departure table (departures.py). Every holder, reference flag and orphan rule that the emitter
writes comes from here.
"""

from dataclasses import dataclass, field
from typing import Optional, Union

from .express import Aggregate, Enumeration, Select, Simple

# The SELECT of units has no class in any release: its members implement IFC::IfcUnit instead.
UNIT_SELECT = "IfcUnit"
# Held as narrow UTF-8 text with readers and writers of its own.
GLOBAL_ID = "IfcGloballyUniqueId"


# --- attribute kinds ---

@dataclass(frozen=True)
class Ref:
    """A reference to an instance: an entity class, a select class or the unit interface."""
    target: str
    targetKind: str  # "entity", "select" or "unit"


@dataclass(frozen=True)
class Value:
    """A value of a defined type that has a class, held by value."""
    type: str


@dataclass(frozen=True)
class Enum:
    """An enumeration ordinal."""
    type: str


@dataclass(frozen=True)
class Scalar:
    """A base value; `via` names the defined type without class that the schema gave."""
    base: str  # REAL, INTEGER, NUMBER, STRING, BOOLEAN, LOGICAL, BINARY or GLOBALID
    via: Optional[str] = None


@dataclass(frozen=True)
class Aggr:
    kind: str  # LIST, SET, BAG or ARRAY
    lower: Optional[int]
    upper: Optional[int]  # None when unbounded
    element: "Kind"


Kind = Union[Ref, Value, Enum, Scalar, Aggr]


def innermost(kind):
    while isinstance(kind, Aggr):
        kind = kind.element
    return kind


def isReference(kind):
    return isinstance(innermost(kind), Ref)


def referenceFlags(kind, optional):
    """The (weak, looseMember) pair of the records that collectReferences gives the attribute;
    None for an attribute that holds no reference.

    A mandatory single reference is the only one that the keep walk and the drop propagation
    follow. The members of an aggregate are loose when exactly one of these holds: the aggregate is
    OPTIONAL, or its members are not entity instances (select members or inner aggregates).
    """
    if not isReference(kind):
        return None
    if isinstance(kind, Ref):
        return (1, 0) if optional else (0, 0)
    element = kind.element
    notEntity = isinstance(element, Aggr) or element.targetKind != "entity"
    return (1, int(optional != notEntity))


# --- classes ---

@dataclass
class Attribute:
    name: str  # the C++ member: the schema's name unless the departure table renames it
    kind: Kind
    optional: bool
    flags: Optional[tuple]  # (weak, looseMember) when the attribute holds references
    schemaName: str = ""  # the name the schema gives; set by the builder

    def __post_init__(self):
        self.schemaName = self.schemaName or self.name


@dataclass
class Entity:
    name: str
    supertype: Optional[str]
    abstract: bool
    attributes: list  # own explicit attributes, in schema order
    selects: list  # the selects that list the class
    derived: list  # inherited attributes that the class redeclares as DERIVE
    # Own aggregates the class depends on: attribute name -> minimum of live members. The class is
    # orphaned when one of these, or one its supertypes depend on, holds fewer.
    orphanMinimums: dict


@dataclass
class DefinedType:
    name: str
    value: Kind  # what the class holds; an Enum for the enumeration that a select lists
    selects: list


@dataclass
class SelectType:
    name: str
    members: list  # as the schema lists them
    selects: list  # the selects that list this one


@dataclass
class Schema:
    name: str
    entities: dict  # name -> Entity, in schema order
    definedTypes: dict  # name -> DefinedType, only those that have a class
    selects: dict  # name -> SelectType, only those that have a class
    enumerations: dict  # name -> literals, for the enumerations that some attribute holds
    typeDecls: dict  # every TYPE of the schema, as declared

    def supertypes(self, name):
        """The class and its supertypes, root last."""
        chain = []
        while name:
            chain.append(self.entities[name])
            name = chain[-1].supertype
        return chain

    def allAttributes(self, name):
        """Every explicit attribute that the class reads, inherited ones first."""
        return [a for e in reversed(self.supertypes(name)) for a in e.attributes]

    def derivedAttributes(self, name):
        """The inherited attributes that the class or a supertype redeclares as DERIVE."""
        return {a for e in self.supertypes(name) for a in e.derived}

    def orphanMinimums(self, name):
        """Every aggregate the class depends on, inherited ones included; empty when none."""
        minimums = {}
        for entity in reversed(self.supertypes(name)):
            minimums.update(entity.orphanMinimums)
        return minimums

    def codedEnumerations(self):
        """Every literal list that needs a codec: the enumerations, and the enumeration that a
        select lists (IfcNullStyle), whose class holds its one literal."""
        coded = dict(self.enumerations)
        for t in self.definedTypes.values():
            if isinstance(t.value, Enum):
                coded[t.name] = self.typeDecls[t.name].underlying.literals
        return coded

    def registryNames(self):
        """Every name a file may give an instance or an inline typed value: the entities and the
        defined types that have a class."""
        return list(self.entities) + list(self.definedTypes)


# --- building ---

class DepartureError(Exception):
    pass


def build(decl, departures):
    """Builds the Schema of an EXPRESS SchemaDecl, applying the release's departure table."""
    _checkDepartures(decl, departures)
    return _Builder(decl, departures).schema()


def _checkDepartures(decl, departures):
    """Every entry must name an attribute that the entity itself declares: an entry that no class
    takes up would silently change nothing."""
    for table in (departures.kinds, departures.names):
        for entity, attribute in table:
            declared = decl.entities.get(entity)
            if declared is None:
                raise DepartureError(f"{decl.name} has no entity {entity}")
            if attribute not in [a.name for a in declared.attributes]:
                raise DepartureError(f"{decl.name} {entity} declares no attribute {attribute}")


class _Builder:
    def __init__(self, decl, departures):
        self.decl = decl
        self.departures = departures
        self.selectMembers = {n: t.underlying.members for n, t in decl.types.items()
                              if isinstance(t.underlying, Select)}
        listed = {m for members in self.selectMembers.values() for m in members}
        # A defined type has a class only when a select lists it: only then can a file give it as
        # a typed value.
        self.classedTypes = {n for n in decl.types if n in listed and n not in self.selectMembers}
        self.parents = {}
        for select, members in self.selectMembers.items():
            if select != UNIT_SELECT:
                for member in members:
                    self.parents.setdefault(member, []).append(select)

    def schema(self):
        decl = self.decl
        definedTypes = {n: DefinedType(n, self.typeValue(n), self.parents.get(n, []))
                        for n in decl.types if n in self.classedTypes}
        selects = {n: SelectType(n, members, self.parents.get(n, []))
                   for n, members in self.selectMembers.items() if n != UNIT_SELECT}
        entities = {n: self.entity(e) for n, e in decl.entities.items()}
        # An enumeration that no attribute holds gets no codec.
        held = {innermost(a.kind).type for e in entities.values() for a in e.attributes
                if isinstance(innermost(a.kind), Enum)}
        enumerations = {n: t.underlying.literals for n, t in decl.types.items()
                        if isinstance(t.underlying, Enumeration) and n in held}
        return Schema(decl.name, entities, definedTypes, selects, enumerations, decl.types)

    def entity(self, decl):
        attributes = []
        for a in decl.attributes:
            kind = self.departures.kinds.get((decl.name, a.name)) or self.kind(a.type)
            member = self.departures.names.get((decl.name, a.name), a.name)
            attributes.append(Attribute(member, kind, a.optional, referenceFlags(kind, a.optional), a.name))
        return Entity(decl.name, decl.supertype, decl.abstract, attributes,
                      self.parents.get(decl.name, []), [attr for _, attr in decl.derived],
                      _orphanMinimums(attributes))

    def typeValue(self, name):
        underlying = self.decl.types[name].underlying
        if isinstance(underlying, Enumeration):
            return Enum(name)
        return self.kind(underlying)

    def kind(self, declared):
        if isinstance(declared, Simple):
            return Scalar(declared.name)
        if isinstance(declared, Aggregate):
            return Aggr(declared.kind, declared.lower, declared.upper, self.kind(declared.element))
        name = declared.name
        if name in self.decl.entities:
            return Ref(name, "entity")
        if name == UNIT_SELECT:
            return Ref(name, "unit")
        if name in self.selectMembers:
            return Ref(name, "select")
        if name in self.classedTypes:
            return Value(name)
        if name == GLOBAL_ID:
            return Scalar("GLOBALID", name)
        underlying = self.decl.types[name].underlying
        if isinstance(underlying, Enumeration):
            return Enum(name)
        # A defined type without class is held as what it is defined over.
        inner = self.kind(underlying)
        return Scalar(inner.base, name) if isinstance(inner, Scalar) else inner


def _orphanMinimums(attributes):
    """A class depends on each mandatory aggregate of references (LIST, SET or BAG) that it declares
    with a lower bound of one or more: with fewer live members the instance would be invalid. An
    OPTIONAL aggregate is written unset instead, and aggregates of values or of aggregates never lose
    members."""
    return {a.name: a.kind.lower for a in attributes
            if isinstance(a.kind, Aggr) and not a.optional and isinstance(a.kind.element, Ref)
            and (a.kind.lower or 0) >= 1}
