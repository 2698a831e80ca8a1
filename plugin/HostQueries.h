#pragma once
// The plugin's questions about the host's objects, each answered for a list of ids at once. Records are
// zero-filled before the host fills them, so a host without the function leaves them zero.
#include <vector>

#include "plugin/HostRecords.h"

// Every object the host has loaded, in the host's order.
std::vector<HostId> allObjects(HostHandle handle);
// The same, when the host has already told how many there are.
std::vector<HostId> allObjects(HostHandle handle, std::int32_t count);
// The nodes directly under a node: under the all-objects node, the loaded models.
std::vector<HostId> childrenOf(HostHandle handle, HostId node);
std::vector<ObjectState> objectStates(HostHandle handle, const std::vector<HostId>& ids);
std::vector<ObjectInfo> objectInfos(HostHandle handle, const std::vector<HostId>& ids);
std::vector<ObjectInfo2> objectInfos2(HostHandle handle, const std::vector<HostId>& ids);
