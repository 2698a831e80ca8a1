/*
 * Builds a fixed table of hostile inputs for the reader, each a name, a function that makes the
 * file's bytes from a schema name, a flag, a message text (empty for some entries) and, for one
 * entry, an extra list. Most are made from smallModel or stepFile, by cutting the model short or
 * by placing odd statements between a shared header and the DATA trailer; the .ifczip entries pack
 * such text with zipArchive. hostileFiles builds the table once and keeps it for every later call.
 */
#include "hostile/HostileFiles.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace hostile {
namespace {

// A header without FILE_SCHEMA: stepFile adds that line with the schema it is given, and
// header-without-file-schema uses this header alone.
const std::string kHeader =
    "ISO-10303-21;\n"
    "HEADER;\n"
    "FILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
    "FILE_NAME('model.ifc','2024-05-01T10:00:00',('Author'),('Office'),'pre','sys','');\n";

// Reserves the whole length first, which matters for the 100000-fold repeats below.
std::string repeat(const std::string& part, std::size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

// The small model cut just before the given text (its first occurrence).
std::string cutBefore(const std::string& text, const std::string& schema) {
    // If the text is absent, find gives npos and substr keeps the whole model. cutBefore("-10303",
    // s) leaves only "ISO", and cutBefore("all'", s) ends inside the wall's name, after 'W.
    const std::string model = smallModel(schema);
    return model.substr(0, model.find(text));
}

std::vector<HostileFile> makeFiles() {
    const std::string kTruncated = "Unable to read file. It ends";
    std::vector<HostileFile> files = {
        {"empty.ifc", [](const std::string&) { return std::string(); }, false,
         "It does not begin with the ISO 10303-21 keyword"},
        {"cut-in-keyword.ifc", [](const std::string& s) { return cutBefore("-10303", s); }, false,
         "No schema identifier can be read."},
        {"cut-before-header.ifc", [](const std::string& s) { return cutBefore("HEADER", s); }, false,
         "It has no HEADER section"},
        {"cut-in-header.ifc", [](const std::string& s) { return cutBefore("FILE_NAME", s); }, false,
         "Unable to read the HEADER section: the file ends before ENDSEC."},
        {"cut-in-header-text.ifc", [](const std::string& s) { return cutBefore("Office", s); }, false,
         "Unable to read the HEADER section: the file ends before ENDSEC."},
        {"cut-before-data.ifc", [](const std::string& s) { return cutBefore("DATA;", s); }, false,
         "It has no DATA section"},
        {"cut-after-data.ifc", [](const std::string& s) { return cutBefore("#1=", s); }, false, kTruncated},
        {"cut-in-statement.ifc", [](const std::string& s) { return cutBefore("'Wall'", s); }, false,
         "Got: EndOfFileToken"},
        {"cut-in-string.ifc", [](const std::string& s) { return cutBefore("all'", s); }, false, "Got: EndOfFileToken"},
        {"cut-before-endsec.ifc", [](const std::string& s) { return cutBefore("ENDSEC;\nEND-ISO", s); }, false,
         "It ends before the end of its DATA section."},
        {"unterminated-string.ifc",
         [](const std::string& s) { return stepFile("#1=IFCOWNERHISTORY('never closed);\n#2=IFCSIUNIT('X');", s); },
         false, "A text is not closed before the end of its statement."},
        {"string-of-20-MB.ifc",
         [](const std::string& s) {
             // 20u << 20 is 20971520 bytes of x inside one text.
             return stepFile("#1=IFCOWNERHISTORY('" + std::string(20u << 20, 'x') + "');\n#2=IFCSIUNIT('X');", s);
         },
         true, ""},
        {"bytes-ff-and-nul.ifc",
         [](const std::string& s) {
             // The length argument keeps the NULs, where a plain C string would end; the line of
             // 0xFF, NUL, 0xFF stands between two statements.
             return stepFile(std::string("#1=IFCOWNERHISTORY('a\xFF\xFE") + std::string(3, '\0') + "b');\n" +
                                 std::string("\xFF\0\xFF", 3) + "\n#2=IFCSIUNIT('X');",
                             s);
         },
         false, "Expected: IdentifierToken"},
        {"number-of-30-digits.ifc",
         [](const std::string& s) {
             // Thirty digits appear both as a coordinate and as an instance number.
             return stepFile(
                 "#1=IFCCARTESIANPOINT((123456789012345678901234567890,0.,0.));\n"
                 "#123456789012345678901234567890=IFCSIUNIT('X');",
                 s);
         },
         false, "Number out of range"},
        {"instance-zero-and-minus-nine.ifc",
         [](const std::string& s) {
             // Instance numbers zero and minus nine, both then referred to from #1's list.
             return stepFile("#0=IFCSIUNIT('A');\n#-9=IFCSIUNIT('B');\n#1=IFCUNITASSIGNMENT((#0,#-9));", s);
         },
         false, "Expected: EqualToken"},
        {"reference-to-itself.ifc",
         [](const std::string& s) {
             // #3 names itself as the placement it is relative to.
             return stepFile(
                 "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
                 "#3=IFCLOCALPLACEMENT(#3,#2);\n#4=IFCWALL('w',$,'Wall',$,#3);",
                 s);
         },
         true, ""},
        {"cycle-of-placements.ifc",
         [](const std::string& s) {
             // #3, #5 and #4 place each other in a ring, so following the relative placements from
             // the wall never reaches one without a parent.
             return stepFile(
                 "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
                 "#3=IFCLOCALPLACEMENT(#5,#2);\n#4=IFCLOCALPLACEMENT(#3,#2);\n"
                 "#5=IFCLOCALPLACEMENT(#4,#2);\n#6=IFCWALL('w',$,'Wall',$,#4);",
                 s);
         },
         true, ""},
        {"statement-without-closing-bracket.ifc",
         [](const std::string& s) {
             // #1 lacks its closing bracket, so its statement reaches the semicolon with the
             // bracket still open.
             return stepFile("#1=IFCSIUNIT('A';\n#2=IFCSIUNIT('B');\n#3=IFCUNITASSIGNMENT((#1,#2));", s);
         },
         true,
         "Expected: closing bracket",
         {true}},
        {"list-nested-100000-deep.ifc",
         [](const std::string& s) {
             // 100000 opening brackets, then as many closing ones, as a single parameter.
             return stepFile(
                 "#1=IFCCARTESIANPOINT(" + repeat("(", 100000) + repeat(")", 100000) + ");\n#2=IFCSIUNIT('X');", s);
         },
         false, "Got: OpenBracketToken"},
        {"inline-value-nested-100000-deep.ifc",
         [](const std::string& s) {
             // 100000 typed values nested inside one another around the real 1.
             return stepFile("#1=IFCPROPERTYSINGLEVALUE('n'," + repeat("IFCPARAMETERVALUE(", 100000) + "1." +
                                 repeat(")", 100000) + ");\n#2=IFCSIUNIT('X');",
                             s);
         },
         false, "Got: entity name"},
        {"duplicate-numbers.ifc",
         [](const std::string& s) { return stepFile("#1=IFCSIUNIT('A');\n#1=IFCSIUNIT('B');", s); }, false,
         "Entity duplicated"},
        {"header-without-file-schema.ifc",
         [](const std::string&) {
             // Uses kHeader directly, so the file has no FILE_SCHEMA line at all.
             return kHeader + "ENDSEC;\nDATA;\n#1=IFCSIUNIT('A');\nENDSEC;\nEND-ISO-10303-21;\n";
         },
         false, "Entity named: IFCSIUNIT not found"},
        {"unknown-schema.ifc", [](const std::string&) { return stepFile("#1=IFCSIUNIT('A');", "IFC9"); }, false,
         "Entity named: IFCSIUNIT not found"},
        {"zip-without-member.ifczip", [](const std::string&) { return zipArchive({}); }, false,
         "Could not open zip archive"},
        {"zip-bomb.ifczip",
         // 256 MB of blanks inside a model inflate from a few hundred kB; the stream holds one block at a time.
         [](const std::string& s) {
             std::string model = smallModel(s);
             // 256u << 20 is 268435456 spaces, inserted before #10 so the wall and the statements
             // after it follow the blanks.
             model.insert(model.find("#10="), std::string(256u << 20, ' '));
             return zipArchive({{"bomb.ifc", model}});
         },
         true, ""},
        {"member-path-up.ifczip",
         [](const std::string& s) {
             // The member's name climbs two folders up from wherever it would be unpacked.
             return zipArchive({{"../../escaped.ifc", smallModel(s)}});
         },
         true, ""},
    };
    return files;
}

}  // namespace

// Puts the schema into FILE_SCHEMA and the statements, with a newline after them, between DATA;
// and ENDSEC; so the text arrives as given.
std::string stepFile(const std::string& statements, const std::string& schema) {
    return kHeader + "FILE_SCHEMA(('" + schema + "'));\nENDSEC;\nDATA;\n" + statements +
           "\nENDSEC;\nEND-ISO-10303-21;\n";
}

std::string smallModel(const std::string& schema) {
    // Numbers skip #3, which nothing in the model refers to.
    return stepFile(
        "#1=IFCOWNERHISTORY('Cleavix');\n"
        "#2=IFCSIUNIT('LENGTHUNIT');\n"
        "#4=IFCUNITASSIGNMENT((#2));\n"
        "#5=IFCGEOMETRICREPRESENTATIONCONTEXT('Model');\n"
        "#6=IFCPROJECT('0001',#1,'House',$,(#5),#4);\n"
        "#7=IFCCARTESIANPOINT((0.,0.,0.));\n"
        "#8=IFCAXIS2PLACEMENT3D(#7,$,$);\n"
        "#9=IFCLOCALPLACEMENT($,#8);\n"
        "#10=IFCWALL('0002',#1,'Wall',$,#9);\n"
        "#11=IFCPROPERTYSINGLEVALUE('Colour',IFCLABEL('red'));\n"
        "#12=IFCPROPERTYSET('0003',#1,'Pset_Wall',$,(#11));\n"
        "#13=IFCRELDEFINESBYPROPERTIES('0004',#1,$,$,(#10),#12);",
        schema);
}

const std::vector<HostileFile>& hostileFiles() {
    // A function-local static, built on the first call and shared afterwards.
    static const std::vector<HostileFile> files = makeFiles();
    return files;
}

std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& members) {
    std::random_device random;
    // The archive is built in a temporary file with a random name, since the zip writer takes a
    // path, then read back and deleted.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("cleavix_hostile_" + std::to_string(random()) + ".zip");
    zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
    if (!zip) throw std::runtime_error("cannot create " + path.string());
    for (const auto& [name, bytes] : members) {
        zip_fileinfo info{};
        // Each member is stored with deflate at level 1 and a zeroed file info.
        zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1);
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(zip);
    }
    // Closing must come before reading the file back, since a zip archive is only complete once
    // its closing directory is written.
    zipClose(zip, nullptr);
    std::ifstream file(path, std::ios::binary);
    std::string archive((std::istreambuf_iterator<char>(file)), {});
    // The stream is closed before the file is removed; the bytes returned are the whole archive.
    file.close();
    std::filesystem::remove(path);
    return archive;
}

}  // namespace hostile
