// What a report is drawn from: bands of elements placed in layout units.
// Everything here is plain data that a report window may change at run time,
// right up to the preview; nothing is resolved until the report is rendered.
#pragma once
#include <QColor>
#include <QString>

#include <deque>
#include <string>
#include <vector>

namespace report {

// Layout units are pixels at 100 % zoom, 96 to the inch, on every page and device.
inline constexpr double kUnitsPerInch = 96.0;

enum class Align { Left, Center, Right };

// Every page is white, on screen, on paper and in files. Text in the page's own
// colour (or none at all) would not show, so it is neither painted nor saved.
inline bool inPageColour(const QColor& c) { return c.alpha() == 0 || c.rgb() == qRgb(255, 255, 255); }

struct Font {
    QString family = QStringLiteral("Arial");
    double points = 10.0;
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

enum class SystemField { ReportTitle, Date, Time, DateTime, PageNumber };

struct Element {
    enum class Kind { Label, DataText, SystemData };

    Kind kind = Kind::Label;
    std::string name;
    QString text;                      // a label's text; printed in front of system data
    std::vector<std::string> fields;   // data text: values side by side, one blank between
    QString mask;                      // display mask for number fields, e.g. "####.##00"
    SystemField system = SystemField::ReportTitle;
    int left = 0;                      // layout units from the band's left and top
    int top = 0;
    int width = 0;                     // 0: as wide as its text
    int height = 0;                    // 0: one line of its font
    bool alignToBand = false;          // spans the band's width, so Center centres on the page
    Align align = Align::Left;
    Font font;
    QColor colour = Qt::black;
    bool visible = true;

    // Re-binds a data text to one field; an empty name prints blank.
    void setField(const std::string& field) { fields = {field}; }
};

// Print order on a page: page header, title (page 1 only), column header,
// details and the summary (after the last row), page footer at the page's foot.
enum class BandKind { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };

struct Band {
    explicit Band(BandKind k) : kind(k) {}

    BandKind kind;
    int height = 0;        // layout units; 0: down to its lowest element
    bool visible = true;
    std::deque<Element> elements;   // a deque, so references handed out stay valid

    Element& addLabel(std::string name, QString text, int left, int top, int width = 0);
    // Several fields print side by side under one caption, e.g. {"Year", "Letters", "RingNo"}.
    Element& addField(std::string name, std::vector<std::string> fields, int left, int top,
                      int width = 0);
    Element& addSystem(std::string name, SystemField field, int left, int top, int width = 0);

    Element* find(const std::string& name);
    const Element* find(const std::string& name) const;
};

}
