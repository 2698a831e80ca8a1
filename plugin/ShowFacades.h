#pragma once
// Show facades: leaves visible only what can be seen from outside the building. The host draws the model
// from eighteen directions around it and tells, per object, whether any of it was in front; what was never
// in front is hidden. The camera goes back to where it was.
#include "plugin/HostRecords.h"

void showFacades(HostHandle handle);
