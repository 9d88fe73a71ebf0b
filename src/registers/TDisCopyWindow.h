// "Copy distances from one member to another": picking the member to copy from,
// then the member to copy to, copies at once. Made for one use and shown modally.
#pragma once
#include "store/table.h"
#include "ui/form_dialog.h"

#include <string>

class QLabel;
class QPushButton;

namespace ui {
class DataSource;
class LookupList;
}

class TDisCopyWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TDisCopyWindow(QWidget* parent = nullptr);
    ~TDisCopyWindow() override;

    QLabel* Label1;                        // "Member to copy FROM"
    ui::LookupList* DBLookupComboBox1;     // `MemberName` of `MembersList1`
    QLabel* Label2;                        // "Member to Copy TO"
    ui::LookupList* DBLookupComboBox2;
    QLabel* Label3;                        // the status: "Distances Copied"
    QPushButton* BitBtn1;                  // "Close"

    void FormShow() override;
    void DBLookupComboBox1Click(const QString& memNo);
    void DBLookupComboBox2Click(const QString& memNo);
    void BitBtn1Click();
    void FormClose() override;

private:
    store::Table m_members;
    ui::DataSource* m_source;
    std::string m_from;   // `MemNo` of the member to copy from
};
