// A write that replaces a file only once it is whole: written as a file with no
// name in the final name's folder where the file system allows it, else under a
// side name of its own beside the final name, synced, and then given the final
// name, so an earlier file there stays as it was until then. The new file keeps
// what the earlier one had (keptAttributes): mode, group, POSIX ACL, user's
// extended attributes, Windows' attributes, and its owner or, where this user may
// not give it, the owner's access.
// A write that fails, or a run killed part way, leaves nothing that stays: a file
// left under a side name by a run that ended is removed before and after the
// name is next written (and whenever its folder is, where the folder's names are
// the program's own).
// Failures come back as error codes, never as exceptions: the system's (errno
// values, generic category), so callers can tell a full disk from any other
// refusal, or a ChangeRefusal (change_refusal.h).
#pragma once
#include "change_refusal.h"
#include "held_fd.h"
#include "kept_attributes.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/types.h>

namespace platform {

// Why a save may not put a file at `path` (a link there followed), asked before
// anything is written: a link on the way to its folder that the link rule does
// not follow (LinkOnTheWay) or a folder the walk cannot reach (the system's
// errno), the one answer (change_refusal.h) as its ChangeRefusal (a read-only
// disk's equal to EROFS), or a folder with the sticky bit that keeps another
// user's file (OwnersOnlyFolder); empty when it may. Whether the earlier owner's and
// group's access can be kept is found only once the new file is made (the file
// system may give every file one owner, or take no ACL).
std::error_code saveRefusal(const std::string& path);

// A failure after which the unfinished file under a side name could not be
// removed: the error's value is the system's error number of the failure itself,
// and it compares equal to that errno (a full disk stays a full disk).
const std::error_category& leftBesideCategory();
bool leftBeside(const std::error_code& ec);

class WholeFileWrite {
public:
    // Asked before each write, each naming step and the folder's sync: true
    // fails that step as a full disk fails it (ENOSPC). Tests of a full disk
    // count the steps through it; null asks nothing.
    using DiskFaults = bool (*)();

    // Makes the file, empty; error() tells when it could not be made, or why a
    // save may not put it there (saveRefusal; OwnerNotKept or GroupNotKept where
    // the earlier owner's or group's access could not be kept: nothing made).
    // The folder is reached once, by the walk (path_walk.h), and held: every
    // later step works from that descriptor, so a folder swapped for a link
    // meanwhile is not followed. A link on the way to the folder that the link
    // rule does not follow refuses the save (LinkOnTheWay). A link at
    // `path` is followed only by the rule, at every link of its chain; else the
    // name itself takes the file. What killed saves of the name left is cleared
    // first (clearEndedWritesBeside), so that their room is free. What the new
    // file keeps of an earlier one is its from the start.
    explicit WholeFileWrite(std::string path, DiskFaults faults = nullptr);
    // Removes the file unless it has taken its place.
    ~WholeFileWrite();
    WholeFileWrite(const WholeFileWrite&) = delete;
    WholeFileWrite& operator=(const WholeFileWrite&) = delete;

    // Where the file goes once whole: the real path of `path` as the walk found
    // it, or of the file a link there names; `path` itself when refused.
    const std::string& finalPath() const { return m_path; }
    // The first failure; nothing more is written after one, and a file under a
    // side name is removed at once (emptied first: a full NTFS volume may refuse
    // to remove it otherwise). Where it still cannot be, the error is of
    // leftBesideCategory.
    const std::error_code& error() const { return m_error; }
    bool ok() const { return !m_error; }

    // Appends the bytes whole: false, with error() set, when any could not go down.
    bool write(const char* data, std::size_t size);
    // Syncs and closes the file.
    bool finish();
    // After finish(): gives the file the final name, runs `oncePlaced` (what must
    // go with the earlier file, before the folder's names are synced) and syncs the
    // folder. A sync that fails leaves the file in place and sets
    // ChangeRefusal::NameNotConfirmed. Then, as a step of its own, clears what
    // killed runs left (clearEndedWritesBeside).
    bool putInPlace(const std::function<void()>& oncePlaced = {});

private:
    enum class Stage {
        Writing,   // bytes go to the open file
        Whole,     // synced and closed, held by m_held only
        Placed,    // under the final name
        Failed,    // m_error says why; nothing more is done
    };

    std::error_code openUnnamed();
    std::error_code openNamed();
    mode_t newFileMode() const;
    std::error_code keepEarlier(int fd) const;
    void clearLeftovers() const;
    bool nameTaken() const;
    bool syncFolder() const;
    bool discard();
    std::error_code linkTo(const std::string& name);
    std::error_code giveName();
    std::error_code copyToSideName();
    std::error_code rename();
    bool fail(std::error_code error);
    bool faultAsked();

    std::string m_path;
    // The folder, held from the walk on (O_PATH); its path, for what is only
    // looked at there by path (the one answer, the folder's share of a new
    // entry, what the earlier file keeps); and the final name in it.
    HeldFd m_folderFd;
    std::string m_folder;
    std::string m_name;
    DiskFaults m_faults;
    // What the new file keeps of the earlier one, when there is one.
    std::optional<KeptAttributes> m_earlier;
    // The side name in the folder, once the file has one; empty while it has no name.
    std::string m_sideName;
    int m_fd = -1;
    // A second descriptor of the same open file: it holds the writer's lock and
    // the file with no name until the file is in place.
    int m_held = -1;
    Stage m_stage = Stage::Writing;
    std::error_code m_error;
};

// The bytes as the whole file at `path`, through a WholeFileWrite: empty when
// they are in place, else the error of the step that failed. `faults` as
// WholeFileWrite's.
std::error_code writeWholeFile(const std::string& path, std::string_view bytes,
                               WholeFileWrite::DiskFaults faults = nullptr);

}
