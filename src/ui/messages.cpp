/*
 * Sends each message to the installed object, or to the screen boxes when there is none. The boxes
 * belong to the active window and wait for the user's answer.
 */
#include "messages.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

Messages* installed = nullptr;

QWidget* owner() { return QApplication::activeWindow(); }

QString programTitle()
{
    const QString name = QApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Pavorin") : name;
}

}

Messages& messages()
{
    static BoxMessages boxes;
    return installed ? *installed : boxes;
}

// Keeps only the pointer and takes no ownership: the object must live until another, or nullptr,
// is put in.
Messages* setMessages(Messages* messages)
{
    Messages* previous = installed;
    installed = messages;
    return previous;
}

void BoxMessages::info(const QString& text)
{
    QMessageBox::information(owner(), programTitle(), text, QMessageBox::Ok);
}

bool BoxMessages::confirm(const QString& text)
{
    // No is the default button, so pressing Enter at once does not confirm.
    return QMessageBox::question(owner(), QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}

void BoxMessages::error(const QString& title, const QString& text)
{
    QMessageBox::critical(owner(), title, text, QMessageBox::Ok);
}

}
