#pragma once
// The base of every defined type of every schema: a value that references nothing and depends on nothing.
#include "ifc/core/IfcEntity.h"

namespace IFC {

class IfcSimpleType : public virtual IfcEntity {
public:
    const char16_t* getTypeName() const override { return u"IfcSimpleType"; }
    bool isEntity() const override { return false; }
    void collectReferences(ReferenceList&) const override {}
    void readAttributes(IfcParser&) override {}
    void writeAttributes(IfcWriter&) const override {}
    bool isOrphaned() const override { return false; }
};

}  // namespace IFC
