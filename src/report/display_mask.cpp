// Applies a number mask by counting placeholders: decimals to round to, decimals
// always kept, integer digits always kept, and whether to group thousands.
#include "report/display_mask.h"

#include <cmath>

namespace report {

namespace {

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

struct MaskShape {
    QString prefix, suffix;
    int maxDecimals = 0;   // placeholders after the point
    int minDecimals = 0;   // up to the last '0' after the point
    int minIntegers = 0;   // from the first '0' before the point to the point
    bool grouped = false;
};

MaskShape shapeOf(const QString& mask)
{
    MaskShape s;
    qsizetype begin = 0;
    while (begin < mask.size() && !isPlaceholder(mask[begin]))
        ++begin;
    qsizetype end = mask.size();
    while (end > begin && !isPlaceholder(mask[end - 1]))
        --end;
    s.prefix = mask.left(begin);
    s.suffix = mask.mid(end);

    const QString body = mask.mid(begin, end - begin);
    const qsizetype point = body.indexOf(u'.');
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);

    s.grouped = intPart.contains(u',');
    bool forced = false;
    for (QChar c : intPart) {
        if (c == u'0')
            forced = true;
        if (forced && (c == u'0' || c == u'#'))
            ++s.minIntegers;
    }
    for (QChar c : fracPart) {
        if (c == u'0' || c == u'#')
            ++s.maxDecimals;
        if (c == u'0')
            s.minDecimals = s.maxDecimals;
    }
    return s;
}

QString groupThousands(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

}

QString formatWithMask(double value, const QString& mask)
{
    const MaskShape s = shapeOf(mask);
    const double scale = std::pow(10.0, s.maxDecimals);
    // Half away from zero on the decimal text the value stands for.
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    const QString fixed = QString::number(rounded, 'f', s.maxDecimals);

    const qsizetype point = fixed.indexOf(u'.');
    QString intDigits = point < 0 ? fixed : fixed.left(point);
    QString fracDigits = point < 0 ? QString() : fixed.mid(point + 1);

    while (fracDigits.size() > s.minDecimals && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    if (intDigits == QStringLiteral("0"))
        intDigits.clear();
    if (intDigits.size() < s.minIntegers)
        intDigits = QString(s.minIntegers - intDigits.size(), u'0') + intDigits;
    if (s.grouped)
        intDigits = groupThousands(intDigits);

    QString number = intDigits;
    if (!fracDigits.isEmpty())
        number += u'.' + fracDigits;
    if (value < 0 && rounded != 0.0)
        number.prepend(u'-');
    return s.prefix + number + s.suffix;
}

}
