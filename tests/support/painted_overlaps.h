// What a rendered report paints: no two texts of a page may meet.
#pragma once
#include "report/rendered.h"

namespace testsupport {

// Fails the test for each pair of texts on one page whose painted rectangles meet.
void expectNoTextOverAnother(const report::RenderedReport& r);

}
