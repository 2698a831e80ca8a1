#include "ifc/core/IfcParser.h"

bool IfcParser::ignoreErrors = false;
