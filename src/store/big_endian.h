// Whole numbers as SQLite writes them in its files and logs: most significant
// byte first. Internal to the store.
#pragma once
#include <cstdint>

namespace store {

inline std::uint16_t bigEndian16(const unsigned char* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

inline std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

}
