#pragma once
// The error callback of the IFC library and of the plugin's own checks: collects texts and shows them in
// one host message box.
#include <cstdint>
#include <string>

// Adds the host's text for the key (when the key is not empty) and the message to the collection, each followed
// by a blank. With more = 0 the collection is emptied and shown under the host's "error_caption". Reading problems
// the user chose to ignore never get here: the parser holds them back, so that failures of opening, writing and
// the workflows are still shown. Answers the box's result, 0 when nothing was shown.
std::int32_t reportError(std::string key, std::u16string message, std::int32_t more);
