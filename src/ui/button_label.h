// A label used as a button: a mouse press on it is `mouseDown`, a press and release
// on it is `clicked`. It can also turn another colour while the mouse is over it.
#pragma once
#include <QColor>
#include <QLabel>

namespace ui {

class ButtonLabel : public QLabel {
    Q_OBJECT
public:
    explicit ButtonLabel(const QString& caption, QWidget* parent = nullptr);

    // Caption colours away from and under the mouse; no highlight until set.
    void setHighlight(const QColor& normal, const QColor& hover);
    void showNormalColour();

signals:
    void mouseDown();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setCaptionColour(const QColor& colour);

    QColor m_normal, m_hover;
    bool m_pressed = false;
};

}
