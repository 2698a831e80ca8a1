"""Where the classes of a release depart from its published EXPRESS schema.

One table per release. Each entry says what the generated classes do instead of what the schema
alone would give; the reason stands beside it.
"""

from dataclasses import dataclass, field

from .model import Value


@dataclass
class Departures:
    # (entity, attribute) -> the kind held instead of the schema's
    kinds: dict = field(default_factory=dict)
    # (entity, attribute) -> the name of the C++ member instead of the schema's. Only the member is
    # renamed: the attribute keeps its place, kind, flags and orphan rule, and is read and written as
    # the schema has it.
    names: dict = field(default_factory=dict)


TABLES = {
    "IFC2X_FINAL": Departures(kinds={
        # LongName is an IfcIdentifier in the schema; these classes hold it as an IfcLabel. Both
        # are texts, read and written alike.
        ("IfcProject", "LongName"): Value("IfcLabel"),
        ("IfcSpatialStructureElement", "LongName"): Value("IfcLabel"),
    }),
    "IFC2X2_PLATFORM": Departures(names={
        # The schema spells the crane rails' first attribute "OverallHight"; the same classes of the
        # later releases name it OverallHeight, and so does the member here. The file text is unchanged.
        ("IfcCraneRailAShapeProfileDef", "OverallHight"): "OverallHeight",
        ("IfcCraneRailFShapeProfileDef", "OverallHight"): "OverallHeight",
    }),
    "IFC2X2_FINAL": Departures(),
    "IFC2X3": Departures(),
    # Every IFC4 class holds what the schema declares (URI references, held as plain text, are the
    # uniform rule for a defined type without class, not a departure).
    "IFC4": Departures(),
    "IFC4X1": Departures(),
    "IFC4X2": Departures(),
}
