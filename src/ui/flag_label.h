// Invisible labels whose text carries a parameter or an answer between windows
// ("Y", "Done", "ReCalc"...). `TypedFlag` reads and writes one through an enum, so
// a caller cannot set a text the reader does not know.
#pragma once
#include <QLabel>

#include <cstddef>
#include <optional>

namespace ui {

class FlagLabel : public QLabel {
public:
    explicit FlagLabel(const QString& objectName, QWidget* parent = nullptr);
    QString value() const { return text(); }
    void setValue(const QString& value) { setText(value); }
    bool is(const QString& value) const { return text() == value; }
    // Never shown, whatever a parent does with its children.
    void setVisible(bool) override { QLabel::setVisible(false); }
};

template <class E>
struct FlagText {
    E value;
    const char* text;
};

template <class E, std::size_t N>
class TypedFlag {
public:
    TypedFlag(FlagLabel& label, const FlagText<E> (&texts)[N]) : m_label(label), m_texts(texts) {}

    // No value for a text outside the list (an empty flag included).
    std::optional<E> get() const
    {
        for (const auto& t : m_texts)
            if (m_label.is(QString::fromUtf8(t.text)))
                return t.value;
        return std::nullopt;
    }
    void set(E value)
    {
        for (const auto& t : m_texts)
            if (t.value == value)
                m_label.setValue(QString::fromUtf8(t.text));
    }
    void clear() { m_label.setValue(QString()); }

private:
    FlagLabel& m_label;
    const FlagText<E> (&m_texts)[N];
};

}
