"""How each attribute kind is held, read, written and reported in the generated C++.

One mapping for every release: the model's kinds (model.py) come in, C++ fragments go out. The
fragments call the parser's and writer's value routines and the helpers of
ifc/schemas/ClassSupport.h.
"""

from .model import Aggr, Enum, Ref, Scalar, Value

SCALAR_TYPES = {
    "REAL": "double", "NUMBER": "double", "INTEGER": "std::int32_t",
    "BOOLEAN": "std::int32_t", "LOGICAL": "std::int32_t",
    "STRING": "const char16_t*", "BINARY": "const char*", "GLOBALID": "const char*",
}
SCALAR_DEFAULTS = {
    "REAL": "0.0", "NUMBER": "0.0", "INTEGER": "0", "BOOLEAN": "0", "LOGICAL": "0",
    "STRING": "u\"\"", "BINARY": "\"\"", "GLOBALID": "\"\"",
}
SCALAR_READERS = {
    "REAL": "parser.readReal()", "NUMBER": "parser.readReal()", "INTEGER": "parser.readInteger()",
    "BOOLEAN": "parser.readBoolean()", "LOGICAL": "parser.readLogical()",
    "STRING": "ClassSupport::readText(parser)", "BINARY": "parser.readBinary()",
    "GLOBALID": "parser.readGlobalId()",
}
SCALAR_WRITERS = {
    "REAL": "writer.writeReal({})", "NUMBER": "writer.writeNumber({})",
    "INTEGER": "writer.writeInteger({})",
    "BOOLEAN": "ClassSupport::writeEnumeration(writer, EnumerationCodecs::BooleanDataType, {})",
    "LOGICAL": "ClassSupport::writeEnumeration(writer, EnumerationCodecs::LogicalDataType, {})",
    "STRING": "writer.writeString({})", "BINARY": "writer.writeBinary({})",
    "GLOBALID": "writer.writeGlobalId({})",
}
# OPTIONAL scalars: the helper that reads the whole holder.
OPTIONAL_SCALAR_READERS = {
    "REAL": "ClassSupport::readOptionalReal(parser)", "NUMBER": "ClassSupport::readOptionalReal(parser)",
    "INTEGER": "ClassSupport::readOptionalInteger(parser)",
    "BOOLEAN": "ClassSupport::readOptionalBoolean(parser)",
    "LOGICAL": "ClassSupport::readOptionalLogical(parser)",
    "STRING": "ClassSupport::readOptionalText(parser)",
    "BINARY": "ClassSupport::readOptionalBinary(parser)",
    "GLOBALID": "ClassSupport::readOptionalGlobalId(parser)",
}


def targetType(ref):
    return "IFC::IfcUnit" if ref.targetKind == "unit" else ref.target


def elementType(kind):
    """The C++ type of one element of an aggregate (or of a plain holder)."""
    if isinstance(kind, Ref):
        return targetType(kind) + "*"
    if isinstance(kind, Value):
        return kind.type
    if isinstance(kind, Enum):
        return "std::int32_t"
    if isinstance(kind, Scalar):
        return SCALAR_TYPES[kind.base]
    return f"IFC::List<{elementType(kind.element)}>"


NUMBER_KINDS = {"REAL": "Real", "NUMBER": "Number", "INTEGER": "Integer"}


def numberKind(kind, definedTypes):
    """How a defined type over `kind` is written when it is one number (IFC::NumberKind), directly
    or through the defined type it is declared over; None for every other value. Lists of such
    types hold plain numbers."""
    if isinstance(kind, Value):
        return numberKind(definedTypes[kind.type].value, definedTypes)
    if isinstance(kind, Scalar):
        return NUMBER_KINDS.get(kind.base)
    return None


def holderType(kind, optional):
    base = elementType(kind)
    return f"IFC::Optional<{base}>" if optional else base


def holderDefault(kind, optional):
    """The initialiser of a new holder, or None when the type's own default is right."""
    if optional or isinstance(kind, (Aggr, Value)):
        return None
    if isinstance(kind, Ref):
        return "nullptr"
    if isinstance(kind, Enum):
        return "0"
    return SCALAR_DEFAULTS[kind.base]


def codecRef(kind, codecName):
    return f"EnumerationCodecs::{codecName(kind.type)}"


def _listReadType(element):
    """The T of readList<T> for an aggregate's elements."""
    if isinstance(element, Ref):
        return targetType(element)
    if isinstance(element, Value):
        return element.type
    if isinstance(element, Scalar):
        return SCALAR_TYPES[element.base]
    raise ValueError(element)


def _special(kind):
    """Aggregates whose elements the parser's list templates do not read: enumerations and BINARY."""
    element = kind.element
    if isinstance(element, Scalar) and element.base in ("NUMBER", "BOOLEAN", "LOGICAL", "GLOBALID"):
        raise ValueError(f"no list reader for {element.base} elements")
    return isinstance(element, Enum) or (isinstance(element, Scalar) and element.base == "BINARY")


def readStatement(member, kind, optional, codecName):
    """The statement that reads the attribute into `member`."""
    if isinstance(kind, Ref):
        reader = "readOptional" if optional else "readEntityRef"
        return f"{member} = parser.{reader}<{targetType(kind)}>();"
    if isinstance(kind, Value):
        # Read in place: the class's member is not made again and copied over.
        reader = "readOptional" if optional else "readDefinedType"
        return f"parser.{reader}({member});"
    if isinstance(kind, Enum):
        helper = "readOptionalEnumeration" if optional else "readEnumeration"
        return f"{member} = ClassSupport::{helper}(parser, {codecRef(kind, codecName)});"
    if isinstance(kind, Scalar):
        return f"{member} = {(OPTIONAL_SCALAR_READERS if optional else SCALAR_READERS)[kind.base]};"
    element = kind.element
    if isinstance(element, Aggr):
        if optional:
            return f"{member} = parser.readOptionalList<{elementType(element)}>();"
        return f"{member} = parser.readListOfLists<{_listReadType(element.element)}>();"
    if _special(kind):
        if isinstance(element, Enum):
            call = f"readEnumerationList(parser, {codecRef(element, codecName)})"
        else:
            call = "readBinaryList(parser)"
        if optional:
            return f"{member} = ClassSupport::readOptional{call[4:]};"
        return f"{member} = ClassSupport::{call};"
    reader = "readOptionalList" if optional else "readList"
    return f"{member} = parser.{reader}<{_listReadType(element)}>();"


def writeStatement(member, kind, optional, codecName):
    """The statement that writes the attribute held in `member`."""
    if isinstance(kind, Ref):
        return f"writer.writeOptional({member});" if optional else f"writer.writeEntityRef({member});"
    if isinstance(kind, Value):
        return f"writer.writeOptional({member});" if optional else f"{member}.writeAttributes(writer);"
    if isinstance(kind, Enum):
        helper = "writeOptionalEnumeration" if optional else "writeEnumeration"
        return f"ClassSupport::{helper}(writer, {codecRef(kind, codecName)}, {member});"
    if isinstance(kind, Scalar):
        if optional:
            inner = SCALAR_WRITERS[kind.base].format(member + ".value")
            return f"if ({member}.isSet) {inner}; else writer.writeUnset();"
        return SCALAR_WRITERS[kind.base].format(member) + ";"
    element = kind.element
    if isinstance(element, Aggr):
        return f"writer.writeOptionalList({member});" if optional else f"writer.writeListOfLists({member});"
    if _special(kind):
        if isinstance(element, Enum):
            call = f"writeEnumerationList(writer, {codecRef(element, codecName)}, "
        else:
            call = "writeBinaryList(writer, "
        if optional:
            return f"if ({member}.isSet) ClassSupport::{call}{member}.value); else writer.writeUnset();"
        return f"ClassSupport::{call}{member});"
    return f"writer.writeOptionalList({member});" if optional else f"writer.writeList({member});"


def collectStatements(member, kind, optional, flags):
    """The statements that report the attribute's references; empty when it holds none."""
    if flags is None:
        return []
    weak = "true" if flags[0] else "false"
    loose = "true" if flags[1] else "false"
    if isinstance(kind, Ref):
        if optional:
            return [f"if ({member}.isSet) ClassSupport::addReference(references, {member}.value, true, false);"]
        return [f"if ({member}) ClassSupport::addReference(references, {member}, false, false);"]
    items = f"{member}.value.items" if optional else f"{member}.items"
    guard = f"if ({member}.isSet) " if optional else ""
    if isinstance(kind.element, Aggr):
        return [f"{guard}for (const auto& inner : {items}) for (auto* member : inner.items) "
                f"ClassSupport::addReference(references, member, {weak}, {loose});"]
    return [f"{guard}for (auto* member : {items}) ClassSupport::addReference(references, member, {weak}, {loose});"]
