// The printing menu "Printing of Various Reports": a column of buttons, each of
// which prints one report or opens one further window, and the two panels that
// choose the places of a member's certificate. Its hidden labels carry the
// certificate run's parameters between handlers for the whole run; each showing
// makes the distance sheet anew for the stations there now. Every run opens and
// closes its own tables, so closing the menu has nothing to let go. Non-modal; it
// lives for the run.
#pragma once
#include "ui/form_dialog.h"

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlagLabel;
class PanelStack;
}

enum class CertificateKind { Position, Bird };

// `Label11`: the certificate asked for and where its places come from.
struct CertificateRun {
    CertificateKind kind;
    bool variablePlaces;
    bool operator==(const CertificateRun&) const = default;
};

class TPrintWindow : public ui::FormDialog {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TPrintWindow(std::string database, QWidget* parent = nullptr);

    QLabel* Label1;
    // Panel1 is the menu; Panel2 and Panel3 lie on its place, the front one seen.
    ui::PanelStack* PanelPlace;
    QWidget* Panel1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn2;
    QPushButton* BirdRBitBtn;
    QPushButton* SBirdBitBtn;
    QPushButton* BitBtn5;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn12;
    QPushButton* BitBtn9;
    QPushButton* BitBtn6;
    QWidget* Panel2;           // "Select Number of Places"
    QPushButton* BitBtn4;
    QPushButton* BitBtn10;
    QWidget* Panel3;           // "Fix Number of Places to Use"
    QLineEdit* Edit1;          // the fixed number of places, kept across showings
    QPushButton* BitBtn11;
    QLabel* Label12;
    QLineEdit* Edit2;          // the top offset of the certificate, "0" at each showing

    ui::FlagLabel* Label2;     // the member of the certificate being made
    ui::FlagLabel* Label3;     // that member's name
    ui::FlagLabel* Label4;     // the year printed on the certificate
    ui::FlagLabel* Label5;     // "Y" while members are asked for, "N" once done
    ui::FlagLabel* Label6;     // "Var" once variable places were applied; never set back
    ui::FlagLabel* Label7;     // "Position" or "Bird"
    ui::FlagLabel* Label11;    // "Position Fix", "Bird Fix", "Position Var" or "Bird Var"

    std::optional<CertificateKind> certificateKind() const;
    std::optional<CertificateRun> certificateRun() const;
    bool variablePlacesApplied() const;
    void markVariablePlacesApplied();

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn4Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void CertBitBtnClick();
    void BitBtn12Click();
    void BitBtn9Click();

private:
    void buildMenu();
    void buildPlacesPanels();
    void chooseCertificate(CertificateKind kind);
    void setCertificateRun(bool variablePlaces);
    // A fixed number or offset that does not read: nothing runs, the panel comes back.
    void refuseNumber(QLineEdit* edit, const QString& typed);
    // One member's certificate after another until the picker is left without a pick.
    void askMembers(const std::optional<std::int64_t>& fixedPlaces);

    std::string m_database;
};
