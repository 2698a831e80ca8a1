/*
 * Builds the test models for damaged IFC input: a valid IFC2X3 model as text, a table of cases
 * that each swap one piece of text for a damaged one, and four variants that damage every
 * statement of a kind. damagedModel applies a case by replacing every occurrence of its statement
 * text in the valid model, so that text must occur there. damageEverywhere copies the header
 * unchanged and runs the DATA section through one rewrite rule per variant, byte by byte. The line
 * numbers in the expected messages follow the layout of validModel, so a line added or removed
 * above a statement shifts them.
 */
#include "hostile/DamagedStatements.h"

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace damaged {

std::string validModel() {
    return "ISO-10303-21;\n"
           "HEADER;\n"
           "FILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
           "FILE_NAME('model.ifc','2026-01-01T00:00:00',('Sam'),('Korvane'),'','','');\n"
           "FILE_SCHEMA(('IFC2X3'));\n"
           "ENDSEC;\n"
           "DATA;\n"
           "#1=IFCPERSON($,'Builder','Sam',$,$,$,$,$);\n"
           "#2=IFCORGANIZATION($,'Korvane',$,$,$);\n"
           "#3=IFCPERSONANDORGANIZATION(#1,#2,$);\n"
           "#4=IFCAPPLICATION(#2,'1.0','Cleavix','Cleavix');\n"
           "#5=IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,1700000000);\n"
           "#6=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
           "#7=IFCDERIVEDUNITELEMENT(#6,4);\n"
           "#8=IFCDERIVEDUNIT((#7),.MOMENTOFINERTIAUNIT.,$);\n"
           "#9=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
           "#10=IFCUNITASSIGNMENT((#6,#8,#9));\n"
           "#11=IFCCARTESIANPOINT((0.,0.,0.));\n"
           "#12=IFCDIRECTION((0.,0.,1.));\n"
           "#13=IFCDIRECTION((1.,0.,0.));\n"
           "#14=IFCAXIS2PLACEMENT3D(#11,#12,#13);\n"
           "#15=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#14,$);\n"
           "#16=IFCPROJECT('0Project00000000000016',#5,'Project',$,$,$,$,(#15),#10);\n"
           "#17=IFCLOCALPLACEMENT($,#14);\n"
           "#18=IFCSITE('0Site00000000000000018',#5,'Site',$,$,#17,$,$,.ELEMENT.,$,$,$,$,$);\n"
           "#19=IFCRELAGGREGATES('0Aggregates00000000019',#5,$,$,#16,(#18));\n"
           "#20=IFCBUILDINGSTOREY('0Storey000000000000020',#5,'Level 1',$,$,#21,$,$,.ELEMENT.,0.);\n"
           "#21=IFCLOCALPLACEMENT(#17,#14);\n"
           "#22=IFCRELAGGREGATES('0Aggregates00000000022',#5,$,$,#18,(#20));\n"
           "#23=IFCCARTESIANPOINT((2500.,100.));\n"
           "#24=IFCAXIS2PLACEMENT2D(#23,$);\n"
           "#25=IFCRECTANGLEPROFILEDEF(.AREA.,$,#24,5000.,200.);\n"
           "#26=IFCEXTRUDEDAREASOLID(#25,#14,#12,3000.);\n"
           "#27=IFCSHAPEREPRESENTATION(#15,'Body','SweptSolid',(#26));\n"
           "#28=IFCPRODUCTDEFINITIONSHAPE($,$,(#27));\n"
           "#29=IFCLOCALPLACEMENT(#21,#14);\n"
           "#30=IFCWALL('0Wall00000000000000030',#5,'Wall',$,$,#29,#28,$);\n"
           "#31=IFCOPENINGELEMENT('0Opening00000000000031',#5,'Opening',$,$,#29,$,$);\n"
           "#32=IFCRELVOIDSELEMENT('0Voids0000000000000032',#5,$,$,#30,#31);\n"
           "#33=IFCDOOR('0Door00000000000000033',#5,'Door',$,$,#29,$,$,2100.,900.);\n"
           "#34=IFCRELFILLSELEMENT('0Fills0000000000000034',#5,$,$,#31,#33);\n"
           "#35=IFCRELCONTAINEDINSPATIALSTRUCTURE('0Contained000000000035',#5,$,$,(#30,#33),#20);\n"
           "#36=IFCPROPERTYSINGLEVALUE('Category',$,IFCLABEL('Project Information'),$);\n"
           "#37=IFCPROPERTYSINGLEVALUE('IsExternal',$,IFCBOOLEAN(.T.),$);\n"
           "#38=IFCPROPERTYSET('0Pset00000000000000038',#5,'Pset_WallCommon',$,(#36,#37,#40));\n"
           "#39=IFCRELDEFINESBYPROPERTIES('0Properties00000000039',#5,$,$,(#30),#38);\n"
           "#40=IFCPROPERTYSINGLEVALUE('Note',$,IFCTEXT('Paragraph \\S\\' 3; see #5'),$);\n"
           "ENDSEC;\n"
           "END-ISO-10303-21;\n";
}

namespace {

// Wraps core in depth brackets on each side: nested(2, "x") is "((x))", and nested(1000000, "") is
// two million bytes of bare brackets.
std::string nested(int depth, const std::string& core) {
    return std::string(depth, '(') + core + std::string(depth, ')');
}

}  // namespace

const std::vector<DamagedStatement>& damagedStatements() {
    // Statement #n stands on line n + 7.
    static const std::vector<DamagedStatement> cases = {
        {"integer-beyond-32-bits",
         "#23=IFCCARTESIANPOINT((2500.,100.));",
         "#23=IFCCARTESIANPOINT((99999999999999999999999,100.));",
         "Error occured. Number out of range. Line: 30. Got: 99999999999999999999999.",
         {"=IFCCARTESIANPOINT((0.,100.));"},
         {}},
        {"real-beyond-a-double",
         "#26=IFCEXTRUDEDAREASOLID(#25,#14,#12,3000.);",
         "#26=IFCEXTRUDEDAREASOLID(#25,#14,#12,1.E400);",
         "Error occured. Number out of range. Line: 33. Got: 1.E400.",
         {"=IFCEXTRUDEDAREASOLID(#,#,#,0.);"},
         {}},
        {"exponent-without-a-point",
         "#11=IFCCARTESIANPOINT((0.,0.,0.));",
         "#11=IFCCARTESIANPOINT((0.,1E3,0.));",
         "Error occured. Not a number. Line: 18. Got: 1E3.",
         {"=IFCCARTESIANPOINT((0.,0.,0.));"},
         {}},
        {"two-signs",
         "#12=IFCDIRECTION((0.,0.,1.));",
         "#12=IFCDIRECTION((0.,0.,+-1.));",
         "Error occured. Not a number. Line: 19. Got: +-1..",
         {"=IFCDIRECTION((0.,0.,0.));"},
         {}},
        {"escape-takes-the-closing-quote",
         "IFCLABEL('Project Information')",
         "IFCLABEL('Project Information\\S\\')",
         "Error occured. A text is not closed before the end of its statement. Line: 43.",
         {"=IFCPROPERTYSINGLEVALUE('Category',$,IFCLABEL(''),$);", "=IFCPROPERTYSINGLEVALUE('IsExternal',", "=IFCWALL(",
          "=IFCDOOR(", "=IFCRELVOIDSELEMENT(", "=IFCRELFILLSELEMENT("},
         {"Project Information"}},
        {"closing-quote-lost",
         "IFCLABEL('Project Information')",
         "IFCLABEL('Project Information)",
         "Error occured. A text is not closed before the end of its statement. Line: 43.",
         {"=IFCPROPERTYSINGLEVALUE('Category',$,IFCLABEL(''),$);", "=IFCPROPERTYSINGLEVALUE('IsExternal',",
          "=IFCWALL("},
         {"Project Information"}},
        {"quote-doubled",
         "IFCLABEL('Project Information')",
         "IFCLABEL('Project Information'')",
         "Error occured. A text is not closed before the end of its statement. Line: 43.",
         {"=IFCPROPERTYSINGLEVALUE('Category',$,IFCLABEL(''),$);", "=IFCPROPERTYSINGLEVALUE('IsExternal',",
          "=IFCWALL("},
         {"Project Information"}},
        {"opening-quote-lost",
         "IFCLABEL('Project Information')",
         "IFCLABEL(Project Information')",
         "Error occured. Wrong argument(3). Line: 43. Expected: String. Got: entity name.",
         {"=IFCPROPERTYSINGLEVALUE('IsExternal',", "=IFCWALL("},
         {"Project Information"}},
        {"text-runs-into-endsec",
         "see #5'),$);",
         "see #5),$);",
         "Error occured. A text is not closed before the end of its statement. Line: 47.",
         {"=IFCPROPERTYSINGLEVALUE('Note',$,IFCTEXT(''),$);", "=IFCPROPERTYSINGLEVALUE('IsExternal',"},
         {"Paragraph"}},
        {"bracket-too-many",
         "#8=IFCDERIVEDUNIT((#7),",
         "#8=IFCDERIVEDUNIT(((#7),",
         "Error occured. Wrong argument(2). Line: 15. Expected: #, entity name or REAL type. Got: IdentifierToken.",
         {"=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);", "=IFCUNITASSIGNMENT((#,#));"},
         {"=IFCDERIVEDUNIT("}},
        {"enumeration-not-closed",
         ".ELEMENT.,$,$,$,$,$);",
         ".ELEMENT,$,$,$,$,$);",
         "Error occured. An enumeration value is not closed before the end of its statement. Line: 25.",
         {"=IFCSITE('0Site00000000000000018',", "=IFCBUILDINGSTOREY("},
         {}},
        {"enumeration-unknown",
         ".ELEMENT.,0.);",
         ".FOOBAR.,0.);",
         "Enume IfcElementCompositionEnum does not contain: \"FOOBAR\"",
         {"=IFCBUILDINGSTOREY("},
         {}},
        {"reference-to-no-instance",
         "(#30),#38);",
         "(#30),#999999999);",
         "#39 refers to #999999999, which the file does not define (1 reference)",
         {"=IFCWALL("},
         {"=IFCRELDEFINESBYPROPERTIES("}},
        {"optional-reference-to-no-instance",
         "#29,#28,$);",
         "#29,#777,$);",
         "#30 refers to #777, which the file does not define (1 reference)",
         {"=IFCWALL('0Wall00000000000000030',#,'Wall',$,$,#,$,$);"},
         {}},
        {"reference-to-the-wrong-kind",
         "$,$,#30,#31);",
         "$,$,#38,#31);",
         "#32 refers to #38 (IfcPropertySet), which is not of the kind expected there (1 reference)",
         {"=IFCOPENINGELEMENT("},
         {"=IFCRELVOIDSELEMENT("}},
        {"instance-number-beyond-32-bits",
         "#33",
         "#2199023255552",
         "Error occured. Number out of range. Line: 40. Got: #2199023255552.",
         {"=IFCWALL(", "=IFCRELCONTAINEDINSPATIALSTRUCTURE('0Contained000000000035',#,$,$,(#),#);"},
         {"=IFCDOOR(", "=IFCRELFILLSELEMENT("}},
        // Nested where a value is read, the first bracket too many is the problem told; passed over as the rest of a
        // typed value, the nesting is.
        {"nesting-in-a-value",
         "IFCBOOLEAN(.T.)",
         nested(40, "IFCBOOLEAN(.T.)"),
         "Error occured. Wrong argument(3). Line: 44. Expected: #, entity name or REAL type. Got: OpenBracketToken.",
         {"=IFCPROPERTYSINGLEVALUE('Category',", "=IFCPROPERTYSET("},
         {}},
        {"nesting-after-a-value",
         "IFCBOOLEAN(.T.)",
         "IFCBOOLEAN(.T.," + nested(1000000, "") + ")",
         "Error occured. Values are nested deeper than 32 levels. Line: 44.",
         {"=IFCPROPERTYSINGLEVALUE('IsExternal',$,IFCBOOLEAN(.T.),$);", "=IFCPROPERTYSET("},
         {}},
        {"number-taken-twice", "#37=", "#36=", "Entity duplicated: #36", {"'Category'"}, {"'IsExternal'"}},
        {"semicolon-and-doubled-quotes-in-a-text",
         "'Project Information'",
         "'see; #5 and ''quoted'' text'",
         "",
         {"'see; # and ''quoted'' text'", "'Paragraph \\X2\\00A7\\X0\\ 3; see #'"},
         {}},
    };
    return cases;
}

// Each variant is the whole valid model with one rewrite rule applied across the DATA section; the
// rule sees the full text and a position, so it can look ahead but never alters bytes already
// written.
std::vector<std::pair<std::string, std::string>> damageEverywhere() {
    const std::string model = validModel();
    // Everything before "DATA;" is copied as it stands, so the header is never rewritten; the DATA
    // keyword, ENDSEC and the trailer pass through the rule like any statement.
    const std::size_t data = model.find("DATA;");
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Enumeration names may hold an underscore as well as capitals.
    const auto isUpper = [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; };
    // The DATA section rewritten byte by byte: `rewrite` answers how many bytes at i it took and what they become
    // (0 to copy the byte).
    const auto everywhere =
        [&](const std::function<std::size_t(const std::string&, std::size_t, std::string&)>& rewrite) {
            std::string text = model.substr(0, data);
            for (std::size_t i = data; i < model.size();) {
                std::string replaced;
                const std::size_t taken = rewrite(model, i, replaced);
                // A rule that takes no bytes leaves the byte at i copied and moves on by one;
                // otherwise its text replaces exactly the bytes it took, possibly with nothing, as
                // when a quote is dropped.
                text += taken ? replaced : model.substr(i, 1);
                i += taken ? taken : 1;
            }
            return text;
        };
    // Shared by the text rule across calls: it flips at each quote and starts outside a text
    // because the header's quotes never reach the rule. The lambdas run during the return, while
    // this variable still exists.
    bool inText = false;
    return {
        {"every-number-beyond-32-bits", everywhere([&](const std::string& t, std::size_t i, std::string& out) {
             std::size_t end = i + 1;
             while (end < t.size() && isDigit(t[end])) ++end;
             if (t[i] != '#' || end == i + 1) return std::size_t{0};
             // Adding 2^40 puts every number beyond 32 bits, and multiplying by 1000003 keeps
             // distinct numbers distinct: #5 becomes #1099516627791. Definitions and references
             // are renumbered alike, so each reference still matches its instance.
             out = "#" + std::to_string(std::stoll(t.substr(i + 1, end - i - 1)) * 1000003 + (std::int64_t{1} << 40));
             return end - i;
         })},
        {"every-enumeration-unknown", everywhere([&](const std::string& t, std::size_t i, std::string& out) {
             std::size_t end = i + 1;
             while (end < t.size() && isUpper(t[end])) ++end;
             // Needs a dot, at least one capital or underscore, and a closing dot, so REALs such
             // as 0. or 1.E-05 do not match while booleans such as .T. do.
             if (t[i] != '.' || end == i + 1 || end == t.size() || t[end] != '.') return std::size_t{0};
             out = ".FOOBAR.";
             // Takes the closing dot too: for .ADDED. the closing dot is six bytes on, so seven
             // bytes are replaced.
             return end + 1 - i;
         })},
        {"every-text-left-open", everywhere([&](const std::string& t, std::size_t i, std::string& out) {
             if (t[i] != '\'') return std::size_t{0};
             inText = !inText;
             // A closing quote before the next parameter is dropped; the text then runs on.
             if (inText || i + 1 == t.size() || (t[i + 1] != ',' && t[i + 1] != ')')) return std::size_t{0};
             out.clear();
             return std::size_t{1};
         })},
        {"every-real-without-point", everywhere([&](const std::string& t, std::size_t i, std::string& out) {
             // Matches a digit, a point and then ',' or ')', the end of a REAL written like 3000.;
             // those two bytes become the digit and E0, so 3000. turns into 3000E0 while 1.E-05
             // and integers stay as they are.
             if (!isDigit(t[i]) || i + 2 >= t.size() || t[i + 1] != '.' || (t[i + 2] != ',' && t[i + 2] != ')'))
                 return std::size_t{0};
             out = t.substr(i, 1) + "E0";
             return std::size_t{2};
         })},
    };
}

std::string damagedModel(const DamagedStatement& c) {
    std::string text = validModel();
    std::size_t found = text.find(c.statement);
    // A case whose text is missing from the model throws instead of quietly testing the undamaged
    // model.
    if (found == std::string::npos) throw std::logic_error("no " + c.statement + " in the model");
    // The next search starts after the inserted text, so a damage containing its own statement is
    // not found again: nesting-in-a-value puts IFCBOOLEAN(.T.) inside forty brackets, and
    // searching from the old position would replace it without end.
    for (; found != std::string::npos; found = text.find(c.statement, found + c.damaged.size()))
        text.replace(found, c.statement.size(), c.damaged);
    return text;
}

}  // namespace damaged
