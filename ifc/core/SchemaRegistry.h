#pragma once
// The factories of the schema releases: upper-case STEP entity name -> the function that creates an empty instance
// of that class. The parser's schema chooser calls the registry builder of the release a file names.
#include <string>
#include <unordered_map>

class MemoryBlock;

namespace IFC {
class IfcEntity;
}

// Creates a new, empty instance (id 0) and returns its IfcEntity part; the caller owns it. The schemas' classes are
// made in the parser's string store (MemoryBlock::make), which also serves classes that want to intern texts; a
// factory may use the heap instead. The owner ends an instance in the store by calling its destructor, one on the heap
// by delete (MemoryBlock::holdsObject tells them apart).
using EntityFactory = IFC::IfcEntity* (*)(MemoryBlock& stringStore);
using FactoryMap = std::unordered_map<std::string, EntityFactory>;

// Each enters every instantiable class of its release under its upper-case STEP name, replacing an entry already
// there.
namespace IFC2X_FINAL {
void registerFactories(FactoryMap& factories);
}
namespace IFC2X2_PLATFORM {
void registerFactories(FactoryMap& factories);
}
namespace IFC2X2_FINAL {
void registerFactories(FactoryMap& factories);
}
namespace IFC2X3 {
void registerFactories(FactoryMap& factories);
}
namespace IFC4 {
void registerFactories(FactoryMap& factories);
}
namespace IFC4X1 {
void registerFactories(FactoryMap& factories);
}
namespace IFC4X2 {
void registerFactories(FactoryMap& factories);
}
