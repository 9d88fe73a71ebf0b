// The guide shown in the main option window's help: plain lines, one paragraph a
// line, so the help prints it line by line as it stands.
#pragma once
#include <QString>

namespace app {

QString mainHelpText();

}
