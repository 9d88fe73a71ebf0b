// A case only root can set up (files given to other users, root's own override
// held back) is skipped in a plain user's run, saying what of it needs root, so
// each skipped case tells its own reason.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#define SKIP_UNLESS_ROOT(what)                                                                  \
    do {                                                                                       \
        if (::geteuid() != 0)                                                                  \
            GTEST_SKIP() << what << " needs root, and this run is a plain user's";             \
    } while (false)
