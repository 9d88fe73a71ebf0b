/*
 * Checks a name typed for an organisation, which is also the name of its folder. The tests run in
 * order and the first that fails gives the message to show; no value means the name passed them
 * all.
 */
#include "organisation_name.h"

#include <QList>

namespace app {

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
    // Trimmed for this test alone: spaces around a name still count towards its length.
    if (name.trimmed().isEmpty())
        return QStringLiteral("The name of the Organisation is compulsory");
    // Counted in characters, as the registry counts them, not in UTF-16 units.
    if (name.toUcs4().size() > maxOrganisationName)
        return QStringLiteral("The name of the Organisation may have at most 30 characters");
    if (!isPlainFolderName(name))
        return QStringLiteral("The name of the Organisation is also the name of its folder: "
                              "it cannot be \".\" or \"..\" nor hold \\, / or control characters");
    return std::nullopt;
}

}
