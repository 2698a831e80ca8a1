// The parser's readers of single attribute values: REAL, INTEGER, BINARY, STRING, GlobalId, BOOLEAN, LOGICAL and
// references (with values written in place), and the plain lists of them.
//
// Each reader consumes the tokens of one value. A token of the wrong kind is reported and answered with the reader's
// neutral value; a typed value that a reader does not take is still passed over up to its closing bracket, so that
// the attributes after it are read from the right place.
#include <cmath>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/IfcParser.h"
#include "ifc/core/Token.h"
#include "ifc/core/Tokenizer.h"
#include "platform/Text.h"

namespace {

// The word NAN, in any letter case: some exporters write it for a REAL they could not compute.
bool isNanWord(const std::string& name) {
    return name.size() == 3 && (name[0] | 0x20) == 'n' && (name[1] | 0x20) == 'a' && (name[2] | 0x20) == 'n';
}

// The BINARY literal of a value that a file gave as an INTEGER, as writers that held BINARY values as 32-bit integers
// did: no unused bit, then the hexadecimal digits of the value's 32 bits without leading zeros.
std::string binaryLiteral(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[bits & 15u]);
        bits >>= 4;
    } while (bits != 0);
    return "0" + digits;
}

}  // namespace

void IfcParser::rejectValue(const char16_t* expected, Token& found) {
    reportWrongArgument(expected, found.getKindName());
    askContinue();
}

void IfcParser::skipToClosingBracket() {
    int depth = 0;
    while (!hasFailed()) {
        Token* token = peekToken();
        if (token->is<EndOfFileToken>() || token->is<SemicolonToken>()) return;
        nextToken();
        if (token->is<OpenBracketToken>()) {
            ++depth;
        } else if (token->is<CloseBracketToken>()) {
            if (depth == 0) return;
            --depth;
        }
    }
}

void IfcParser::skipParameterList() {
    if (hasFailed() || !peekToken()->is<OpenBracketToken>()) return;
    nextToken();
    skipToClosingBracket();
}

bool IfcParser::enterTypedValue() {
    if (!peekToken()->is<OpenBracketToken>()) return false;
    nextToken();
    return true;
}

double IfcParser::readReal() {
    if (hasFailed() || isArgumentUnset()) return 0.0;
    Token* token = nextToken();
    if (auto* real = token->as<RealDataTypeToken>()) return real->value;
    if (auto* integer = token->as<IntegerDataTypeToken>()) return integer->value;
    if (auto* name = token->as<EntityNameToken>()) {
        if (isNanWord(name->name)) return 0.0;
        // TYPENAME(value): the type name is not checked.
        if (!enterTypedValue()) {
            rejectValue(u"IfcInteger or IfcReal", *token);
            return 0.0;
        }
        double result = 0.0;
        Token* value = peekToken();
        if (auto* real = value->as<RealDataTypeToken>()) {
            result = real->value;
            nextToken();
        } else {
            rejectValue(u"IfcInteger or IfcReal", *value);
        }
        skipToClosingBracket();
        return result;
    }
    rejectValue(u"IfcInteger or IfcReal", *token);
    return 0.0;
}

std::int32_t IfcParser::readInteger() {
    if (hasFailed() || isArgumentUnset()) return 0;
    Token* token = nextToken();
    if (auto* integer = token->as<IntegerDataTypeToken>()) return integer->value;
    if (auto* real = token->as<RealDataTypeToken>()) {
        // Toward zero; values beyond the 32-bit range take its nearest end.
        const double value = std::trunc(real->value);
        if (value >= 2147483647.0) return 2147483647;
        if (value <= -2147483648.0) return -2147483647 - 1;
        return static_cast<std::int32_t>(value);
    }
    if (auto* name = token->as<EntityNameToken>()) {
        if (isNanWord(name->name)) return 0;
        rejectValue(u"IfcInteger", *token);
        skipParameterList();
        return 0;
    }
    rejectValue(u"IfcInteger", *token);
    return 0;
}

const char* IfcParser::readBinary() {
    if (hasFailed() || isArgumentUnset()) return MemoryBlock::emptyNarrow;
    Token* token = nextToken();
    if (auto* binary = token->as<BinaryDataTypeToken>()) return stringStore->internNarrow(binary->text);
    if (auto* integer = token->as<IntegerDataTypeToken>())
        return stringStore->internNarrow(binaryLiteral(integer->value));
    rejectValue(u"IfcBinary", *token);
    if (token->is<EntityNameToken>()) skipParameterList();
    return MemoryBlock::emptyNarrow;
}

const char16_t* IfcParser::readString() {
    if (hasFailed() || isArgumentUnset()) return MemoryBlock::emptyWide;
    Token* token = nextToken();
    if (auto* text = token->as<WstringToken>()) return stringStore->internWide(text->text);
    if (token->is<EntityNameToken>() && enterTypedValue()) {
        // TYPENAME('text'): the type name is not checked.
        const char16_t* result = nullptr;
        Token* value = peekToken();
        if (auto* text = value->as<WstringToken>()) {
            result = stringStore->internWide(text->text);
            nextToken();
        } else {
            rejectValue(u"String", *value);
            textRejected = true;
        }
        skipToClosingBracket();
        return result;
    }
    rejectValue(u"String", *token);
    textRejected = true;
    return nullptr;
}

const char* IfcParser::readGlobalId() {
    if (hasFailed() || isArgumentUnset()) return MemoryBlock::emptyNarrow;
    Token* token = nextToken();
    if (auto* text = token->as<WstringToken>()) {
        // GlobalIds are plain ASCII: they need no conversion and, after the first, no allocation.
        static std::string narrow;
        narrow.clear();
        for (char16_t unit : text->text) {
            if (unit >= 0x80) return stringStore->internNarrow(platform::utf16ToUtf8(text->text));
            narrow.push_back(static_cast<char>(unit));
        }
        return stringStore->internNarrow(narrow);
    }
    rejectValue(u"CharString", *token);
    if (token->is<EntityNameToken>()) skipParameterList();
    textRejected = true;
    // GlobalId is a mandatory text: it takes the shared empty text, never a null one.
    return MemoryBlock::emptyNarrow;
}

const std::u16string* IfcParser::readEnumerationText() {
    if (hasFailed()) return nullptr;
    // A parameter list that ends early leaves its ")" for the instance reader.
    Token* token = peekToken();
    if (!token->is<CloseBracketToken>()) nextToken();
    if (auto* enumeration = token->as<EnumerationToken>()) return &enumeration->text;
    rejectValue(u"EnumerationToken", *token);
    if (token->is<EntityNameToken>()) skipParameterList();
    return nullptr;
}

std::int32_t IfcParser::readBoolean() {
    const std::u16string* text = readEnumerationText();
    if (!text) return 1;
    if (*text == u"T") return 0;
    if (*text != u"F") {
        reportReadingProblem(u"Enume BooleanDataType does not contain: \"" + *text + u"\"");
        askContinue();
    }
    return 1;
}

std::int32_t IfcParser::readLogical() {
    const std::u16string* text = readEnumerationText();
    return text ? parseLogical(*text) : 2;
}

std::int32_t IfcParser::parseLogical(const std::u16string& text) {
    if (text == u"T") return 0;
    if (text == u"F") return 1;
    if (text == u"U") return 2;
    reportReadingProblem(u"Enume LogicalDataType does not contain: \"" + text + u"\"");
    askContinue();
    return 2;
}

IFC::List<std::int32_t> IfcParser::readIntegerList() { return readListOf<std::int32_t>(); }

IFC::List<double> IfcParser::readRealList() { return readListOf<double>(); }

IFC::List<const char16_t*> IfcParser::readStringList() { return readListOf<const char16_t*>(); }

IFC::Optional<IFC::List<std::int32_t>> IfcParser::readOptionalIntegerList() { return readOptionalList<std::int32_t>(); }

IFC::Optional<IFC::List<const char16_t*>> IfcParser::readOptionalStringList() {
    return readOptionalList<const char16_t*>();
}

void* IfcParser::castEntity(IFC::IfcEntity* entity, const std::type_info& target, EntityCast cast) {
    const std::type_info* from = &typeid(*entity);
    std::uintptr_t key = reinterpret_cast<std::uintptr_t>(from) * 31 + reinterpret_cast<std::uintptr_t>(&target);
    key ^= key >> 13;
    CastSlot& slot = castSlots[(key >> 4) & (kCastSlots - 1)];
    if (slot.from != from || slot.to != &target) {
        void* part = cast(entity);
        slot.from = from;
        slot.to = &target;
        slot.offset = part ? static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(part) -
                                                         reinterpret_cast<std::uintptr_t>(entity))
                           : kNotCastable;
    }
    if (slot.offset == kNotCastable) return nullptr;
    return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(entity) + static_cast<std::uintptr_t>(slot.offset));
}

void* IfcParser::readEntityRef(const std::type_info* target, EntityCast cast, bool mandatory) {
    const std::uint64_t damageBefore = damageSeen;
    IFC::IfcEntity* entity = readEntityValue();
    void* part = entity && target ? castEntity(entity, *target, cast) : entity;
    if (part) [[likely]]
        return part;
    if (entity) loseWrongKind(*entity);
    // Empty because the file was damaged there, not because the file leaves it unset.
    if (mandatory && damageSeen != damageBefore) noteDamage(true);
    return nullptr;
}

void IfcParser::loseWrongKind(const IFC::IfcEntity& entity) {
    loseReference(wrongKindReferences, (entity.isInline ? std::u16string(u"a value written in place")
                                                        : u"#" + platform::intToUtf16(entity.id)) +
                                           u" (" + entity.getTypeName() + u")");
}

IfcParser::PlacedReferences IfcParser::readReferenceList(const std::type_info* target, EntityCast cast,
                                                         ReferencePlacer place, bool keepUnresolved) {
    PlacedReferences placed;
    if (hasFailed() || isArgumentUnset()) return placed;
    IfcParserValues::ListBuffer<void*> buffer;
    std::vector<void*>& members = buffer.elements();
    nextToken();  // the opening bracket
    while (!isListEnd()) {
        void* member = readEntityRef(target, cast, false);
        if (member || keepUnresolved) members.push_back(member);
    }
    closeList();
    if (members.empty()) return placed;
    placed.slots = stringStore->allocateObject(members.size() * sizeof(void*), alignof(void*));
    placed.count = members.size();
    place(members.data(), members.size(), placed.slots);
    return placed;
}

IFC::IfcEntity* IfcParser::readEntityValue() {
    if (hasFailed() || isArgumentUnset()) return nullptr;
    Token* first = nextToken();
    if (auto* identifier = first->as<IdentifierToken>()) {
        if (IFC::IfcEntity* entity = identifier->id >= 0 ? entities.find(identifier->id) : nullptr) return entity;
        // Not read yet in the first pass; in the second every instance exists.
        if (pass != 2)
            unresolvedReference = true;
        else
            loseReference(undefinedReferences,
                          u"#" + (identifier->id >= 0 ? platform::intToUtf16(identifier->id)
                                                      : platform::utf8ToUtf16(identifier->digitsOutOfRange)));
        return nullptr;
    }
    // (value): one pair of brackets around a value written in place, or () for none.
    const bool bracketed = first->is<OpenBracketToken>();
    Token* head = bracketed ? peekToken() : first;
    if (bracketed && head->is<CloseBracketToken>()) {
        nextToken();
        return nullptr;
    }

    IFC::IfcEntity* entity = nullptr;
    if (auto* name = head->as<EntityNameToken>()) {
        if (bracketed) nextToken();
        entity = createInlineEntity(name->name);
        if (!entity) {
            askContinue();
            // Passing over the unknown value's parameters keeps the following attributes in their places.
            skipParameterList();
        } else {
            nextToken();  // the opening bracket of the value's parameters
            textRejected = false;
            readInlineAttributes(*entity);
            if (hasFailed()) return nullptr;
            // A typed text whose text could not be read is no value at all.
            if (textRejected && !entity->isEntity()) entity = nullptr;
            skipToClosingBracket();
        }
    } else if (auto* real = head->as<RealDataTypeToken>()) {
        // A bare REAL stands for an IfcParameterValue holding it.
        const double value = real->value;
        if (bracketed) nextToken();
        entity = createInlineEntity("IFCPARAMETERVALUE");
        if (!entity)
            askContinue();
        else if (auto* parameter = dynamic_cast<IFC::VirtuaIfcParameterValue*>(entity))
            parameter->setParameterValue(value);
    } else {
        rejectValue(u"#, entity name or REAL type", *head);
    }
    // The value's closing bracket; after a wrong token in brackets, everything up to it, so that the attributes
    // after the value are not read from inside it.
    if (bracketed && !hasFailed()) skipToClosingBracket();
    return entity;
}
