// The whole parser (both passes, the temporary copy, the value readers) over any bytes, with the test schema's
// classes.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "ifc/core/IfcParser.h"
#include "testschema/TestSchema.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetLibrary();
    const std::u16string& path = fuzz::writeInput(data, size);
    IfcParser parser(fuzz::ignoreReport);
    parser.continueQuestion = u"Continue?";
    TESTSCHEMA::registerFactories(parser.factories);
    parser.parseFile(path);
    return 0;
}
