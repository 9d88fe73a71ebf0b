// The station, distance and race programme windows of an open club, made as the
// program makes them (one persistent instance each, reached through the window
// registry), with scripted messages and dialogs and short ways to drive them.
#pragma once
#include "registers_fixture.h"
#include "scripted_messages.h"
#include "window_test.h"

#include "ui/window_registry.h"

#include <QString>
#include <memory>

class StationWindowsTest : public RegistersTest {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T& window()
    {
        T* w = ui::persistent<T>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Shows the persistent window as the program does and waits until it is up.
    template <class T>
    T& show()
    {
        T& w = window<T>();
        showAndWait(w);
        return w;
    }
    void showAndWait(QWidget& w);

    // A station with co-ordinates, as the add window writes it.
    void addStationAt(const std::string& name, int latDegrees, int longDegrees) const;
    // A click on the first grid row whose column `column` shows `text`.
    void clickRow(const QWidget& window, const char* grid, const QString& text, int column = 0);
    // The texts of one column of a grid, top to bottom.
    QStringList gridColumn(const QWidget& window, const char* grid, int column = 0);

    testsupport::ScriptedMessages messages;
    testsupport::ModalScript modals;

private:
    std::unique_ptr<ui::WindowRegistry> m_registry;
};
