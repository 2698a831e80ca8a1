#pragma once
// What an instance reports about the instances its attributes reference.
#include <vector>

namespace IFC {
class IfcEntity;
}

struct EntityReference {
    // The referenced instance; null when a mandatory reference could not be resolved, or for a null member of a
    // list of units.
    IFC::IfcEntity* entity = nullptr;
    // false for a mandatory single-valued reference; true for an OPTIONAL one and for every member of an
    // aggregate. Only the link walk of the keep marking and the drop propagation follow the non-weak ones alone.
    bool weak = false;
    // Set for the members of an OPTIONAL, select-typed or nested aggregate. Kept for completeness of the record;
    // nothing decides on it.
    bool looseMember = false;
};

// collectReferences appends at the back and every walk takes from the back, so it serves as a stack. The marking
// reuses one list for every instance it looks at (several times per instance and output): a vector keeps its
// storage across clear(), where a double-ended queue would hand blocks back and forth.
using ReferenceList = std::vector<EntityReference>;
