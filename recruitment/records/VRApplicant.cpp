#include "VRApplicant.h"

QString CVRApplicant::GetStatusText() const
{
    // Rejected is tested first and wins when both flags are set.
    if (Rejected)
        return QStringLiteral("Rejected");
    return Accepted ? QStringLiteral("Accepted") : QStringLiteral("Pending");
}

QString CVRApplicant::GetDisplayName() const
{
    return DisplayName(Surname, Forename, OtherNames);
}

QString CVRApplicant::DisplayName(const QString& surname, const QString& forename, const QString& otherNames)
{
    // The comma stays even when the forename is empty: "Smith", "Ann", "Mary" gives "Smith, Ann
    // Mary", and "Smith" alone gives "Smith, ".
    QString name = surname + QStringLiteral(", ") + forename;
    if (!otherNames.isEmpty())
        name += QLatin1Char(' ') + otherNames;
    return name;
}
