#pragma once
// The base of every entity class of every schema.
#include "ifc/core/IfcEntity.h"

namespace IFC {

class IfcComplexType : public virtual IfcEntity {
public:
    const char16_t* getTypeName() const override { return u"IfcComplexType"; }
    bool isEntity() const override { return true; }
};

}  // namespace IFC
