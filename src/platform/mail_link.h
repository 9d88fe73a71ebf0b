// The "mailto:" link that hands a message to the user's mail program (RFC 6068):
// the address as typed, the subject and body percent-encoded, so that a "&", "#"
// or "?" in them stays text instead of cutting the link short.
#pragma once
#include <string>

namespace platform {

// "mailto:" + address + "?Subject=" + subject + "&Body=" + body; every byte of the
// subject and body other than letters, digits and "-._~" becomes "%XX" (UTF-8
// bytes each on their own). An empty address leaves it for the user to fill in.
std::string mailLink(const std::string& address, const std::string& subject, const std::string& body);

// Whether a trimmed address can stand in the link unencoded: an "@" in it, and no
// blank, control character, "?", "&", "#" or "%".
bool usableMailAddress(const std::string& address);

}
