// Three table files, Alpha, Beta and Gamma, each holding members 1 Smith and 2
// Jones, and a job that writes all three as one unit; the job run in another
// program, killed or held at a commit of its own choosing.
#pragma once
#include "store_test_support.h"

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace storetest {

using Rows = std::vector<std::vector<std::string>>;

inline constexpr const char* kJob = "Renumbering of the test members";

class JobUnitTest : public StoreTest {
protected:
    void SetUp() override { reset(); }
    void reset();

    // Every file's rows, "MemNo Name" in key order.
    Rows everything() const;

    // In every file: member 3 added, 2 renamed, 1 deleted; each file reached in
    // another way a job's helpers write (a transaction of its own, plain posts,
    // a unit of its own). Alpha commits last; Beta commits first, then Gamma.
    void job() const;

    // The job in another program, killed right after its commit `commit`
    // (counting every file's), or after it ended when `commit` is 0.
    void killedJob(std::size_t commit) const;

    // The folder's unfinished jobs put back; their names.
    std::vector<std::string> putBackNames() const;

    // A row of a file as another program's plain post writes it: the member
    // renamed, or added when absent.
    void post(const std::string& file, const std::string& memNo, const std::string& name) const;

    const Rows before{{"1 Smith", "2 Jones"}, {"1 Smith", "2 Jones"}, {"1 Smith", "2 Jones"}};
    const Rows after{{"2 Changed", "3 New"}, {"2 Changed", "3 New"}, {"2 Changed", "3 New"}};
};

// Another program running `work`, held for good right after its commit `commit`
// (or after its end, when `commit` is 0) with its tables and locks as they are,
// until it is killed; the destructor kills it if nobody has.
class HeldProgram {
public:
    HeldProgram(std::size_t commit, const std::function<void()>& work);
    ~HeldProgram();
    HeldProgram(const HeldProgram&) = delete;
    HeldProgram& operator=(const HeldProgram&) = delete;
    void kill();

private:
    pid_t m_child = -1;
};

}
