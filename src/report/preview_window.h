// The modal print preview: one rendered report, page by page, with zoom, fit,
// page buttons, print and save. Its controls carry object names so tests and
// scripts find them. The first to show tells of missing fonts (FontNotice).
#pragma once
#include "report/font_notice.h"
#include "report/preview_state.h"
#include "report/rendered.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

class PageView;
class PreviewDialogs;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(const RenderedReport& report, PreviewDialogs& dialogs,
                  FontNotice& fontNotice = programFontNotice(), QWidget* parent = nullptr);

    const PreviewState& state() const { return m_state; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* addButton(const char* objectName, const QString& text, const QString& tip);
    void zoomChosen(int index);
    void fit(PreviewState::Fit fit);
    QSize fitArea() const;
    void print();
    void save();
    void refresh();

    const RenderedReport& m_report;
    PreviewDialogs& m_dialogs;
    FontNotice& m_fontNotice;
    PreviewState m_state;

    QToolButton* m_firstPage = nullptr;
    QToolButton* m_priorPage = nullptr;
    QToolButton* m_nextPage = nullptr;
    QToolButton* m_lastPage = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
};

}
