// The baseline of the scheme window's list work, straight against SQLite with the
// store's layout (one file per table, RawFile): deleting a scheme with its lists
// and results, the one-bird averages answer with its lists, and saving and
// applying a group. The same reads and writes as the engines: a keyed search, then
// one statement per row where the engine posts one; one transaction per table
// where the engine holds one, and for the whole job where the job is one unit.
#pragma once
#include "club_tables.h"

#include <cstdint>
#include <string>

namespace bench {

class RawSchemeLists {
public:
    explicit RawSchemeLists(std::string folder);

    // Every table the jobs touch, created empty in the catalogue's club layout.
    void create() const;
    void fill(const Tables& tables) const;
    void empty(const std::string& table) const;
    std::int64_t rows(const std::string& table) const;

    // The scheme's register row, its lists and its results.
    void deleteScheme(const std::string& name) const;
    // The one-bird averages answer: the scheme's row takes it, then every race (when
    // its races are "All") and member the scheme does not list yet.
    void addAllRacesAndMembers(const std::string& scheme) const;
    // The scheme's members saved as a group, then the group applied to another scheme.
    void saveGroup(const std::string& scheme, const std::string& group) const;
    void applyGroup(const std::string& scheme, const std::string& group) const;

private:
    std::string path(const std::string& table) const;
    std::string m_folder;
};

}
