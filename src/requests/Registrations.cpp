#include "requests/Registrations.h"

#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/ChartOrders.h"
#include "core/Trim.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"
#include "requests/frmDepartmentPicker.h"
#include "requests/frmNotificationforHemodialysis.h"
#include "requests/frmPrintRequestForm.h"
#include "requests/frmReprintLabForm.h"
#include "requests/frmRequest.h"
#include "requests/frmScheduleRequestStatus.h"

namespace requests {

void RegisterRequestWindows()
{
    // The chart sets the caption, the department (OrderDepartmentCode) and,
    // under its STAT bypass, IsStatBypass before it opens the window.
    core::RegisterWindowOpener(QStringLiteral("frmRequest"), [] {
        OpenRequestEntry(core::RequestEntryCaption, core::OrderDepartmentCode);
    });
    // The reprint menu sets the current patient (CurrentIDNum, CurrentPatientName) first.
    core::RegisterWindowOpener(QStringLiteral("frmReprintLabForm"), [] { OpenReprintLabForm(); });
    // Kept for the chart: asks after the form went to the printer. The chart
    // hands over its header boxes, from which REPRINT rebuilds the form.
    core::RegisterHandOffOpener(QStringLiteral("frmPrintRequestForm"), [](const core::ChartHandOff &handOff) {
        frmPrintRequestForm window;
        window.setChartHeader(handOff.header);
        window.exec();
    });
    // The chart's schedule tab lists the station's OR schedule requests.
    core::RegisterWindowOpener(QStringLiteral("frmScheduleRequestStatus"), [] {
        frmScheduleRequestStatus window;
        window.Load();
        window.exec();
    });
    // The chart's action button: the admission of the chart (txtId) and the
    // hospital number of that admission, which the chart keeps loaded in the
    // patient component.
    core::RegisterWindowOpener(QStringLiteral("frmNotificationforHemodialysis"), [] {
        const core::ChartWindow *chart = core::Chart();
        const QString idNum = chart ? chart->AdmissionNumber() : QString();
        QString hospNum;
        try {
            if (components::PatientSearch && components::PatientSearch->ValidateAdmission(core::TrimBlanks(idNum)))
                hospNum = components::PatientSearch->Admission().HospitalNumber;
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
            return;
        }
        OpenHemodialysisNotification(idNum, hospNum);
    });
    // The department exam pickers: the chart writes its department line
    // (PickerDepartmentLine) and OrderDepartmentCode before it opens one.
    for (const PickerVariant &variant : PickerVariants()) {
        const QString window = QString::fromLatin1(variant.window);
        core::RegisterWindowOpener(window, [window] {
            if (frmDepartmentPicker *picker = frmDepartmentPicker::Instance(window))
                picker->Open(core::PickerDepartmentLine);
        });
    }
}

} // namespace requests
