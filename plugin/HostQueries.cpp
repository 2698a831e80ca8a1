/*
 * Wraps the host's list and record queries in vectors. Id lists use two calls: the first, with a
 * null buffer and zero, answers the count; the second fills a buffer of that size, and the vector
 * is cut to what was filled. Record queries go through one template that sizes the result to the
 * id list and hands the host the ids, the records and the count together.
 */
#include "plugin/HostQueries.h"

#include "plugin/HostApi.h"

namespace {

template <class Record, class Function>
std::vector<Record> records(Function function, HostHandle handle, const std::vector<HostId>& ids) {
    std::vector<Record> result(ids.size(), Record{});
    // The host is not called for an empty list, and without the function the zero-filled records
    // come back unchanged.
    if (!ids.empty()) callHost(function, handle, ids.data(), result.data(), static_cast<std::int32_t>(ids.size()));
    return result;
}

}  // namespace

std::vector<HostId> allObjects(HostHandle handle) {
    return allObjects(handle, callHost(HostApi::get_all_objects, handle, nullptr, 0));
}

std::vector<HostId> allObjects(HostHandle handle, std::int32_t count) {
    if (count <= 0) return {};
    std::vector<HostId> ids(static_cast<size_t>(count), 0);
    const std::int32_t filled = callHost(HostApi::get_all_objects, handle, ids.data(), count);
    // The scene may have shrunk between the two questions.
    if (filled >= 0 && filled < count) ids.resize(static_cast<size_t>(filled));
    return ids;
}

std::vector<HostId> childrenOf(HostHandle handle, HostId node) {
    const std::int32_t count = callHost(HostApi::get_childs, handle, node, nullptr, 0);
    if (count <= 0) return {};
    std::vector<HostId> ids(static_cast<size_t>(count), 0);
    const std::int32_t filled = callHost(HostApi::get_childs, handle, node, ids.data(), count);
    if (filled >= 0 && filled < count) ids.resize(static_cast<size_t>(filled));
    return ids;
}

std::vector<ObjectState> objectStates(HostHandle handle, const std::vector<HostId>& ids) {
    return records<ObjectState>(HostApi::get_object_state, handle, ids);
}

std::vector<ObjectInfo> objectInfos(HostHandle handle, const std::vector<HostId>& ids) {
    return records<ObjectInfo>(HostApi::get_object_info, handle, ids);
}

std::vector<ObjectInfo2> objectInfos2(HostHandle handle, const std::vector<HostId>& ids) {
    return records<ObjectInfo2>(HostApi::get_object_info2, handle, ids);
}
