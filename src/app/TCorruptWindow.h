// "Correct Currupt Indexes": lists the table files of the open organisation's
// folder, and no other folder, and repairs the one picked. Shown without blocking
// by the main option window; the repair itself is plain code (table_repair.h).
#pragma once
#include <QStringList>
#include <QWidget>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TFilesRegister;

namespace ui {
class FileList;
}

namespace app {
struct RepairOutcome;
}

class TCorruptWindow : public QWidget {
    Q_OBJECT
public:
    explicit TCorruptWindow(QWidget* parent = nullptr);
    ~TCorruptWindow() override;

    QLabel* Label1;
    QLabel* Label2;
    ui::FileList* FileListBox1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPlainTextEdit* Memo1;

    void FormShow();
    void BitBtn2Click();
    void BitBtn1Click();

    // What the window tells of a repair, one information box each, in order.
    static QStringList outcomeMessages(const app::RepairOutcome& outcome);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listOrganisationFolder();
    TFilesRegister& filesRegister();

    std::unique_ptr<TFilesRegister> m_ownRegister;
};
