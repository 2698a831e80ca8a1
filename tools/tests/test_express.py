import unittest

from schemagen import codecs, express, model
from schemagen.departures import Departures
from tests import releases

FIXTURE = r"""
(* A small release (* remarks nest *) with one of each construct. *)
SCHEMA IFC4X1;

TYPE IfcLabel = STRING(255);
END_TYPE;
TYPE IfcLengthMeasure = REAL;
END_TYPE;
TYPE IfcPositiveLengthMeasure = IfcLengthMeasure;
 WHERE
  WR1 : SELF > 0.;
END_TYPE;
TYPE IfcCount = INTEGER; -- no select lists it
END_TYPE;
TYPE IfcGloballyUniqueId = STRING(22) FIXED;
END_TYPE;
TYPE IfcWallTypeEnum = ENUMERATION OF (STANDARD, USERDEFINED, NOTDEFINED);
END_TYPE;
TYPE IfcUnheldEnum = ENUMERATION OF (A, B);
END_TYPE;
TYPE IfcNullStyle = ENUMERATION OF (NULL);
END_TYPE;
TYPE IfcSizeSelect = SELECT (IfcLengthMeasure, IfcPositiveLengthMeasure);
END_TYPE;
TYPE IfcValue = SELECT (IfcSizeSelect, IfcLabel);
END_TYPE;
TYPE IfcStyleSelect = SELECT (IfcNullStyle, IfcStyle);
END_TYPE;
TYPE IfcUnit = SELECT (IfcSIUnit);
END_TYPE;

ENTITY IfcRoot
 ABSTRACT SUPERTYPE OF (ONEOF (IfcWall, IfcRel));
  GlobalId : IfcGloballyUniqueId;
  Name : OPTIONAL IfcLabel;
END_ENTITY;

ENTITY IfcWall
 SUBTYPE OF (IfcRoot);
  PredefinedType : OPTIONAL IfcWallTypeEnum;
  Count, Other : IfcCount;
 INVERSE
  IsDefinedBy : SET OF IfcRel FOR RelatedObjects;
 WHERE
  WR1 : 'END_ENTITY;' <> Name;
END_ENTITY;

ENTITY IfcRel
 SUBTYPE OF (IfcRoot);
  RelatedObjects : SET [1:?] OF IfcRoot;
  Styles : OPTIONAL SET [1:?] OF IfcStyleSelect;
  Values : LIST [1:?] OF IfcValue;
  Points : LIST [2:?] OF LIST [2:?] OF UNIQUE IfcWall;
  Relating : IfcRoot;
  Related : OPTIONAL IfcRoot;
  Units : SET [2:?] OF IfcUnit;
END_ENTITY;

ENTITY IfcSubRel
 SUBTYPE OF (IfcRel);
  More : SET [1:?] OF IfcWall;
 DERIVE
  SELF\IfcRel.Relating : IfcRoot := SELF\IfcRel.Related;
  Size : INTEGER := SIZEOF([1, 2]);
END_ENTITY;

ENTITY IfcSIUnit;
  Dimensions : IfcCount;
END_ENTITY;

ENTITY IfcStyle;
END_ENTITY;

FUNCTION IfcCheck (A : INTEGER) : BOOLEAN;
  LOCAL X : INTEGER; END_LOCAL;
  RETURN (A > 0);
END_FUNCTION;

RULE OneRoot FOR (IfcRoot);
 WHERE
  W1 : TRUE;
END_RULE;

END_SCHEMA;
"""


class ExpressReaderTest(unittest.TestCase):
    def setUp(self):
        self.decl = express.parse(FIXTURE)

    def test_types_keep_their_underlying_declaration(self):
        types = self.decl.types
        self.assertEqual(self.decl.name, "IFC4X1")
        self.assertEqual(types["IfcLabel"].underlying, express.Simple("STRING"))
        self.assertEqual(types["IfcPositiveLengthMeasure"].underlying, express.Named("IfcLengthMeasure"))
        self.assertEqual(types["IfcWallTypeEnum"].underlying.literals, ["STANDARD", "USERDEFINED", "NOTDEFINED"])
        self.assertEqual(types["IfcValue"].underlying.members, ["IfcSizeSelect", "IfcLabel"])

    def test_entities_keep_header_attributes_and_redeclarations(self):
        entities = self.decl.entities
        self.assertEqual(list(entities), ["IfcRoot", "IfcWall", "IfcRel", "IfcSubRel", "IfcSIUnit", "IfcStyle"])
        self.assertTrue(entities["IfcRoot"].abstract)
        self.assertIsNone(entities["IfcRoot"].supertype)
        self.assertEqual(entities["IfcWall"].supertype, "IfcRoot")
        self.assertEqual([a.name for a in entities["IfcWall"].attributes], ["PredefinedType", "Count", "Other"])
        points = entities["IfcRel"].attributes[3].type
        self.assertEqual((points.kind, points.lower, points.upper), ("LIST", 2, None))
        self.assertEqual((points.element.kind, points.element.unique), ("LIST", True))
        self.assertEqual(entities["IfcSubRel"].derived, [("IfcRel", "Relating")])

    def test_malformed_input_is_reported(self):
        with self.assertRaises(express.ExpressError):
            express.parse("SCHEMA S; (* never closed")
        with self.assertRaises(express.ExpressError):
            express.parse("SCHEMA S; ENTITY A SUBTYPE OF (B, C); END_ENTITY; END_SCHEMA;")


class ModelTest(unittest.TestCase):
    def setUp(self):
        self.schema = model.build(express.parse(FIXTURE), Departures())

    def attribute(self, entity, name):
        return next(a for a in self.schema.entities[entity].attributes if a.name == name)

    def test_only_select_listed_defined_types_have_a_class(self):
        types = self.schema.definedTypes
        self.assertEqual(set(types), {"IfcLabel", "IfcLengthMeasure", "IfcPositiveLengthMeasure", "IfcNullStyle"})
        self.assertEqual(types["IfcPositiveLengthMeasure"].value, model.Value("IfcLengthMeasure"))
        self.assertEqual(types["IfcPositiveLengthMeasure"].selects, ["IfcSizeSelect"])
        self.assertEqual(types["IfcNullStyle"].value, model.Enum("IfcNullStyle"))
        self.assertEqual(self.schema.selects["IfcSizeSelect"].selects, ["IfcValue"])
        self.assertNotIn("IfcUnit", self.schema.selects)
        self.assertEqual(self.schema.registryNames()[-4:], list(types))

    def test_attribute_kinds(self):
        cases = [
            ("IfcRoot", "GlobalId", model.Scalar("GLOBALID", "IfcGloballyUniqueId")),
            ("IfcRoot", "Name", model.Value("IfcLabel")),
            ("IfcWall", "PredefinedType", model.Enum("IfcWallTypeEnum")),
            ("IfcWall", "Other", model.Scalar("INTEGER", "IfcCount")),
            ("IfcRel", "Values", model.Aggr("LIST", 1, None, model.Ref("IfcValue", "select"))),
            ("IfcRel", "Units", model.Aggr("SET", 2, None, model.Ref("IfcUnit", "unit"))),
        ]
        for entity, name, kind in cases:
            with self.subTest(attribute=name):
                self.assertEqual(self.attribute(entity, name).kind, kind)

    def test_reference_flags(self):
        cases = [("RelatedObjects", (1, 0)), ("Styles", (1, 0)), ("Values", (1, 1)), ("Points", (1, 1)),
                 ("Relating", (0, 0)), ("Related", (1, 0)), ("Units", (1, 1))]
        for name, flags in cases:
            with self.subTest(attribute=name):
                self.assertEqual(self.attribute("IfcRel", name).flags, flags)
        self.assertIsNone(self.attribute("IfcRoot", "Name").flags)

    def test_orphan_rule_takes_mandatory_aggregates_of_references_with_their_supertypes(self):
        # Styles is OPTIONAL and Points a list of lists: neither makes the instance orphaned.
        self.assertEqual(self.schema.orphanMinimums("IfcRel"), {"RelatedObjects": 1, "Values": 1, "Units": 2})
        self.assertEqual(self.schema.orphanMinimums("IfcSubRel"),
                         {"RelatedObjects": 1, "Values": 1, "Units": 2, "More": 1})
        self.assertEqual(self.schema.orphanMinimums("IfcWall"), {})

    def test_a_rename_changes_the_member_only(self):
        departures = Departures(names={("IfcRel", "RelatedObjects"): "Objects", ("IfcSubRel", "More"): "Extra"})
        schema = model.build(express.parse(FIXTURE), departures)
        renamed = schema.entities["IfcRel"].attributes[0]
        plain = self.schema.entities["IfcRel"].attributes[0]
        self.assertEqual((renamed.name, renamed.schemaName), ("Objects", "RelatedObjects"))
        self.assertEqual((renamed.kind, renamed.optional, renamed.flags), (plain.kind, plain.optional, plain.flags))
        self.assertEqual([a.schemaName for a in schema.allAttributes("IfcSubRel")],
                         [a.name for a in self.schema.allAttributes("IfcSubRel")])
        self.assertEqual(schema.orphanMinimums("IfcSubRel"), {"Objects": 1, "Values": 1, "Units": 2, "Extra": 1})

    def test_an_entry_that_names_nothing_stops_the_run(self):
        for entry in (("IfcDoor", "Name"), ("IfcRel", "Nothing"), ("IfcSubRel", "RelatedObjects")):
            for departures in (Departures(names={entry: "Other"}), Departures(kinds={entry: model.Value("IfcLabel")})):
                with self.subTest(entry=entry), self.assertRaises(model.DepartureError):
                    model.build(express.parse(FIXTURE), departures)

    def test_derived_redeclarations_reach_subtypes(self):
        self.assertEqual(self.schema.derivedAttributes("IfcSubRel"), {"Relating"})
        self.assertEqual(self.schema.derivedAttributes("IfcRel"), set())

    def test_only_held_enumerations_get_codecs(self):
        self.assertEqual(list(self.schema.enumerations), ["IfcWallTypeEnum"])
        self.assertEqual(list(self.schema.codedEnumerations()), ["IfcWallTypeEnum", "IfcNullStyle"])

    def test_departure_replaces_a_kind(self):
        departures = Departures(kinds={("IfcSIUnit", "Dimensions"): model.Value("IfcLabel")})
        schema = model.build(express.parse(FIXTURE), departures)
        self.assertEqual(schema.entities["IfcSIUnit"].attributes[0].kind, model.Value("IfcLabel"))


class CodecNamingTest(unittest.TestCase):
    def test_shared_and_suffixed_names(self):
        releases = {
            "IFC4X1": {"E": ["A", "B"]},
            "IFC2X2_FINAL": {"E": ["A", "B"], "F": ["X"]},
            "IFC2X3": {"E": ["B", "A"], "F": ["X"], "G": ["Y"]},
            "IFC4": {"E": ["A", "B"]},
            "IFC4X2": {"E": ["A", "B", "C"]},
            "IFC2X2_PLATFORM": {"G": ["Z"]},
            "IFC2X_FINAL": {"G": ["Y"]},
        }
        created, used = codecs.assignCodecs(releases)
        names = {r: {e: c.name for e, c in byName.items()} for r, byName in used.items()}
        self.assertEqual(names, {
            "IFC4X1": {"E": "E"},
            "IFC2X2_FINAL": {"E": "E", "F": "F"},
            "IFC2X3": {"E": "E_IFC2X3", "F": "F", "G": "G"},
            "IFC4": {"E": "E"},
            "IFC4X2": {"E": "E_IFC4X2"},
            "IFC2X2_PLATFORM": {"G": "G_IFC2X2_PLATFORM"},
            # Only IFC4X1 and IFC2X2_FINAL share their codecs.
            "IFC2X_FINAL": {"G": "G_IFC2X_FINAL"},
        })
        self.assertEqual(len(created), 7)
        self.assertIs(used["IFC2X3"]["F"], used["IFC2X2_FINAL"]["F"])


@releases.needsSchemas
class PublishedSchemasTest(unittest.TestCase):
    def test_counts_of_every_release(self):
        schemas, used = releases.loadReleases()
        counts = {r: (len(s.entities), len(s.selects), len(s.definedTypes), len(s.enumerations),
                      len(s.registryNames())) for r, s in schemas.items()}
        self.assertEqual(counts, {
            "IFC2X_FINAL": (370, 22, 79, 116, 449),
            "IFC2X2_PLATFORM": (300, 18, 97, 49, 397),
            "IFC2X2_FINAL": (629, 41, 100, 160, 729),
            "IFC2X3": (653, 45, 100, 163, 753),
            "IFC4": (776, 59, 114, 206, 890),
            "IFC4X1": (801, 59, 114, 209, 915),
            "IFC4X2": (816, 59, 114, 215, 930),
        })
        self.assertEqual(used["IFC2X3"]["IfcRoofTypeEnum"].name, "IfcRoofTypeEnum_IFC2X2_FINAL")
        self.assertEqual(used["IFC2X3"]["IfcWallTypeEnum"].name, "IfcWallTypeEnum_IFC2X3")
        self.assertTrue(all(c.release == "IFC4X1" for c in used["IFC4"].values()))


if __name__ == "__main__":
    unittest.main()
