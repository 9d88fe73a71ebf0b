/*
 * Keeps one watcher and its counts for the whole process; both notes raise their own count through
 * one function, which then hands the watcher the totals.
 */
#include "progress_watch.h"

#include <utility>

namespace store {

namespace {

struct Watch {
    std::function<void(const Progress&)> tell;
    Progress counts;
};

Watch& theWatch()
{
    static Watch watch;
    return watch;
}

void count(std::size_t Progress::*step)
{
    Watch& watch = theWatch();
    // With no watcher, nothing is counted either.
    if (!watch.tell)
        return;
    ++(watch.counts.*step);
    watch.tell(watch.counts);
}

}

void watchProgress(std::function<void(const Progress&)> watch)
{
    theWatch() = {std::move(watch), {}};
}

void noteWrite()
{
    count(&Progress::writes);
}

void noteCommit()
{
    count(&Progress::commits);
}

}
