#pragma once
// Plain readers of attribute values for the test schema: the same token forms the schema classes read (texts,
// numbers, references #n, values written in place, lists), with the parser's handling of absent values, wrong
// tokens and forward references.
#include <string>

#include "ifc/core/IfcEntity.h"
#include "ifc/core/IfcParser.h"
#include "ifc/core/List.h"

namespace TESTSCHEMA {

const char16_t* readText(IfcParser& parser);
const char* readGlobalId(IfcParser& parser);
double readReal(IfcParser& parser);
// The instance a value names: #n from the entity map (null and the parser's unresolvedReference set when n is not
// read yet), or an instance written in place (NAME(...), or a bare REAL as an IfcParameterValue). Null when absent.
IFC::IfcEntity* readReference(IfcParser& parser);

template <class T>
T* readReference(IfcParser& parser) {
    return dynamic_cast<T*>(readReference(parser));
}

// A list of references; members that do not resolve to a T are left out, or kept as null with keepNulls.
template <class T>
IFC::List<T*> readReferences(IfcParser& parser, bool keepNulls = false) {
    IFC::List<T*> list;
    if (parser.isArgumentUnset()) return list;
    parser.nextToken();
    while (!parser.isListEnd()) {
        T* member = readReference<T>(parser);
        if (member || keepNulls) list.items.push_back(member);
    }
    parser.nextToken();
    return list;
}

}  // namespace TESTSCHEMA
