// The start's claim on its base folder: two copies of the program working on the
// same tables would lose each other's posts, and one re-creating the scratch
// tables at its opening would pull a table from under the other.
#pragma once
#include "platform/folder_lock.h"

#include <QString>
#include <optional>

namespace app {

// Nothing when the lock on `folder` is held; else the message the start shows
// before it ends.
std::optional<QString> startRefusal(const platform::FolderLock& lock, const QString& folder);

}
