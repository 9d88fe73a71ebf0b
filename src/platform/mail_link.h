// The "mailto:" link that hands a message to the user's mail program (RFC 6068):
// the address, subject and body percent-encoded, so that each decodes to exactly
// the text given and a "&", "#", "?" or "<" in them never cuts the link short or
// makes it invalid.
#pragma once
#include <string>

namespace platform {

// "mailto:" + address + "?Subject=" + subject + "&Body=" + body; every byte of the
// subject and body other than letters, digits and "-._~" becomes "%XX" (UTF-8
// bytes each on their own), and so does every byte of the address but those and
// "!$'()*+,:@". An empty address leaves it for the user to fill in.
std::string mailLink(const std::string& address, const std::string& subject, const std::string& body);

// Whether a trimmed address is one the hand-off takes: an "@" in it, and no
// blank, control character, "?", "&", "#" or "%", which the user would have
// meant as part of a link (a header, a fragment, an encoding) rather than of
// the address.
bool usableMailAddress(const std::string& address);

}
