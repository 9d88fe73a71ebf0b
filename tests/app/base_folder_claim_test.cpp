// The start's word when its base folder cannot be the program's: a folder on a
// network file system is named with the file system and left untouched, a
// folder another copy holds is named, and the start ends; a local folder it
// holds lets it run without a word.
#include "app/base_folder_claim.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

std::optional<std::string> local(const std::string&) { return std::nullopt; }

TEST(BaseFolderClaim, AFolderOnANetworkFileSystemIsRefusedBeforeAnythingIsWritten)
{
    testsupport::TempFolder base;
    const QString folder = QString::fromStdString(base.str());
    std::string asked;
    const app::BaseFolderClaim claim(folder, [&asked](const std::string& path) -> std::optional<std::string> {
        asked = path;
        return "NFS";
    });

    EXPECT_EQ(asked, base.str());
    ASSERT_TRUE(claim.refusal().has_value());
    EXPECT_EQ(*claim.refusal(),
              QStringLiteral("The folder %1 lies on a network file system (NFS). Over a network the program's "
                             "tables could lose or damage rows, so it keeps them on this computer's own disk "
                             "only: start it in a folder there (copy this folder there first to keep its data). "
                             "The program ends.")
                  .arg(folder));
    EXPECT_TRUE(base.fileNames().empty());
    // Nor does the refused claim hold the folder from a start elsewhere.
    const app::BaseFolderClaim next(folder, local);
    EXPECT_EQ(next.refusal(), std::nullopt);
}

TEST(BaseFolderClaim, ASecondStartOnTheFolderIsRefusedWithItsName)
{
    testsupport::TempFolder base;
    const QString folder = QString::fromStdString(base.str());
    const app::BaseFolderClaim first(folder);   // the program's own look at the file system
    EXPECT_EQ(first.refusal(), std::nullopt);

    const app::BaseFolderClaim second(folder, local);
    ASSERT_TRUE(second.refusal().has_value());
    EXPECT_EQ(*second.refusal(),
              QStringLiteral("The folder %1 is in use by another copy of the program. This copy ends.").arg(folder));

    const app::BaseFolderClaim nowhere(folder + "/missing", local);
    ASSERT_TRUE(nowhere.refusal().has_value());
    EXPECT_TRUE(
        nowhere.refusal()->startsWith(QStringLiteral("The folder %1/missing cannot be used by the program: ").arg(folder)));
}

}
