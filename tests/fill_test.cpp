#include <gtest/gtest.h>

#include "state/fill.h"

namespace tv {
namespace {

TEST(Fill, PutsEachValueInPlaceOfItsNumber) {
    struct Case {
        const char* Pattern;
        std::initializer_list<std::string_view> Values;
        const char* Filled;
    };
    const Case cases[] = {
        {"Записано: {0}, а бывает от 0 до {1}.", {"226", "225"}, "Записано: 226, а бывает от 0 до 225."},
        {"{1} перед {0}", {"а", "б"}, "б перед а"},  // a translation may reorder the values
        {"{0} и снова {0}", {"клетка"}, "клетка и снова клетка"},
        {"{0}{1}", {"", "x"}, "x"},
        {"нет {2}", {"a"}, "нет {2}"},          // no value: left as it stands
        {"{}, {x}, {0", {"a"}, "{}, {x}, {0"},  // not placeholders
        {"{{0}}", {"a"}, "{a}"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "десять"}, "десять"},
        {"{0}", {"{1}", "нет"}, "{1}"},  // a value is never filled again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pattern);
        EXPECT_EQ(Fill(c.Pattern, c.Values), c.Filled);
    }
    EXPECT_EQ(Num(-1400988462), "-1400988462");
}

}  // namespace
}  // namespace tv
