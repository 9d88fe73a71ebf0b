/*
 * Paints a picture, or a plain dark red area when none loads, before the event loop runs.
 */
#include "TSplashForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

// Q_INIT_RESOURCE must be used outside any namespace, hence a global function.
static void loadPictures() { Q_INIT_RESOURCE(pictures); }

TSplashForm::TSplashForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    loadPictures();
    setObjectName(QStringLiteral("SplashForm"));
    m_picture.load(QStringLiteral(":/pictures/splash.png"));
    resize(m_picture.isNull() ? QSize(480, 300) : m_picture.size());
    // On a 1920x1080 screen at the origin a 480x300 window goes to (959-239, 539-149) = (720,
    // 390).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TSplashForm::showNow()
{
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(rect(), QColor(128, 0, 0));
    else
        painter.drawPixmap(rect(), m_picture);
}
