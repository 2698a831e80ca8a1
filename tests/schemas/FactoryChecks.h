#pragma once
// The factories of a release's registry, each run once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ifc/core/IfcEntity.h"
#include "ifc/core/MemoryBlock.h"
#include "ifc/core/SchemaRegistry.h"

// Expects every factory to make, in the store, an empty instance of the class its key names (the class name in upper
// case): no number, not in place, nothing referenced. Answers how many of the classes are entities.
inline int expectEveryFactoryMakesAnEmptyInstance(const FactoryMap& factories) {
    MemoryBlock store(4096);
    int entityClasses = 0;
    for (const auto& [name, factory] : factories) {
        // Made in the store: ended by its destructor, never by delete.
        const std::unique_ptr<IFC::IfcEntity, void (*)(IFC::IfcEntity*)> made(
            factory(store), [](IFC::IfcEntity* entity) { entity->~IfcEntity(); });
        if (!made) {
            ADD_FAILURE() << name;
            continue;
        }
        EXPECT_TRUE(store.holdsObject(dynamic_cast<void*>(made.get()))) << name;
        std::string typeName;
        for (const char16_t* c = made->getTypeName(); *c; ++c)
            typeName += static_cast<char>(*c >= u'a' && *c <= u'z' ? *c - u'a' + u'A' : *c);
        EXPECT_EQ(typeName, name);
        EXPECT_EQ(made->id, 0) << name;
        EXPECT_FALSE(made->isInline) << name;
        ReferenceList references;
        made->collectReferences(references);
        EXPECT_TRUE(references.empty()) << name;
        entityClasses += made->isEntity();
    }
    return entityClasses;
}
