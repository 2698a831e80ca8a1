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
    # Members named as the system knows these attributes where the published schema names them otherwise.
    # Only the C++ member differs: each value keeps its place, kind, flags and orphan rule, and files give
    # and get it as before.
    "IFC2X2_FINAL": Departures(names={
        # The text style's character appearance (its colour), under the name IFC2X3's classes give it.
        ("IfcTextStyle", "CharacterGlyphAppearance"): "TextCharacterAppearance",
        # The five LOGICAL states of a styled layer, numbered in the order the file gives them: on, on in
        # all views, frozen, frozen in all views, blocked.
        ("IfcPresentationLayerAssignmentWithStyle", "LayerOn"): "LayerState1",
        ("IfcPresentationLayerAssignmentWithStyle", "LayerOnInAllViews"): "LayerState2",
        ("IfcPresentationLayerAssignmentWithStyle", "LayerFrozen"): "LayerState3",
        ("IfcPresentationLayerAssignmentWithStyle", "LayerFrozenInAllViews"): "LayerState4",
        ("IfcPresentationLayerAssignmentWithStyle", "LayerBlocked"): "LayerState5",
        # What a texture coordinate (a texture map or generator) references is the surface style that
        # holds the textures, not a texture: the member says so.
        ("IfcTextureCoordinate", "Texture"): "TextureStyle",
        # The points a vertex-based texture map lays its texture vertices on (here one poly loop), under
        # the name IFC2X3's classes give them.
        ("IfcVertexBasedTextureMap", "VertexBasedGeometry"): "TexturePoints",
        # The vertex-based maps of a texture map, under the name IFC2X3's classes give them.
        ("IfcTextureMap", "VertexBasedTextures"): "TextureMaps",
    }),
    "IFC2X3": Departures(),
    # Every IFC4 class holds what the schema declares (URI references, held as plain text, are the
    # uniform rule for a defined type without class, not a departure).
    "IFC4": Departures(),
    "IFC4X1": Departures(),
    # Every IFC4X2 class holds what the schema declares, the facility level and the bridge classes
    # included: the placement reference that moved up to IfcObjectPlacement, IfcNullStyle's literal
    # and the "*" of derived redeclarations all follow from the schema by the uniform rules.
    "IFC4X2": Departures(),
}
