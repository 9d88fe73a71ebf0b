/*
 * Compares the painted rectangles of the texts on each page, across its bands, and reports every
 * overlapping pair without stopping at the first.
 */
#include "painted_overlaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

void expectNoTextOverAnother(const report::RenderedReport& r)
{
    for (std::size_t p = 0; p < r.pages.size(); ++p) {
        // Started afresh for each page: texts on different pages cannot cover one another.
        std::vector<const report::RenderedText*> texts;
        for (const auto& band : r.pages[p].bands)
            for (const auto& t : band.texts)
                if (!t.painted.isEmpty())
                    texts.push_back(&t);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i]->painted.intersects(texts[j]->painted))
                    << "page " << p + 1 << ": " << texts[i]->name << " \"" << texts[i]->text.toStdString()
                    << "\" and " << texts[j]->name << " \"" << texts[j]->text.toStdString() << '"';
    }
}

}
