#pragma once
// The split engine: decides, for every instance of a model, whether it goes into the output. The decision is the
// instance's mark in IfcEntity::id: 1 kept, -9 removed, 0 undecided (written too). markOutput runs the passes in the
// order of MarkingStage: resetMarks, buildInverseReferences, dropEntities, keepEntities, propagateDrops,
// dropOrphanPropertySets, dropDisconnected.
//
// Every walk takes its own marks, so that each pass is linear in instances plus references however much the
// geometry is shared, and ends on files whose references form cycles. The walks use explicit stacks: a model of
// millions of instances must not exhaust the thread's stack. Between passes every `visited` flag is false.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "ifc/core/DamagedEntity.h"
#include "ifc/core/EntityReference.h"
#include "ifc/core/MarkingStage.h"
#include "ifc/core/StepIdPair.h"

class EntityMap;

namespace IFC {
class IfcEntity;
class ReferencerPool;
}  // namespace IFC

class EntityMarking {
public:
    // `unmapped`, when given, holds every instance of the model that is not in the map (the values written in place):
    // resetMarks then visits the two lists instead of searching the references for what lies outside the map.
    // `referencers`, when given, holds the lists of the inverse references; it must outlive the instances' use of
    // them.
    // `damaged`, when given, lists the instances the file's damage reached (see propagateDrops).
    explicit EntityMarking(const EntityMap& entities, const std::vector<IFC::IfcEntity*>* unmapped = nullptr,
                           IFC::ReferencerPool* referencers = nullptr,
                           const std::vector<DamagedEntity>* damaged = nullptr)
        : entities(entities), unmapped(unmapped), referencers(referencers), damaged(damaged) {}

    // The whole chain for one output, telling `stage` (when given) each pass as it starts and the end; false when
    // `stage` stopped it, with the marks as far as the chain got.
    bool markOutput(const StepIdList& keepList, const StepIdList& dropList,
                    const MarkingStageCallback& stage = nullptr);

    // The first two passes are open on their own too: the writer resets the marks after writing, and the inverse
    // references may be built again without a reset.

    // Every instance of the map, and every instance reachable from them, gets the mark 0 and loses its connection
    // memo and (unless the references are fixed and built) its inverse references.
    void resetMarks();
    // Fills each instance's referencedBy with the map's instances that reference it. Right after resetMarks the
    // sets are empty already; otherwise they are emptied first. With fixed references, once built they stay.
    void buildInverseReferences();

    // A promise of the caller that no reference between the instances changes, and no mark but through the marking
    // and the writer, until it says otherwise: the inverse references are then built by the first run and serve
    // every later output (each storey of a model, say), where building them is the costliest pass, and a run right
    // after a reset (the writer's) does not reset the marks again. Taking the promise back makes the next reset
    // empty the inverse references.
    void setReferencesFixed(bool fixed) {
        referencesFixed = fixed;
        marksClear = false;
    }

private:
    // Removes every dropped object with everything reachable from it, for now.
    void dropEntities(const StepIdList& dropList);
    // Keeps every kept object with everything reachable from it, with its type and materials and how they look, then
    // follows its chain of linked objects up to the project: each linked object with what it references through
    // mandatory references, the project with everything. An output that keeps anything keeps the project.
    void keepEntities(const StepIdList& keepList, const StepIdList& dropList);
    // Until nothing changes: an undecided instance that is orphaned, or whose mandatory reference is removed, is
    // removed with whatever only it referenced. The file's damage goes first and spares nothing: a damaged instance
    // that is broken or orphaned is removed even when kept, and so is every instance that depends on a removed one
    // through a mandatory reference, up the chain.
    void propagateDrops();
    // Removes the property relationships of dropped objects whose related objects are all removed, and the property
    // sets and quantities nothing live references any more.
    void dropOrphanPropertySets(const StepIdList& dropList);
    // Removes every undecided instance that is not connected to a kept one.
    void dropDisconnected();

    // Appends the entries of an instance to `out`.
    static void appendEntries(const IFC::IfcEntity* entity, ReferenceList& out);
    // Calls `visit` once for every instance of the map and every instance reachable from them.
    template <class Visit>
    void forEachInstance(Visit visit);
    // Marks everything reachable from `start` (and `start`) kept, walking each instance at most once per run; with
    // `withAppearance`, each material met brings its styled representations.
    void keepReachable(IFC::IfcEntity* start, bool withAppearance = false);
    // Keeps what the relations naming `kept` relate it to: its materials, and with `withType` its type with the
    // type's own materials.
    void keepDefinitions(IFC::IfcEntity* kept, bool withType);
    void keepProject();
    using LinkedIds = std::unordered_map<const IFC::IfcEntity*, std::int32_t>;
    void keepLinkChain(IFC::IfcEntity* kept, const LinkedIds& linkedIds);
    void keepLinkedReferences(IFC::IfcEntity* linked);
    // Removes every target of `entity` that nothing live references any more, and so on down; each instance removed
    // is appended to `removed` when it is given.
    void dropUnreferencedTargets(IFC::IfcEntity* entity, std::vector<IFC::IfcEntity*>* removed = nullptr);
    void dropPropertySetContents(IFC::IfcEntity* propertySet);
    // `live` is the related object found live when the relation was asked before, or null.
    bool allRelatedObjectsDropped(IFC::IfcEntity* relation, const IFC::IfcEntity*& live);
    bool allReferencersRemoved(const IFC::IfcEntity* entity);
    // Calls `reach` with every referencer of the instance, then with every entry's instance (null included).
    template <class Reach>
    void forEachNeighbour(const IFC::IfcEntity* entity, Reach reach);
    // Labels the undecided group around `start` with whether it touches a kept instance, and removes it when not.
    void labelComponent(IFC::IfcEntity* start);
    // Takes the labels from every group that held or touched one of the removed instances.
    void forgetGroupsAround(const std::vector<IFC::IfcEntity*>& removed);
    void clearWalked();
    void markWalked(IFC::IfcEntity* entity);

    const EntityMap& entities;
    const std::vector<IFC::IfcEntity*>* unmapped;
    IFC::ReferencerPool* referencers;
    const std::vector<DamagedEntity>* damaged;
    // Reused stacks and buffers, so that a pass allocates once.
    std::vector<IFC::IfcEntity*> stack;
    std::vector<IFC::IfcEntity*> group;
    std::vector<IFC::IfcEntity*> removals;
    ReferenceList entries;
    ReferenceList relationEntries;
    std::deque<IFC::IfcEntity*> related;
    // The instances whose `visited` flag a pass has set; cleared before the pass returns.
    std::vector<IFC::IfcEntity*> walked;
    // What the instances' referencer sets hold. Right after resetMarks they are empty: the build then need not pass
    // every instance once more (a cache miss each, on millions of instances) only to empty its set.
    enum class Referencers { Unknown, Empty, Built };
    Referencers referencersHeld = Referencers::Unknown;
    bool referencesFixed = false;
    // Set by resetMarks, cleared as a run starts its passes: whether every mark is still as the reset left it.
    bool marksClear = false;
    // Whether keepEntities' link chains reached the project.
    bool projectKept = false;
    // For the instances with many referencers: where the scan for a live one resumes (see allReferencersRemoved).
    std::unordered_map<const IFC::IfcEntity*, std::uint32_t> liveReferencer;
};
