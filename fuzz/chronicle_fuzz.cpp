// Feeds arbitrary bytes to the reader of the chronicle's table. A refused
// table keeps no year and names its reason; an accepted one holds no more
// years than a chronicle keeps, each the year after the one before, and
// what the game writes of it reads back to the same years.
#include <cstdint>

#include "broken_promise.h"
#include "persist/chroniclefile.h"

using tv::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tv::TableResult read = tv::ParseChronicleTable(std::span<const uint8_t>(data, size));
    if (!read) {
        if (!read.Years.empty()) Fail("a refused table kept years");
        return 0;
    }
    if (read.Years.size() > tv::Chronicle::MaxYears) Fail("more years than a chronicle keeps");
    for (size_t i = 1; i < read.Years.size(); ++i)
        if (uint32_t(tv::Get(read.Years[i], tv::Figure::Year)) != uint32_t(tv::Get(read.Years[i - 1], tv::Figure::Year)) + 1u)
            Fail("accepted years that do not follow one another");
    const std::vector<uint8_t> written = tv::ChronicleTable(read.Years);
    const tv::TableResult again = tv::ParseChronicleTable(written);
    if (!again || again.Years != read.Years) Fail("the table written back does not read back the same");
    return 0;
}
