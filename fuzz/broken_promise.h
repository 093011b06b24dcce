// How a fuzzer says that a reader broke one of its promises: the promise on
// stderr, then an abort, which libFuzzer reports with the input kept.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tv::fuzz {

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace tv::fuzz
