#include "ifc/core/IfcEntity.h"

namespace IFC {

ReferencedBy::ReferencedBy(const ReferencedBy& other) {
    for (IfcEntity* referencer : other) insert(referencer);
}

ReferencedBy& ReferencedBy::operator=(const ReferencedBy& other) {
    if (this != &other) {
        clear();
        for (IfcEntity* referencer : other) insert(referencer);
    }
    return *this;
}

ReferencedBy& ReferencedBy::operator=(ReferencedBy&& other) noexcept {
    if (this != &other) {
        clear();
        first = other.first;
        other.first = nullptr;
    }
    return *this;
}

void ReferencedBy::clear() {
    delete many();
    first = nullptr;
}

void ReferencedBy::reset() {
    if (std::vector<IfcEntity*>* list = many())
        list->clear();
    else
        first = nullptr;
}

void ReferencedBy::insert(IfcEntity* referencer) {
    if (std::vector<IfcEntity*>* list = many()) {
        if (list->empty() || list->back() != referencer) list->push_back(referencer);
        return;
    }
    if (!first) {
        first = referencer;
        return;
    }
    if (first == referencer) return;
    auto* list = new std::vector<IfcEntity*>{first, referencer};
    first = reinterpret_cast<IfcEntity*>(reinterpret_cast<std::uintptr_t>(list) | 1);
}

IfcEntity& IfcEntity::copyFrom(const IfcEntity& other) {
    id = other.id;
    isInline = other.isInline;
    referencedBy = other.referencedBy;
    visited = other.visited;
    keepState = other.keepState;
    return *this;
}

IfcEntity::~IfcEntity() = default;

}  // namespace IFC
