#pragma once
// The stand-in host's functions as the viewer offers them on Windows: each exported from the program under its
// own name, found by the plugin in the program's export table.
#include <set>
#include <string>

// Makes the program's export table offer every host function but the omitted ones, as a viewer without them
// would; the plugin sees the change when it looks its host functions up, that is when it is loaded.
void offerHostFunctions(const std::set<std::string>& omitted);
