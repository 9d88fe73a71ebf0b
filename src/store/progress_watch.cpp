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

}

void watchProgress(std::function<void(const Progress&)> watch)
{
    theWatch() = {std::move(watch), {}};
}

void noteWrite()
{
    Watch& watch = theWatch();
    if (!watch.tell)
        return;
    ++watch.counts.writes;
    watch.tell(watch.counts);
}

void noteCommit()
{
    Watch& watch = theWatch();
    if (!watch.tell)
        return;
    ++watch.counts.commits;
    watch.tell(watch.counts);
}

}
