/*
 * Names a broken property on stderr, which is unbuffered, so the abort cannot lose it.
 */
#include "fuzz/fuzz_checks.h"

#include <cstdio>
#include <cstdlib>

void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}
