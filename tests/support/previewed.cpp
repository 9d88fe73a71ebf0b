#include "previewed.h"

namespace testsupport {

report::RecordingPreviewer& previewed()
{
    static report::RecordingPreviewer recorder;
    return recorder;
}

}
