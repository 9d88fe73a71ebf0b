// The bird-not-registered warning: a small modal window naming the member and the
// bird that a caller is about to leave out of a race because the member has not
// registered it. Made for each warning and freed after OK; it only reads. The
// caller's tag in `BirdCheckCaller` chooses where the six values come from: the
// race entry's fields ("rc") are read here, every other caller registers its own
// source; an unknown tag shows six blanks.
#pragma once
#include "registers/bird_warning.h"
#include "ui/form_dialog.h"

#include <functional>
#include <string>

class QLabel;
class QPushButton;

class TBirdWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TBirdWindow(QWidget* parent = nullptr);
    ~TBirdWindow() override;

    QLabel* Label5;    // member number
    QLabel* Label6;    // member name
    QLabel* Label11;   // club
    QLabel* Label3;    // letters
    QLabel* Label7;    // year
    QLabel* Label8;    // ring number
    QPushButton* BitBtn1;

    void FormShow() override;
    void BitBtn1Click();

    // Where a tag's values come from; an empty source takes the tag's away. "rc" has
    // its source from the start.
    using Source = std::function<registers::WarnedBird()>;
    static void setSource(const std::string& tag, Source source);

    // What a caller does: `BirdCheckCaller` := tag, then the warning, modally, until OK.
    static void warn(const char* tag, QWidget* parent);
};
