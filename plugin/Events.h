#pragma once
// The forwarders through which host events reach the plugin object.
#include "plugin/HostRecords.h"

// Registers the forwarders of every event but model load and archive save, each with the host's registration
// function of the same name when the host offers it.
void registerEventForwarders(HostHandle handle);
// Registers the model-load and archive-save forwarders; they come after the ribbon exists.
void registerModelForwarders(HostHandle handle);
// The click callback of every plugin control: asks the host which control was clicked.
void forwardButtonClick();
