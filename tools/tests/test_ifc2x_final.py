"""IFC2X_FINAL as generated from its published schema: the class set with the one typed value beyond the
entity and type names the release's files use, the LongName held as a label, and the codecs its enumerations
read and write through."""
import unittest

from schemagen import codecplans, codecs, model
from schemagen.departures import TABLES, Departures
from schemagen.model import Scalar, Value
from tests import releases


class Ifc2xFinalTest(releases.ReleaseTest):
    RELEASE = "IFC2X_FINAL"

    @staticmethod
    def ownAttribute(schema, entity, schemaName):
        """The attribute the entity itself declares under the schema's name."""
        return next(a for a in schema.entities[entity].attributes if a.schemaName == schemaName)

    def test_class_set_and_registry(self):
        self.assertEqual((len(self.release.entities), len(self.release.selects), len(self.release.definedTypes)),
                         (370, 22, 79))
        names = self.release.registryNames()
        self.assertEqual(len(set(names)), 449)
        # IfcLogical is the one typed value that files of the release do not name, yet a property may hold it:
        # IfcSimpleValue lists it, so IFCLOGICAL(.U.) is a valid value and needs a class.
        logical = self.release.definedTypes["IfcLogical"]
        self.assertEqual(logical.value, Scalar("LOGICAL"))
        self.assertEqual(logical.selects, ["IfcSimpleValue"])
        self.assertIn("IfcLogical", self.release.selects["IfcSimpleValue"].members)
        for present in ("IfcIshapeProfileDef", "IfcAssessory", "Ifc2DCompositeCurve", "IfcParameterValue", "IfcRoot"):
            self.assertIn(present, names)
        for absent in ("IfcValue", "IfcShell", "IfcActorSelect", "IfcWallType", "IfcCoveringTypeEnum"):
            self.assertNotIn(absent, names)

    def test_long_name_is_held_as_a_label(self):
        plain = model.build(releases.declaration("IFC2X_FINAL"), Departures())
        for entity in ("IfcProject", "IfcSpatialStructureElement"):
            self.assertEqual(self.ownAttribute(plain, entity, "LongName").kind, Value("IfcIdentifier"))
            held = self.ownAttribute(self.release, entity, "LongName")
            self.assertEqual((held.name, held.kind, held.optional, held.flags),
                             ("LongName", Value("IfcLabel"), True, None))
        # Nothing else departs from the schema.
        self.assertEqual(TABLES["IFC2X_FINAL"], Departures(kinds={
            ("IfcProject", "LongName"): Value("IfcLabel"),
            ("IfcSpatialStructureElement", "LongName"): Value("IfcLabel")}))

    def test_codec_names(self):
        used = self.used["IFC2X_FINAL"]
        for enumeration, name, owner in (
                # A list of the release's own under a name no other release's codec has ...
                ("IfcApprovalStatusEnum", "IfcApprovalStatusEnum", "IFC2X_FINAL"),
                # ... or has: IFC4X1's list of that name is another.
                ("IfcCoveringTypeEnum", "IfcCoveringTypeEnum_IFC2X_FINAL", "IFC2X_FINAL"),
                # IFC2X2_FINAL's list, literal for literal.
                ("IfcRoleEnum", "IfcRoleEnum_IFC2X2_FINAL", "IFC2X2_FINAL"),
                ("IfcStateEnum", "IfcStateEnum", "IFC4X1")):
            self.assertEqual((used[enumeration].name, used[enumeration].release), (name, owner), enumeration)
            self.assertEqual(used[enumeration].literals, list(self.release.codedEnumerations()[enumeration]))
        self.assertEqual(sum(1 for c in used.values() if c.release == "IFC2X_FINAL"), 76)
        self.assertEqual(len(used), 116)

    def test_a_codec_change_of_another_release_is_refused(self):
        # As when IFC2X2_FINAL's IfcRoleEnum took a literal: the release would need a list of its own.
        used = dict(self.used)
        used["IFC2X_FINAL"] = dict(used["IFC2X_FINAL"])
        role = used["IFC2X_FINAL"]["IfcRoleEnum"]
        used["IFC2X_FINAL"]["IfcRoleEnum"] = codecs.Codec("IfcRoleEnum_IFC2X_FINAL", "IfcRoleEnum", role.literals,
                                                          "IFC2X_FINAL")
        with self.assertRaisesRegex(codecplans.CodecPlanError,
                                    "IFC2X_FINAL enumerations served by IFC2X2_FINAL's codecs: missing IfcRoleEnum\n"
                                    "IFC2X_FINAL own codecs: unexpected IfcRoleEnum_IFC2X_FINAL"):
            codecplans.checkPlans(used)


if __name__ == "__main__":
    unittest.main()
