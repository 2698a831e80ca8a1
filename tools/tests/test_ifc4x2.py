"""IFC4X2 as generated from its published schema: its own codecs beside IFC4X1's, the new classes, the
facility level and the placement reference that moved up to IfcObjectPlacement."""
import unittest
from unittest import mock

import generate_schemas
from schemagen import codecplans, codecs
from schemagen.model import Aggr, Enum, Ref
from tests import releases

# The enumerations that IFC4X2 brings, and those whose IFC4X1 lists it extends.
NEW = ("IfcBearingTypeEnum", "IfcBridgePartTypeEnum", "IfcBridgeTypeEnum", "IfcCaissonFoundationTypeEnum",
       "IfcTendonConduitTypeEnum", "IfcVibrationDamperTypeEnum")
EXTENDED = ("IfcBeamTypeEnum", "IfcBuildingElementPartTypeEnum", "IfcBuildingSystemTypeEnum", "IfcColumnTypeEnum",
            "IfcCoveringTypeEnum", "IfcDiscreteAccessoryTypeEnum", "IfcElementAssemblyTypeEnum",
            "IfcGeographicElementTypeEnum", "IfcMechanicalFastenerTypeEnum", "IfcMemberTypeEnum", "IfcPlateTypeEnum",
            "IfcProjectionElementTypeEnum", "IfcReinforcingBarTypeEnum", "IfcSlabTypeEnum",
            "IfcSurfaceFeatureTypeEnum", "IfcVibrationIsolatorTypeEnum", "IfcWallTypeEnum")


class Ifc4x2Test(releases.ReleaseTest):
    RELEASE = "IFC4X2"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.ifc4x1 = cls.schemas["IFC4X1"]

    def attributes(self, entity):
        return [(a.name, a.kind, a.optional, a.flags) for a in self.release.allAttributes(entity)]

    def test_new_names_of_the_registry(self):
        self.assertEqual(set(self.release.registryNames()) - set(self.ifc4x1.registryNames()), {
            "IfcBearing", "IfcBearingType", "IfcBridge", "IfcBridgePart", "IfcCaissonFoundation",
            "IfcCaissonFoundationType", "IfcDeepFoundation", "IfcDeepFoundationType", "IfcFacility",
            "IfcFacilityPart", "IfcRelPositions", "IfcTendonConduit", "IfcTendonConduitType", "IfcVibrationDamper",
            "IfcVibrationDamperType"})
        self.assertLessEqual(set(self.ifc4x1.registryNames()), set(self.release.registryNames()))

    def test_own_codecs_of_the_new_and_extended_lists(self):
        coded = self.release.codedEnumerations()
        for enumeration, literals in coded.items():
            codec = self.used["IFC4X2"][enumeration]
            self.assertEqual(codec.literals, list(literals), enumeration)
            if enumeration not in NEW + EXTENDED:
                self.assertIs(codec, self.used["IFC4X1"][enumeration], enumeration)
                continue
            self.assertEqual(codec.release, "IFC4X2", enumeration)
            self.assertEqual(codec.name, enumeration + ("_IFC4X2" if enumeration in EXTENDED else ""))
            self.assertEqual(list(literals[-2:]), ["USERDEFINED", "NOTDEFINED"], enumeration)
            if enumeration in EXTENDED:
                # The IFC4X1 literals in their order, the new ones just ahead of the two final literals.
                before = self.ifc4x1.codedEnumerations()[enumeration]
                self.assertEqual(list(literals[:len(before) - 2]), list(before[:-2]), enumeration)
                self.assertGreater(len(literals), len(before), enumeration)
        self.assertEqual(len(coded), 216)  # the 215 enumerations and IfcNullStyle's literal

    def test_codecs_that_depart_from_the_plan_are_refused(self):
        base = self.used["IFC4X1"]
        cases = (
            # An enumeration outside the 23 gets a codec of its own, as when the two schemas' door lists part.
            ("IfcDoorTypeEnum", codecs.Codec("IfcDoorTypeEnum_IFC4X2", "IfcDoorTypeEnum", ["DOOR"], "IFC4X2"),
             "IFC4X2 own codecs: unexpected IfcDoorTypeEnum_IFC4X2"),
            # One of the 23 shares IFC4X1's, whose USERDEFINED and NOTDEFINED stand elsewhere.
            ("IfcWallTypeEnum", base["IfcWallTypeEnum"], "IFC4X2 own codecs: missing IfcWallTypeEnum_IFC4X2"),
            # One is served by a release whose codecs IFC4X2 was never meant to borrow.
            ("IfcRoofTypeEnum", self.used["IFC2X3"]["IfcRoofTypeEnum"],
             "enumerations served by IFC2X2_FINAL's codecs: unexpected IfcRoofTypeEnum"),
        )
        for enumeration, codec, message in cases:
            used = {"IFC4X1": base, "IFC4X2": dict(self.used["IFC4X2"])}
            used["IFC4X2"][enumeration] = codec
            with self.subTest(enumeration), self.assertRaisesRegex(codecplans.CodecPlanError, message):
                codecplans.checkPlans(used)

    def test_a_change_of_codec_order_is_refused(self):
        # IFC4X2 ahead of IFC4X1 would take the plain names and leave IFC4X1 the suffixed ones.
        order = ("IFC4X2",) + tuple(r for r in codecs.RELEASE_ORDER if r != "IFC4X2")
        refused = "IFC4X2 own codecs: unexpected IfcActionRequestTypeEnum"
        with mock.patch.object(codecs, "RELEASE_ORDER", order), \
                self.assertRaisesRegex(codecplans.CodecPlanError, refused):
            generate_schemas.loadReleases(releases.SCHEMAS)

    def test_facility_level(self):
        chains = {
            "IfcBuilding": ["IfcBuilding", "IfcFacility", "IfcSpatialStructureElement"],
            "IfcBridge": ["IfcBridge", "IfcFacility", "IfcSpatialStructureElement"],
            "IfcBuildingStorey": ["IfcBuildingStorey", "IfcFacilityPart", "IfcSpatialStructureElement"],
            "IfcBridgePart": ["IfcBridgePart", "IfcFacilityPart", "IfcSpatialStructureElement"],
            "IfcSite": ["IfcSite", "IfcSpatialStructureElement", "IfcSpatialElement"],
        }
        for entity, chain in chains.items():
            self.assertEqual([e.name for e in self.release.supertypes(entity)][:3], chain, entity)
        for level in ("IfcFacility", "IfcFacilityPart"):
            self.assertFalse(self.release.entities[level].abstract, level)
            self.assertEqual(self.attributes(level), self.attributes("IfcSpatialStructureElement"), level)
            self.assertEqual(len(self.attributes(level)), 9, level)
        self.assertEqual(self.attributes("IfcBridgePart")[9], ("PredefinedType", Enum("IfcBridgePartTypeEnum"), True,
                                                                None))

    def test_placement_reference_belongs_to_every_object_placement(self):
        relTo = ("PlacementRelTo", Ref("IfcObjectPlacement", "entity"), True, (1, 0))
        self.assertEqual(self.attributes("IfcObjectPlacement"), [relTo])
        for placement in ("IfcLocalPlacement", "IfcLinearPlacement", "IfcGridPlacement"):
            self.assertEqual(self.attributes(placement)[0], relTo, placement)
            self.assertEqual(self.release.entities[placement].supertype, "IfcObjectPlacement", placement)
        self.assertEqual([a[0] for a in self.attributes("IfcLinearPlacement")],
                         ["PlacementRelTo", "PlacementMeasuredAlong", "Distance", "Orientation", "CartesianPosition"])
        self.assertEqual([a[0] for a in self.attributes("IfcLocalPlacement")], ["PlacementRelTo", "RelativePlacement"])

    def test_predefined_types_and_orphan_rules_of_new_classes(self):
        own = {e: {a.name: (a.kind, a.optional) for a in self.release.entities[e].attributes}
               for e in ("IfcTendonConduit", "IfcVibrationDamperType", "IfcBearingType", "IfcCaissonFoundation")}
        self.assertEqual(own["IfcTendonConduit"]["PredefinedType"], (Enum("IfcTendonConduitTypeEnum"), False))
        self.assertEqual(own["IfcVibrationDamperType"]["PredefinedType"], (Enum("IfcVibrationDamperTypeEnum"), True))
        self.assertEqual(own["IfcBearingType"]["PredefinedType"], (Enum("IfcBearingTypeEnum"), False))
        self.assertEqual(own["IfcCaissonFoundation"]["PredefinedType"], (Enum("IfcCaissonFoundationTypeEnum"), True))
        self.assertEqual(self.release.orphanMinimums("IfcRelPositions"), {"RelatedProducts": 1})
        products = self.release.entities["IfcRelPositions"].attributes[1]
        self.assertEqual(products.kind, Aggr("SET", 1, None, Ref("IfcProduct", "entity")))
        self.assertEqual(products.flags, (1, 0))
        self.assertEqual(self.release.orphanMinimums("IfcCompositeProfileDef"), {"Profiles": 2})

    def test_derived_redeclarations(self):
        self.assertEqual(self.derivedRedeclarations(), {
            "IfcGeometricRepresentationSubContext": ["CoordinateSpaceDimension", "Precision", "TrueNorth",
                                                     "WorldCoordinateSystem"],
            "IfcMirroredProfileDef": ["Operator"],
            "IfcOrientedEdge": ["EdgeEnd", "EdgeStart"],
            "IfcSIUnit": ["Dimensions"],
        })


if __name__ == "__main__":
    unittest.main()
