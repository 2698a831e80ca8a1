#pragma once
// The bodies of the parser's value reader templates; IfcParser.h includes this at its end, and the generated
// classes of every schema instantiate them for their own types. They stay thin: the token work is done by the
// non-template readers in IfcParserValueReaders.cpp.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ifc/core/IfcParser.h"
#include "ifc/core/IfcSimpleType.h"
#include "ifc/core/List.h"
#include "ifc/core/MemoryBlock.h"
#include "ifc/core/Optional.h"

namespace IfcParserValues {

template <class T>
struct ListTraits : std::false_type {};
template <class U>
struct ListTraits<IFC::List<U>> : std::true_type {
    using Element = U;
};

// Entity classes, selects and IFC::IfcUnit are read as references; defined types by value.
template <class T>
inline constexpr bool isReferenced = std::is_base_of_v<IFC::IfcEntity, T> && !std::is_base_of_v<IFC::IfcSimpleType, T>;

// What a list of T holds: pointers for referenced types, values for everything else (defined types, INTEGER,
// REAL, STRING and inner lists).
template <class T>
using Element = std::conditional_t<isReferenced<T>, T*, T>;

// Where a list's elements are collected before they move into the store at their exact number: no heap block per
// list, and no spare room left in the model. The buffer is kept between lists; a list read while another of the same
// kind is being read (inside a value written in place) collects in a buffer of its own.
template <class E>
class ListBuffer {
public:
    ListBuffer() : owner(!inUse) {
        if (owner) inUse = true;
    }
    ~ListBuffer() {
        if (!owner) return;
        inUse = false;
        shared.clear();
        // An exceptionally long list is not kept for the rest of the process.
        if (shared.capacity() > 4096) std::vector<E>().swap(shared);
    }
    ListBuffer(const ListBuffer&) = delete;
    ListBuffer& operator=(const ListBuffer&) = delete;
    std::vector<E>& elements() { return owner ? shared : own; }

private:
    static inline std::vector<E> shared;
    static inline bool inUse = false;
    const bool owner;
    std::vector<E> own;
};

template <class T>
void* castTo(IFC::IfcEntity* entity) {
    return dynamic_cast<T*>(entity);
}

template <class T>
void placeReferences(void* const* members, std::size_t count, void* slots) {
    T** placed = static_cast<T**>(slots);
    for (std::size_t i = 0; i < count; ++i) placed[i] = static_cast<T*>(members[i]);
}

}  // namespace IfcParserValues

template <class T>
T* IfcParser::castEntity(IFC::IfcEntity* entity) {
    if constexpr (std::is_same_v<T, IFC::IfcEntity>)
        return entity;
    else
        return static_cast<T*>(castEntity(entity, typeid(T), &IfcParserValues::castTo<T>));
}

namespace IfcParserValues {

// The class a reference reader asks for; none for IFC::IfcEntity, which every instance is.
template <class T>
const std::type_info* targetOf() {
    if constexpr (std::is_same_v<T, IFC::IfcEntity>)
        return nullptr;
    else
        return &typeid(T);
}

}  // namespace IfcParserValues

template <class T>
T* IfcParser::readEntityRef() {
    return static_cast<T*>(readEntityRef(IfcParserValues::targetOf<T>(), &IfcParserValues::castTo<T>, true));
}

template <class T>
T IfcParser::readDefinedType() {
    T value;
    readDefinedType(value);
    return value;
}

template <class T>
void IfcParser::readDefinedType(T& into) {
    if (hasFailed() || isArgumentUnset()) {
        into = T();
        return;
    }
    textRejected = false;
    into.readAttributes(*this);
    // A text that could not be read leaves the type's default (the shared empty text), never a null text.
    if (textRejected) into = T();
}

template <class T>
auto IfcParser::readOptional() {
    if constexpr (IfcParserValues::isReferenced<T>) {
        IFC::Optional<T*> holder;
        holder.value =
            static_cast<T*>(readEntityRef(IfcParserValues::targetOf<T>(), &IfcParserValues::castTo<T>, false));
        holder.isSet = holder.value != nullptr;
        return holder;
    } else {
        IFC::Optional<T> holder;
        readOptional(holder);
        return holder;
    }
}

template <class T>
void IfcParser::readOptional(IFC::Optional<T>& into) {
    // An unset holder of the parser's making already holds T's default: only one that was set is reset.
    if (into.isSet) {
        into.isSet = false;
        into.value = T();
    }
    if (hasFailed() || isArgumentUnset()) return;
    textRejected = false;
    into.value.readAttributes(*this);
    // A text that could not be read leaves the attribute unset rather than set to nothing.
    if (textRejected)
        into.value = T();
    else
        into.isSet = true;
}

template <class E>
E IfcParser::readElement() {
    if constexpr (std::is_same_v<E, std::int32_t>) {
        return readInteger();
    } else if constexpr (std::is_same_v<E, double>) {
        return readReal();
    } else if constexpr (std::is_same_v<E, const char16_t*>) {
        const char16_t* text = readString();
        return text ? text : MemoryBlock::emptyWide;
    } else if constexpr (IfcParserValues::ListTraits<E>::value) {
        return readListOf<typename IfcParserValues::ListTraits<E>::Element>();
    } else {
        return readDefinedType<E>();
    }
}

template <class E>
IFC::List<E> IfcParser::readListOf() {
    if constexpr (std::is_pointer_v<E> && std::is_base_of_v<IFC::IfcEntity, std::remove_pointer_t<E>>) {
        using Target = std::remove_pointer_t<E>;
        // Only the units of a unit assignment keep a member that could not be resolved, in its place.
        const PlacedReferences read =
            readReferenceList(IfcParserValues::targetOf<Target>(), &IfcParserValues::castTo<Target>,
                              &IfcParserValues::placeReferences<Target>, std::is_same_v<Target, IFC::IfcUnit>);
        IFC::List<E> list;
        if (read.count > 0) list.items = IFC::ListItems<E>::placed(static_cast<E*>(read.slots), read.count);
        return list;
    } else {
        return readValueList<E>();
    }
}

template <class E>
IFC::List<E> IfcParser::readValueList() {
    IFC::List<E> list;
    if constexpr (IFC::HeldAsNumber<E>) {
        // Each element reads as its number would: the defined type's own reader reads just that.
        if constexpr (std::is_same_v<IFC::NumberOf<E>, double>)
            list.items.numbers() = readRealList().items;
        else
            list.items.numbers() = readIntegerList().items;
    } else {
        if (hasFailed() || isArgumentUnset()) return list;
        IfcParserValues::ListBuffer<E> buffer;
        std::vector<E>& elements = buffer.elements();
        nextToken();  // the opening bracket
        while (!isListEnd()) elements.push_back(readElement<E>());
        closeList();
        if (elements.empty()) return list;
        auto* placed = static_cast<E*>(stringStore->allocateObject(elements.size() * sizeof(E), alignof(E)));
        std::uninitialized_move(elements.begin(), elements.end(), placed);
        list.items = IFC::ListItems<E>::placed(placed, elements.size());
    }
    return list;
}

template <class T>
auto IfcParser::readList() {
    return readListOf<IfcParserValues::Element<T>>();
}

template <class T>
auto IfcParser::readListOfLists() {
    return readListOf<IFC::List<IfcParserValues::Element<T>>>();
}

template <class T>
auto IfcParser::readOptionalList() {
    IFC::Optional<IFC::List<IfcParserValues::Element<T>>> holder;
    if (hasFailed() || isArgumentUnset()) return holder;
    holder.value = readListOf<IfcParserValues::Element<T>>();
    holder.isSet = true;
    return holder;
}
