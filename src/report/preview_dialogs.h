// The questions the preview window asks: the printer dialog, the file to save
// to, and its warnings (printing or saving failed, fonts missing). Tests answer
// them with a fake.
#pragma once
#include "report/save_report.h"

#include <QString>

#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace report {

class PreviewDialogs {
public:
    struct SaveTarget {
        QString path;
        SaveFormat format;
    };

    virtual ~PreviewDialogs() = default;
    // The printer dialog on a prepared printer (copies, page range 1..pageCount).
    // False when the user cancels.
    virtual bool askPrint(QWidget* parent, QPrinter& printer, int pageCount) = 0;
    // nullopt when the user cancels.
    virtual std::optional<SaveTarget> askSaveFile(QWidget* parent,
                                                  const std::vector<SaveChoice>& choices,
                                                  const QString& suggestedName) = 0;
    virtual void warn(QWidget* parent, const QString& message) = 0;
};

class QtPreviewDialogs : public PreviewDialogs {
public:
    bool askPrint(QWidget* parent, QPrinter& printer, int pageCount) override;
    std::optional<SaveTarget> askSaveFile(QWidget* parent, const std::vector<SaveChoice>& choices,
                                          const QString& suggestedName) override;
    void warn(QWidget* parent, const QString& message) override;
};

}
