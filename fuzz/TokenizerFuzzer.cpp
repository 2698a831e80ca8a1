// The tokenizer and the header reader over any bytes: every token up to the end of the input, released statement
// by statement as the parser does.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "ifc/core/Token.h"
#include "ifc/core/Tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetLibrary();
    const std::u16string& path = fuzz::writeInput(data, size);
    // A small buffer, so that tokens and escapes straddle refills.
    Tokenizer tokenizer(path, 64, fuzz::ignoreReport);
    if (!tokenizer.stream || !tokenizer.stream->isOpen()) return 0;
    for (;;) {
        Token* token = tokenizer.nextToken();
        if (token->is<EndOfFileToken>()) break;
        if (token->is<HeaderToken>()) {
            delete token;
        } else if (token->is<SemicolonToken>()) {
            static_cast<void>(tokenizer.stream->statementView());
            tokenizer.releaseTokens();
        }
    }
    tokenizer.releaseTokens();
    return 0;
}
