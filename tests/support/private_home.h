// The program runner's own private places, as a club member's home holds them,
// and links to them laid in the club's folders by another member of the group:
// what the program must never read, copy, clear or write through. A snapshot of
// the home tells that nothing in it was added, removed or changed.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// A home of this user's (0711) in `at`, holding a private file (0600), a
// `Documents` folder (0700) with a letter (0600) and a private organisation
// (0700) with copies of the table files `tables` (0600).
struct PrivateHome {
    PrivateHome(const std::filesystem::path& at, const std::vector<std::filesystem::path>& tables);
    std::filesystem::path home, privateFile, documents, organisation;
    // Every entry under the home, a folder as "/" and a file as its bytes.
    std::map<std::string, std::string> snapshot() const;
};

// Lays a link at `at` to `target` as another member of the club would: the
// folder holding it is made the club's (group-writable, set-group-ID) and, where
// this runs as root, the link is laid by the other member (kColleague) in a
// child of theirs. "" when laid, else why not.
std::string layOthersLink(const std::filesystem::path& target, const std::filesystem::path& at);

}
