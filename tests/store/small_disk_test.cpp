// The small disk the full-disk tests run on: the room it leaves is the room a
// write finds, and the kernel refuses what goes past it as a full disk does.
#include "small_disk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <fstream>

namespace {

// Writes `bytes` to a new file on the disk and syncs it: "" when it all went
// down, else the error the system gave.
std::string writeOf(const testsupport::SmallDisk& disk, const char* name, std::size_t bytes)
{
    std::FILE* file = std::fopen((disk.folder() / name).c_str(), "wb");
    if (!file)
        return std::strerror(errno);
    const std::string block(bytes, 'x');
    errno = 0;
    const bool written = std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0;
    const int error = errno;
    std::fclose(file);
    return written ? std::string() : std::strerror(error);
}

}

TEST(SmallDisk, TheRoomLeftIsTheRoomAWriteFindsAndMoreIsRefusedAsAFullDisk)
{
    SKIP_WITHOUT_SMALL_DISKS();
    const auto run = testsupport::onSmallDisk(4 << 20, [](testsupport::SmallDisk& disk) {
        std::string account;
        constexpr std::size_t room = 64 * 1024;
        if (!disk.leaveFree(room))
            return std::string("could not leave the room");
        account += "within the room: " + writeOf(disk, "a", room / 2) + "\n";
        account += "past the room: " + writeOf(disk, "b", room) + "\n";
        disk.makeRoom();
        account += "after room is made: " + writeOf(disk, "c", room * 8) + "\n";
        return account;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "within the room: \n"
                          "past the room: " + std::string(std::strerror(ENOSPC)) + "\n"
                          "after room is made: \n");
}

TEST(SmallDisk, WhatTheWorkThrowsIsTold)
{
    SKIP_WITHOUT_SMALL_DISKS();
    const auto run = testsupport::onSmallDisk(1 << 20, [&](testsupport::SmallDisk& disk) -> std::string {
        throw std::runtime_error("refused at " + disk.folder().string());
    });
    EXPECT_FALSE(run.ran);
    EXPECT_NE(run.output.find("the work threw: refused at "), std::string::npos) << run.output;
}
