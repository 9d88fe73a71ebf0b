// A refusal carries the system's own words for what went wrong: on a desktop in
// another language they are English, as the rest of the message, once the program
// has started as it starts.
#include "store_test_support.h"

#include "scoped_locale.h"
#include "store/errors.h"
#include "store/table.h"
#include "ui/fixed_formats.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace storetest;
namespace fs = std::filesystem;

class SystemWords : public StoreTest {};

TEST_F(SystemWords, ARefusalIsWhollyEnglishOnAnotherDesktop)
{
    // A table file that links to itself: the system refuses it to root too.
    const std::string path = folder() + "/Members.db";
    fs::create_symlink("Members.db", path);
    const std::string english = "Too many levels of symbolic links";
    int shown = 0;
    for (const char* desktop : {"tr_TR.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(desktop);
        const testsupport::ScopedLocale language({desktop});
        // Without the language or its catalogue of system texts there is nothing to show.
        if (!language.taken() || std::strerror(ELOOP) == english)
            continue;
        const std::string desktopWords = std::strerror(ELOOP);
        ui::keepLibraryNumbersAndMessagesPlain();
        std::string message;
        try {
            store::Table t(folder(), "Members");
            t.open();
        } catch (const store::EngineError& refused) {
            message = refused.what();
        }
        EXPECT_EQ(message, "The table " + path + " is a link to " + path + ", which cannot be followed: " + english
                      + ". Point the link at the table's file, or remove it.");
        EXPECT_EQ(message.find(desktopWords), std::string::npos) << message;
        ++shown;
    }
    if (shown == 0)
        GTEST_SKIP() << "neither tr_TR.UTF-8 nor de_DE.UTF-8 has the system's texts translated on this machine";
}

}
