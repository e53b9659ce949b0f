#pragma once

#include <QTest>

// For a test that needs something of the machine: a program, a sound server, a package's
// files. Where every test must run (PISOMIR_REQUIRE_TOOLS set: `make test` and CI, after
// scripts/install-deps.sh) its absence fails the test; elsewhere it skips the test.
#define NEEDS_FROM_MACHINE(present, message)                                                       \
    do {                                                                                           \
        if (!(present)) {                                                                          \
            if (qEnvironmentVariableIsSet("PISOMIR_REQUIRE_TOOLS"))                                \
                QFAIL(message);                                                                    \
            QSKIP(message);                                                                        \
        }                                                                                          \
    } while (false)
