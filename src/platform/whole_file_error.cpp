/*
 * Carries a WholeFileError inside a std::error_code: its number travels with the category here,
 * whose message() casts it back to the enumerator to pick the words.
 */
#include "whole_file_error.h"

#include <string>

namespace platform {

namespace {

class WholeFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "whole file"; }
    std::string message(int value) const override
    {
        switch (static_cast<WholeFileError>(value)) {
        case WholeFileError::MarkedReadOnly:
            return "the file is read-only";
        case WholeFileError::NotPermitted:
            return "this user may not write the file";
        case WholeFileError::OwnerNotKept:
            return "the file is another user's, who could not keep their access to a new file here";
        case WholeFileError::GroupNotKept:
            return "the file's group is not this user's, and could not keep its access to a new file here";
        case WholeFileError::FolderMarkedReadOnly:
            return "the folder is read-only";
        case WholeFileError::FolderNotPermitted:
            return "this user may not make files in the folder";
        case WholeFileError::OwnersOnlyFolder:
            return "the folder lets only the file's owner replace it";
        case WholeFileError::LinkOnTheWayRefused:
            return "a link on the way to the folder is not followed";
        case WholeFileError::NameNotConfirmed:
            return "the file is in place, but the disk did not confirm its name";
        }
        // Reached by a number no enumerator has, such as 0 or 10: an error_code takes any int.
        return "unknown";
    }
};

}

const std::error_category& wholeFileCategory()
{
    // Categories compare by address, so every code must point to this one object.
    static const WholeFileCategory category;
    return category;
}

// Found by argument-dependent lookup when an enumerator converts to std::error_code. The
// enumerators start at 1 because a code of 0 tests as no error.
std::error_code make_error_code(WholeFileError error)
{
    return {static_cast<int>(error), wholeFileCategory()};
}

}
