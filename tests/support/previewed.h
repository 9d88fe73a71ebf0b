// Every report the code under test previews, in order: the test main installs
// this recorder in place of the preview window.
#pragma once
#include "report/previewer.h"

namespace testsupport {

report::RecordingPreviewer& previewed();

}
