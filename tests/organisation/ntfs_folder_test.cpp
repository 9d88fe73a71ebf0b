// An organisation folder on a stick Windows wrote (NTFS through ntfs-3g): every
// name that is not 8.3 carries a DOS short name, which ntfs-3g counts as a second
// link. That name is no second name of the file; a real hard link still is.
#include "catalogue_folder.h"
#include "ntfs_image.h"

#include "organisation/organisation_opening.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/errors.h"
#include "platform/ascii_case.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class NtfsFolder : public CatalogueFolder {
protected:
    void TearDown() override
    {
        // Before the image goes: nothing of it may stay open.
        organisation::leaveOrganisation();
        store::engine().closeAll();
    }

    // The organisation as the catalogue leaves it, copied as plain files onto the
    // image under `place` / PavClub / its name.
    fs::path organisationOnTheImage(const std::string& place)
    {
        if (!m_applied) {
            apply();
            store::closeAndUnbind(m_filesData);
            store::engine().closeAll();
            m_applied = true;
        }
        const fs::path there = m_image.folder() / place / "PavClub" / m_name;
        fs::create_directories(there);
        fs::copy(folder(), there, fs::copy_options::recursive);
        return there;
    }

    // "" when the organisation opened as the program opens it, else the message
    // the user is shown.
    static std::string opened(const fs::path& there)
    {
        store::Table filesData;
        try {
            const auto opening = organisation::openOrganisation({race::Level::Club, there.string(), 1}, filesData);
            store::closeAndUnbind(filesData);
            return opening.result == organisation::OpeningResult::Opened ? std::string() : opening.refusal;
        } catch (const store::EngineError& refused) {
            return refused.what();
        }
    }

    static nlink_t links(const fs::path& file)
    {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_nlink : 0;
    }

    testsupport::NtfsImage m_image;
    bool m_applied = false;
};

TEST_F(NtfsFolder, FilesWithShortNamesOpenAndTakePosts)
{
    SKIP_WITHOUT_NTFS(m_image);
    const fs::path there = organisationOnTheImage("Stick");
    ASSERT_EQ(testsupport::giveShortNames(there), "");
    ASSERT_EQ(links(there / "MembersList1.db"), 2u) << "ntfs-3g no longer counts the short name";

    ASSERT_EQ(opened(there), "");
    testsupport::addRow(there.string(), "MembersList1", {{"MemNo", std::string("17")}, {"OrgName", "Kestrels"}});
    store::engine().closeAll();
    EXPECT_EQ(testsupport::column(there.string(), "MembersList1", "MemNo"), std::vector<std::string>{"17"});
}

TEST_F(NtfsFolder, AHardLinkIsRefusedWithAWayOutThatLosesNothing)
{
    SKIP_WITHOUT_NTFS(m_image);
    struct Case {
        const char* what;
        bool shortNames;
        nlink_t links;   // of a linked table file
    };
    const Case cases[] = {
        {"files with one name", false, 2},
        {"files with short names", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path original = organisationOnTheImage(c.what);
        if (c.shortNames) {
            ASSERT_EQ(testsupport::giveShortNames(original), "");
        }
        // A copy of the folder made with links, as cp -al makes it.
        const fs::path linked = original.parent_path() / "Linked";
        fs::create_directory(linked);
        for (const auto& entry : fs::directory_iterator(original))
            fs::create_hard_link(entry.path(), linked / entry.path().filename());
        ASSERT_EQ(links(linked / "MembersList1.db"), c.links);

        for (const fs::path& there : {linked, original}) {
            std::string message = opened(there);
            EXPECT_NE(message.find("The table file has a second name on the disk"), std::string::npos) << message;
            EXPECT_NE(message.find("\nTable: " + there.string() + "/"), std::string::npos) << message;
            EXPECT_NE(message.find("Copy the whole base folder as plain files"), std::string::npos) << message;
            message = platform::asciiLowered(message);
            for (const char* loses : {"remove", "delete"})
                EXPECT_EQ(message.find(loses), std::string::npos) << message;
        }
    }
}

}
