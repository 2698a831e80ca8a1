#pragma once

class IfcParser {
public:
    // Set when the user answers Yes to the continue question; from then on reading problems are neither
    // asked about nor shown, for as long as the library stays loaded.
    static bool ignoreErrors;
};
