// The new-organisation dialog. Its answer is `OrganisationName` on return: the
// accepted name, or "YY" when the user backs out in any way. A name that cannot be
// a registry key and a folder name is refused with the dialog left open.
#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TOrgWindow : public QDialog {
    Q_OBJECT
public:
    explicit TOrgWindow(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* OrgEdit;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;

    void BitBtn2Click();
    void BitBtn1Click();

    // The close box and Escape count as "Mistake - Return".
    void reject() override;
};
