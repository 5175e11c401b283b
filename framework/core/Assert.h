#pragma once

#include <cstdio>
#include <cstdlib>

// Broken invariants inside the framework are bugs, not runtime failures of the program.
#define FW_ASSERT(cond, message)                                                                                       \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, message);            \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
