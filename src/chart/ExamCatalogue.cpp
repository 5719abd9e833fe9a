/*
 * Builds and reads the fixed-column text of exam lines. Both builders share the padded name and
 * the right-aligned code, so the readers can cut by position; a change of width on one side has to
 * be made on the other.
 */
#include "chart/ExamCatalogue.h"

#include "core/Trim.h"

namespace chart {

namespace {
bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QString paddedName(const QVariant &description)
{
    const QString name = CatalogueExamName(description);
    // The name has at most 45 characters, so at least five blanks follow it and the department
    // starts at position 51.
    return name + QString(qMax(0, 50 - int(name.size())), QLatin1Char(' '));
}

QString codeField(const QVariant &code)
{
    if (isNull(code))
        return QString();
    const QString c = code.toString();
    // Code "12" becomes two blanks and "12". A longer code is kept whole, but LineExamCode then
    // reads back just its last four characters.
    return c.size() >= 4 ? c : QString(4 - c.size(), QLatin1Char(' ')) + c;
}
} // namespace

QString CatalogueExamName(const QVariant &description)
{
    if (isNull(description))
        return QString();
    const QString d = description.toString();
    // "CHEST PA" becomes "Chest pa"; characters after the 45th are dropped.
    return core::TrimBlanks(d.left(1).toUpper() + d.mid(1, 44).toLower());
}

QString LaboratoryLine(const QVariant &description, const QVariant &sectionCode, const QVariant &code)
{
    const QString stored = isNull(sectionCode) ? QString() : sectionCode.toString();
    QString section = stored;
    section.remove(QLatin1Char(' '));
    // Blanks are removed only to measure and pad: " A" gives "A" and two blanks. With three or
    // more characters left, the stored text is used unchanged.
    section = section.size() < 3 ? section.leftJustified(3, QLatin1Char(' ')) : stored;
    return paddedName(description) + QStringLiteral("LB") + section + codeField(code);
}

QString ExamLine(const QVariant &description, const QString &departmentCode, const QVariant &code)
{
    return paddedName(description) + departmentCode + QLatin1Char(' ') + codeField(code);
}

QString DepartmentLine(const QVariant &itemName, const QVariant &revenueID)
{
    const QString name = isNull(itemName) ? QString() : core::TrimBlanks(itemName.toString());
    const QString code = isNull(revenueID) ? QString() : core::TrimBlanks(revenueID.toString());
    return name + QString(100, QLatin1Char(' ')) + code;
}

QString LineExamCode(const QString &line)
{
    return core::TrimBlanks(line.right(4));
}

QString LineDepartmentCode(const QString &line)
{
    // QString counts from 0, so index 50 is position 51.
    return line.mid(50, 2);
}

} // namespace chart
