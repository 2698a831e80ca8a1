#include "ifc/core/IfcEntity.h"

namespace IFC {

ReferencedBy::ReferencedBy(const ReferencedBy& other)
    : members(other.members ? std::make_unique<std::vector<IfcEntity*>>(*other.members) : nullptr) {}

ReferencedBy& ReferencedBy::operator=(const ReferencedBy& other) {
    if (this != &other) members = other.members ? std::make_unique<std::vector<IfcEntity*>>(*other.members) : nullptr;
    return *this;
}

void ReferencedBy::insert(IfcEntity* referencer) {
    if (!members) members = std::make_unique<std::vector<IfcEntity*>>();
    else if (!members->empty() && members->back() == referencer) return;
    members->push_back(referencer);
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
