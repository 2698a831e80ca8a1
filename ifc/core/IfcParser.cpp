#include "ifc/core/IfcParser.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/IfcEntity.h"
#include "ifc/core/LogFile.h"
#include "ifc/core/Token.h"
#include "ifc/core/Tokenizer.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

bool IfcParser::ignoreErrors = false;

namespace {

bool equalsIgnoringCase(std::u16string_view text, std::u16string_view upperCase) {
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; };
    return text.size() == upperCase.size() && std::equal(text.begin(), text.end(), upperCase.begin(),
                                                         [&](char16_t a, char16_t b) { return upper(a) == b; });
}

struct ReleaseEntry {
    IfcParser::SchemaRelease release;
    void (*registerFactories)(FactoryMap&);
};

constexpr ReleaseEntry kReleases[] = {
    {IfcParser::SchemaRelease::IFC2X_FINAL, IFC2X_FINAL::registerFactories},
    {IfcParser::SchemaRelease::IFC2X2_PLATFORM, IFC2X2_PLATFORM::registerFactories},
    {IfcParser::SchemaRelease::IFC2X2_FINAL, IFC2X2_FINAL::registerFactories},
    {IfcParser::SchemaRelease::IFC2X3, IFC2X3::registerFactories},
    {IfcParser::SchemaRelease::IFC4, IFC4::registerFactories},
    {IfcParser::SchemaRelease::IFC4X1, IFC4X1::registerFactories},
    {IfcParser::SchemaRelease::IFC4X2, IFC4X2::registerFactories},
};

}  // namespace

IfcParser::IfcParser(IFC::ErrorCallback errorCallback, IFC::ProgressCallback progressCallback)
    : stringStore(std::make_unique<MemoryBlock>(kStorePageSize)),
      errorCallback(errorCallback),
      progressCallback(progressCallback),
      castSlots(std::make_unique<CastSlot[]>(kCastSlots)) {}

IfcParser::~IfcParser() {
    tokenizer.reset();
    releaseTemporaryCopy();
    for (auto [number, entity] : entities) destroy(entity);
    entities.clear();
    for (IFC::IfcEntity* entity : inlineEntities) destroy(entity);
}

void IfcParser::destroy(IFC::IfcEntity* entity) {
    // The schemas' factories make their instances in the string store, whose pages go with it; a factory of another
    // kind may have used the heap.
    if (stringStore->holdsObject(dynamic_cast<void*>(entity)))
        entity->~IfcEntity();
    else
        delete entity;
}

IfcParser::SchemaRelease IfcParser::chooseSchema(std::u16string_view id) {
    using R = SchemaRelease;
    // The IFC2X releases are chosen by the start of the name, so that corrigenda and addenda ("IFC2X3_TC1") read
    // with their release; a longer release name comes before a shorter one it begins with, and any other name of
    // the family reads as IFC2X_FINAL. The IFC4 releases are chosen by their exact names only: "IFC4X3" is a
    // release of its own, not a variant of IFC4.
    static const struct {
        std::u16string_view name;
        bool prefix;
        R release;
    } kChoices[] = {
        {u"IFC2X2_PLATFORM", true, R::IFC2X2_PLATFORM},
        {u"IFC2X2_FINAL", true, R::IFC2X2_FINAL},
        {u"IFC2X3", true, R::IFC2X3},
        {u"IFC2X", true, R::IFC2X_FINAL},
        {u"IFC4", false, R::IFC4},
        {u"IFC4X1", false, R::IFC4X1},
        {u"IFC4X2", false, R::IFC4X2},
    };
    for (const auto& choice : kChoices) {
        const std::u16string_view compared = choice.prefix ? id.substr(0, choice.name.size()) : id;
        if (equalsIgnoringCase(compared, choice.name)) return choice.release;
    }
    return R::None;
}

bool IfcParser::selectSchema(std::u16string_view schemaIdentifier) {
    const SchemaRelease release = chooseSchema(schemaIdentifier);
    for (const ReleaseEntry& entry : kReleases) {
        if (entry.release == release) {
            entry.registerFactories(factories);
            factoryLookup.forget();
            return true;
        }
    }
    return false;
}

void IfcParser::parseFile(const std::u16string& path) {
    // The factories may have changed since the last parse.
    factoryLookup.forget();
    reportedProgress = 0;
    unresolvedReference = false;
    if (openSource(path)) {
        totalSize = tokenizer->stream ? tokenizer->stream->totalSize() : -1;
        runPasses();
    }
    // However the parse ended, nothing of the reading is kept but what was read.
    tokenizer.reset();
    releaseTemporaryCopy();
    pass = 0;
}

std::unique_ptr<Tokenizer> IfcParser::openTokenizer(const std::u16string& path) {
    auto opened = std::make_unique<Tokenizer>(path, kStreamBufferSize, errorCallback);
    opened->onReadingProblem = [this](const std::u16string& message) { readingProblem(message); };
    return opened;
}

bool IfcParser::openSource(const std::u16string& path) {
    tokenizer = openTokenizer(path);
    if (!tokenizer->stream || !tokenizer->stream->isOpen()) {
        // An unsupported type and an archive that fails have been reported; a plain file that cannot be opened not.
        if (tokenizer->stream && platform::getFileExtension(path) == u".ifc") {
            reportFailure(u". File path: " + path, "could_not_open_file");
        }
        status = kFailed;
        return false;
    }
    return readOpening(path) && createTemporaryCopy();
}

bool IfcParser::readOpening(const std::u16string& path) {
    // Without the keyword and the header the file is not an exchange structure, and nothing later could use it.
    // A tokenizer that gave up on the header has said why.
    auto refuse = [&](const std::u16string& reason) {
        if (tokenizer->failed)
            status = kFailed;
        else
            fail(u"Unable to read file. " + reason + u": " + path);
        return false;
    };
    Token* token = nextToken();
    auto* iso = token->as<IsoToken>();
    if (!iso) return refuse(u"It does not begin with the ISO 10303-21 keyword");
    isoKeyword = iso->text;
    nextToken();
    token = nextToken();
    if (!token->is<HeaderToken>()) return refuse(u"It has no HEADER section");
    header = std::move(strayHeaders.back());
    strayHeaders.pop_back();
    token = nextToken();
    if (!token->is<DataToken>()) return refuse(u"It has no DATA section");
    tokenizer->releaseTokens();
    tokenizer->statementsEndAtSemicolon = true;
    return true;
}

bool IfcParser::createTemporaryCopy() {
    // A new private file in the system's temporary folder: beside the source it could hit a user's own file of that
    // name or fail in a read-only folder. Its name ends in ".ifc" so that the second pass can open it as a plain file.
    const std::u16string folder = platform::temporaryDirectory();
    temporaryCopy = platform::createUniqueFile(folder, u"cleavix_", u".ifc", temporaryPath);
    if (!temporaryCopy) {
        fail(u"Unable to create copy of file: \"" + folder + u"\"");
        return false;
    }
    return true;
}

bool IfcParser::appendToTemporaryCopy(std::string_view statement) {
    if (std::fwrite(statement.data(), 1, statement.size(), temporaryCopy) == statement.size()) return true;
    fail(u"Unable to write copy of file: \"" + temporaryPath + u"\"");
    return false;
}

void IfcParser::releaseTemporaryCopy() {
    if (temporaryCopy) std::fclose(temporaryCopy);
    temporaryCopy = nullptr;
    if (!temporaryPath.empty()) platform::removeFile(temporaryPath);
    temporaryPath.clear();
}

void IfcParser::runPasses() {
    LogFile& log = LogFile::instance();
    log.writeLine(u"Parsing file...", true);
    if (readFirstPass()) {
        log.writeDone();
        tokenizer.reset();
        // The copy is complete only once its buffer reached the disk.
        const bool copied = std::fclose(temporaryCopy) == 0;
        temporaryCopy = nullptr;
        if (!copied) {
            fail(u"Unable to write copy of file: \"" + temporaryPath + u"\"");
        } else if (readSecondPass()) {
            log.writeDone();
            status = kParsed;
        }
    }
    log.unindent();
}

bool IfcParser::readFirstPass() {
    LogFile& log = LogFile::instance();
    log.writeLine(u"Reading first part of file", true);
    pass = 1;
    bool dataEnded = false;
    bool ok = true;
    for (bool atEnd = false; ok && !atEnd; tokenizer->releaseTokens()) {
        Token* token = nextToken();
        atEnd = token->is<EndOfFileToken>();
        if (auto* identifier = token->as<IdentifierToken>()) {
            ok = identifier->id >= 0 ? readFirstPassStatement(identifier->id) : passOverUnnumberable(*identifier);
        } else if (token->is<EndsecToken>()) {
            dataEnded = true;
        } else if (!atEnd && !isStatementLevel(*token)) {
            ok = passOverStrayStatement(*token);
        } else if (atEnd && tokenizer->failed) {
            // The tokenizer gave up and has said why.
            status = kFailed;
            ok = false;
        } else if (atEnd && !dataEnded) {
            fail(u"Unable to read file. It ends before the end of its DATA section.");
            ok = false;
        }
        if (ok && !reportProgress(tokenizer->stream->position())) {
            status = kCancelled;
            ok = false;
        }
    }
    log.unindent();
    return ok;
}

bool IfcParser::readFirstPassStatement(std::int32_t number) {
    LogFile::instance().writeEntityLine(number);
    const std::size_t damagedBefore = damagedEntities.size();
    const std::int64_t wrongKindBefore = wrongKindReferences.count;
    IFC::IfcEntity* entity = createEntity(number);
    // The first instance keeps the number; a duplicate is read (its statement has to be passed anyway) and dropped.
    std::unique_ptr<IFC::IfcEntity, Destroyer> duplicate(nullptr, Destroyer{this});
    if (!entity) {
        askContinue();
    } else if (!entities.insert(number, entity)) {
        duplicate.reset(entity);
        reportReadingProblem(u"Entity duplicated: #" + platform::intToUtf16(number));
        askContinue();
    }
    const bool closed = !entity || tokenizer->failed || closeStatement();
    endStatement();
    // An instance that is not kept takes its damage along.
    if (!entity || duplicate) damagedEntities.resize(damagedBefore);
    if (!closed) {
        fail(u"Unable to read file. It ends inside entity #" + platform::intToUtf16(number) + u".");
        return false;
    }
    if (!entity || tokenizer->failed) {
        fail(u"Unable to read entity. Parsing will be terminate.");
        return false;
    }
    const bool readAgain = unresolvedReference;
    unresolvedReference = false;
    if (duplicate) return true;
    if (readAgain) {
        // The second pass reads the statement again and meets its references anew.
        wrongKindReferences.count = wrongKindBefore;
        if (!appendToTemporaryCopy(tokenizer->stream->statementView())) return false;
    }
    registerInstance(*entity);
    return true;
}

bool IfcParser::passOverUnnumberable(const IdentifierToken& identifier) {
    // The standard sets no limit to instance numbers, the library does: such a statement is left out, and the
    // references to it are references to an instance the file does not define.
    readingProblem(u"Error occured. Number out of range. Line: " + lineText() + u". Got: #" +
                   platform::utf8ToUtf16(identifier.digitsOutOfRange) + u".");
    skipStatement();
    if (!tokenizer->failed) return true;
    fail(u"Unable to read entity. Parsing will be terminate.");
    return false;
}

bool IfcParser::closeStatement() {
    // An instance's reader leaves its ")" waiting; the ";" ends the statement. Anything else means the statement is
    // malformed: it is reported and reading resumes after its ";", so that no following statement vanishes unseen.
    const char16_t* expected = u"CloseBracketToken";
    Token* token = nextToken();
    if (token->is<CloseBracketToken>()) {
        expected = u"SemicolonToken";
        token = nextToken();
        if (token->is<SemicolonToken>()) return true;
    }
    if (token->is<EndOfFileToken>()) return false;
    reportWrongArgument(expected, token->getKindName());
    askContinue();
    for (; !token->is<SemicolonToken>(); token = nextToken()) {
        if (token->is<EndOfFileToken>()) return false;
    }
    return true;
}

bool IfcParser::isStatementLevel(const Token& token) {
    return token.is<SemicolonToken>() || token.is<DataToken>() || token.is<EndIsoToken>();
}

bool IfcParser::passOverStrayStatement(const Token& token) {
    // Something that does not begin with an instance number (a number too large for one, a name without "#n=")
    // would otherwise disappear without a word.
    reportWrongArgument(u"IdentifierToken", token.getKindName());
    askContinue();
    skipStatement();
    if (!tokenizer->failed) return true;
    fail(u"Unable to read entity. Parsing will be terminate.");
    return false;
}

void IfcParser::skipStatement() {
    for (Token* token = nextToken(); !token->is<SemicolonToken>() && !token->is<EndOfFileToken>();
         token = nextToken()) {
    }
}

bool IfcParser::readSecondPass() {
    LogFile& log = LogFile::instance();
    log.writeLine(u"", false);
    log.writeLine(u"Reading second part of file", true);
    pass = 2;
    tokenizer = openTokenizer(temporaryPath);
    tokenizer->statementsEndAtSemicolon = true;
    bool ok = tokenizer->stream && tokenizer->stream->isOpen();
    if (!ok) fail(u"Unable to read copy of file: \"" + temporaryPath + u"\"");
    for (bool atEnd = !ok; !atEnd; tokenizer->releaseTokens()) {
        Token* token = nextToken();
        atEnd = token->is<EndOfFileToken>();
        if (auto* identifier = token->as<IdentifierToken>()) ok = readSecondPassStatement(identifier->id);
        if (ok && !reportProgress(tokenizer->stream->position())) {
            status = kCancelled;
            ok = false;
        }
        atEnd = atEnd || !ok;
    }
    // Every reference has been read now: those lost are told once, for the whole file.
    ok = ok && reportLostReferences();
    tokenizer.reset();
    log.unindent();
    return ok;
}

bool IfcParser::readSecondPassStatement(std::int32_t number) {
    LogFile::instance().writeEntityLine(number);
    nextToken();  // "="
    nextToken();  // the entity name: the instance exists since the first pass
    nextToken();  // "("
    IFC::IfcEntity* entity = entities.find(number);
    beginStatement(number, entity);
    const bool read = !entity || readEntity(*entity, number);
    endStatement();
    if (!read) {
        status = kFailed;
        return false;
    }
    if (tokenizer->failed) {
        // The model would lack what the rest of the copy holds; no output may be written from it.
        fail(u"Reading was stopped before the end of the file. The model is incomplete and is not used.");
        return false;
    }
    // The rest of the statement is passed, so that no reference left in it is taken for the start of a statement.
    skipStatement();
    return true;
}

IFC::IfcEntity* IfcParser::createEntity(std::int32_t number) {
    Token* token = nextToken();
    if (!token->is<EqualToken>()) {
        reportWrongArgument(u"EqualToken", token->getKindName());
        return nullptr;
    }
    token = nextToken();
    auto* name = token->as<EntityNameToken>();
    if (!name) {
        reportWrongArgument(u"EntityNameToken", token->getKindName());
        return nullptr;
    }
    const EntityFactory factory = factoryLookup.find(factories, name->name);
    if (!factory) {
        reportReadingProblem(u"Entity named: " + platform::utf8ToUtf16(name->name) + u" not found");
        return nullptr;
    }
    token = nextToken();
    if (!token->is<OpenBracketToken>()) {
        reportWrongArgument(u"OpenBracketToken", token->getKindName());
        return nullptr;
    }
    std::unique_ptr<IFC::IfcEntity, Destroyer> entity(factory(*stringStore), Destroyer{this});
    entity->id = number;
    beginStatement(number, entity.get());
    return readEntity(*entity, number) ? entity.release() : nullptr;
}

bool IfcParser::readEntity(IFC::IfcEntity& entity, std::int32_t number) {
    // A failure of the system (memory, input) while one instance reads itself is always shown.
    try {
        entity.readAttributes(*this);
        return true;
    } catch (const std::bad_alloc&) {
        reportFailure(u"Not enough memory space. Try to run 64-bit Tarvelo");
    } catch (const std::runtime_error& error) {
        const char* what = error.what();
        reportFailure(u"Error occurred while reading entity: #" + platform::intToUtf16(number) + u".\n" +
                      (what && *what ? platform::utf8ToUtf16(what) : u"Unknown exception"));
    } catch (...) {
        reportFailure(u"Unknown error occurred while reading entity: #" + platform::intToUtf16(number));
    }
    return false;
}

void IfcParser::beginStatement(std::int32_t number, IFC::IfcEntity* entity) {
    currentNumber = number;
    currentEntity = entity;
}

void IfcParser::endStatement() { currentEntity = nullptr; }

void IfcParser::noteDamage(bool broken) {
    ++damageSeen;
    if (!currentEntity) return;
    if (damagedEntities.empty() || damagedEntities.back().entity != currentEntity)
        damagedEntities.push_back({currentEntity, false});
    damagedEntities.back().broken |= broken;
}

void IfcParser::loseReference(LostReferences& lost, std::u16string target) {
    noteDamage();
    if (lost.count++ == 0) lost.first = u"#" + platform::intToUtf16(currentNumber) + u" refers to " + target;
}

void IfcParser::registerInstance(IFC::IfcEntity& entity) {
    const std::u16string_view typeName = entity.getTypeName();
    if (!unitAssignment && typeName == u"IfcUnitAssignment") {
        unitAssignment = dynamic_cast<IFC::VirtualIfcUnitAssignment*>(&entity);
        if (unitAssignment) unitAssignment->originalId = entity.id;
    } else if (!project && typeName == u"IfcProject") {
        project = dynamic_cast<IFC::IfcProjectVirtual*>(&entity);
    } else if (IFC::IfcUnit* unit = castEntity<IFC::IfcUnit>(&entity)) {
        unit->originalId = entity.id;
    }
}

bool IfcParser::reportProgress(std::int64_t position) {
    // A source whose size is unknown or 0 gives no percentage.
    if (totalSize <= 0 || position <= 0) return true;
    const auto share =
        static_cast<std::uint64_t>(std::min(position, totalSize)) * 100 / static_cast<std::uint64_t>(totalSize);
    const auto percent = static_cast<std::int32_t>(static_cast<double>(share) * 0.8);
    if (percent <= reportedProgress) return true;
    reportedProgress = percent;
    if (progressCallback && !progressCallback(percent)) return !confirmCancel();
    return true;
}

IFC::IfcEntity* IfcParser::createInlineEntity(const std::string& name) {
    const EntityFactory factory = factoryLookup.find(factories, name);
    if (!factory) {
        reportReadingProblem(u"Entity named: " + platform::utf8ToUtf16(name) + u" not found");
        return nullptr;
    }
    // Room for the new instance before it exists, so that a failure to grow cannot leak it; grown by doubling, as
    // an exact reserve would copy the whole list at every value written in place.
    if (inlineEntities.size() == inlineEntities.capacity()) inlineEntities.reserve(2 * inlineEntities.size() + 64);
    IFC::IfcEntity* entity = factory(*stringStore);
    inlineEntities.push_back(entity);
    entity->isInline = true;
    return entity;
}

void IfcParser::readInlineAttributes(IFC::IfcEntity& entity) {
    if (inlineDepth < kMaxInlineDepth) {
        struct Nesting {
            int& depth;
            explicit Nesting(int& d) : depth(++d) {}
            ~Nesting() { --depth; }
        } nesting(inlineDepth);
        entity.readAttributes(*this);
        return;
    }
    // Without this bound a file could nest values until the stack overflows.
    reportReadingProblem(u"Error occured. Values are nested deeper than " + platform::intToUtf16(kMaxInlineDepth) +
                         u" levels. Line: " + lineText() + u".");
    askContinue();
}

Token* IfcParser::nextToken() {
    Token* token = tokenizer->nextToken();
    // A HEADER section belongs to whoever meets it; one met where none belongs is kept until the parser goes.
    if (token->is<HeaderToken>()) strayHeaders.emplace_back(static_cast<HeaderToken*>(token));
    return token;
}

Token* IfcParser::peekToken() { return tokenizer->peekToken(); }

bool IfcParser::hasFailed() const { return tokenizer->failed; }
