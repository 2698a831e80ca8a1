"""IFC2X2_FINAL as generated from its published schema: the members its departure table renames, the codecs it
names for itself and those it takes from IFC4X1, and the attributes it writes as derived."""
import unittest

from schemagen import codecplans, codecs, model
from schemagen.departures import TABLES, Departures
from tests import releases


class Ifc2x2FinalTest(releases.ReleaseTest):
    RELEASE = "IFC2X2_FINAL"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.declared = releases.declaration("IFC2X2_FINAL")
        # The release as its schema alone gives it.
        cls.unrenamed = model.build(cls.declared, Departures())

    def test_renamed_members_keep_their_place_kind_flags_and_orphan_rule(self):
        members = {
            "IfcTextStyle": ["Name", "TextCharacterAppearance", "TextStyles"],
            "IfcPresentationLayerAssignmentWithStyle": [
                "Name", "Description", "AssignedItems", "LayerNumber", "LayerState1", "LayerState2", "LayerState3",
                "LayerState4", "LayerState5", "LayerColour", "LayerCurveWidth", "LayerCurveFont"],
            # Both kinds of texture coordinate inherit the renamed member.
            "IfcTextureMap": ["TextureStyle", "TextureMaps"],
            "IfcTextureCoordinateGenerator": ["TextureStyle", "Mode", "Parameter"],
            "IfcVertexBasedTextureMap": ["TextureVertices", "TexturePoints"],
        }
        for entity, names in members.items():
            with self.subTest(entity=entity):
                renamed = self.release.allAttributes(entity)
                plain = self.unrenamed.allAttributes(entity)
                self.assertEqual([a.name for a in renamed], names)
                self.assertEqual([a.schemaName for a in renamed], [a.name for a in plain])
                self.assertEqual([(a.kind, a.optional, a.flags) for a in renamed],
                                 [(a.kind, a.optional, a.flags) for a in plain])
                self.assertEqual(list(self.release.orphanMinimums(entity).values()),
                                 list(self.unrenamed.orphanMinimums(entity).values()))
        # Nothing else departs: every other class is as the schema gives it.
        departed = {entity for entity, _ in TABLES["IFC2X2_FINAL"].names} | {"IfcTextureMap",
                                                                               "IfcTextureCoordinateGenerator"}
        self.assertFalse(TABLES["IFC2X2_FINAL"].kinds)
        for entity in self.release.entities:
            if entity not in departed:
                self.assertEqual([a.name for a in self.release.allAttributes(entity)],
                                 [a.name for a in self.unrenamed.allAttributes(entity)], entity)

    def test_an_entry_that_the_release_does_not_declare_stops_the_run(self):
        for entry in (("IfcTextStyle", "TextCharacterAppearance"),  # the member's name, not the schema's
                      ("IfcTextureMap", "Texture"),  # inherited: only the supertype declares it
                      ("IfcExternallyDefinedSurfaceStyle", "Name")):  # this release's class lacks the "r"
            names = dict(TABLES["IFC2X2_FINAL"].names)
            names[entry] = "Other"
            with self.subTest(entry=entry), self.assertRaisesRegex(model.DepartureError, entry[0]):
                model.build(self.declared, Departures(names=names))

    def test_own_codecs_are_suffixed_where_ifc4x1_has_the_name_and_the_rest_are_ifc4x1s(self):
        ifc4x1 = self.schemas["IFC4X1"].codedEnumerations()
        own, shared = {}, {}
        for enumeration, codec in self.used["IFC2X2_FINAL"].items():
            (own if codec.release == "IFC2X2_FINAL" else shared)[enumeration] = codec
        self.assertEqual((len(own), len(shared)), (71, 90))  # 89 enumerations and IfcNullStyle's literal
        for enumeration, codec in own.items():
            self.assertNotEqual(codec.literals, ifc4x1.get(enumeration), enumeration)
            self.assertEqual(codec.name, enumeration + "_IFC2X2_FINAL" if enumeration in ifc4x1 else enumeration)
        self.assertEqual(sum(codec.name == enumeration for enumeration, codec in own.items()), 23)
        for enumeration, codec in shared.items():
            self.assertIs(codec, self.used["IFC4X1"][enumeration], enumeration)
        # The lists where this release differs only in order or by a letter.
        self.assertEqual(own["IfcCurrencyEnum"].literals[-1], "NOK")
        self.assertIn("COMISSIONINGENGINEER", own["IfcRoleEnum"].literals)
        for enumeration in ("IfcTendonTypeEnum", "IfcDamperTypeEnum"):
            self.assertEqual(sorted(own[enumeration].literals), sorted(ifc4x1[enumeration]), enumeration)

    def test_a_run_whose_codecs_differ_from_the_plan_is_refused(self):
        base = self.used["IFC4X1"]
        cases = (
            # A plainly named list given the release's name.
            ("IfcCurrencyEnum",
             codecs.Codec("IfcCurrencyEnum_IFC2X2_FINAL", "IfcCurrencyEnum", ["NOK"], "IFC2X2_FINAL"),
             "IFC2X2_FINAL own codecs: unexpected IfcCurrencyEnum_IFC2X2_FINAL; missing IfcCurrencyEnum"),
            # A list of its own read through IFC4X1's codec, as if the two lists were one.
            ("IfcTendonTypeEnum", base["IfcTendonTypeEnum"],
             "IFC2X2_FINAL own codecs: missing IfcTendonTypeEnum_IFC2X2_FINAL\n"
             "IFC2X2_FINAL enumerations served by IFC4X1's codecs: unexpected IfcTendonTypeEnum"),
            # A shared list given a codec of its own, as if the two lists had parted.
            ("IfcTextPath", codecs.Codec("IfcTextPath_IFC2X2_FINAL", "IfcTextPath", ["LEFT"], "IFC2X2_FINAL"),
             "IFC2X2_FINAL own codecs: unexpected IfcTextPath_IFC2X2_FINAL\n"
             "IFC2X2_FINAL enumerations served by IFC4X1's codecs: missing IfcTextPath"),
        )
        for enumeration, codec, message in cases:
            used = {"IFC4X1": base, "IFC2X2_FINAL": dict(self.used["IFC2X2_FINAL"])}
            used["IFC2X2_FINAL"][enumeration] = codec
            with self.subTest(enumeration=enumeration), self.assertRaises(codecplans.CodecPlanError) as refused:
                codecplans.checkPlans(used)
            self.assertEqual(str(refused.exception), message)

    def test_registry_and_derived_redeclarations(self):
        names = self.release.registryNames()
        self.assertEqual((len(names), len(set(names))), (729, 729))
        self.assertIn("IfcExternallyDefinedSufaceStyle", names)
        self.assertNotIn("IfcExternallyDefinedSurfaceStyle", names)
        # Written "*" by the classes that redeclare them.
        self.assertEqual(self.derivedRedeclarations(), {
            "IfcGeometricRepresentationSubContext": ["CoordinateSpaceDimension", "Precision", "TrueNorth",
                                                     "WorldCoordinateSystem"],
            "IfcOrientedEdge": ["EdgeEnd", "EdgeStart"],
            "IfcSIUnit": ["Dimensions"],
        })


if __name__ == "__main__":
    unittest.main()
