// A box that shows a figure the program works out (a velocity, say) and that the
// user does not type into. It is wide enough for the widest figure it is meant to
// hold and always shows a figure from its first character: a box scrolled to the
// figure's end would show 5.5701 for 1495.5701.
#pragma once
#include <QLineEdit>

namespace ui {

class FigureBox : public QLineEdit {
public:
    // `widest`: the widest figure the box must show whole ("99999.9999", say).
    FigureBox(const QString& widest, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize fitting() const;

    QString m_widest;
};

}
