// The hidden worker window of the table repair: its click handler runs the
// catalogue's creation pass on the open organisation's folder. It is never shown
// and keeps nothing between calls.
#pragma once
#include <QWidget>

class TFilesRegister : public QWidget {
    Q_OBJECT
public:
    explicit TFilesRegister(QWidget* parent = nullptr);

    // Every missing catalogue table of the open level made with its default rows,
    // every scratch table made again empty; nothing registered. Errors propagate.
    void FormClick();
};
