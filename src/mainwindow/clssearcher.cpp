/*
 * Finds one coded row from typed text, with a dialog as the second step. The public searches
 * differ only in the look-up, field names, texts and query they hand to take(), which runs the
 * direct look-up and goes on to pickFromDialog() when that does not settle the matter. A refusal
 * or a dialog closed without a pick leaves the previous code and description in place, so callers
 * must go by the returned bool before reading them.
 */
#include "mainwindow/clssearcher.h"

#include "core/MsgBox.h"
#include "core/modGlobals.h"
#include "mainwindow/frmSearchData.h"
#include "mainwindow/frmSearcher.h"

namespace data = mainwindow::data;

bool clssearcher::pickFromDialog(const QString &caption, const QString &criteria, const QString &query)
{
    frmSearcher dialog(m_parent);
    dialog.setSearchCaption(caption);
    dialog.setCriteria(criteria);
    dialog.setQuery(query);
    dialog.exec();
    if (!dialog.Valid())
        return false;
    m_code = dialog.Code();
    m_description = dialog.Description();
    return true;
}

bool clssearcher::take(const std::function<core::Recordset()> &direct, const char *codeField,
                       const char *descriptionField, const QString &refusal, const QString &caption,
                       const QString &criteria, const QString &query)
{
    try {
        if (direct) {
            const core::Recordset rs = direct();
            // One row is taken and zero rows are refused; with two or more, neither test matches
            // and control falls through to the dialog.
            if (rs.RecordCount() == 1) {
                m_code = rs.text(QString::fromLatin1(codeField));
                m_description = rs.text(QString::fromLatin1(descriptionField));
                return true;
            }
            if (rs.RecordCount() == 0) {
                core::MsgBox(refusal, core::vbCritical, QStringLiteral("Notification"));
                return false;
            }
        }
        // The dialog runs inside the try as well, so an error in its query is reported and
        // answered with false like one in the direct look-up.
        return pickFromDialog(caption, criteria, query);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

bool clssearcher::SearchAdmissionType(const QString &code)
{
    return take([&code] { return data::AdmissionTypes(code); }, "Code", "Description", QStringLiteral("Invalid code."),
                QStringLiteral("Admission Types"), code, data::AdmissionTypeQuery());
}

bool clssearcher::SearchVessel(const QString &code)
{
    // The dialog lists every vessel: the typed text does not narrow it.
    return take([&code] { return data::VesselsByName(code); }, "vesselcode", "vesselname",
                QStringLiteral("Invalid code."), QStringLiteral("Vessels"), code, data::AllVesselsQuery());
}

bool clssearcher::SearchHospital(const QString &key)
{
    // An empty key goes straight to the dialog with every hospital.
    std::function<core::Recordset()> direct;
    // Left unset, the function object tests false in take(), which then skips the look-up and its
    // refusal. The lambda may hold key by reference because take() calls it before this method
    // returns.
    if (!key.isEmpty())
        direct = [&key] { return data::HospitalsByName(key); };
    return take(direct, "HospitalID", "HospitalName", QStringLiteral("No record found."), QStringLiteral("Hospitals"),
                key, data::HospitalQuery());
}
