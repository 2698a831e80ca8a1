// Which objects an output keeps: the host's state of each object turned into keep and drop lists.
#include <cstring>
#include <stdexcept>

#include "plugin/HostApi.h"
#include "plugin/HostQueries.h"
#include "plugin/Plugin.h"

// Returns the dropped objects, not the kept ones. The host is asked to invalidate first, so the
// lists read next reflect its current state. States and infos come back in the order of objects
// and are indexed alongside it.
std::vector<HostId> Plugin::getObjectsID(SavingMode mode, HostId modelId) {
    callHost(HostApi::invalidate, hostHandle);
    const std::vector<HostId> objects = modelId ? getModelObjects(modelId) : allObjects(hostHandle);
    const std::vector<ObjectState> states = objectStates(hostHandle, objects);
    const std::vector<ObjectInfo> infos = objectInfos(hostHandle, objects);
    std::vector<HostId> dropped;
    switch (mode) {
        case SavingMode::Active:
            for (size_t i = 0; i < objects.size(); ++i)
                if (!states[i].active) dropped.push_back(objects[i]);
            break;
        case SavingMode::Visible:
            // Judged on the states read before: the openings' new visibility counts for the kept list only.
            syncOpeningVisibility(infos, objects);
            for (size_t i = 0; i < objects.size(); ++i)
                if (states[i].visible == 0 || !states[i].active) dropped.push_back(objects[i]);
            break;
        case SavingMode::Selected:
            for (size_t i = 0; i < objects.size(); ++i)
                if (!states[i].selected) dropped.push_back(objects[i]);
            break;
        // Any other mode throws here, whereas getKeptObjectsID keeps nothing for it.
        default: throw std::runtime_error("Wrong SavingMode in function getObjectsID");
    }
    return dropped;
}

// Filters by model the same way getModelObjects does, but does not ask the host to invalidate
// first.
std::vector<HostId> Plugin::getKeptObjectsID(SavingMode mode, HostId modelId) {
    std::vector<HostId> objects = allObjects(hostHandle);
    if (modelId) {
        const std::vector<ObjectInfo2> infos = objectInfos2(hostHandle, objects);
        std::vector<HostId> ofModel;
        for (size_t i = 0; i < objects.size(); ++i)
            if (infos[i].modelId == modelId) ofModel.push_back(objects[i]);
        objects = std::move(ofModel);
    }
    const std::vector<ObjectState> states = objectStates(hostHandle, objects);
    std::vector<HostId> kept;
    for (size_t i = 0; i < objects.size(); ++i) {
        const ObjectState& state = states[i];
        const bool keep = mode == SavingMode::Active     ? state.active != 0
                          : mode == SavingMode::Visible  ? state.active != 0 && state.visible == 1
                          : mode == SavingMode::Selected ? state.selected != 0
                                                         : false;
        if (keep) kept.push_back(objects[i]);
    }
    return kept;
}

void Plugin::syncOpeningVisibility(const std::vector<ObjectInfo>& infos, const std::vector<HostId>& ids) {
    std::vector<HostId> openings;
    std::vector<HostId> voided;
    // infos and ids are paired by index, and the shorter list bounds the scan. The class name must
    // match exactly, and relatedId is taken as the element the opening voids.
    for (size_t i = 0; i < infos.size() && i < ids.size(); ++i) {
        if (infos[i].className && std::strcmp(infos[i].className, "IfcOpeningElement") == 0) {
            openings.push_back(ids[i]);
            voided.push_back(infos[i].relatedId);
        }
    }
    if (openings.empty()) return;
    // One batch read for all voided elements; states[i] belongs to openings[i] because both lists
    // grew together.
    const std::vector<ObjectState> states = objectStates(hostHandle, voided);
    for (size_t i = 0; i < openings.size(); ++i)
        callHost(HostApi::set_visible, hostHandle, openings[i], states[i].visible);
}

StepIdList Plugin::toStepIds(const std::vector<HostId>& ids) {
    // An empty input returns at once without asking the host.
    if (ids.empty()) return {};
    const std::vector<ObjectInfo> infos = objectInfos(hostHandle, ids);
    StepIdList pairs;
    std::vector<HostId> related;
    for (const ObjectInfo& info : infos) {
        // Objects without a STEP id are skipped along with their related objects, so pairs and
        // related stay the same length.
        if (info.stepId == 0) continue;
        pairs.push_back({info.stepId, 0});
        related.push_back(info.relatedId);
    }
    const std::vector<ObjectInfo> relatedInfos = objectInfos(hostHandle, related);
    // The second batch turns each related host id into its STEP id; the pair's related part stays
    // 0 until this point.
    for (size_t i = 0; i < pairs.size(); ++i) pairs[i].relatedId = relatedInfos[i].stepId;
    return pairs;
}

std::vector<HostId> Plugin::getModelObjects(HostId modelId) {
    const std::vector<HostId> objects = allObjects(hostHandle);
    const std::vector<ObjectInfo2> infos = objectInfos2(hostHandle, objects);
    std::vector<HostId> result;
    for (size_t i = 0; i < objects.size(); ++i)
        if (infos[i].modelId == modelId) result.push_back(objects[i]);
    return result;
}

std::set<HostId> Plugin::getStoreys(const std::vector<HostId>& ids) {
    std::set<HostId> storeys;
    // Duplicate storeys collapse in the set, and the root id is removed so it is never returned as
    // a storey.
    for (const ObjectInfo2& info : objectInfos2(hostHandle, ids)) storeys.insert(info.storeyId);
    storeys.erase(rootId);
    return storeys;
}

void Plugin::splitByStoreyVisibility(HostId storeyId, const std::vector<HostId>& objects, std::vector<HostId>& keep,
                                     std::vector<HostId>& drop) {
    // Hides everything under the root, then shows the storey. The states read afterwards reflect
    // this view, and an object is kept only when its visible value is 1 and it is active.
    callHost(HostApi::set_object_visible, hostHandle, rootId, 0, std::uint8_t{1});
    callHost(HostApi::set_object_visible, hostHandle, storeyId, 1, std::uint8_t{1});
    const std::vector<ObjectState> states = objectStates(hostHandle, objects);
    for (size_t i = 0; i < objects.size(); ++i)
        (states[i].visible == 1 && states[i].active ? keep : drop).push_back(objects[i]);
}
