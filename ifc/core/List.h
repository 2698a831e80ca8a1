#pragma once
// The holder of a LIST, SET, BAG or ARRAY attribute.
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace IFC {

// The elements of a list, with the part of std::vector's interface the classes use, in 16 bytes.
//
// A large model has millions of lists. The parser places the elements of every list it reads in its store, beside
// the instances and at their exact number (placed): one heap block per list cost a malloc header each and, over a
// read, more page faults than making the instances. Such elements are not owned (capacity 0): the store frees their
// memory with its pages, so a list read must not outlive the parser that read it. Growing such a list moves its
// elements to a heap block of its own, as does every list made outside the parser; the list frees that block. Either
// way the list runs its elements' destructors.
template <class T>
class ListItems {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    ListItems() = default;
    ListItems(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    // A copy is always held on the heap, so it may outlive the parser.
    ListItems(const ListItems& other) { assign(other.begin(), other.end()); }
    ListItems(ListItems&& other) noexcept
        : elements(std::exchange(other.elements, nullptr)),
          count(std::exchange(other.count, 0)),
          room(std::exchange(other.room, 0)) {}
    ListItems& operator=(const ListItems& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    ListItems& operator=(ListItems&& other) noexcept {
        if (this != &other) {
            release();
            elements = std::exchange(other.elements, nullptr);
            count = std::exchange(other.count, 0);
            room = std::exchange(other.room, 0);
        }
        return *this;
    }
    ListItems& operator=(std::initializer_list<T> values) {
        assign(values.begin(), values.end());
        return *this;
    }
    ~ListItems() { release(); }

    // The list of count elements constructed at the address, in memory that someone else owns and frees.
    static ListItems placed(T* constructed, std::size_t count) {
        ListItems list;
        if (count == 0) return list;
        list.elements = constructed;
        list.count = checkedCount(count);
        return list;
    }

    iterator begin() { return elements; }
    iterator end() { return elements + count; }
    const_iterator begin() const { return elements; }
    const_iterator end() const { return elements + count; }
    T* data() { return elements; }
    const T* data() const { return elements; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T& operator[](std::size_t index) { return elements[index]; }
    const T& operator[](std::size_t index) const { return elements[index]; }
    T& front() { return elements[0]; }
    const T& front() const { return elements[0]; }
    T& back() { return elements[count - 1]; }
    const T& back() const { return elements[count - 1]; }

    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (count == capacity()) {
            // The new element is made before the old ones move: the argument may be one of them.
            const std::uint32_t kept = count;
            ListItems grown = withRoom(std::max<std::size_t>(4, std::size_t{kept} * 2));
            ::new (static_cast<void*>(grown.elements + kept)) T(std::forward<Args>(args)...);
            moveInto(grown);
            grown.count = kept + 1;
            *this = std::move(grown);
        } else {
            ::new (static_cast<void*>(elements + count)) T(std::forward<Args>(args)...);
            ++count;
        }
        return back();
    }
    iterator erase(const_iterator position) {
        T* at = elements + (position - elements);
        std::move(at + 1, end(), at);
        std::destroy_at(end() - 1);
        --count;
        return at;
    }
    void clear() {
        std::destroy(begin(), end());
        count = 0;
        // The store's block is left to the store; the heap's is kept for what comes next.
        if (room == 0) elements = nullptr;
    }
    void reserve(std::size_t wanted) {
        if (wanted <= capacity()) return;
        const std::uint32_t kept = count;
        ListItems grown = withRoom(wanted);
        moveInto(grown);
        grown.count = kept;
        *this = std::move(grown);
    }
    void resize(std::size_t wanted) {
        if (wanted < count) {
            std::destroy(begin() + wanted, end());
            count = static_cast<std::uint32_t>(wanted);
            return;
        }
        reserve(wanted);
        std::uninitialized_value_construct(end(), elements + wanted);
        count = static_cast<std::uint32_t>(wanted);
    }
    template <class Iterator>
    void assign(Iterator first, Iterator last) {
        clear();
        reserve(static_cast<std::size_t>(std::distance(first, last)));
        for (; first != last; ++first) emplace_back(*first);
    }

    friend bool operator==(const ListItems& a, const ListItems& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator!=(const ListItems& a, const ListItems& b) { return !(a == b); }

private:
    // Placed elements fill their block exactly.
    std::size_t capacity() const { return room ? room : count; }

    static std::uint32_t checkedCount(std::size_t wanted) {
        if (wanted > UINT32_MAX) throw std::length_error("list too long");
        return static_cast<std::uint32_t>(wanted);
    }
    static ListItems withRoom(std::size_t wanted) {
        ListItems list;
        list.room = checkedCount(wanted);
        list.elements = std::allocator<T>().allocate(list.room);
        return list;
    }
    // Moves the elements into the empty block of grown and ends them here; the caller sets grown's count.
    void moveInto(ListItems& grown) {
        std::uninitialized_move(begin(), end(), grown.elements);
        std::destroy(begin(), end());
        count = 0;
    }
    void release() {
        std::destroy(begin(), end());
        if (room) std::allocator<T>().deallocate(elements, room);
        elements = nullptr;
        count = 0;
        room = 0;
    }

    T* elements = nullptr;
    std::uint32_t count = 0;
    // The heap block's size in elements; 0 when the list owns no block (empty, or placed).
    std::uint32_t room = 0;
};

// ---- Lists of defined-type values that are one number each ------------------------------------------------------
// How such a value is written: REAL ("1.5"), NUMBER ("5", "2.5") or INTEGER.
enum class NumberKind { Real, Number, Integer };

// A defined type whose value is one number, directly or through the defined type it is declared over, names the
// number's kind as `numberKind` (the generated classes do). A list of such values holds the plain numbers: a point's
// coordinate is 8 bytes instead of an object with its vtables and the instance fields of IfcEntity (56 bytes), and the
// coordinates are most of a large model's values.
template <class T>
concept HeldAsNumber = requires {
    T::numberKind;
};

// The number inside a value: its `value`, or the number inside that for a defined type over a defined type.
template <class T>
constexpr auto& numberIn(T& value) {
    if constexpr (std::is_arithmetic_v<std::remove_cv_t<std::remove_reference_t<decltype(value.value)>>>)
        return value.value;
    else
        return numberIn(value.value);
}
template <class T>
using NumberOf = std::remove_cv_t<std::remove_reference_t<decltype(numberIn(std::declval<T&>()))>>;

// One element of such a list as its defined type shows it: `value` reaches the number (items[0].value = 2.5), and
// for a defined type over a defined type the inner one's `value` (items[0].value.value). Converts to, and is
// assigned from, a T. Number is const for read-only access.
template <class T, class Number>
class NumberRef {
    using Inner = std::remove_cv_t<decltype(T::value)>;
    static constexpr bool direct = std::is_arithmetic_v<Inner>;

public:
    std::conditional_t<direct, Number&, NumberRef<Inner, Number>> value;

    explicit NumberRef(Number& number) : value(number) {}
    NumberRef(const NumberRef&) = default;
    // Assigning stores the number: a reference element never rebinds.
    NumberRef& operator=(const NumberRef& other) {
        number() = other.number();
        return *this;
    }
    NumberRef& operator=(const T& element) {
        number() = numberIn(element);
        return *this;
    }
    operator T() const {
        T element;
        numberIn(element) = number();
        return element;
    }
    Number& number() const {
        if constexpr (direct)
            return value;
        else
            return value.number();
    }
};

// Walks the numbers of a list, handing out NumberRef elements.
template <class T, class Number>
class NumberIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = NumberRef<T, Number>;
    using pointer = void;

    NumberIterator() = default;
    explicit NumberIterator(Number* at) : at(at) {}
    // An iterator that may write converts to one that only reads.
    template <class Writable>
    requires std::is_same_v<const Writable, Number> NumberIterator(NumberIterator<T, Writable> other)
        : at(other.address()) {}
    reference operator*() const { return reference(*at); }
    reference operator[](difference_type offset) const { return reference(at[offset]); }
    NumberIterator& operator++() {
        ++at;
        return *this;
    }
    NumberIterator operator++(int) { return NumberIterator(at++); }
    NumberIterator& operator--() {
        --at;
        return *this;
    }
    NumberIterator operator--(int) { return NumberIterator(at--); }
    NumberIterator& operator+=(difference_type offset) {
        at += offset;
        return *this;
    }
    NumberIterator& operator-=(difference_type offset) {
        at -= offset;
        return *this;
    }
    friend NumberIterator operator+(NumberIterator it, difference_type offset) { return it += offset; }
    friend NumberIterator operator+(difference_type offset, NumberIterator it) { return it += offset; }
    friend NumberIterator operator-(NumberIterator it, difference_type offset) { return it -= offset; }
    friend difference_type operator-(NumberIterator a, NumberIterator b) { return a.at - b.at; }
    friend auto operator<=>(NumberIterator a, NumberIterator b) = default;
    Number* address() const { return at; }

private:
    Number* at = nullptr;
};

// The elements of a list of HeldAsNumber values: ListItems' interface over the plain numbers, with NumberRef
// elements. The readers and writers work on numbers() directly.
template <class T>
class NumberItems {
public:
    using Number = NumberOf<T>;
    using value_type = T;
    using size_type = std::size_t;
    using reference = NumberRef<T, Number>;
    using const_reference = NumberRef<T, const Number>;
    using iterator = NumberIterator<T, Number>;
    using const_iterator = NumberIterator<T, const Number>;

    NumberItems() = default;
    NumberItems(std::initializer_list<T> values) { assign(values.begin(), values.end()); }

    ListItems<Number>& numbers() { return held; }
    const ListItems<Number>& numbers() const { return held; }

    iterator begin() { return iterator(held.begin()); }
    iterator end() { return iterator(held.end()); }
    const_iterator begin() const { return const_iterator(held.begin()); }
    const_iterator end() const { return const_iterator(held.end()); }
    std::size_t size() const { return held.size(); }
    bool empty() const { return held.empty(); }
    reference operator[](std::size_t index) { return reference(held[index]); }
    const_reference operator[](std::size_t index) const { return const_reference(held[index]); }
    reference front() { return reference(held.front()); }
    const_reference front() const { return const_reference(held.front()); }
    reference back() { return reference(held.back()); }
    const_reference back() const { return const_reference(held.back()); }

    void push_back(const T& value) { held.push_back(numberIn(value)); }
    iterator erase(const_iterator position) { return iterator(held.erase(position.address())); }
    void clear() { held.clear(); }
    void reserve(std::size_t wanted) { held.reserve(wanted); }
    void resize(std::size_t wanted) { held.resize(wanted); }
    template <class Iterator>
    void assign(Iterator first, Iterator last) {
        clear();
        reserve(static_cast<std::size_t>(std::distance(first, last)));
        for (; first != last; ++first) push_back(*first);
    }

    friend bool operator==(const NumberItems& a, const NumberItems& b) { return a.held == b.held; }
    friend bool operator!=(const NumberItems& a, const NumberItems& b) { return !(a == b); }

private:
    ListItems<Number> held;
};

// items holds references as pointers, and defined-type values, integers or inner lists by value, in file order;
// defined-type values that are one number each as those numbers (NumberItems).
// The readers leave both bounds at -1 and nothing reads them.
template <class T>
struct List {
    std::conditional_t<HeldAsNumber<T>, NumberItems<T>, ListItems<T>> items;
    std::int32_t lowerBound = -1;
    std::int32_t upperBound = -1;
};

}  // namespace IFC
