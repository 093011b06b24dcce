// Feeds arbitrary bytes to the reader of the settings, which takes any file
// (never refuses): what it reads, the writer writes as text that reads back
// to the same settings and is written again to the same bytes.
#include <cstdint>

#include "broken_promise.h"
#include "persist/settings.h"

using tv::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tv::Settings read = tv::ParseSettings(std::span<const uint8_t>(data, size));
    const std::vector<uint8_t> written = tv::SettingsText(read);
    const tv::Settings again = tv::ParseSettings(written);
    if (!(again == read)) Fail("the settings written do not read back the same");
    if (tv::SettingsText(again) != written) Fail("the settings read back are written otherwise");
    return 0;
}
