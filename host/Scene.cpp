/*
 * Loads a model's products as scene objects and hangs each one in a parent-to-children multimap.
 * The model goes under the root, and each object goes under the object its relatedStep names in
 * the same model, or under the model when that names none. Relations are resolved in passes:
 * create the objects, link them, cut cycles, then file children. Models and objects draw ids from
 * one counter, and index_ maps an object id to its position for find.
 */
#include "host/Scene.h"

#include <unordered_map>

HostId Scene::addModel(std::u16string path, std::string schema, const std::vector<ProductRecord>& products) {
    SceneModel model;
    // With the root at 1000, the first model gets 1001 and its products 1002 onwards.
    model.id = nextId_++;
    model.path = std::move(path);
    model.schema = std::move(schema);
    models_.push_back(model);
    children_.emplace(kRootId, model.id);

    std::unordered_map<std::int32_t, HostId> byStep;
    const size_t first = objects_.size();
    for (const ProductRecord& product : products) {
        SceneObject object;
        object.id = nextId_++;
        object.modelId = model.id;
        object.stepId = product.stepId;
        object.className = product.className;
        object.name = product.name;
        object.hasName = product.hasName;
        object.globalId = product.globalId;
        // emplace keeps the first product with a given step number, so a later duplicate is never
        // linked to as a parent.
        byStep.emplace(product.stepId, object.id);
        index_.emplace(object.id, objects_.size());
        objects_.push_back(std::move(object));
    }
    for (size_t i = 0; i < products.size(); ++i) {
        SceneObject& object = objects_[first + i];
        const auto related = byStep.find(products[i].relatedStep);
        // Links resolve only within this model's products; a product that names itself stays at
        // the top.
        if (related != byStep.end() && related->second != object.id) object.relatedId = related->second;
    }
    // A chain of relations that runs in a circle would hang its objects nowhere: cut it where it closes.
    for (size_t i = first; i < objects_.size(); ++i) {
        // Walks up from each object and cuts the starting object loose when the walk meets an id
        // already on its path. In a loop where A names B and B names A, A is cut first; B then
        // reaches A and stops, so B keeps A as its parent.
        std::vector<HostId> seen{objects_[i].id};
        for (SceneObject* up = find(objects_[i].relatedId); up; up = find(up->relatedId)) {
            bool again = false;
            for (HostId id : seen) again = again || id == up->id;
            if (again) {
                objects_[i].relatedId = 0;
                break;
            }
            seen.push_back(up->id);
        }
    }
    for (size_t i = first; i < objects_.size(); ++i)
        children_.emplace(objects_[i].relatedId ? objects_[i].relatedId : model.id, objects_[i].id);
    return model.id;
}

const SceneModel* Scene::findModel(HostId id) const {
    for (const SceneModel& model : models_)
        if (model.id == id) return &model;
    return nullptr;
}

SceneObject* Scene::find(HostId id) {
    const auto found = index_.find(id);
    // index_ holds only object ids, so a model id, the root or 0 gives null.
    return found == index_.end() ? nullptr : &objects_[found->second];
}

const SceneObject* Scene::find(HostId id) const { return const_cast<Scene*>(this)->find(id); }

std::vector<HostId> Scene::children(HostId id) const {
    std::vector<HostId> result;
    const auto range = children_.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) result.push_back(it->second);
    return result;
}

// Depth-first with an explicit stack; the root and models are passed through but not listed,
// because find fails for them.
std::vector<HostId> Scene::objectsUnder(HostId id) const {
    std::vector<HostId> result;
    std::vector<HostId> pending{id};
    while (!pending.empty()) {
        const HostId node = pending.back();
        pending.pop_back();
        if (find(node)) result.push_back(node);
        for (HostId child : children(node)) pending.push_back(child);
    }
    return result;
}

HostId Scene::ancestorOfClass(HostId id, const char* className) const {
    // The walk ends at relatedId 0, and the cut cycles make sure it ends; the class name is
    // compared case-sensitively.
    for (const SceneObject* object = find(id); object; object = find(object->relatedId))
        if (object->className == className) return object->id;
    return kRootId;
}
