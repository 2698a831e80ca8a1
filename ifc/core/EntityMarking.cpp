#include "ifc/core/EntityMarking.h"

#include <string_view>
#include <unordered_set>

#include "ifc/core/EntityInterfaces.h"
#include "ifc/core/EntityMap.h"
#include "ifc/core/IfcEntity.h"
#include "ifc/core/ReferencerPool.h"

namespace {

constexpr std::int32_t kKept = 1;
constexpr std::int32_t kRemoved = -9;
constexpr std::int8_t kConnected = 1;
constexpr std::int8_t kNotConnected = 2;
// The keep walks' own mark, in the connection memo: resetMarks clears it for the run, and the connection search
// writes its memo before reading it, on undecided instances only (these are kept).
constexpr std::int8_t kKeepWalked = 3;
// The connection search's mark on the members of the group it is gathering, before they get the group's label.
constexpr std::int8_t kInGroup = 4;
// Referencer sets up to this size are scanned whole; longer ones resume where the last scan stopped.
constexpr std::ptrdiff_t kShortReferencers = 8;

// Asked for instances along whole walks: the names part at their first differing letter, without measuring the
// class's name first.
bool isClass(const IFC::IfcEntity* entity, std::u16string_view name) {
    const char16_t* type = entity->getTypeName();
    for (const char16_t letter : name)
        if (*type++ != letter) return false;
    return *type == u'\0';
}

}  // namespace

void EntityMarking::appendEntries(const IFC::IfcEntity* entity, ReferenceList& out) {
    out.clear();
    entity->collectReferences(out);
}

void EntityMarking::markWalked(IFC::IfcEntity* entity) {
    entity->visited = true;
    walked.push_back(entity);
}

void EntityMarking::clearWalked() {
    for (IFC::IfcEntity* entity : walked) entity->visited = false;
    walked.clear();
}

template <class Visit>
void EntityMarking::forEachInstance(Visit visit) {
    for (const auto& [number, root] : entities) {
        if (root->visited) continue;
        markWalked(root);
        stack.push_back(root);
        while (!stack.empty()) {
            IFC::IfcEntity* entity = stack.back();
            stack.pop_back();
            visit(entity);
            appendEntries(entity, entries);
            for (const EntityReference& entry : entries) {
                if (!entry.entity || entry.entity->visited) continue;
                markWalked(entry.entity);
                stack.push_back(entry.entity);
            }
        }
    }
    clearWalked();
}

bool EntityMarking::markOutput(const StepIdList& keepList, const StepIdList& dropList,
                               const MarkingStageCallback& stage) {
    auto begin = [&stage](MarkingStage next) { return !stage || stage(next); };
    if (!begin(MarkingStage::ResetMarks)) return false;
    if (!referencesFixed || !marksClear) resetMarks();
    marksClear = false;
    if (!begin(MarkingStage::BuildInverseReferences)) return false;
    buildInverseReferences();
    if (!begin(MarkingStage::DropEntities)) return false;
    dropEntities(dropList);
    if (!begin(MarkingStage::KeepEntities)) return false;
    keepEntities(keepList, dropList);
    if (!begin(MarkingStage::PropagateDrops)) return false;
    propagateDrops();
    if (!begin(MarkingStage::DropOrphanPropertySets)) return false;
    dropOrphanPropertySets(dropList);
    if (!begin(MarkingStage::DropDisconnected)) return false;
    dropDisconnected();
    return begin(MarkingStage::Done);
}

void EntityMarking::resetMarks() {
    // The connection memos and the inverse references of an earlier run describe another split: they go with the
    // marks, but for inverse references that fixed references keep true.
    const bool keepReferencers = referencesFixed && referencersHeld == Referencers::Built;
    auto reset = [keepReferencers](IFC::IfcEntity* entity) {
        entity->id = 0;
        entity->keepState = 0;
        if (!keepReferencers) entity->referencedBy.reset();
    };
    if (!unmapped) {
        forEachInstance(reset);
    } else {
        for (const auto& [number, entity] : entities) reset(entity);
        for (IFC::IfcEntity* entity : *unmapped) reset(entity);
    }
    if (!keepReferencers) referencersHeld = Referencers::Empty;
    marksClear = true;
}

void EntityMarking::buildInverseReferences() {
    if (referencesFixed && referencersHeld == Referencers::Built) return;
    // Every set lets go of the pool's blocks before the pool takes them back.
    if (referencersHeld != Referencers::Empty) {
        for (const auto& [number, entity] : entities) entity->referencedBy.reset();
        if (unmapped)
            for (IFC::IfcEntity* entity : *unmapped) entity->referencedBy.reset();
    }
    if (referencers) referencers->rewind();
    // All entries of one referencer go in together, which keeps each set free of repeats.
    for (const auto& [number, entity] : entities) {
        appendEntries(entity, entries);
        for (const EntityReference& entry : entries)
            if (entry.entity) entry.entity->referencedBy.insert(entity, referencers);
    }
    referencersHeld = Referencers::Built;
}

void EntityMarking::dropEntities(const StepIdList& dropList) {
    for (const StepIdPair& pair : dropList) {
        IFC::IfcEntity* dropped = entities.find(pair.id);
        if (!dropped) continue;
        stack.push_back(dropped);
        while (!stack.empty()) {
            IFC::IfcEntity* entity = stack.back();
            stack.pop_back();
            appendEntries(entity, entries);
            for (const EntityReference& entry : entries) {
                if (!entry.entity || entry.entity->id == kRemoved) continue;
                // An owner history serves what stays as well as what goes. Removed with the first dropped object,
                // it would take along every undecided instance that names it as a mandatory reference (the property
                // sets and relations of kept objects, in the IFC2X releases); the later passes decide on it.
                if (isClass(entry.entity, u"IfcOwnerHistory")) continue;
                entry.entity->id = kRemoved;
                stack.push_back(entry.entity);
            }
        }
        dropped->id = kRemoved;
    }
}

void EntityMarking::keepReachable(IFC::IfcEntity* start, bool withAppearance) {
    // Marked, not listed: a model kept whole would otherwise be walked once more only to clear the marks.
    if (start->keepState == kKeepWalked) return;
    start->keepState = kKeepWalked;
    stack.push_back(start);
    auto keep = [this](IFC::IfcEntity* entity) {
        entity->id = kKept;
        // An instance kept earlier only through a link chain has not had its optional references walked yet,
        // so the walk's own mark decides, not the kept mark.
        if (entity->keepState == kKeepWalked) return;
        entity->keepState = kKeepWalked;
        stack.push_back(entity);
    };
    while (!stack.empty()) {
        IFC::IfcEntity* entity = stack.back();
        stack.pop_back();
        // A material's colour and hatching are in the styled representations that name the material; nothing the
        // material references leads to them.
        if (withAppearance && isClass(entity, u"IfcMaterial"))
            for (IFC::IfcEntity* referencer : entity->referencedBy)
                if (isClass(referencer, u"IfcMaterialDefinitionRepresentation")) keep(referencer);
        appendEntries(entity, entries);
        for (const EntityReference& entry : entries)
            if (entry.entity) keep(entry.entity);
    }
}

void EntityMarking::keepEntities(const StepIdList& keepList, const StepIdList& dropList) {
    LinkedIds linkedIds;
    for (const StepIdList* list : {&dropList, &keepList}) {
        for (const StepIdPair& pair : *list) {
            if (pair.id == pair.relatedId) continue;
            if (const IFC::IfcEntity* entity = entities.find(pair.id)) linkedIds[entity] = pair.relatedId;
        }
    }
    bool keptAny = false;
    projectKept = false;
    for (const StepIdPair& pair : keepList) {
        IFC::IfcEntity* kept = entities.find(pair.id);
        if (!kept) continue;
        kept->id = kKept;
        keepReachable(kept);
        keepDefinitions(kept, true);
        keepLinkChain(kept, linkedIds);
        keptAny = true;
    }
    clearWalked();
    if (keptAny && !projectKept) keepProject();
}

void EntityMarking::keepDefinitions(IFC::IfcEntity* kept, bool withType) {
    // An object's type and materials reach it only through relations that name the object, which the keep walk
    // does not follow. Left to the later passes they would stay when connected, but without what the dropped
    // objects took along: a type without its representation maps, a material without the styled representation
    // that gives it its colour. Each relation is looked at once per run, however many kept objects it names.
    for (IFC::IfcEntity* relation : kept->referencedBy) {
        if (relation->visited) continue;
        const bool type = isClass(relation, u"IfcRelDefinesByType");
        if (!(type && withType) && !isClass(relation, u"IfcRelAssociatesMaterial")) continue;
        markWalked(relation);
        appendEntries(relation, relationEntries);
        // The relating side, the type or the material, is the relation's mandatory reference besides the owner
        // history (kept with the object already); the related objects are its weak members.
        std::vector<IFC::IfcEntity*> definitions;
        for (const EntityReference& entry : relationEntries)
            if (!entry.weak && entry.entity && !isClass(entry.entity, u"IfcOwnerHistory"))
                definitions.push_back(entry.entity);
        for (IFC::IfcEntity* definition : definitions) {
            definition->id = kKept;
            keepReachable(definition, true);
            // A type has materials of its own.
            if (type) keepDefinitions(definition, false);
        }
    }
}

void EntityMarking::keepProject() {
    // Whatever an output keeps, it keeps the model's project with what the project references: without the units
    // the values kept lose their meaning, and a file without its project is no model. The link chain reaches the
    // project for what stands in the spatial structure; this finds it for anything else (an element reached only
    // through a group, say).
    for (const auto& [number, entity] : entities) {
        if (!isClass(entity, u"IfcProject")) continue;
        entity->id = kKept;
        keepReachable(entity);
        return;
    }
}

void EntityMarking::keepLinkChain(IFC::IfcEntity* kept, const LinkedIds& linkedIds) {
    // The chain runs from an element to its storey, building, site and project. Its members are marked only once
    // the whole chain has been followed; a chain that comes back to one of its own members ends there.
    std::vector<IFC::IfcEntity*> chain;
    std::unordered_set<const IFC::IfcEntity*> inChain;
    const IFC::IfcEntity* current = kept;
    for (;;) {
        const auto link = linkedIds.find(current);
        if (link == linkedIds.end() || link->second == 0) break;
        IFC::IfcEntity* linked = entities.find(link->second);
        if (!linked || linked->id > 0 || !inChain.insert(linked).second) break;
        if (isClass(linked, u"IfcProject")) {
            keepReachable(linked);
            projectKept = true;
        }
        keepLinkedReferences(linked);
        chain.push_back(linked);
        current = linked;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->id = kKept;
}

void EntityMarking::keepLinkedReferences(IFC::IfcEntity* linked) {
    stack.push_back(linked);
    while (!stack.empty()) {
        IFC::IfcEntity* entity = stack.back();
        stack.pop_back();
        appendEntries(entity, entries);
        for (const EntityReference& entry : entries) {
            if (entry.weak || !entry.entity || entry.entity->id == kKept) continue;
            entry.entity->id = kKept;
            stack.push_back(entry.entity);
        }
    }
}

bool EntityMarking::allReferencersRemoved(const IFC::IfcEntity* entity) {
    IFC::IfcEntity* const* begin = entity->referencedBy.begin();
    IFC::IfcEntity* const* end = entity->referencedBy.end();
    if (end - begin <= kShortReferencers) {
        for (IFC::IfcEntity* const* it = begin; it != end; ++it)
            if ((*it)->id != kRemoved) return false;
        return true;
    }
    // The passes that ask this only ever remove, so the referencers before the live one found last time are still
    // removed: the scan resumes there. Without it an instance that most of the model references (the owner history,
    // a shared context) is scanned from the start on every removal around it, quadratic in the model.
    std::uint32_t& from = liveReferencer[entity];
    for (IFC::IfcEntity* const* it = begin + from; it != end; ++it) {
        if ((*it)->id != kRemoved) {
            from = static_cast<std::uint32_t>(it - begin);
            return false;
        }
    }
    from = static_cast<std::uint32_t>(end - begin);
    return true;
}

void EntityMarking::dropUnreferencedTargets(IFC::IfcEntity* entity, std::vector<IFC::IfcEntity*>* removed) {
    appendEntries(entity, entries);
    const std::size_t base = stack.size();
    for (const EntityReference& entry : entries)
        if (entry.entity) stack.push_back(entry.entity);
    while (stack.size() > base) {
        IFC::IfcEntity* target = stack.back();
        stack.pop_back();
        // What the output keeps stays, even when the relations that named it go: the project of an output whose
        // spatial structure was dropped, an object whose container was.
        if (target->id != 0 || !allReferencersRemoved(target)) continue;
        target->id = kRemoved;
        if (removed) removed->push_back(target);
        appendEntries(target, entries);
        for (const EntityReference& entry : entries)
            if (entry.entity) stack.push_back(entry.entity);
    }
}

void EntityMarking::propagateDrops() {
    liveReferencer.clear();
    // A removal can only change the verdict on the instances that reference what was removed, so after one sweep
    // over the map only those are looked at again, until none is left: the same fixed point as sweeping the whole
    // map until a sweep changes nothing, in time linear in the references.
    std::vector<IFC::IfcEntity*> pending;
    std::vector<IFC::IfcEntity*> removed;
    // `evenKept`: the file's damage decides over the kept mark, as a kept instance that is written incomplete is no
    // valid instance.
    auto check = [&](IFC::IfcEntity* entity, bool broken, bool evenKept) {
        if (entity->id == kRemoved || (entity->id != 0 && !evenKept)) return;
        bool drop = broken || entity->isOrphaned();
        if (!drop) {
            appendEntries(entity, entries);
            for (auto it = entries.rbegin(); it != entries.rend() && !drop; ++it)
                drop = !it->weak && it->entity && it->entity->id == kRemoved;
        }
        if (!drop) return;
        entity->id = kRemoved;
        removed.push_back(entity);
        dropUnreferencedTargets(entity, &removed);
        for (const IFC::IfcEntity* gone : removed)
            for (IFC::IfcEntity* referencer : gone->referencedBy)
                if (referencer->id == 0 || (evenKept && referencer->id != kRemoved)) pending.push_back(referencer);
        removed.clear();
    };
    auto settle = [&](bool evenKept) {
        while (!pending.empty()) {
            IFC::IfcEntity* entity = pending.back();
            pending.pop_back();
            check(entity, false, evenKept);
        }
    };
    if (damaged) {
        for (const DamagedEntity& entry : *damaged) check(entry.entity, entry.broken, true);
        settle(true);
    }
    for (const auto& [number, entity] : entities) check(entity, false, false);
    settle(false);
}

bool EntityMarking::allRelatedObjectsDropped(IFC::IfcEntity* relation, const IFC::IfcEntity*& live) {
    // The live object found last time answers while it stays live: a relation of thousands of elements is met
    // once from each of them that is dropped, and must not be listed whole each time.
    if (live && live->id != kRemoved) return false;
    const auto* propertyRelation = dynamic_cast<const IFC::VirtualPropertyRelation*>(relation);
    if (!propertyRelation) return true;
    related.clear();
    propertyRelation->collectRelatedObjects(related);
    for (const IFC::IfcEntity* object : related) {
        if (object && object->id != kRemoved) {
            live = object;
            return false;
        }
    }
    return true;
}

void EntityMarking::dropOrphanPropertySets(const StepIdList& dropList) {
    liveReferencer.clear();
    // Per relation met: the live related object that kept it, or null once it was removed with its property sets.
    std::unordered_map<const IFC::IfcEntity*, const IFC::IfcEntity*> relations;
    ReferenceList relationEntries;
    for (const StepIdPair& pair : dropList) {
        const IFC::IfcEntity* dropped = entities.find(pair.id);
        if (!dropped) continue;
        for (IFC::IfcEntity* relation : dropped->referencedBy) {
            // A relation the drop propagation removed has had its property sets looked at then: each went unless
            // something live still referenced it.
            if (relation->id == kRemoved || !isClass(relation, u"IfcRelDefinesByProperties")) continue;
            const auto [memo, first] = relations.try_emplace(relation, nullptr);
            // Removals are final within the pass: a relation removed earlier has nothing more to give. Its property
            // sets that were still referenced then are removed by whatever removes their last live referencer.
            if (!first && !memo->second) continue;
            if (!allRelatedObjectsDropped(relation, memo->second)) continue;
            memo->second = nullptr;
            relation->id = kRemoved;
            appendEntries(relation, relationEntries);
            for (const EntityReference& entry : relationEntries) {
                IFC::IfcEntity* definition = entry.entity;
                if (!definition || definition->id == kRemoved) continue;
                if (!isClass(definition, u"IfcPropertySet") && !isClass(definition, u"IfcElementQuantity")) continue;
                if (!allReferencersRemoved(definition)) continue;
                definition->id = kRemoved;
                dropPropertySetContents(definition);
            }
        }
    }
    clearWalked();
}

void EntityMarking::dropPropertySetContents(IFC::IfcEntity* propertySet) {
    appendEntries(propertySet, entries);
    for (const EntityReference& entry : entries)
        if (entry.entity) stack.push_back(entry.entity);
    while (!stack.empty()) {
        IFC::IfcEntity* entity = stack.back();
        stack.pop_back();
        // An instance is looked beyond once: removed instances are walked through, and a cycle of them ends.
        if (entity->visited || !allReferencersRemoved(entity)) continue;
        entity->id = kRemoved;
        markWalked(entity);
        appendEntries(entity, entries);
        for (const EntityReference& entry : entries)
            if (entry.entity) stack.push_back(entry.entity);
    }
}

template <class Reach>
void EntityMarking::forEachNeighbour(const IFC::IfcEntity* entity, Reach reach) {
    for (IFC::IfcEntity* referencer : entity->referencedBy) reach(referencer);
    appendEntries(entity, entries);
    for (const EntityReference& entry : entries) reach(entry.entity);
}

void EntityMarking::labelComponent(IFC::IfcEntity* start) {
    // The group is every instance reachable from `start`, in either direction of reference, through instances that
    // are neither kept nor removed. It is connected when one of them touches a kept instance.
    group.clear();
    bool connected = false;
    start->keepState = kInGroup;
    group.push_back(start);
    for (std::size_t next = 0; next < group.size(); ++next) {
        forEachNeighbour(group[next], [&](IFC::IfcEntity* neighbour) {
            if (!neighbour || neighbour->id == kRemoved) return;
            if (neighbour->id == kKept) {
                connected = true;
                return;
            }
            // An undecided instance with a label or a group mark belongs to this group already: groups touch only
            // through kept instances.
            if (neighbour->keepState != 0) return;
            neighbour->keepState = kInGroup;
            group.push_back(neighbour);
        });
    }
    for (IFC::IfcEntity* member : group) {
        member->keepState = connected ? kConnected : kNotConnected;
        if (!connected && member->id == 0) member->id = kRemoved;
    }
}

void EntityMarking::forgetGroupsAround(const std::vector<IFC::IfcEntity*>& removed) {
    // Only the groups that held or touched a removed instance can have changed: the removal may have cut one in two,
    // or taken the kept instance that connected it. Their members lose their labels and are labelled afresh when met
    // again; every other group keeps its label, which still holds.
    auto forget = [&](IFC::IfcEntity* entity) {
        if (!entity || entity->id == kKept || entity->id == kRemoved || entity->keepState == 0) return;
        entity->keepState = 0;
        stack.push_back(entity);
    };
    for (const IFC::IfcEntity* gone : removed) forEachNeighbour(gone, forget);
    while (!stack.empty()) {
        IFC::IfcEntity* entity = stack.back();
        stack.pop_back();
        forEachNeighbour(entity, forget);
    }
}

void EntityMarking::dropDisconnected() {
    liveReferencer.clear();
    // The connection labels live in keepState, which no undecided instance has set when the pass starts: the keep
    // walks mark only what they keep.
    for (const auto& [number, entity] : entities) {
        if (entity->id != 0) continue;
        if (entity->keepState == 0) labelComponent(entity);
        if (entity->keepState != kConnected) continue;
        if ((isClass(entity, u"IfcAxis2Placement3D") || isClass(entity, u"IfcConnectionSurfaceGeometry")) &&
            allReferencersRemoved(entity)) {
            entity->id = kRemoved;
            removals.assign(1, entity);
            dropUnreferencedTargets(entity, &removals);
            forgetGroupsAround(removals);
        }
    }
}
