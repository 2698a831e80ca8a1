#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/EntityMap.h"
#include "ifc/core/EntityMarking.h"
#include "ifc/core/IfcComplexType.h"
#include "ifc/core/ReferencerPool.h"

namespace {

// An instance of any class: its name and its references, each mandatory, optional or an aggregate member. A class
// with a required aggregate is orphaned when fewer than `requiredMembers` members are live.
class Node : public virtual IFC::IfcComplexType {
public:
    struct Reference {
        Node* target;
        bool weak;
        bool member;
    };

    explicit Node(std::u16string type) : type(std::move(type)) {}
    const char16_t* getTypeName() const override { return type.c_str(); }
    void collectReferences(ReferenceList& references) const override {
        for (const Reference& r : refs) references.push_back({r.target, r.weak, false});
    }
    void readAttributes(IfcParser&) override {}
    void writeAttributes(IfcWriter&) const override {}
    bool isOrphaned() const override {
        if (requiredMembers == 0) return false;
        int members = 0, live = 0;
        for (const Reference& r : refs) {
            if (!r.member) continue;
            ++members;
            if (r.target && r.target->id != -9) ++live;
        }
        return members == 0 || live < requiredMembers;
    }

    std::u16string type;
    std::vector<Reference> refs;
    int requiredMembers = 0;
};

class PropertyRelation : public Node, public IFC::VirtualPropertyRelation {
public:
    PropertyRelation() : Node(u"IfcRelDefinesByProperties") {}
    void initRelation(const char*, IFC::IfcEntity*) override {}
    void addRelatedObject(IFC::IfcEntity*) override {}
    void setRelatingPropertyDefinition(IFC::IfcEntity*) override {}
    std::int32_t collectRelatedObjects(std::deque<IFC::IfcEntity*>& related) const override {
        std::int32_t count = 0;
        for (const Reference& r : refs)
            if (r.member) related.push_back(r.target), ++count;
        return count;
    }
};

// A model of numbered instances, as the parser leaves it, and the marking run over it.
class Model {
public:
    Node* add(std::u16string type) { return own(std::make_unique<Node>(std::move(type))); }
    Node* addPropertyRelation() { return own(std::make_unique<PropertyRelation>()); }
    static void mandatory(Node* from, Node* to) { from->refs.push_back({to, false, false}); }
    static void optional(Node* from, Node* to) { from->refs.push_back({to, true, false}); }
    static void members(Node* from, std::initializer_list<Node*> to, int required = 1) {
        for (Node* target : to) from->refs.push_back({target, true, true});
        from->requiredMembers = required;
    }
    std::int32_t number(const Node* node) const { return numbers.at(node); }
    // Every mark set to the instance's number, as the parser leaves them.
    void numberAsRead() {
        for (const auto& node : nodes) node->id = numbers.at(node.get());
    }

    bool run(const StepIdList& keep, const StepIdList& drop, const MarkingStageCallback& stage = nullptr) {
        return EntityMarking(map, nullptr, &referencers, &damaged).markOutput(keep, drop, stage);
    }
    // The instances the file's damage reached, as the parser lists them.
    std::vector<DamagedEntity> damaged;
    std::vector<std::int32_t> marks() const {
        std::vector<std::int32_t> result;
        for (const auto& node : nodes) result.push_back(node->id);
        return result;
    }
    StepIdPair pair(const Node* node, const Node* related) const {
        return {number(node), related ? number(related) : 0};
    }
    const EntityMap& entities() const { return map; }

private:
    Node* own(std::unique_ptr<Node> node) {
        Node* raw = node.get();
        nodes.push_back(std::move(node));
        numbers[raw] = static_cast<std::int32_t>(nodes.size());
        raw->id = numbers[raw];
        map.insert(raw->id, raw);
        return raw;
    }
    // Before the nodes, which hold its blocks.
    IFC::ReferencerPool referencers;
    std::vector<std::unique_ptr<Node>> nodes;
    std::map<const Node*, std::int32_t> numbers;
    EntityMap map;
};

// A placement: local placement -> axis placement -> point, optionally relative to another local placement.
Node* placement(Model& m, Node* relativeTo) {
    Node* local = m.add(u"IfcLocalPlacement");
    Node* axis = m.add(u"IfcAxis2Placement3D");
    Node* point = m.add(u"IfcCartesianPoint");
    if (relativeTo) Model::optional(local, relativeTo);
    Model::mandatory(local, axis);
    Model::mandatory(axis, point);
    return local;
}

// A product of the building with owner history, placement and (optionally) a shape.
struct Building {
    Model m;
    Node *history, *context, *units, *unit, *project, *site, *building, *storey, *storeyShape;
    Node *wall1, *wall2, *wall1Shape, *wall2Shape, *containment, *pset1, *pset2, *prop1, *prop2, *rel1, *rel2;
    Node *wallType, *typeRel, *opening, *openingPlacement, *voids, *storeyPlacement;

    Node* product(const char16_t* type, Node* relativeTo, Node** shape) {
        Node* p = m.add(type);
        Model::optional(p, history);
        Node* local = placement(m, relativeTo);
        Model::optional(p, local);
        if (shape) {
            Node* definition = m.add(u"IfcProductDefinitionShape");
            Node* representation = m.add(u"IfcShapeRepresentation");
            Node* solid = m.add(u"IfcExtrudedAreaSolid");
            Model::mandatory(representation, context);
            Model::members(representation, {solid}, 0);
            Model::members(definition, {representation}, 0);
            Model::optional(p, definition);
            *shape = definition;
        }
        return p;
    }
    Node* aggregate(Node* whole, Node* part) {
        Node* rel = m.add(u"IfcRelAggregates");
        Model::optional(rel, history);
        Model::mandatory(rel, whole);
        Model::members(rel, {part});
        return rel;
    }
    Node* propertySet(Node* object, Node** set, Node** property) {
        *property = m.add(u"IfcPropertySingleValue");
        *set = m.add(u"IfcPropertySet");
        Model::optional(*set, history);
        Model::members(*set, {*property});
        Node* rel = m.addPropertyRelation();
        Model::optional(rel, history);
        Model::members(rel, {object});
        Model::mandatory(rel, *set);
        return rel;
    }

    Building() {
        history = m.add(u"IfcOwnerHistory");
        context = m.add(u"IfcGeometricRepresentationContext");
        unit = m.add(u"IfcSIUnit");
        units = m.add(u"IfcUnitAssignment");
        Model::members(units, {unit});
        project = m.add(u"IfcProject");
        Model::optional(project, history);
        Model::members(project, {context}, 0);
        Model::optional(project, units);
        Node* sitePlacement;
        site = product(u"IfcSite", nullptr, nullptr);
        sitePlacement = site->refs[1].target;
        building = product(u"IfcBuilding", sitePlacement, nullptr);
        storey = product(u"IfcBuildingStorey", building->refs[1].target, &storeyShape);
        storeyPlacement = storey->refs[1].target;
        aggregate(project, site);
        aggregate(site, building);
        aggregate(building, storey);
        wall1 = product(u"IfcWall", storeyPlacement, &wall1Shape);
        wall2 = product(u"IfcWall", storeyPlacement, &wall2Shape);
        containment = m.add(u"IfcRelContainedInSpatialStructure");
        Model::optional(containment, history);
        Model::members(containment, {wall1, wall2});
        Model::mandatory(containment, storey);
        rel1 = propertySet(wall1, &pset1, &prop1);
        rel2 = propertySet(wall2, &pset2, &prop2);
        wallType = m.add(u"IfcWallType");
        Model::optional(wallType, history);
        typeRel = m.add(u"IfcRelDefinesByType");
        Model::optional(typeRel, history);
        Model::members(typeRel, {wall1, wall2});
        Model::mandatory(typeRel, wallType);
        opening = product(u"IfcOpeningElement", wall2->refs[1].target, nullptr);
        openingPlacement = opening->refs[1].target;
        voids = m.add(u"IfcRelVoidsElement");
        Model::optional(voids, history);
        Model::mandatory(voids, wall2);
        Model::mandatory(voids, opening);
    }

    StepIdList keepWall1() const { return {m.pair(wall1, storey)}; }
    StepIdList dropAllButWall1() const {
        return {m.pair(wall2, storey), m.pair(storey, building), m.pair(building, site), m.pair(site, project)};
    }
};

constexpr std::int32_t kept = 1, removed = -9;

TEST(Marking, KeepsOneWallWithEverythingItNeeds) {
    Building b;
    b.m.run(b.keepWall1(), b.dropAllButWall1());
    for (Node* n : {b.wall1, b.wall1Shape, b.history, b.context, b.project, b.site, b.building, b.storey,
                    b.storeyPlacement, b.units, b.unit})
        EXPECT_EQ(n->id, kept) << std::string(n->type.begin(), n->type.end());
    for (Node* n : {b.containment, b.rel1, b.pset1, b.prop1, b.typeRel, b.wallType})
        EXPECT_GE(n->id, 0) << "written: " << std::string(n->type.begin(), n->type.end());
    for (Node* n :
         {b.wall2, b.wall2Shape, b.rel2, b.pset2, b.prop2, b.voids, b.opening, b.openingPlacement, b.storeyShape})
        EXPECT_EQ(n->id, removed) << std::string(n->type.begin(), n->type.end());
}

TEST(Marking, RelationshipsFollowTheirMembers) {
    Building b;
    // Both walls dropped: the containment and the type relationship lose every member.
    StepIdList drop = b.dropAllButWall1();
    drop.push_back(b.m.pair(b.wall1, b.storey));
    b.m.run({b.m.pair(b.storey, b.building)}, drop);
    EXPECT_EQ(b.containment->id, removed);
    EXPECT_EQ(b.typeRel->id, removed);
    EXPECT_EQ(b.wallType->id, removed);
    EXPECT_EQ(b.rel1->id, removed);
    EXPECT_EQ(b.pset1->id, removed);
    EXPECT_EQ(b.storey->id, kept);
}

TEST(Marking, PropertySetSharedByAKeptAndADroppedElement) {
    Building b;
    // A second relationship gives wall 1's property set to wall 2 as well.
    Node* shared = b.m.addPropertyRelation();
    Model::members(shared, {b.wall2});
    Model::mandatory(shared, b.pset1);
    b.m.run(b.keepWall1(), b.dropAllButWall1());
    EXPECT_EQ(shared->id, removed);
    EXPECT_GE(b.pset1->id, 0);
    EXPECT_GE(b.prop1->id, 0);
}

TEST(Marking, ObjectInBothListsIsKept) {
    Building b;
    StepIdList drop = b.dropAllButWall1();
    drop.push_back(b.m.pair(b.wall1, b.storey));
    b.m.run(b.keepWall1(), drop);
    EXPECT_EQ(b.wall1->id, kept);
    EXPECT_EQ(b.wall1Shape->id, kept);
}

TEST(Marking, EmptyListsLeaveNothing) {
    Building b;
    b.m.run({}, {});
    for (std::int32_t mark : b.m.marks()) EXPECT_EQ(mark, removed);
}

TEST(Marking, UnknownNumbersChangeNothing) {
    Building b;
    b.m.run({{100000, 0}, {-9, 0}}, {{0, 0}, {99999, 3}});
    for (std::int32_t mark : b.m.marks()) EXPECT_EQ(mark, removed);
    EXPECT_EQ(b.m.entities().size(), b.m.marks().size());
}

TEST(Marking, AKeptObjectKeepsItsTypeAndMaterialsWithTheirShapesAndLook) {
    // The wall type's representation map and the material's styled representation are also reached from wall 2,
    // which is dropped, and would go with it. A second material, associated with wall 2 only, goes.
    Building b;
    Node* map = b.m.add(u"IfcRepresentationMap");
    Node* mapShape = b.m.add(u"IfcShapeRepresentation");
    Model::mandatory(map, mapShape);
    Model::mandatory(mapShape, b.context);
    Model::members(b.wallType, {map}, 0);
    Node* mappedItem = b.m.add(u"IfcMappedItem");
    Model::mandatory(mappedItem, map);
    Model::optional(b.wall2, mappedItem);
    struct Look {
        Node *material, *association, *definition, *styled, *subContext;
    };
    auto material = [&](std::initializer_list<Node*> objects) {
        Look look;
        look.material = b.m.add(u"IfcMaterial");
        look.association = b.m.add(u"IfcRelAssociatesMaterial");
        Model::mandatory(look.association, b.history);  // mandatory in the IFC2X releases: it must not spread
        Model::members(look.association, objects);
        Node* layers = b.m.add(u"IfcMaterialLayerSetUsage");
        Node* layer = b.m.add(u"IfcMaterialLayer");
        Model::mandatory(look.association, layers);
        Model::mandatory(layers, layer);
        Model::mandatory(layer, look.material);
        look.definition = b.m.add(u"IfcMaterialDefinitionRepresentation");
        look.styled = b.m.add(u"IfcStyledRepresentation");
        look.subContext = b.m.add(u"IfcGeometricRepresentationSubContext");
        Model::mandatory(look.subContext, b.context);
        Model::mandatory(look.styled, look.subContext);
        Model::members(look.definition, {look.styled});
        Model::mandatory(look.definition, look.material);
        // The sub-context is reached from the dropped wall's shape too.
        Model::mandatory(b.wall2Shape, look.subContext);
        return look;
    };
    Model::mandatory(b.typeRel, b.history);
    const Look shared = material({b.wall1, b.wall2});
    const Look dropped = material({b.wall2});
    // The type has a material of its own.
    Look typeLook = material({});
    Model::members(typeLook.association, {b.wallType});
    b.m.run(b.keepWall1(), b.dropAllButWall1());
    for (Node* n : {b.wallType, map, mapShape, shared.material, shared.definition, shared.styled, shared.subContext,
                    typeLook.material, typeLook.definition, typeLook.styled})
        EXPECT_EQ(n->id, kept) << std::string(n->type.begin(), n->type.end());
    for (Node* n : {b.typeRel, shared.association, typeLook.association}) EXPECT_EQ(n->id, 0);
    for (Node* n : {mappedItem, dropped.association, dropped.material, dropped.definition, dropped.styled})
        EXPECT_EQ(n->id, removed) << std::string(n->type.begin(), n->type.end());
}

TEST(Marking, AnOutputThatKeepsAnythingKeepsTheProject) {
    // An element outside the spatial structure, reached through a group only: its output holds the project with its
    // units and context, though the relation that named the project goes with the dropped structure. With nothing
    // kept, nothing stays.
    for (const bool keepOne : {false, true}) {
        Building b;
        Node* member = b.product(u"IfcStructuralSurfaceMember", nullptr, nullptr);
        Node* group = b.m.add(u"IfcStructuralAnalysisModel");
        Node* assignment = b.m.add(u"IfcRelAssignsToGroup");
        Model::members(assignment, {member});
        Model::mandatory(assignment, group);
        StepIdList drop = b.dropAllButWall1();
        drop.push_back(b.m.pair(b.wall1, b.storey));
        b.m.run(keepOne ? StepIdList{b.m.pair(member, nullptr)} : StepIdList{}, drop);
        for (Node* n : {b.project, b.units, b.unit, b.context, b.history})
            EXPECT_EQ(n->id, keepOne ? kept : removed) << std::string(n->type.begin(), n->type.end());
        EXPECT_EQ(member->id, keepOne ? kept : removed);
        for (Node* n : {b.site, b.building, b.storey, b.wall1}) EXPECT_EQ(n->id, removed);
    }
}

TEST(Marking, LinkedObjectKeepsOnlyItsMandatoryReferences) {
    Building b;
    b.m.run(b.keepWall1(), b.dropAllButWall1());
    // The storey's shape is optional: only the wall's placement chain takes its placement back.
    EXPECT_EQ(b.storeyShape->id, removed);
    EXPECT_EQ(b.storeyPlacement->id, kept);
}

TEST(Marking, ALaterStoreyDoesNotDependOnAnEarlierOne) {
    // Two storeys with a wall each, marked one after the other on one model, and the second alone on a fresh one.
    struct TwoStoreys {
        Building b;
        Node *storey2, *wall3, *containment2;
        TwoStoreys() {
            storey2 = b.product(u"IfcBuildingStorey", b.building->refs[1].target, nullptr);
            b.aggregate(b.building, storey2);
            wall3 = b.product(u"IfcWall", storey2->refs[1].target, nullptr);
            containment2 = b.m.add(u"IfcRelContainedInSpatialStructure");
            Model::members(containment2, {wall3});
            Model::mandatory(containment2, storey2);
        }
        StepIdList keepFirst() const { return {b.m.pair(b.wall1, b.storey), b.m.pair(b.wall2, b.storey)}; }
        StepIdList dropFirst() const { return {b.m.pair(wall3, storey2)}; }
        StepIdList keepSecond() const { return {b.m.pair(wall3, storey2)}; }
        StepIdList dropSecond() const {
            return {b.m.pair(b.wall1, b.storey), b.m.pair(b.wall2, b.storey), b.m.pair(b.opening, b.wall2)};
        }
    };
    TwoStoreys both, alone;
    both.b.m.run(both.keepFirst(), both.dropFirst());
    both.b.m.run(both.keepSecond(), both.dropSecond());
    alone.b.m.run(alone.keepSecond(), alone.dropSecond());
    EXPECT_EQ(both.b.m.marks(), alone.b.m.marks());
    EXPECT_EQ(alone.wall3->id, kept);
    EXPECT_EQ(alone.b.wall1->id, removed);

    // One marking for both outputs, as a command runs them, with the inverse references of the first run reused.
    TwoStoreys shared;
    EntityMarking marking(shared.b.m.entities());
    marking.setReferencesFixed(true);
    marking.markOutput(shared.keepFirst(), shared.dropFirst());
    marking.resetMarks();  // as the writer leaves the model
    marking.markOutput(shared.keepSecond(), shared.dropSecond());
    EXPECT_EQ(shared.b.m.marks(), alone.b.m.marks());

    // Marks set outside the marking (a new reading numbers the instances) with the promise given anew: the next run
    // resets them.
    marking.resetMarks();
    shared.b.m.numberAsRead();
    marking.setReferencesFixed(true);
    marking.markOutput(shared.keepSecond(), shared.dropSecond());
    EXPECT_EQ(shared.b.m.marks(), alone.b.m.marks());
}

TEST(Marking, ABrokenInstanceGoesEvenWhenKeptAndTakesWhatNeedsIt) {
    // Each case breaks one kept instance: it goes, with what needs it through a mandatory reference or a list, and
    // nothing that needs it only optionally.
    const struct {
        const char* damage;
        Node* (*broken)(Building&);
        std::vector<Node * Building::*> removed;
        std::vector<Node * Building::*> kept;
    } cases[] = {
        // The wall's representation lost its mandatory context; the shape needs a representation. The wall refers to
        // its shape optionally, the project to the context it shares.
        {"representation",
         [](Building& b) {
             b.wall1Shape->requiredMembers = 1;
             return b.wall1Shape->refs[0].target;
         },
         {&Building::wall1Shape},
         {&Building::wall1, &Building::context}},
        // The storey's axis placement: its local placement needs it, the storey and the walls placed relative to it
        // do not.
        {"axis placement",
         [](Building& b) { return b.storeyPlacement->refs.back().target; },
         {&Building::storeyPlacement},
         {&Building::storey, &Building::wall1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        Building b;
        Node* broken = c.broken(b);
        b.m.damaged.push_back({broken, true});
        b.m.run(b.keepWall1(), b.dropAllButWall1());
        EXPECT_EQ(broken->id, removed);
        for (Node* Building::*node : c.removed) EXPECT_EQ((b.*node)->id, removed);
        for (Node* Building::*node : c.kept) EXPECT_EQ((b.*node)->id, kept);
    }
}

TEST(Marking, DamageThatLeftAnInstanceWholeChangesNothing) {
    Building whole;
    whole.m.run(whole.keepWall1(), whole.dropAllButWall1());
    Building b;
    // Damaged, but neither broken nor short of members: a kept list member, a dropped and an undecided instance.
    for (Node* n : {b.unit, b.wall2, b.pset1}) b.m.damaged.push_back({n, false});
    b.m.run(b.keepWall1(), b.dropAllButWall1());
    EXPECT_EQ(b.m.marks(), whole.m.marks());
}

TEST(Marking, CyclesEnd) {
    Model m;
    Node* a = m.add(u"IfcLocalPlacement");
    Node* b = m.add(u"IfcLocalPlacement");
    Node* c = m.add(u"IfcLocalPlacement");
    Node* wall = m.add(u"IfcWall");
    Node* other = m.add(u"IfcWall");
    Model::mandatory(a, b);
    Model::mandatory(b, c);
    Model::optional(c, a);
    Model::optional(wall, a);
    Model::optional(other, b);
    // Links that come back to where they started.
    m.run({m.pair(wall, other)}, {m.pair(other, wall)});
    EXPECT_EQ(wall->id, kept);
    EXPECT_EQ(a->id, kept);
    EXPECT_EQ(c->id, kept);
    // A cycle of instances that only the dropped object reached.
    Model n;
    Node* kept1 = n.add(u"IfcWall");
    Node* dropped = n.add(u"IfcWall");
    Node* x = n.add(u"IfcPropertySingleValue");
    Node* y = n.add(u"IfcPropertySingleValue");
    Model::mandatory(x, y);
    Model::mandatory(y, x);
    Model::optional(dropped, x);
    n.run({n.pair(kept1, nullptr)}, {n.pair(dropped, nullptr)});
    EXPECT_EQ(kept1->id, kept);
    EXPECT_EQ(x->id, removed);
    EXPECT_EQ(y->id, removed);
}

TEST(Marking, DeepChainsNeedNoDeepStack) {
    // Two hundred thousand instances each referencing the next (far deeper than a thread stack allows recursion): every
    // pass walks it without recursion.
    Model m;
    constexpr int length = 200000;
    Node* head = m.add(u"IfcWall");
    Node* previous = head;
    for (int i = 0; i < length; ++i) {
        Node* next = m.add(u"IfcCartesianPoint");
        Model::mandatory(previous, next);
        previous = next;
    }
    Node* loose = m.add(u"IfcCartesianPoint");
    Model::optional(loose, previous);
    m.run({m.pair(head, nullptr)}, {});
    EXPECT_EQ(previous->id, kept);
    EXPECT_EQ(loose->id, 0);  // connected to the kept chain
    Model n;
    Node* a = n.add(u"IfcWall");
    previous = a;
    for (int i = 0; i < length; ++i) {
        Node* next = n.add(u"IfcCartesianPoint");
        Model::mandatory(previous, next);
        previous = next;
    }
    n.run({}, {n.pair(a, nullptr)});
    EXPECT_EQ(previous->id, removed);
}

TEST(Marking, UnreferencedAxisPlacementGoes) {
    // An axis placement that nothing references, connected to the kept wall only through a shared point.
    Model m;
    Node* wall = m.add(u"IfcWall");
    Node* keptPlacement = m.add(u"IfcAxis2Placement3D");
    Node* point = m.add(u"IfcCartesianPoint");
    Node* looseAxis = m.add(u"IfcAxis2Placement3D");
    Node* looseDirection = m.add(u"IfcDirection");
    Model::mandatory(wall, keptPlacement);
    Model::mandatory(keptPlacement, point);
    Model::mandatory(looseAxis, point);
    Model::optional(looseAxis, looseDirection);
    m.run({m.pair(wall, nullptr)}, {});
    EXPECT_EQ(looseAxis->id, removed);
    EXPECT_EQ(looseDirection->id, removed);
    EXPECT_EQ(point->id, kept);
}

TEST(Marking, RemovingAnUnreferencedAxisPlacementRelabelsOnlyTheGroupItCut) {
    // The loose axis placement connects the direction and the instance after it to the kept wall's point. Its removal
    // leaves the two on their own, unconnected; they go, though the direction was found connected before. A
    // property set connected to the wall elsewhere in the model keeps its label and stays.
    Model m;
    Node* wall = m.add(u"IfcWall");
    Node* point = m.add(u"IfcCartesianPoint");
    Node* set = m.add(u"IfcPropertySet");
    Node* property = m.add(u"IfcPropertySingleValue");
    Node* relation = m.addPropertyRelation();
    Node* direction = m.add(u"IfcDirection");
    Node* looseAxis = m.add(u"IfcAxis2Placement3D");
    Node* sharer = m.add(u"IfcAxis2Placement2D");
    Model::mandatory(wall, point);
    Model::members(set, {property});
    Model::members(relation, {wall});
    Model::mandatory(relation, set);
    Model::mandatory(looseAxis, point);
    Model::optional(looseAxis, direction);
    Model::optional(sharer, direction);
    m.run({m.pair(wall, nullptr)}, {});
    EXPECT_EQ(looseAxis->id, removed);
    EXPECT_EQ(direction->id, removed);
    EXPECT_EQ(sharer->id, removed);
    EXPECT_EQ(point->id, kept);
    for (const Node* stays : {set, property, relation}) EXPECT_EQ(stays->id, 0);
}

TEST(Marking, WidelySharedInstancesGoWithTheirLastReferencer) {
    // One property value in many property sets, each set given to a wall of its own. Dropping every wall removes the
    // value only once the last set that holds it is removed; one kept wall keeps it.
    for (const bool keepOne : {false, true}) {
        Model m;
        Node* shared = m.add(u"IfcPropertySingleValue");
        std::vector<Node*> walls, sets, relations;
        for (int i = 0; i < 20; ++i) {
            Node* wall = m.add(u"IfcWall");
            Node* set = m.add(u"IfcPropertySet");
            Model::members(set, {shared});
            Node* relation = m.addPropertyRelation();
            Model::members(relation, {wall});
            Model::mandatory(relation, set);
            walls.push_back(wall);
            sets.push_back(set);
            relations.push_back(relation);
        }
        StepIdList keep, drop;
        for (std::size_t i = 0; i < walls.size(); ++i)
            (keepOne && i == 13 ? keep : drop).push_back(m.pair(walls[i], nullptr));
        m.run(keep, drop);
        EXPECT_EQ(shared->id, keepOne ? 0 : removed);
        EXPECT_EQ(sets[13]->id, keepOne ? 0 : removed);
        EXPECT_EQ(relations[13]->id, keepOne ? 0 : removed);
        EXPECT_EQ(sets[12]->id, removed);
    }
}

TEST(Marking, ARelationOfManyDroppedObjectsGoesOnceAllAreDropped) {
    // One property set given to many walls by one relation: it stays while one wall is kept, however many are
    // dropped before and after it.
    for (const bool keepOne : {false, true}) {
        Model m;
        Node* set = m.add(u"IfcPropertySet");
        Node* property = m.add(u"IfcPropertySingleValue");
        Model::members(set, {property});
        Node* relation = m.addPropertyRelation();
        Model::mandatory(relation, set);
        std::vector<Node*> walls;
        for (int i = 0; i < 30; ++i) walls.push_back(m.add(u"IfcWall"));
        for (Node* wall : walls) relation->refs.push_back({wall, true, true});
        relation->requiredMembers = 1;
        StepIdList keep, drop;
        for (std::size_t i = 0; i < walls.size(); ++i)
            (keepOne && i == 17 ? keep : drop).push_back(m.pair(walls[i], nullptr));
        m.run(keep, drop);
        EXPECT_EQ(relation->id, keepOne ? 0 : removed);
        EXPECT_EQ(set->id, keepOne ? 0 : removed);
        EXPECT_EQ(property->id, keepOne ? 0 : removed);
    }
}

TEST(Marking, TheChainTellsEachStageAsItStartsAndStopsWhereTheAnswerIsNo) {
    // Answering no at the n-th stage ends the chain before that pass; answering yes throughout marks as without a
    // callback.
    const std::vector<MarkingStage> stages = {MarkingStage::ResetMarks,       MarkingStage::BuildInverseReferences,
                                              MarkingStage::DropEntities,     MarkingStage::KeepEntities,
                                              MarkingStage::PropagateDrops,   MarkingStage::DropOrphanPropertySets,
                                              MarkingStage::DropDisconnected, MarkingStage::Done};
    Building plain;
    plain.m.run(plain.keepWall1(), plain.dropAllButWall1());
    for (std::size_t stop = 0; stop <= stages.size(); ++stop) {
        Building b;
        std::vector<MarkingStage> told;
        const bool ended = b.m.run(b.keepWall1(), b.dropAllButWall1(), [&](MarkingStage stage) {
            told.push_back(stage);
            return told.size() != stop + 1;
        });
        EXPECT_EQ(ended, stop == stages.size()) << stop;
        EXPECT_EQ(told, std::vector<MarkingStage>(stages.begin(), stages.begin() + std::min(stop + 1, stages.size())))
            << stop;
        if (stages[std::min(stop, stages.size() - 1)] == MarkingStage::KeepEntities) {
            EXPECT_EQ(b.wall2->id, removed);
            EXPECT_EQ(b.wall1->id, 0);
        }
        if (stop >= stages.size() - 1) {
            EXPECT_EQ(b.m.marks(), plain.m.marks()) << stop;
        }
    }
}

TEST(Marking, ResetReachesTheInstancesOutsideTheMapAndForgetsConnections) {
    // A value written in place is not in the map: given the list of such values, resetMarks resets them without a
    // search, with the same result as searching.
    Model m;
    Node* wall = m.add(u"IfcWall");
    Node value(u"IfcLabel");
    Model::optional(wall, &value);
    for (const bool listed : {false, true}) {
        const std::vector<IFC::IfcEntity*> unmapped = {&value};
        EntityMarking marking(m.entities(), listed ? &unmapped : nullptr);
        wall->id = value.id = 1;
        wall->keepState = value.keepState = 2;
        marking.buildInverseReferences();
        ASSERT_EQ(value.referencedBy.size(), 1u);
        marking.resetMarks();
        EXPECT_EQ(wall->id, 0);
        EXPECT_EQ(value.id, 0);
        EXPECT_EQ(wall->keepState, 0);
        EXPECT_EQ(value.keepState, 0);
        EXPECT_FALSE(value.visited);
        EXPECT_TRUE(value.referencedBy.empty());
    }
}

TEST(Marking, FixedReferencesKeepTheInverseReferencesUntilThePromiseIsTakenBack) {
    Model m;
    Node* point = m.add(u"IfcCartesianPoint");
    Node* loop = m.add(u"IfcPolyLoop");
    Node* other = m.add(u"IfcPolyLoop");
    Model::members(loop, {point});
    auto referencers = [&] {
        return std::vector<IFC::IfcEntity*>(point->referencedBy.begin(), point->referencedBy.end());
    };
    IFC::ReferencerPool pool;
    EntityMarking marking(m.entities(), nullptr, &pool);
    marking.setReferencesFixed(true);
    marking.resetMarks();
    marking.buildInverseReferences();
    marking.resetMarks();
    EXPECT_EQ(referencers(), std::vector<IFC::IfcEntity*>{loop});
    // A reference added while the promise holds is not seen: the caller broke it.
    Model::members(other, {point});
    marking.buildInverseReferences();
    EXPECT_EQ(referencers(), std::vector<IFC::IfcEntity*>{loop});
    // Taken back, the next reset empties the sets and the next build sees the model as it is.
    marking.setReferencesFixed(false);
    marking.resetMarks();
    EXPECT_TRUE(point->referencedBy.empty());
    marking.buildInverseReferences();
    EXPECT_EQ(referencers(), (std::vector<IFC::IfcEntity*>{loop, other}));
}

TEST(Marking, InverseReferencesListEachReferencerOnceHoweverOftenBuilt) {
    // Built after resetMarks, built again without it, and built by a second marking of the same model.
    Model m;
    Node* point = m.add(u"IfcCartesianPoint");
    Node* first = m.add(u"IfcPolyLoop");
    Node* second = m.add(u"IfcPolyLoop");
    Model::members(first, {point, point});
    Model::members(second, {point});
    IFC::ReferencerPool pool;
    EntityMarking marking(m.entities(), nullptr, &pool);
    marking.resetMarks();
    for (int build = 0; build < 2; ++build) {
        marking.buildInverseReferences();
        EXPECT_EQ(std::vector<IFC::IfcEntity*>(point->referencedBy.begin(), point->referencedBy.end()),
                  (std::vector<IFC::IfcEntity*>{first, second}));
    }
    EntityMarking(m.entities(), nullptr, &pool).buildInverseReferences();
    EXPECT_EQ(point->referencedBy.size(), 2u);
}

}  // namespace
