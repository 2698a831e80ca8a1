#pragma once
// The record of the last output a workflow started to write ("LastPath.txt" in the user folder: the path's
// UTF-16 code units, low byte first, nothing else) and the command that opens that file in a new viewer.
#include <string>

#include "ifc/core/Callbacks.h"

// Makes sure the file can be written, creating the folders it needs; afterwards it exists and is empty.
bool prepareFile(std::u16string path);
// Records the path in folder + "LastPath.txt". A failure goes to the error callback when one is given.
// The folder is empty when the user folder could not be found: nothing is written then.
void writeLastPath(std::u16string folder, std::u16string path, IFC::ErrorCallback errorCallback);
// Starts the viewer again with the recorded file.
void openLastFile(std::u16string folder);
