import unittest

from schemagen import codecs, emit, express, model
from schemagen.departures import Departures
from schemagen.interfaces import OVERRIDES
from tests.releases import loadReleases, needsSchemas
from tests.test_express import FIXTURE


# The fixture's unit as a unit class whose interface needs no enumeration.
UNITS = FIXTURE.replace("IfcSIUnit", "IfcMonetaryUnit")


def release(text=UNITS, departures=None):
    schema = model.build(express.parse(text), departures or Departures())
    _, used = codecs.assignCodecs({r: (schema.codedEnumerations() if r == "IFC4X1" else {})
                                   for r in codecs.RELEASE_ORDER})
    return schema, used["IFC4X1"]


class EmitTest(unittest.TestCase):
    def setUp(self):
        schema, used = release()
        self.files = emit.emitRelease(schema, used)
        self.header = self.files["IFC4X1/Classes.h"]
        self.bodies = "".join(t for p, t in self.files.items() if p.endswith(".cpp") and "Classes" in p)

    def test_classes_come_after_what_they_derive_from_or_hold(self):
        position = {name: self.header.index(f"class {name} :") for name in (
            "IfcValue", "IfcSizeSelect", "IfcLengthMeasure", "IfcPositiveLengthMeasure", "IfcRoot", "IfcRel",
            "IfcSubRel")}
        self.assertLess(position["IfcValue"], position["IfcSizeSelect"])
        self.assertLess(position["IfcLengthMeasure"], position["IfcPositiveLengthMeasure"])
        self.assertLess(position["IfcPositiveLengthMeasure"], position["IfcRoot"])
        self.assertLess(position["IfcRel"], position["IfcSubRel"])

    def test_bases_and_holders(self):
        self.assertIn("class IfcSizeSelect : public IfcValue {", self.header)
        self.assertIn("class IfcRoot : public virtual IFC::IfcComplexType, public IFC::VirtualIfcRoot {",
                      self.header)
        self.assertIn("class IfcMonetaryUnit : public virtual IFC::IfcComplexType, public IFC::IfcUnit {", self.header)
        for member in ("const char* GlobalId = \"\";", "IFC::Optional<IfcLabel> Name;",
                       "IFC::Optional<std::int32_t> PredefinedType;", "std::int32_t Count = 0;",
                       "IFC::List<IfcRoot*> RelatedObjects;", "IFC::Optional<IFC::List<IfcStyleSelect*>> Styles;",
                       "IFC::List<IFC::List<IfcWall*>> Points;", "IfcRoot* Relating = nullptr;",
                       "IFC::Optional<IfcRoot*> Related;", "IFC::List<IFC::IfcUnit*> Units;"):
            self.assertIn(member, self.header)

    def test_defined_types_of_one_number_name_its_kind(self):
        # Lists of them hold plain numbers; a type over such a type is one number too; texts are not.
        def declaration(name):
            start = self.header.index(f"class {name} :")
            return self.header[start:self.header.index("};", start)]
        for name in ("IfcLengthMeasure", "IfcPositiveLengthMeasure"):
            self.assertIn("static constexpr IFC::NumberKind numberKind = IFC::NumberKind::Real;", declaration(name))
        self.assertNotIn("numberKind", declaration("IfcLabel"))

    def test_references_orphan_rule_and_derived_attributes(self):
        for line in ("for (auto* member : RelatedObjects.items) ClassSupport::addReference(references, member, true, false);",
                     "if (Styles.isSet) for (auto* member : Styles.value.items) "
                     "ClassSupport::addReference(references, member, true, false);",
                     "for (const auto& inner : Points.items) for (auto* member : inner.items) "
                     "ClassSupport::addReference(references, member, true, true);",
                     "if (Relating) ClassSupport::addReference(references, Relating, false, false);",
                     "if (Related.isSet) ClassSupport::addReference(references, Related.value, true, false);",
                     "bool IfcRel::isOrphaned() const { return ClassSupport::liveCount(RelatedObjects.items) < 1 || "
                     "ClassSupport::liveCount(Values.items) < 1 || ClassSupport::liveCount(Units.items) < 2; }",
                     "bool IfcSubRel::isOrphaned() const { return IfcRel::isOrphaned() || "
                     "ClassSupport::liveCount(More.items) < 1; }"):
            self.assertIn(line, self.bodies)
        # The subtype writes every attribute itself, the derived one as "*".
        write = self.bodies[self.bodies.index("void IfcSubRel::writeAttributes"):]
        write = write[:write.index("}\n")]
        self.assertNotIn("IfcRel::writeAttributes", write)
        self.assertEqual(write.count("ClassSupport::writeDerived(writer);"), 1)
        self.assertLess(write.index("writer.writeListOfLists(Points);"), write.index("ClassSupport::writeDerived"))

    def test_a_renamed_member_is_held_read_and_written_in_its_place(self):
        schema, used = release(departures=Departures(names={("IfcRel", "Relating"): "Target",
                                                             ("IfcRel", "RelatedObjects"): "Objects"}))
        files = emit.emitRelease(schema, used)
        bodies = "".join(t for p, t in files.items() if p.endswith(".cpp") and "Classes" in p)
        self.assertIn("IfcRoot* Target = nullptr;", files["IFC4X1/Classes.h"])
        self.assertNotIn("Relating", files["IFC4X1/Classes.h"])
        self.assertIn("ClassSupport::liveCount(Objects.items) < 1", bodies)
        read = bodies[bodies.index("void IfcRel::readAttributes"):]
        self.assertLess(read.index("Points = "), read.index("Target = parser.readEntityRef<IfcRoot>();"))
        # Still derived in the subtype, under its schema name.
        write = bodies[bodies.index("void IfcSubRel::writeAttributes"):]
        write = write[:write.index("}\n")]
        self.assertEqual(write.count("ClassSupport::writeDerived(writer);"), 1)
        self.assertNotIn("writeEntityRef(Target)", write)

    def test_registry_names_every_class_a_file_may_name(self):
        registry = self.files["IFC4X1/Registry.cpp"]
        self.assertIn('{"IFCSUBREL", &createIfcSubRel},', registry)
        self.assertIn('{"IFCPOSITIVELENGTHMEASURE", &createIfcPositiveLengthMeasure},', registry)
        self.assertIn('{"IFCNULLSTYLE", &createIfcNullStyle},', registry)
        self.assertNotIn("IFCVALUE", registry)

    def test_a_select_reached_twice_is_refused(self):
        # IfcLabel listed by IfcValue and by IfcSizeSelect, which derives from IfcValue: the second path is left out.
        schema, used = release(UNITS.replace("SELECT (IfcLengthMeasure, IfcPositiveLengthMeasure)",
                                               "SELECT (IfcLengthMeasure, IfcPositiveLengthMeasure, IfcLabel)"))
        header = emit.emitRelease(schema, used)["IFC4X1/Classes.h"]
        self.assertIn("class IfcLabel : public IFC::IfcSimpleType, public IfcSizeSelect {", header)
        # Two selects that both derive from a third cannot both be bases.
        twice = UNITS.replace("TYPE IfcUnit = SELECT", "TYPE IfcOther = SELECT (IfcLabel);\nEND_TYPE;\n"
                                "TYPE IfcTop = SELECT (IfcOther, IfcSizeSelect);\nEND_TYPE;\nTYPE IfcUnit = SELECT")
        twice = twice.replace("SELECT (IfcLengthMeasure, IfcPositiveLengthMeasure)",
                              "SELECT (IfcLengthMeasure, IfcPositiveLengthMeasure, IfcLabel)")
        schema, used = release(twice)
        with self.assertRaises(emit.EmitError):
            emit.emitRelease(schema, used)


@needsSchemas
class InterfaceBindingTest(unittest.TestCase):
    """The interfaces' bodies live in ClassSupport; what each release emits only names its attributes and classes."""

    @classmethod
    def setUpClass(cls):
        schemas, used = loadReleases()
        cls.bodies = {}  # release -> the interface bodies it emits
        for name, schema in schemas.items():
            release = emit._Release(schema, used[name])
            texts = [interface.render(schema, entity, release.codecName)
                     for entity, interface in release.interfaces.items()]
            texts += [render(schema, entity, release.codecName) for entity, (_, render) in OVERRIDES.items()
                      if entity in schema.entities]
            cls.bodies[name] = "\n".join(texts)

    def test_every_release_binds_the_placement_walks(self):
        for name, bodies in self.bodies.items():
            with self.subTest(release=name):
                self.assertIn("IFC::VirtualLocalPlacement* IfcLocalPlacement::getOutermostPlacement() const "
                              "{ return ClassSupport::outermostPlacement(this); }", bodies)
                self.assertIn("return ClassSupport::rootPlacement<IfcLocalPlacement>(ObjectPlacement);", bodies)
                self.assertIn("return ClassSupport::takeMemberByName(HasProperties, name);", bodies)

    def test_no_body_carries_logic_of_its_own(self):
        # Walks, casts and made instances are ClassSupport's; a release only hands over its members.
        for name, bodies in self.bodies.items():
            with self.subTest(release=name):
                for logic in ("for (", "while", "new ", "dynamic_cast", "std::unordered_set", ".isSet ="):
                    self.assertNotIn(logic, bodies)


class CodecEmitTest(unittest.TestCase):
    def test_tables_keep_the_enumeration_name_and_order(self):
        created = [codecs.Codec("IfcRoofTypeEnum_IFC2X2_FINAL", "IfcRoofTypeEnum", ["FLAT", "NOTDEFINED"],
                                "IFC2X2_FINAL")]
        files = emit.emitCodecs(created)
        body = files["EnumerationCodecs.cpp"]
        self.assertIn('kIfcRoofTypeEnum_IFC2X2_FINALLiterals[] = {u"FLAT", u"NOTDEFINED"};', body)
        self.assertIn('kIfcRoofTypeEnum_IFC2X2_FINALWritten[] = {".FLAT.,", ".NOTDEFINED.,"};', body)
        self.assertIn('IfcRoofTypeEnum_IFC2X2_FINAL{u"IfcRoofTypeEnum", 2,', body)
        self.assertIn("std::int32_t readIfcRoofTypeEnum_IFC2X2_FINAL();", files["EnumerationParserCodecs.inc"])
        self.assertIn('LogicalDataType{u"LogicalDataType", 3,', body)


if __name__ == "__main__":
    unittest.main()
