// Text between the engines (std::string, UTF-8) and the controls (QString).
#pragma once
#include <QLineEdit>
#include <QString>

#include <string>

namespace ui {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline std::string str(const QString& text) { return text.toStdString(); }
inline std::string str(const QLineEdit* edit) { return edit->text().toStdString(); }

}
