#pragma once
// Reads one ISO 10303-21 file into instances of the schema release it names, in two passes: the first makes every
// instance and lets it read its attributes at once; statements whose references pointed forward are copied to a
// temporary file, and the second pass lets those instances read them again, now that every instance exists.
// The parser owns what it read: the instances, the instances written in place, the interned texts and the header.
// The attribute readers of the schema classes read through the members under "For the attribute readers".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "ifc/core/Callbacks.h"
#include "ifc/core/DamagedEntity.h"
#include "ifc/core/EntityMap.h"
#include "ifc/core/FactoryLookup.h"
#include "ifc/core/List.h"
#include "ifc/core/MemoryBlock.h"
#include "ifc/core/Optional.h"
#include "ifc/core/SchemaRegistry.h"

class HeaderToken;
class IdentifierToken;
class Token;
class Tokenizer;

namespace IFC {
class IfcEntity;
class IfcProjectVirtual;
class IfcUnit;
class VirtualIfcUnitAssignment;
}  // namespace IFC

class IfcParser {
public:
    // Values of status.
    static constexpr std::int32_t kNotParsed = 0;
    static constexpr std::int32_t kParsed = 1;
    static constexpr std::int32_t kFailed = 3;
    static constexpr std::int32_t kCancelled = 4;

    // The schema releases a FILE_SCHEMA identifier can select.
    enum class SchemaRelease { None, IFC2X_FINAL, IFC2X2_PLATFORM, IFC2X2_FINAL, IFC2X3, IFC4, IFC4X1, IFC4X2 };

    // Size of the string store's pages.
    static constexpr std::uint64_t kStorePageSize = 0xA00000;
    // Size of the buffer of every stream the parser reads. The tokenizer passes over it once, so a larger buffer
    // would only hold more of the file in memory, beside everything the read makes of it.
    static constexpr std::uint64_t kStreamBufferSize = 0x100000;
    // Values written in place may hold values written in place; deeper nesting than this is refused.
    static constexpr int kMaxInlineDepth = 256;

    explicit IfcParser(IFC::ErrorCallback errorCallback = nullptr, IFC::ProgressCallback progressCallback = nullptr);
    IfcParser(const IfcParser&) = delete;
    IfcParser& operator=(const IfcParser&) = delete;
    // Deletes every instance and text read and removes the temporary copy if one is left.
    ~IfcParser();

    // The release a FILE_SCHEMA identifier selects, letter case aside: IFC2X2_PLATFORM, IFC2X2_FINAL, IFC2X3, then
    // any other name beginning with IFC2X as IFC2X_FINAL, then IFC4, IFC4X1, IFC4X2; anything else selects none.
    static SchemaRelease chooseSchema(std::u16string_view schemaIdentifier);
    // Registers the factories of the release the identifier selects; false when it selects none. Without
    // factories the first instance of a file is refused and the parse fails.
    bool selectSchema(std::u16string_view schemaIdentifier);

    // Reads the file; the outcome is status.
    void parseFile(const std::u16string& path);

    // ---- For the attribute readers -------------------------------------------------------------------------
    // The next token, consumed (a token waiting after peekToken first). Never null; after the end of the input
    // every call gives an EndOfFileToken. Tokens live until the parser releases them after the statement.
    Token* nextToken();
    // The next token, left waiting for the next nextToken.
    Token* peekToken();
    // Set once the user chose to stop (or the tokenizer had to give up): readers then return their neutral value
    // at once, and the pass ends after the instance being read.
    bool hasFailed() const;
    // "$" or "*" ahead: consumed, true. ")" or ";" ahead: left waiting, true. Anything else: left waiting, false.
    bool isArgumentUnset();
    // True when ")" or ";" is ahead (left waiting), at the end of the input, or once the parse is being stopped.
    bool isListEnd();
    // Takes the ")" that ends a list once isListEnd answered true; a ";" stays for the statement's end.
    void closeList();
    // Reports a token of the wrong kind: expected is the kind name or description the reader wanted, got the
    // found token's kind name. Call askContinue afterwards. Answers the error callback's answer.
    std::int32_t reportWrongArgument(std::u16string expected, std::u16string got);
    // Reports any other reading problem of the file (an enumeration text not in its list, a name without a class).
    // Like every reading problem it is not shown once the user chose to ignore them. Call askContinue afterwards.
    void reportReadingProblem(const std::u16string& message);
    // A reading problem told and asked about at once: reportReadingProblem, then askContinue.
    void readingProblem(const std::u16string& message);
    // The continue question: Yes ignores this and every later reading problem for as long as the library is
    // loaded; No stops the parse (hasFailed turns true).
    void askContinue();
    // A new instance of the class named (as the token holds the name) for a value written in place: owned by the
    // parser through inlineEntities, isInline set, number 0, never in the entity map. Null, after reporting
    // "Entity named: ... not found", when the schema has no such class.
    IFC::IfcEntity* createInlineEntity(const std::string& name);
    // Lets an instance written in place read its parameters (the parser stands after its "("). Nested deeper than
    // kMaxInlineDepth, it is reported as a reading problem instead and reads nothing: the caller passes over the
    // parameters up to their closing bracket as after any value it could not read.
    void readInlineAttributes(IFC::IfcEntity& entity);
    // The message word for a token kind name ("EntityNameToken" -> "entity name"); other texts pass unchanged.
    static std::u16string describeTokenKind(std::u16string kindName);

    // ---- Attribute values (IfcParserValueReaders.cpp, IfcParserValueReaders.h) -----------------------------
    // Each reads one value from where the parser stands. "$", "*" or a ")" ahead (left waiting) give the neutral
    // value; a token of the wrong kind is reported, the continue question asked, and the neutral value returned.
    double readReal();
    std::int32_t readInteger();
    // A BINARY literal's text as written between the double quotes (e.g. "092A"), interned; empty when absent.
    const char* readBinary();
    // An interned text (equal texts share one copy); the shared empty text when absent. Null only after a token of
    // the wrong kind, so that a caller reading an OPTIONAL text leaves it unset; textRejected is then set too.
    const char16_t* readString();
    // A GlobalId as an interned UTF-8 text; the shared empty text when absent or wrong, never null.
    const char* readGlobalId();
    // The ordinals 0 true, 1 false (and 2 unknown for LOGICAL).
    std::int32_t readBoolean();
    std::int32_t readLogical();
    std::int32_t parseLogical(const std::u16string& text);
    // The text of the enumeration value ahead (.TEXT.), or null after reporting a token of another kind. A ")"
    // ahead is reported but left waiting.
    const std::u16string* readEnumerationText();
    IFC::List<std::int32_t> readIntegerList();
    IFC::List<double> readRealList();
    // A wrong element is kept as the shared empty text.
    IFC::List<const char16_t*> readStringList();
    IFC::Optional<IFC::List<std::int32_t>> readOptionalIntegerList();
    IFC::Optional<IFC::List<const char16_t*>> readOptionalStringList();

    // The instance a reference or select value names: #n from the entity map (null, with unresolvedReference set,
    // when n is not read yet; in the second pass, a reference to an instance the file does not define); a value
    // written in place, NAME(...), as a new inline instance; a bare REAL as an inline IfcParameterValue; all of these
    // also in one pair of brackets. Null when absent or of no use.
    IFC::IfcEntity* readEntityValue();
    // The same, as the T part of the instance, for a mandatory reference: null when the instance is not a T (a
    // reference lost to the file's damage, as one to no instance is in the second pass).
    template <class T>
    T* readEntityRef();
    // The instance as its T part: null when it is not a T.
    template <class T>
    T* castEntity(IFC::IfcEntity* entity);

    // The work of the reference readers above, done once for every class: `target` names the class asked for and
    // `cast` is its dynamic_cast (castTo<T>), called only for a pair of classes not met yet. The address returned
    // is that of the instance's `target` part, or null.
    using EntityCast = void* (*)(IFC::IfcEntity* entity);
    void* castEntity(IFC::IfcEntity* entity, const std::type_info& target, EntityCast cast);
    // A reference of the class `target` (any instance when null). An instance of another class is a reference lost
    // to the file's damage, as is one to an instance the file does not define; lost where the schema makes the
    // reference `mandatory`, it leaves its instance broken (see damagedEntities).
    void* readEntityRef(const std::type_info* target, EntityCast cast, bool mandatory);
    // A list of references: the members are read and cast as readEntityRef does (those that do not resolve are left
    // out, or kept as null with keepUnresolved), then `place` copies them, as T*, into `count` slots of the store.
    using ReferencePlacer = void (*)(void* const* members, std::size_t count, void* slots);
    struct PlacedReferences {
        void* slots = nullptr;
        std::size_t count = 0;
    };
    PlacedReferences readReferenceList(const std::type_info* target, EntityCast cast, ReferencePlacer place,
                                       bool keepUnresolved);
    // A defined-type value: T reads itself. Absent or unreadable, T's default.
    template <class T>
    T readDefinedType();
    // An OPTIONAL value: IFC::Optional<T> for a defined type, IFC::Optional<T*> for an entity, select or
    // IFC::IfcUnit (set only when an instance was read). Unset when absent, and when its text could not be read.
    template <class T>
    auto readOptional();
    // The same two, read into a class's own attribute in place: no value is made and copied over it. A holder of a
    // defined type only.
    template <class T>
    void readDefinedType(T& into);
    template <class T>
    void readOptional(IFC::Optional<T>& into);
    // A LIST or SET: IFC::List<T*> of the resolved references for an entity, select or IFC::IfcUnit (only the unit
    // list keeps a null in the place of a unit it could not resolve); IFC::List<T> of values for a defined type,
    // std::int32_t, double, const char16_t* or an inner IFC::List.
    template <class T>
    auto readList();
    // A LIST of LISTs of T, each inner list as readList<T> reads it.
    template <class T>
    auto readListOfLists();
    // An OPTIONAL list: unset when absent; "()" is set and empty.
    template <class T>
    auto readOptionalList();

    // Set by readString when it met a token of the wrong kind; the value readers clear it before a value and look
    // at it after, so that such a value leaves a text empty (or an OPTIONAL unset) instead of null.
    bool textRejected = false;

    // ---- State -------------------------------------------------------------------------------------------
    std::int32_t status = kNotParsed;
    // 1 or 2 while a pass runs, 0 otherwise. Reading a statement again in pass 2 replaces what pass 1 read.
    std::int32_t pass = 0;
    // The current tokenizer: the source's in pass 1, the temporary copy's in pass 2, null otherwise.
    std::unique_ptr<Tokenizer> tokenizer;
    // The source's HEADER section; null until read.
    std::unique_ptr<HeaderToken> header;
    // The source's opening keyword, e.g. ISO-10303-21.
    std::u16string isoKeyword;
    // Upper-case STEP entity name -> factory of the chosen release.
    FactoryMap factories;
    // Set by a reference reader that meets a number with no instance yet; the first pass then copies the statement.
    bool unresolvedReference = false;
    // Instances written in place, owned.
    std::vector<IFC::IfcEntity*> inlineEntities;
    // The interned texts; it lives as long as the parser.
    std::unique_ptr<MemoryBlock> stringStore;
    // Instance number -> instance, owned by the parser.
    EntityMap entities;
    // The first IfcUnitAssignment and the first IfcProject read, or null.
    IFC::VirtualIfcUnitAssignment* unitAssignment = nullptr;
    IFC::IfcProjectVirtual* project = nullptr;
    // The continue question's text, in the user's language.
    std::u16string continueQuestion;
    IFC::ErrorCallback errorCallback;
    IFC::ProgressCallback progressCallback;

    // The instances whose statements the file's damage reached: a reading problem in them, or a reference lost; each
    // listed once per pass that read it. The marking removes the broken ones, and those whose lists lost too many
    // members, whatever else it decided about them.
    std::vector<DamagedEntity> damagedEntities;

    // Set when the user answers Yes to the continue question; from then on reading problems are neither asked about
    // nor shown, for as long as the library stays loaded. Failures of opening, writing and the workflows are still
    // shown.
    static bool ignoreErrors;

private:
    bool openSource(const std::u16string& path);
    bool readOpening(const std::u16string& path);
    bool createTemporaryCopy();
    void runPasses();
    bool readFirstPass();
    bool readFirstPassStatement(std::int32_t number);
    bool readSecondPass();
    bool readSecondPassStatement(std::int32_t number);
    IFC::IfcEntity* createEntity(std::int32_t number);
    bool readEntity(IFC::IfcEntity& entity, std::int32_t number);
    // The statement being read: its number, and its instance once made (null before, and between statements).
    void beginStatement(std::int32_t number, IFC::IfcEntity* entity);
    void endStatement();
    // Lists the current statement's instance among the damaged ones.
    void noteDamage(bool broken = false);
    // References lost to the file's damage, told once per file: how many, and the first one's holder and target.
    struct LostReferences {
        std::int64_t count = 0;
        std::u16string first;
    };
    void loseReference(LostReferences& lost, std::u16string target);
    // A reference to an instance of a class the attribute does not take.
    void loseWrongKind(const IFC::IfcEntity& entity);
    // Tells the references lost in the whole file, after the second pass; false when the user chose to stop.
    bool reportLostReferences();
    bool closeStatement();
    static bool isStatementLevel(const Token& token);
    bool passOverStrayStatement(const Token& token);
    // A statement whose instance number is beyond what the library holds.
    bool passOverUnnumberable(const IdentifierToken& identifier);
    void skipStatement();
    void registerInstance(IFC::IfcEntity& entity);
    // Ends an instance the parser made, as its factory made it (in the string store or on the heap).
    void destroy(IFC::IfcEntity* entity);
    struct Destroyer {
        IfcParser* parser;
        void operator()(IFC::IfcEntity* entity) const { parser->destroy(entity); }
    };
    bool reportProgress(std::int64_t position);
    bool confirmCancel();
    bool appendToTemporaryCopy(std::string_view statement);
    // The tokenizer's line, for messages.
    std::u16string lineText() const;
    void releaseTemporaryCopy();
    // A tokenizer over the path, its reading problems told through readingProblem.
    std::unique_ptr<Tokenizer> openTokenizer(const std::u16string& path);
    // Shown even while reading problems are ignored; the key names a text in the user's language put before it.
    void reportFailure(const std::u16string& message, const std::string& key = {});
    // Whether reading problems go untold and unasked: the user chose to ignore them, or to stop.
    bool readingProblemsSilenced() const;
    // Ends the parse as failed with a message that is always shown.
    void fail(const std::u16string& message);

    // Value reading helpers (IfcParserValueReaders.cpp).
    void rejectValue(const char16_t* expected, Token& found);
    // Consumes everything up to and including the ")" that closes the list the parser stands in; stops before the
    // end of the input or a ";".
    void skipToClosingBracket();
    // Passes over a bracketed parameter list ahead, if there is one.
    void skipParameterList();
    // Consumes the "(" of a typed value TYPENAME(value); false, consuming nothing, when none is ahead.
    bool enterTypedValue();
    template <class E>
    E readElement();
    template <class E>
    IFC::List<E> readListOf();
    template <class E>
    IFC::List<E> readValueList();

    std::int64_t totalSize = -1;
    std::int32_t reportedProgress = 0;
    int inlineDepth = 0;
    std::int32_t currentNumber = 0;
    IFC::IfcEntity* currentEntity = nullptr;
    // Counts every damage noted: a reference read empty while it grew was lost to the damage, not unset in the file.
    std::uint64_t damageSeen = 0;
    LostReferences undefinedReferences;
    LostReferences wrongKindReferences;
    std::vector<std::unique_ptr<HeaderToken>> strayHeaders;
    std::FILE* temporaryCopy = nullptr;
    std::u16string temporaryPath;

    // The answers of castEntity, by the class of the instance and the class asked for: a cast from the instance's
    // virtual base across the classes of a schema costs more than reading the instance, and each pair of classes
    // always gives the same displacement. Direct-mapped; a pair that meets another's slot is cast again.
    struct CastSlot {
        const std::type_info* from = nullptr;
        const std::type_info* to = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static constexpr std::size_t kCastSlots = 2048;
    static constexpr std::ptrdiff_t kNotCastable = PTRDIFF_MIN;
    std::unique_ptr<CastSlot[]> castSlots;
    // The factories of the names met lately.
    FactoryLookup factoryLookup;

public:
    // The named codecs of every enumeration of the schema releases (generated).
#include "ifc/schemas/EnumerationParserCodecs.inc"
};

#include "ifc/core/IfcParserValueReaders.h"
