// For tests that stop a run at a moment of its own progress, whatever the
// machine's load: the store tells a watcher before each write to a table file
// and after each commit of one, with the counts so far. Nothing watches in the
// program, where a watch costs one test of an empty function per write.
#pragma once
#include <cstddef>
#include <functional>

namespace store {

struct Progress {
    std::size_t writes = 0;    // writes begun, the one about to be made included
    std::size_t commits = 0;   // commits of a table file made
};

// Starts counting from nothing and tells `watch` at every step; an empty watch
// stops it. A watch may end the process (a kill) but must not write to a table.
void watchProgress(std::function<void(const Progress&)> watch);

// Called by the store: before a write, after a commit.
void noteWrite();
void noteCommit();

}
