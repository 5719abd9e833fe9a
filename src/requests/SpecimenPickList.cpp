/*
 * Offers the specimens of one laboratory exam in a panel laid over a remarks dialog and passes the
 * chosen one back through the onPick callback. Fill rebuilds the grid by way of Reset, and a click
 * leads to pick, which reads the columns that Fill wrote: the code in hidden column 1, the
 * description in column 2.
 */
#include "requests/SpecimenPickList.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "ui/FlexGrid.h"

#include <QLabel>

namespace requests {


SpecimenPickList::SpecimenPickList(QWidget *dialog, const QString &heading, const QRect &geometry) : QFrame(dialog)
{
    setObjectName(QStringLiteral("Picture1"));
    setFrameShape(QFrame::Box);
    setGeometry(geometry);
    setAutoFillBackground(true);
    // Both children start 60 in from the left, so taking 120 off the width leaves the same 60 on
    // the right.
    const int inner = geometry.width() - core::Px(120);
    lblHeading = new QLabel(heading, this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setGeometry(core::Px(60), core::Px(30), inner, core::Px(255));
    mshflexSpecimen = new ui::FlexGrid(this);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    mshflexSpecimen->setGeometry(core::Px(60), core::Px(300), inner, geometry.height() - core::Px(360));
    connect(mshflexSpecimen, &ui::FlexGrid::Click, this, [this] { pick(); });
    hide();
}

void SpecimenPickList::Reset()
{
    mshflexSpecimen->Clear();
    mshflexSpecimen->setRows(2);
    mshflexSpecimen->setCols(3);
    mshflexSpecimen->setColWidth(0, 0);
    mshflexSpecimen->setColWidth(1, 0);
    mshflexSpecimen->setColWidth(2, 3000);
    mshflexSpecimen->setTextMatrix(0, 2, QStringLiteral("List of Specimens"));
}

void SpecimenPickList::Fill(const QString &examID)
{
    Reset();
    if (!core::HasSeveralSpecimens) {
        hide();
        return;
    }
    core::Recordset rs =
        core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {core::TrimBlanks(examID)});
    int row = 1;
    for (; !rs.EOF_(); rs.MoveNext(), ++row) {
        // Reset already left row 1 free, so the grid grows from the second record on: three
        // records end with four rows, header included.
        if (row > 1)
            mshflexSpecimen->setRows(row + 1);
        mshflexSpecimen->setTextMatrix(row, 1, rs.text(QStringLiteral("Code")));
        mshflexSpecimen->setTextMatrix(row, 2, rs.text(QStringLiteral("Description")));
    }
    // The exam lost its specimens since it was looked up: nothing to offer.
    if (row == 1)
        return;
    show();
    raise();
}

void SpecimenPickList::pick()
{
    const int row = mshflexSpecimen->Row();
    if (row < 1 || row >= mshflexSpecimen->Rows())
        return;
    const QString code = mshflexSpecimen->TextMatrix(row, 1);
    const QString description = mshflexSpecimen->TextMatrix(row, 2);
    // Both texts are read before the callback runs, since the dialog may refill the grid from it.
    hide();
    if (onPick)
        onPick(code, description);
}

} // namespace requests
