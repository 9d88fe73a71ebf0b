// The printing menu in the program's registry with its report windows, the places
// window, the member picker and the league viewer; the register prints and the
// year book as fakes that write down their showing when asked for. Writers of
// stations, members and settled races of birds.
#pragma once
#include "open_organisation.h"
#include "scripted_messages.h"
#include "ui/window_registry.h"

#include <memory>
#include <string>
#include <vector>

class TPrintWindow;

class PrintMenuTest : public testsupport::OpenOrganisation {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the organisation at the level and makes the windows; `fakes` are the
    // classes of the not-yet-built windows to stand in for.
    void openAt(race::Level level, const std::vector<const char*>& fakes = {});
    TPrintWindow& menu();
    // The menu shown as the option window shows it.
    TPrintWindow& showMenu();

    void station(const std::string& name);
    void member(const std::string& memNo, const std::string& club);
    struct Bird {
        std::string memNo, ring;
        double velocity;
        int position;
        std::string letters = "ZA";
    };
    // A settled race dated `date` (mm/dd/yyyy) with every bird numbered in `SpesPosition` by its position.
    void settledRace(const std::string& name, const std::string& date, const std::vector<Bird>& birds);

    testsupport::ScriptedMessages m_messages;
    std::vector<std::string> m_shown;   // the fakes' classes, as shown
    std::unique_ptr<ui::WindowRegistry> m_registry;
};
