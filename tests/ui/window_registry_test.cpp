// The registry of persistent windows: made in order, once each, found by class
// and object name, and passed over while a window has no maker.
#include "ui/window_registry.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The maker keeps both pointers, not copies, so the name and the vector must outlive the registry
// that calls it.
std::function<QWidget*()> labelMaker(const char* objectName, std::vector<std::string>* made)
{
    return [objectName, made] {
        // Noted at each call, so the vector shows both the order of the makers and any window made
        // twice.
        made->push_back(objectName);
        auto* label = new QLabel;
        label->setObjectName(QLatin1String(objectName));
        return label;
    };
}

}

TEST(WindowRegistry, MakesTheWindowsWithAMakerInOrderHiddenAndOnce)
{
    std::vector<std::string> made;
    // An empty function stands for a window that is listed but has no maker; hasMaker answers
    // false for it just as for a class not listed.
    ui::WindowRegistry registry({{"TFirstWindow", labelMaker("FirstWindow", &made)},
                                 {"TNotBuiltWindow", {}},
                                 {"TSecondWindow", labelMaker("SecondWindow", &made)}});
    EXPECT_TRUE(registry.hasMaker("TSecondWindow"));
    EXPECT_FALSE(registry.hasMaker("TNotBuiltWindow"));
    EXPECT_FALSE(registry.hasMaker("TUnknownWindow"));

    registry.createAll();
    // The second call must make nothing: `made` would otherwise hold four names.
    registry.createAll();
    EXPECT_EQ(made, (std::vector<std::string>{"FirstWindow", "SecondWindow"}));
    ASSERT_EQ(registry.created().size(), 2u);
    for (const QWidget* w : registry.created())
        EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(registry.byClass("TSecondWindow"), registry.find("SecondWindow"));
    EXPECT_EQ(registry.byClass("TNotBuiltWindow"), nullptr);
    // Both windows are QLabels, so the lookup by type must give the first one made.
    EXPECT_EQ(registry.get<QLabel>(), registry.byClass("TFirstWindow"));
}

TEST(WindowRegistry, PersistentWindowsAreReachedThroughTheProgramsRegistryOnly)
{
    EXPECT_EQ(ui::persistent<QLabel>(), nullptr);
    std::vector<std::string> made;
    {
        ui::WindowRegistry registry({{"TFirstWindow", labelMaker("FirstWindow", &made)}});
        registry.createAll();
        ui::setWindows(&registry);
        EXPECT_EQ(ui::persistent<QLabel>(), registry.find("FirstWindow"));
        // Taken back before the registry goes out of scope, since setWindows was given its
        // address; the lookup after the block then finds no registry.
        ui::setWindows(nullptr);
    }
    EXPECT_EQ(ui::persistent<QLabel>(), nullptr);
}
