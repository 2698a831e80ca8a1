#pragma once
// Writes a parsed model back as an ISO 10303-21 file (.ifc, or .ifczip with the same text as its one member), and
// holds the value writers through which every class's writeAttributes puts its attributes out.
//
// Every value writer appends its value and a ","; the writer of the enclosing construct (an instance line, a list,
// an instance written in place) takes the last comma back. Instances are numbered 1, 2, 3 ... in the order in which
// the output first mentions them, as a line of their own or as a reference; the number lives in the instance's id
// while the write runs, and the model's marks are reset afterwards.
//
// The file is written under a new temporary name in the target's folder and put in place only when everything was
// written: a file that existed before (the source model included) is never truncated or removed by a write that
// fails or is cancelled.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ifc/core/Callbacks.h"
#include "ifc/core/IfcEntity.h"
#include "ifc/core/IfcSimpleType.h"
#include "ifc/core/List.h"
#include "ifc/core/Optional.h"
#include "ifc/core/OutpoutStream.h"

class HeaderToken;
class IfcModel;

namespace IFC {
class IfcUnit;
}

// The text from the path's last "." to its end, ASCII letters in lower case; empty when the path has no ".".
std::u16string getPathExtension(const std::u16string& path);

class IfcWriter {
public:
    IfcWriter(std::u16string path, IfcModel* model, IFC::ErrorCallback errorCallback,
              IFC::ProgressCallback progressCallback = nullptr);
    IfcWriter(const IfcWriter&) = delete;
    IfcWriter& operator=(const IfcWriter&) = delete;
    ~IfcWriter();

    // Writes the model to `path`. True when the new file is in place. Every failure is reported through the error
    // callback and ends here (nothing is thrown); a cancel through the progress callback is not reported. Either
    // way the model's units are back in its entity map and its marks are reset, so it can be marked and written
    // again.
    bool write();

    // ---- Value writers: each appends the value and "," --------------------------------------------------------
    // REAL: "3.", "5.E-01", "1.0025E+02".
    void writeReal(double value);
    // NUMBER (the count measures): "5", "2.5", "0.0001"; other values as REAL.
    void writeNumber(double value);
    void writeInteger(std::int32_t value);
    // A BINARY value, the literal's text between double quotes ("092A"); an empty or missing text writes "0", the
    // empty bit string.
    void writeBinary(const char* text);
    // Between apostrophes, with the escapes of STEP text (\X2\hhhh\X0\ per UTF-16 unit outside 32 to 126). A
    // missing text (null) is written as the empty text.
    void writeString(const char16_t* text);
    // A narrow (UTF-8) text such as a GlobalId, escaped like writeString per UTF-16 unit of its decoded form.
    void writeGlobalId(const char* text);
    // "$,": an unset OPTIONAL value.
    void writeUnset();
    void writeIntegerList(const IFC::List<std::int32_t>& list);
    void writeRealList(const IFC::List<double>& list);
    void writeStringList(const IFC::List<const char16_t*>& list);
    void writeOptionalIntegerList(const IFC::Optional<IFC::List<std::int32_t>>& list);
    void writeOptionalStringList(const IFC::Optional<IFC::List<const char16_t*>>& list);
    // The numbers of a list of defined-type values that are one number each, as their type writes them.
    void writeNumberList(const IFC::ListItems<double>& numbers, IFC::NumberKind kind);
    void writeNumberList(const IFC::ListItems<std::int32_t>& numbers, IFC::NumberKind kind);

    // ---- References ----------------------------------------------------------------------------------------
    // A reference to an instance: "#n," (numbering it now if it has no output number yet), an instance written in
    // place as NAME(attributes), "$," for a removed instance (answering true) and for null: "*" stands only for a
    // derived value, and a reference the file left unset is written as the file had it.
    bool writeEntityRef(IFC::IfcEntity* target);
    // "(#1,#2)," with removed and null members left out ("*" is no valid member of a list); "()," when none is
    // left.
    template <class T>
    void writeEntityRefList(const IFC::List<T*>& list);
    // The Units of an IfcUnitAssignment, which keeps a null for each unit that could not be read: the same, and a
    // unit listed twice is written once.
    void writeEntityRefList(const IFC::List<IFC::IfcUnit*>& units);
    // "$," when the list is unset or none of its members is written: an OPTIONAL aggregate is either absent or
    // holds members, so an output that lost them all leaves it unset rather than "()".
    template <class T>
    void writeOptionalEntityRefList(const IFC::Optional<IFC::List<T*>>& list);

    // ---- Holders of any value kind: defined types (their own writeAttributes), references, integers, reals,
    // texts, and lists of them. -------------------------------------------------------------------------------
    template <class T>
    void writeOptional(const IFC::Optional<T>& holder);
    template <class T>
    void writeList(const IFC::List<T>& list);
    template <class T>
    void writeListOfLists(const IFC::List<IFC::List<T>>& lists);
    template <class T>
    void writeOptionalList(const IFC::Optional<IFC::List<T>>& holder);
    template <class T>
    void writeDefinedType(const T& value);

    // ---- State ------------------------------------------------------------------------------------------------
    IFC::ErrorCallback errorCallback;
    IFC::ProgressCallback progressCallback;
    std::u16string path;
    // The output while write() runs; null before and after.
    std::unique_ptr<FileStream::OutpoutStream> stream;
    IfcModel* model;

    // The last output number handed out: 0 when no write runs. Only one write may run at a time.
    static std::int32_t lastNumber;

private:
    enum class Outcome { Written, Cancelled, Failed };

    bool openTemporaryOutput(bool zipped, std::u16string& temporaryPath);
    Outcome writeContent();
    void writeHeader(const HeaderToken& header);
    void writeHeaderString(const std::u16string& text);
    void writeHeaderStringList(const std::vector<std::u16string>& texts);
    void writeUnits();
    // Takes the unit or assignment out of the entity map (written first, it must not come again) and writes its
    // line.
    void writeTakenOut(IFC::IfcEntity& entity, std::int32_t sourceNumber);
    void putUnitsBack();
    void writeInstanceLine(IFC::IfcEntity& entity);
    void writeInline(IFC::IfcEntity& entity);
    // The class's STEP name: its schema name in upper case.
    void writeTypeName(const IFC::IfcEntity& entity);
    void put(std::string_view text) { stream->writeString(text); }
    void takeBackComma() { stream->moveBack(-1); }
    void report(const char* key, const std::u16string& message) const;

    template <class T>
    void writeValue(const T& value);

    // Reused for composed texts, so that writing a value allocates nothing once it has grown.
    std::string text;
    // The STEP names of the classes met lately, by the address of their schema name (each class has one): a line of
    // millions mostly names one of a few dozen classes.
    struct NameSlot {
        const char16_t* typeName = nullptr;
        std::string stepName;
    };
    static constexpr std::size_t kNameSlots = 256;  // the top 8 bits of the scattered address
    std::unique_ptr<NameSlot[]> stepNames = std::make_unique<NameSlot[]>(kNameSlots);
    // The units and the assignment taken out of the entity map, with their source numbers, to be put back.
    std::vector<std::pair<std::int32_t, IFC::IfcEntity*>> takenOut;

public:
    // The named codecs of every enumeration of the schema releases (generated).
#include "ifc/schemas/EnumerationWriterCodecs.inc"
};

// ---- Template bodies ----------------------------------------------------------------------------------------------

template <class T>
void IfcWriter::writeValue(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_same_v<Pointee, char16_t>)
            writeString(value);
        else if constexpr (std::is_same_v<Pointee, char>)
            writeGlobalId(value);
        else
            writeEntityRef(value);
    } else if constexpr (std::is_base_of_v<IFC::IfcEntity, T>) {
        value.writeAttributes(*this);
    } else if constexpr (std::is_same_v<T, double>) {
        writeReal(value);
    } else if constexpr (std::is_integral_v<T>) {
        writeInteger(static_cast<std::int32_t>(value));
    } else {
        writeList(value);
    }
}

template <class T>
void IfcWriter::writeEntityRefList(const IFC::List<T*>& list) {
    put("(");
    bool any = false;
    for (T* member : list.items) {
        if (!member) continue;
        if (writeEntityRef(member))
            stream->moveBack(-2);
        else
            any = true;
    }
    if (any) takeBackComma();
    put("),");
}

template <class T>
void IfcWriter::writeOptionalEntityRefList(const IFC::Optional<IFC::List<T*>>& list) {
    // Written are the members that are set and not removed (removed and made-but-unlisted instances have a
    // negative number); the instances written in place are numbered 0.
    const auto written = [](const T* member) { return member && static_cast<const IFC::IfcEntity*>(member)->id >= 0; };
    if (list.isSet && std::any_of(list.value.items.begin(), list.value.items.end(), written))
        writeEntityRefList(list.value);
    else
        writeUnset();
}

template <class T>
void IfcWriter::writeOptional(const IFC::Optional<T>& holder) {
    if (holder.isSet)
        writeValue(holder.value);
    else
        writeUnset();
}

template <class T>
void IfcWriter::writeList(const IFC::List<T>& list) {
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<IFC::IfcEntity, std::remove_pointer_t<T>>) {
        writeEntityRefList(list);
    } else if constexpr (IFC::HeldAsNumber<T>) {
        writeNumberList(list.items.numbers(), T::numberKind);
    } else {
        put("(");
        for (const T& item : list.items) writeValue(item);
        if (!list.items.empty()) takeBackComma();
        put("),");
    }
}

template <class T>
void IfcWriter::writeListOfLists(const IFC::List<IFC::List<T>>& lists) {
    writeList(lists);
}

template <class T>
void IfcWriter::writeOptionalList(const IFC::Optional<IFC::List<T>>& holder) {
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<IFC::IfcEntity, std::remove_pointer_t<T>>)
        writeOptionalEntityRefList(holder);
    else if (holder.isSet)
        writeList(holder.value);
    else
        writeUnset();
}

template <class T>
void IfcWriter::writeDefinedType(const T& value) {
    value.writeAttributes(*this);
}
