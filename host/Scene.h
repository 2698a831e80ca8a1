#pragma once
// What the stand-in viewer has loaded: the models and one object per product of each, hung in a tree under
// the all-objects node, with the state the user gives each object (shown, active, selected).
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "plugin/HostRecords.h"

struct SceneObject {
    HostId id = 0;
    HostId modelId = 0;
    std::int32_t stepId = 0;
    std::string className;  // "IfcWall"
    std::u16string name;
    bool hasName = false;  // the file may leave the name out
    std::string globalId;
    // The object it belongs to (an opening: the element it voids; an element: its storey or the element it is
    // part of; a storey: its building ...); 0 for the top of a model.
    HostId relatedId = 0;
    std::int32_t visible = 1;
    bool active = true;
    bool selected = false;
};

struct SceneModel {
    HostId id = 0;
    std::u16string path;  // a file, or an archive member as "archive|member"
    std::string schema;   // the file's schema release, e.g. "IFC2X3"
};

// One product as a model file describes it; relatedStep is the STEP number of the object it belongs to.
struct ProductRecord {
    std::int32_t stepId = 0;
    std::string className;
    std::u16string name;
    bool hasName = false;
    std::string globalId;
    std::int32_t relatedStep = 0;
};

class Scene {
public:
    // The all-objects node: the parent of the models.
    HostId rootId() const { return kRootId; }
    HostId addModel(std::u16string path, std::string schema, const std::vector<ProductRecord>& products);
    const std::vector<SceneModel>& models() const { return models_; }
    const SceneModel* findModel(HostId id) const;
    // Objects of every model, in the order they were loaded.
    const std::deque<SceneObject>& objects() const { return objects_; }
    SceneObject* find(HostId id);
    const SceneObject* find(HostId id) const;
    // The nodes hanging directly under the root, a model or an object.
    std::vector<HostId> children(HostId id) const;
    // The objects under the node (the node itself included when it is an object): the root covers everything.
    std::vector<HostId> objectsUnder(HostId id) const;
    // The nearest object of that class on the way up from the object (itself included); the root when none.
    HostId ancestorOfClass(HostId id, const char* className) const;

private:
    static constexpr HostId kRootId = 1000;
    HostId nextId_ = kRootId + 1;
    std::vector<SceneModel> models_;
    std::deque<SceneObject> objects_;
    std::map<HostId, size_t> index_;
    std::multimap<HostId, HostId> children_;
};
