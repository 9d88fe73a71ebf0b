// Written as well-formed XML as well as HTML, so any parser of either reads it.
#include "report/html_file.h"

namespace report {

namespace {

QString alignName(Align a)
{
    switch (a) {
    case Align::Left: return QStringLiteral("left");
    case Align::Center: return QStringLiteral("center");
    case Align::Right: return QStringLiteral("right");
    }
    // Covers a value outside the enumeration, so that every path returns a name.
    return QStringLiteral("left");
}

// Gives plain CSS, not yet escaped: reportAsHtml() escapes the whole string for the attribute, and
// the parser turns the quotes round the font name back. Positions are the text's rectangle in
// pixels, measured from the corner of its page box.
QString style(const RenderedText& t)
{
    // One arg() call, so a percent sign in a font name is never read as a marker.
    return QStringLiteral("left:%1px;top:%2px;width:%3px;text-align:%4;font-family:'%5';"
                          "font-size:%6pt;font-weight:%7;font-style:%8;color:%9")
        .arg(QString::number(t.rect.left()), QString::number(t.rect.top()),
             QString::number(t.rect.width()), alignName(t.align), t.font.family,
             QString::number(t.font.points),
             t.font.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
             t.font.italic ? QStringLiteral("italic") : QStringLiteral("normal"),
             t.colour.name());
}

// HTML requires a title with text in it; a report may leave its own blank.
QString documentTitle(const RenderedReport& report)
{
    // Trimming serves the test only; a title with text in it keeps its outer blanks.
    return report.title.trimmed().isEmpty() ? QStringLiteral("Report") : report.title;
}

}

// Each character is looked at once, so the ampersand that begins an entity is not escaped again:
// A&B grows from 3 characters to 7.
QString htmlEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        // The numeric form is read by XML and HTML parsers alike, while HTML 4 has no named entity
        // for the apostrophe.
        case u'\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString reportAsHtml(const RenderedReport& report)
{
    // All three values go in by one arg() call, so a title containing %2 is not filled in with the
    // page width. In the style sheet, the page's relative position makes it the origin for its
    // absolutely placed spans, "pre" keeps runs of blanks, and hidden overflow cuts whatever
    // reaches past the paper.
    QString out = QStringLiteral(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>%1</title>\n"
        "<style>\n"
        ".page{position:relative;width:%2px;height:%3px;margin:8px auto;"
        "border:1px solid #999;background:#fff;overflow:hidden}\n"
        ".page span{position:absolute;white-space:pre}\n"
        "</style>\n</head>\n<body>\n")
                      .arg(htmlEscaped(documentTitle(report)),
                           QString::number(report.pageSize.width()),
                           QString::number(report.pageSize.height()));
    for (const RenderedPage& page : report.pages) {
        out += QStringLiteral("<div class=\"page\">\n");
        for (const RenderedBand& band : page.bands)
            for (const RenderedText& t : band.texts)
                if (!t.text.isEmpty())
                    out += QStringLiteral("<span style=\"%1\">%2</span>\n")
                               .arg(htmlEscaped(style(t)), htmlEscaped(t.text));
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out;
}

}
