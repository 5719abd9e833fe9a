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

bool clssearcher::SearchAdmissionType(const QString &code)
{
    try {
        const core::Recordset rs = data::AdmissionTypes(code);
        if (rs.RecordCount() == 1) {
            m_code = rs.text(QStringLiteral("Code"));
            m_description = rs.text(QStringLiteral("Description"));
            return true;
        }
        if (rs.RecordCount() == 0) {
            core::MsgBox(QStringLiteral("Invalid code."), core::vbCritical, QStringLiteral("Notification"));
            return false;
        }
        return pickFromDialog(QStringLiteral("Admission Types"), code, data::AdmissionTypeQuery());
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

bool clssearcher::SearchVessel(const QString &code)
{
    try {
        const core::Recordset rs = data::VesselsByName(code);
        if (rs.RecordCount() == 1) {
            m_code = rs.text(QStringLiteral("vesselcode"));
            m_description = rs.text(QStringLiteral("vesselname"));
            return true;
        }
        if (rs.RecordCount() == 0) {
            core::MsgBox(QStringLiteral("Invalid code."), core::vbCritical, QStringLiteral("Notification"));
            return false;
        }
        return pickFromDialog(QStringLiteral("Vessels"), code, data::AllVesselsQuery());
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

bool clssearcher::SearchHospital(const QString &key)
{
    try {
        if (!key.isEmpty()) {
            const core::Recordset rs = data::HospitalsByName(key);
            if (rs.RecordCount() == 1) {
                m_code = rs.text(QStringLiteral("HospitalID"));
                m_description = rs.text(QStringLiteral("HospitalName"));
                return true;
            }
            if (rs.RecordCount() == 0) {
                core::MsgBox(QStringLiteral("No record found."), core::vbCritical, QStringLiteral("Notification"));
                return false;
            }
        }
        return pickFromDialog(QStringLiteral("Hospitals"), key, data::HospitalQuery());
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}
