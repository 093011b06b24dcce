// Feeds arbitrary bytes to the saved-game reader. Whatever it accepts must be
// a game the writer turns back into exactly the same bytes: the file is a
// plain dump, so every byte of a valid file belongs to some field.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "persist/savefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tv::ParseResult parsed = tv::ParseGame(std::span<const uint8_t>(data, size));
    if (!parsed) {
        if (parsed.Error.empty()) {
            std::fprintf(stderr, "refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    const std::vector<uint8_t> again = tv::SerializeGame(*parsed.State);
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0) {
        std::fprintf(stderr, "accepted file of %zu bytes does not round-trip (%zu bytes written back)\n", size,
                     again.size());
        std::abort();
    }
    return 0;
}
