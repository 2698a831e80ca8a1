#pragma once
// An instance whose statement the file's damage reached, as the parser lists it for the marking.

namespace IFC {
class IfcEntity;
}

struct DamagedEntity {
    IFC::IfcEntity* entity;
    // A mandatory reference of the instance was lost: written, it would be left empty.
    bool broken;
};
