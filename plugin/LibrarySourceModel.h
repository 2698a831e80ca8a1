#pragma once
// The IFC library's model object behind the saving workflows.
#include <memory>

#include "plugin/SourceModel.h"

std::unique_ptr<SourceModel> makeLibrarySourceModel();
