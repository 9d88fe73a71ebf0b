// The start's word when its base folder is taken: the folder is named, and the
// start ends; a folder it holds lets it run without a word.
#include "app/start_lock.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(StartLock, ASecondStartOnTheFolderIsRefusedWithItsName)
{
    testsupport::TempFolder base;
    const QString folder = QString::fromStdString(base.str());
    const platform::FolderLock first(base.str());
    EXPECT_EQ(app::startRefusal(first, folder), std::nullopt);

    const platform::FolderLock second(base.str());
    const auto refusal = app::startRefusal(second, folder);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, QStringLiteral("The folder %1 is in use by another copy of the program. This copy ends.")
                            .arg(folder));

    const platform::FolderLock nowhere((base / "missing").string());
    const auto failed = app::startRefusal(nowhere, folder + "/missing");
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(failed->startsWith(QStringLiteral("The folder %1/missing cannot be used by the program: ").arg(folder)));
}

}
