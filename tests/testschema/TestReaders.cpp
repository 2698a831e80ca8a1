/*
 * Reads single attribute values for the test schema from the parser's next token. Each reader
 * first returns a neutral value when the parser has already failed or the argument is unset. It
 * then takes one token and accepts only the forms it knows. Any other token is reported through
 * the parser, which is then asked whether to continue.
 */
#include "testschema/TestReaders.h"

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/Token.h"
#include "plugin/PathUtils.h"

namespace TESTSCHEMA {

namespace {
// Reports the kind of token found against the kind expected, then leaves the choice to go on to
// the parser.
void wrongToken(IfcParser& parser, const char16_t* expected, const Token& found) {
    parser.reportWrongArgument(expected, found.getKindName());
    parser.askContinue();
}
}  // namespace

const char16_t* readText(IfcParser& parser) {
    // A failed parse gives u"" and an unset argument gives the shared empty text; only a wrong
    // token gives null.
    if (parser.hasFailed()) return u"";
    if (parser.isArgumentUnset()) return MemoryBlock::emptyWide;
    Token* token = parser.nextToken();
    if (auto* text = token->as<WstringToken>()) return parser.stringStore->internWide(text->text);
    wrongToken(parser, u"String", *token);
    return nullptr;
}

const char* readGlobalId(IfcParser& parser) {
    if (parser.hasFailed()) return "";
    if (parser.isArgumentUnset()) return MemoryBlock::emptyNarrow;
    Token* token = parser.nextToken();
    if (auto* text = token->as<WstringToken>()) return parser.stringStore->internNarrow(wideToUtf8(text->text));
    wrongToken(parser, u"CharString", *token);
    return nullptr;
}

double readReal(IfcParser& parser) {
    if (parser.hasFailed() || parser.isArgumentUnset()) return 0.0;
    Token* token = parser.nextToken();
    if (auto* real = token->as<RealDataTypeToken>()) return real->value;
    // An integer token is widened, so 3 reads as 3.0.
    if (auto* integer = token->as<IntegerDataTypeToken>()) return integer->value;
    wrongToken(parser, u"IfcInteger or IfcReal", *token);
    return 0.0;
}

IFC::IfcEntity* readReference(IfcParser& parser) {
    if (parser.hasFailed() || parser.isArgumentUnset()) return nullptr;
    Token* token = parser.nextToken();
    if (auto* identifier = token->as<IdentifierToken>()) {
        IFC::IfcEntity* entity = parser.entities.find(identifier->id);
        if (!entity) parser.unresolvedReference = true;
        return entity;
    }
    if (auto* name = token->as<EntityNameToken>()) {
        IFC::IfcEntity* entity = parser.createInlineEntity(name->name);
        if (!entity) return nullptr;
        // The two nextToken calls step over the tokens on either side of the attributes written in
        // place, as in NAME(...).
        parser.nextToken();
        parser.readInlineAttributes(*entity);
        parser.nextToken();
        return entity;
    }
    if (auto* real = token->as<RealDataTypeToken>()) {
        IFC::IfcEntity* entity = parser.createInlineEntity("IFCPARAMETERVALUE");
        if (auto* parameter = dynamic_cast<IFC::VirtuaIfcParameterValue*>(entity)) parameter->setParameterValue(real->value);
        return entity;
    }
    wrongToken(parser, u"#, entity name or REAL type", *token);
    return nullptr;
}

}  // namespace TESTSCHEMA
