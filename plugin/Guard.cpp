#include "plugin/Guard.h"

#include <new>
#include <stdexcept>

#include "platform/Text.h"
#include "plugin/ReportError.h"

void reportEscapedException(std::exception_ptr exception) noexcept {
    try {
        try {
            std::rethrow_exception(exception);
        } catch (const std::bad_alloc&) {
            reportError({}, u"Not enough memory space.", 0);
        } catch (const std::exception& failure) {
            reportError({}, u"Unexpected error: " + platform::utf8ToUtf16(failure.what()), 0);
        } catch (...) {
            reportError({}, u"Unknown error occurred.", 0);
        }
    } catch (...) {
        // Reporting failed as well (memory is short); there is nobody left to tell.
    }
}
