#include "organisation_name.h"

#include <QList>

namespace organisation {

bool isPlainFolderName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

std::optional<QString> organisationNameProblem(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("The name of the Organisation is compulsory");
    // Counted in characters, as the registry counts them, not in UTF-16 units.
    if (name.toUcs4().size() > maxOrganisationName)
        return QStringLiteral("The name of the Organisation may have at most 30 characters");
    // "YY" is what the program keeps while no organisation is named, so an
    // organisation of that name would be taken for a cancelled dialog.
    if (name == QLatin1String("YY"))
        return QStringLiteral("YY cannot be the name of an Organisation");
    if (!isPlainFolderName(name))
        return QStringLiteral("The name of the Organisation is also the name of its folder: "
                              "it cannot be \".\" or \"..\" nor hold \\, / or control characters");
    return std::nullopt;
}

std::optional<QString> listedNameProblem(const QString& name)
{
    if (isPlainFolderName(name))
        return std::nullopt;
    return QStringLiteral("The Organisation \"%1\" cannot be opened: its name is also the name of its folder, and "
                          "cannot be \".\" or \"..\" nor hold \\, / or control characters")
        .arg(name);
}

}
