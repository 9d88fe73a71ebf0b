// The texts of the scheme window's help: the eleven topics of the help window
// and the window's own assistance panel. Headings are shown as written.
#pragma once
#include <string>
#include <vector>

namespace schemes {

struct HelpTopic {
    const char* heading;
    std::vector<std::string> lines;
};

const std::vector<HelpTopic>& schemeHelpTopics();

// "Assistance with Creating Schemes and Competitions".
inline constexpr const char* assistanceHeading = "Assistance with Creating Schemes and Competitions";
const std::vector<std::string>& assistanceLines();

}

namespace schemes {

// The help window shrinks to 96 per cent on screens 651 to 809 pixels wide.
double schemeHelpScale(int screenWidth);

}
