// The registry builders of the releases whose classes are not generated yet. They register nothing, so a file of such
// a release is refused at its first instance. When a release's classes arrive, its builder moves to
// ifc/schemas/<release>/ and its line here goes.
#include "ifc/core/SchemaRegistry.h"

namespace IFC2X_FINAL { void registerFactories(FactoryMap&) {} }
namespace IFC2X2_PLATFORM { void registerFactories(FactoryMap&) {} }
namespace IFC2X2_FINAL { void registerFactories(FactoryMap&) {} }
namespace IFC2X3 { void registerFactories(FactoryMap&) {} }
namespace IFC4 { void registerFactories(FactoryMap&) {} }
namespace IFC4X1 { void registerFactories(FactoryMap&) {} }
namespace IFC4X2 { void registerFactories(FactoryMap&) {} }
