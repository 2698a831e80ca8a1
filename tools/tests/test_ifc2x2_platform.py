"""IFC2X2_PLATFORM as generated from its published schema: the class set, the codecs it reads and writes its
enumerations through, the crane rails' renamed member and the attributes written "*"."""
import unittest

from schemagen import codecplans, codecs, departures, model
from schemagen.model import Value
from tests import releases

# The enumerations whose lists equal IFC2X2_FINAL's, literal for literal and in order.
FINAL_LISTS = {"IfcAheadOrBehind", "IfcBeamTypeEnum", "IfcChangeActionEnum", "IfcColumnTypeEnum",
               "IfcCoveringTypeEnum", "IfcCurrencyEnum", "IfcDoorPanelOperationEnum", "IfcInternalOrExternalEnum",
               "IfcRoleEnum", "IfcRoofTypeEnum", "IfcSequenceEnum", "IfcSlabTypeEnum", "IfcTransportElementTypeEnum"}


class Ifc2x2PlatformTest(releases.ReleaseTest):
    RELEASE = "IFC2X2_PLATFORM"

    def test_class_set_and_registry(self):
        self.assertEqual((len(self.release.entities), len(self.release.definedTypes), len(self.release.selects)),
                         (300, 97, 18))
        names = self.release.registryNames()
        self.assertEqual(len(names), 397)
        self.assertEqual(len(set(names)), 397)
        for present in ("IfcRoot", "IfcCurve", "IfcBeamAndColumnType", "IfcCraneRailAShapeProfileDef", "IfcLabel"):
            self.assertIn(present, names)
        for absent in ("IfcValue", "IfcUnit", "IfcActorSelect", "IfcWallTypeEnum", "IfcGloballyUniqueId"):
            self.assertNotIn(absent, names)

    def test_codecs_own_borrowed_and_shared(self):
        used = self.used["IFC2X2_PLATFORM"]
        self.assertEqual(len(used), 49)
        by = {}
        for enumeration, codec in used.items():
            by.setdefault(codec.release, set()).add(enumeration)
            self.assertEqual(codec.literals, list(self.release.enumerations[enumeration]), enumeration)
        self.assertEqual(by["IFC2X2_PLATFORM"], {"IfcDerivedUnitEnum", "IfcMemberTypeEnum", "IfcWallTypeEnum"})
        self.assertEqual(by["IFC2X2_FINAL"], FINAL_LISTS)
        self.assertEqual(len(by["IFC4X1"]), 33)
        self.assertEqual(set(by), {"IFC2X2_PLATFORM", "IFC2X2_FINAL", "IFC4X1"})
        for enumeration in by["IFC2X2_PLATFORM"]:
            self.assertEqual(used[enumeration].name, enumeration + "_IFC2X2_PLATFORM")
        # What sets the own lists apart from the releases they would otherwise share with.
        self.assertIn("MOMENTORINERTIAUNIT", used["IfcDerivedUnitEnum"].literals)
        self.assertIn("MOMENTOFINERTIAUNIT", self.used["IFC2X2_FINAL"]["IfcDerivedUnitEnum"].literals)
        self.assertEqual(used["IfcWallTypeEnum"].literals[1], "POLYGON")
        self.assertEqual(used["IfcMemberTypeEnum"].literals[:2], ["BRACE", "COLLAR"])
        self.assertIn("COMISSIONINGENGINEER", used["IfcRoleEnum"].literals)

    def test_a_run_whose_codecs_leave_the_plan_is_refused(self):
        final = self.used["IFC2X2_FINAL"]
        # A list of its own where IFC2X2_FINAL's would do, and one served by IFC2X2_FINAL where the plan has a
        # codec of the release's own.
        cases = (
            ("IfcRoleEnum", codecs.Codec("IfcRoleEnum_IFC2X2_PLATFORM", "IfcRoleEnum", ["ARCHITECT"], "IFC2X2_PLATFORM"),
             "IFC2X2_PLATFORM own codecs: unexpected IfcRoleEnum_IFC2X2_PLATFORM"),
            ("IfcWallTypeEnum", final["IfcWallTypeEnum"],
             "IFC2X2_PLATFORM enumerations served by IFC2X2_FINAL's codecs: unexpected IfcWallTypeEnum"),
        )
        for enumeration, codec, message in cases:
            with self.subTest(enumeration):
                used = {"IFC2X2_FINAL": final, "IFC2X2_PLATFORM": dict(self.used["IFC2X2_PLATFORM"])}
                used["IFC2X2_PLATFORM"][enumeration] = codec
                with self.assertRaisesRegex(codecplans.CodecPlanError, message):
                    codecplans.checkPlans(used)

    def test_crane_rails_name_their_height_as_the_later_releases_do(self):
        for entity in ("IfcCraneRailAShapeProfileDef", "IfcCraneRailFShapeProfileDef"):
            first = self.release.entities[entity].attributes[0]
            self.assertEqual((first.name, first.schemaName), ("OverallHeight", "OverallHight"), entity)
            self.assertEqual((first.kind, first.optional, first.flags), (Value("IfcPositiveLengthMeasure"), False, None))
        self.assertEqual(self.schemas["IFC2X2_FINAL"].entities["IfcCraneRailAShapeProfileDef"].attributes[0].name,
                         "OverallHeight")

    def test_a_rename_of_an_attribute_the_class_does_not_declare_stops_the_generator(self):
        decl = releases.declaration("IFC2X2_PLATFORM")
        # The later releases' spelling, and the class's supertype's attribute.
        for entry in (("IfcCraneRailAShapeProfileDef", "OverallHeight"), ("IfcCraneRailFShapeProfileDef", "Position")):
            with self.subTest(entry):
                with self.assertRaises(model.DepartureError):
                    model.build(decl, departures.Departures(names={entry: "Height"}))

    def test_derived_redeclarations(self):
        self.assertEqual(self.derivedRedeclarations(), {
            "IfcGeometricRepresentationSubContext": ["CoordinateSpaceDimension", "Precision", "TrueNorth",
                                                     "WorldCoordinateSystem"],
            "IfcOrientedEdge": ["EdgeEnd", "EdgeStart"],
            "IfcSIUnit": ["Dimensions"],
        })

    def test_orphan_rules_of_the_classes_with_two_lists_or_two_members(self):
        for entity, minimums in (("IfcCompositeProfileDef", {"Profiles": 2}),
                                 ("IfcTrimmedCurve", {"Trim1": 1, "Trim2": 1}),
                                 ("IfcRelOverridesProperties", {"RelatedObjects": 1, "OverridingProperties": 1}),
                                 ("IfcGrid", {"UAxes": 1, "VAxes": 1}),
                                 ("IfcPolyline", {"Points": 2})):
            self.assertEqual(self.release.orphanMinimums(entity), minimums, entity)


if __name__ == "__main__":
    unittest.main()
