// The failure of the system call just made, as an error code of errno's values.
#pragma once
#include <cerrno>
#include <system_error>

namespace platform {

inline std::error_code lastError()
{
    return {errno, std::generic_category()};
}

}
