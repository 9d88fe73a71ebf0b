// The splash window: borderless, centred on the screen, filled by one stretched
// picture. It stands while the persistent windows are created.
#pragma once
#include <QPixmap>
#include <QWidget>

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // Shows the window and paints it at once: the message loop is not running yet.
    void showNow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
