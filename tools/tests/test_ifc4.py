"""IFC4 as generated from its published schema: the class set, the codecs it shares with IFC4X1, the
attributes the split and the round trips depend on."""
import unittest

from schemagen import codecplans, codecs
from schemagen.model import Aggr, Ref, Value
from tests import releases


class Ifc4Test(releases.ReleaseTest):
    RELEASE = "IFC4"

    def test_class_set_and_registry(self):
        self.assertEqual((len(self.release.entities), len(self.release.definedTypes), len(self.release.selects)),
                         (776, 114, 59))
        names = self.release.registryNames()
        self.assertEqual(len(names), 890)
        self.assertEqual(len(set(names)), 890)
        # Typed values and abstract supertypes have a factory; selects and enumerations have none.
        for present in ("IfcNullStyle", "IfcPropertySetDefinitionSet", "IfcRoot", "IfcNamedUnit", "IfcZone"):
            self.assertIn(present, names)
        for absent in ("IfcValue", "IfcUnit", "IfcWallTypeEnum", "IfcBoxAlignment", "IfcAlignment"):
            self.assertNotIn(absent, names)

    def test_every_enumeration_uses_the_ifc4x1_codec_of_the_same_list(self):
        coded = self.release.codedEnumerations()
        self.assertEqual(len(coded), 207)  # the 206 enumerations and IfcNullStyle's literal
        for enumeration, literals in coded.items():
            codec = self.used["IFC4"][enumeration]
            self.assertIs(codec, self.used["IFC4X1"][enumeration], enumeration)
            self.assertEqual(codec.literals, list(literals), enumeration)
            self.assertEqual(codec.name, enumeration)

    def test_a_release_that_would_need_codecs_of_its_own_is_refused(self):
        # As when the two schemas' lists of IfcWallTypeEnum part.
        used = {"IFC4X1": self.used["IFC4X1"], "IFC4": dict(self.used["IFC4"])}
        used["IFC4"]["IfcWallTypeEnum"] = codecs.Codec("IfcWallTypeEnum_IFC4", "IfcWallTypeEnum", ["SOLIDWALL"], "IFC4")
        with self.assertRaisesRegex(codecplans.CodecPlanError, "IFC4 own codecs: unexpected IfcWallTypeEnum_IFC4"):
            codecplans.checkPlans(used)

    def test_lists_of_lists(self):
        for entity, name, element in (("IfcCartesianPointList3D", "CoordList", Value("IfcLengthMeasure")),
                                      ("IfcTriangulatedFaceSet", "CoordIndex", Value("IfcPositiveInteger")),
                                      ("IfcTriangulatedFaceSet", "Normals", Value("IfcParameterValue")),
                                      ("IfcBSplineSurface", "ControlPointsList", Ref("IfcCartesianPoint", "entity"))):
            kind = self.attribute(entity, name).kind
            self.assertIsInstance(kind, Aggr, name)
            self.assertIsInstance(kind.element, Aggr, name)
            self.assertEqual(kind.element.element, element, name)
        # Every control point is a loose member of the surface.
        self.assertEqual(self.attribute("IfcBSplineSurfaceWithKnots", "ControlPointsList").flags, (1, 1))

    def test_derived_redeclarations(self):
        # Written "*" by the classes that redeclare them; no other IFC4 class redeclares an attribute.
        self.assertEqual(self.derivedRedeclarations(), {
            "IfcGeometricRepresentationSubContext": ["CoordinateSpaceDimension", "Precision", "TrueNorth",
                                                     "WorldCoordinateSystem"],
            "IfcMirroredProfileDef": ["Operator"],
            "IfcOrientedEdge": ["EdgeEnd", "EdgeStart"],
            "IfcSIUnit": ["Dimensions"],
        })

    def test_property_set_definition_set_holds_references(self):
        held = self.release.definedTypes["IfcPropertySetDefinitionSet"].value
        self.assertEqual(held.element, Ref("IfcPropertySetDefinition", "entity"))
        self.assertIn("IfcPropertySetDefinitionSelect", self.release.definedTypes["IfcPropertySetDefinitionSet"].selects)


if __name__ == "__main__":
    unittest.main()
