// The whole parser (both passes, the temporary copy, the value readers) over any bytes, as the plugin opens a
// model: the classes of the release the header names.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "ifc/core/IfcModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetLibrary();
    const std::u16string& path = fuzz::writeInput(data, size);
    IfcModel model(fuzz::ignoreReport);
    IfcModel::current = &model;
    IfcModel::setContinueQuestion(u"Continue?");
    IfcModel::openFile(path);
    IfcModel::current = nullptr;
    return 0;
}
