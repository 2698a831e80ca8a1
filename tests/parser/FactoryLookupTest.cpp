#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ifc/core/FactoryLookup.h"
#include "ifc/core/IfcEntity.h"

namespace {

// Factories told apart by their address only: they are never called.
IFC::IfcEntity* makeFace(MemoryBlock&) { return nullptr; }
IFC::IfcEntity* makeEdge(MemoryBlock&) { return nullptr; }
IFC::IfcEntity* makePolyLoop(MemoryBlock&) { return nullptr; }
IFC::IfcEntity* makeEdgeLoop(MemoryBlock&) { return nullptr; }
IFC::IfcEntity* makeWall(MemoryBlock&) { return nullptr; }

TEST(FactoryLookup, FindsEveryNameAsTheMapDoesHoweverOftenAsked) {
    // Short names, names of one length that differ in the middle or the end only, and names that are not there.
    const FactoryMap factories = {{"IFCFACE", makeFace},
                                  {"IFCEDGE", makeEdge},
                                  {"IFCPOLYLOOP", makePolyLoop},
                                  {"IFCEDGELOOP", makeEdgeLoop},
                                  {"IFCWALLSTANDARDCASE", makeWall}};
    const std::vector<std::string> asked = {
        "IFCFACE", "IFCEDGE", "IFCPOLYLOOP", "IFCEDGELOOP", "IFCWALLSTANDARDCASE", "IFCWALLSTANDARDCASF",
        "IFCFAC",  "",        "IFC",         "IFCPOLYLOOPS"};
    FactoryLookup lookup;
    for (int round = 0; round < 3; ++round) {
        for (const std::string& name : asked) {
            const auto found = factories.find(name);
            EXPECT_EQ(lookup.find(factories, name), found == factories.end() ? nullptr : found->second) << name;
        }
    }
}

TEST(FactoryLookup, AMapThatChangedIsSeenAfterForget) {
    FactoryMap factories = {{"IFCWALL", makeWall}};
    FactoryLookup lookup;
    EXPECT_EQ(lookup.find(factories, "IFCWALL"), makeWall);
    factories["IFCWALL"] = makeFace;  // a release registered over another
    lookup.forget();
    EXPECT_EQ(lookup.find(factories, "IFCWALL"), makeFace);
    factories.clear();
    lookup.forget();
    EXPECT_EQ(lookup.find(factories, "IFCWALL"), nullptr);
}

}  // namespace
