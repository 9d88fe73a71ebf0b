// "Correct Currupt Indexes": lists the table files of the open organisation's
// folder, and no other folder, and repairs the one picked. Shown without blocking
// by the main option window; the repair itself is plain code (table_repair.h).
#pragma once
#include <QWidget>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TFilesRegister;

namespace ui {
class FileList;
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listOrganisationFolder();
    TFilesRegister& filesRegister();

    std::unique_ptr<TFilesRegister> m_ownRegister;
};
