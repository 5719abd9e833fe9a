#include "medication/RequestLayout.h"

#include "core/MsgBox.h"
#include "medication/frmPHEntry.h"
#include "medication/phentrydata.h"
#include "ui/EntryPolicy.h"

#include <QEvent>
#include <QFocusEvent>

namespace {

const QString kNotification = QStringLiteral("Notification");

// Enter in Dosage: the dose as typed, blanks too. An empty dose is only
// told about; Save refuses it.
ui::EnterResult EnterDose(frmPHEntry &w, int row)
{
    const QString dose = w.txtEntry->text();
    if (dose.isEmpty())
        core::MsgBox(QStringLiteral("Dosage is required. (DEFAULT VALUE: NA if NOT APPLICABLE)."),
                     core::vbInformation, kNotification);
    w.mshflexEntry->setTextMatrix(row, w.Layout().dose, dose);
    return ui::EnterResult::Done;
}

// The box leaving the focus in Dosage (a click on a button, on the grid)
// keeps the dose typed without Enter in its cell.
class DoseKeeper : public QObject {
public:
    explicit DoseKeeper(frmPHEntry &w) : QObject(w.txtEntry), m_window(w) { w.txtEntry->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        // Another window taking the focus leaves the box's focus where it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        ui::FlexGrid *g = m_window.mshflexEntry;
        if (g->Col() == m_window.Layout().dose && g->Row() >= 1)
            g->setTextMatrix(g->Row(), g->Col(), m_window.txtEntry->text());
        return false;
    }

private:
    frmPHEntry &m_window;
};

// Save's third check of a row: its dose.
bool DoseGiven(frmPHEntry &w, int row)
{
    const medication::RequestLayout &l = w.Layout();
    if (w.mshflexEntry->TextMatrix(row, l.description).isEmpty() || !w.mshflexEntry->TextMatrix(row, l.dose).isEmpty())
        return true;
    core::MsgBox(QStringLiteral("Dosage cannot be empty!"), core::vbCritical, kNotification);
    if (!w.txtEntry->isHidden())
        w.txtEntry->setFocus();
    return false;
}

// The dose goes with the request the log book just made, on its pending
// row and on its log-book line; a failure fails the whole save.
void StoreDose(frmPHEntry &w, int row, const QString &requestNum)
{
    const medication::RequestLayout &l = w.Layout();
    const QString idNum = w.admissionNumber();
    const QString dose = w.mshflexEntry->TextMatrix(row, l.dose);
    const QString code = w.mshflexEntry->TextMatrix(row, l.code);
    medication::phdata::UpdateCommunicationFileField(idNum, requestNum, QStringLiteral("Frequency"), dose, code);
    medication::phdata::UpdateLogBookField(idNum, requestNum, QStringLiteral("Frequency"), dose, code);
}

} // namespace

namespace medication {

RequestLayout DosageLayout()
{
    RequestLayout l;
    l.name = QStringLiteral("frmPHEntrywithDosage");
    l.caption = QStringLiteral("Pharmacy Request Entry");
    l.width = 12675;
    l.height = 6825;
    l.windowFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                    Qt::WindowCloseButtonHint;
    l.fixedSize = false;
    l.keyPreview = false;
    l.gridWidth = 12345;

    l.format = QStringLiteral("<# |<Code |<Item Description    |<Freq. |<Dosage |<Quantity|<Amount |<Remarks    |");
    l.cols = 11;
    l.widths = {0, 800, 4900, 800, 800, 1000, 800, 2200, 1, 1, 600};
    l.code = 1;
    l.description = 2;
    l.freq = 3;
    l.dose = 4;
    l.quantity = 5;
    l.amount = 6;
    l.remarks = 7;
    l.generic = 8;
    l.unitPrice = 9;
    l.stat = 10;

    l.maxLengths = {0, 5, 35, 8, 20, 3, 3, 30, 0, 0, 1};
    SetSharedPrompts(l);
    // Eleven entries, eight of them compared.
    l.exemptSize = 11;
    l.exemptConsulted = 8;
    // The dose is not part of a complete row: Save checks it on its own.
    SetSharedBounds(l);

    l.extendPolicy = [](frmPHEntry &w, ui::EntryPolicy &p) {
        p.columns[w.Layout().dose].onEnter = [&w](ui::GridEntryEditor &, int row, int, const QString &) {
            return EnterDose(w, row);
        };
    };
    l.setUp = [](frmPHEntry &w) { new DoseKeeper(w); };
    l.checkRow = DoseGiven;
    l.afterLogBook = StoreDose;
    return l;
}

} // namespace medication
