// What the panels of the scheme window ask of the window that holds them: which
// panel comes to the front, the window's state labels and the calculation run.
// Panels never reach each other; the window wires them.
#pragma once
#include "scheme_definition.h"
#include "ui/flag_label.h"

#include <string>

enum class WorkPanel { Start, NormalScheme, Packages, Pools, RacePlaces, Detail };

// The hidden labels that carry the window's state, read and written by kind.
class SchemeFlags {
public:
    SchemeFlags(ui::FlagLabel& label108, ui::FlagLabel& label109, ui::FlagLabel& label110, ui::FlagLabel& label28,
                ui::FlagLabel& label122)
        : m_recalc(label108), m_busy(label109), m_group(label110), m_selected(label28), m_kind(label122)
    {
    }
    // `Label108` "ReCalc" while a recalculation runs.
    bool recalculating() const { return m_recalc.is(QStringLiteral("ReCalc")); }
    void setRecalculating(bool on) { m_recalc.setValue(on ? QStringLiteral("ReCalc") : QString()); }
    // `Label109` "Buzy", `Label110` "Group": copies of the definition's gates.
    void setBusy(bool on) { m_busy.setValue(on ? QStringLiteral("Buzy") : QString()); }
    void setGroupOpen(bool on) { m_group.setValue(on ? QStringLiteral("Group") : QString()); }
    // `Label28`: the scheme last selected in the list.
    std::string selectedScheme() const { return m_selected.value().toStdString(); }
    void setSelectedScheme(const std::string& name) { m_selected.setValue(QString::fromStdString(name)); }
    // `Label122`: the kind of list the saved groups act on.
    schemes::ListKind listKind() const
    {
        using schemes::ListKind;
        for (ListKind k : {ListKind::RaceName, ListKind::MemberName, ListKind::RingNo})
            if (m_kind.is(QString::fromUtf8(schemes::listKindText(k))))
                return k;
        return ListKind::None;
    }
    void setListKind(schemes::ListKind kind) { m_kind.setValue(QString::fromUtf8(schemes::listKindText(kind))); }

private:
    ui::FlagLabel& m_recalc;
    ui::FlagLabel& m_busy;
    ui::FlagLabel& m_group;
    ui::FlagLabel& m_selected;
    ui::FlagLabel& m_kind;
};

class SchemeWindowHost {
public:
    virtual ~SchemeWindowHost() = default;
    virtual const std::string& database() const = 0;
    virtual SchemeFlags& flags() = 0;
    virtual void bringToFront(WorkPanel panel) = 0;
    // The start panel, the help text and the scheme list in front: a definition ended.
    virtual void showStart() = 0;
    // The item picker for the scheme and kind, in place of the scheme list.
    virtual void showPicker(const std::string& scheme, schemes::ListKind kind) = 0;
    // The item picker's list panel in front, over what the work area shows.
    virtual void showListPanel() = 0;
    // The points template ("Second" or "Special") in the list panel.
    virtual void showPointsList(schemes::ListKind kind) = 0;
    // The places step for a competition named in another panel.
    virtual void placesFor(const std::string& scheme) = 0;
    // The new-scheme run for the scheme named.
    virtual void calculateNewScheme(const std::string& name) = 0;
    // `TRaceMultiWindow.Label5` := "Var".
    virtual void setRacePlacesVariable() = 0;
};
