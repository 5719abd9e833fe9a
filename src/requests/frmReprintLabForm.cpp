/*
 * Lists the laboratory requests of one admission and builds the form for the chosen request's
 * print group again. OpenReprintLabForm sets the patient name and admission number, has Load fill
 * the grid, and then shows the window modally. Reprint checks the current row and asks for user
 * validation before RebuildLabRequestForm reads the group and hands it to the form builder. Both
 * reads use one stored procedure: an empty print group with "0" gives the list, a print group with
 * "1" the rows of one form. Hidden grid columns carry the keys between them.
 */
#include "requests/frmReprintLabForm.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "requests/LabFormBuilder.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using core::TrimBlanks;

namespace {

// One grid column. A width of 0 hides it, but its cells are still filled and can be read back as
// keys. The null field of column 0 is not read, because Load starts at column 1.
struct ListColumn {
    const char *header;
    int width;
    const char *field;
};

// Columns 0, 8, 9 and 10 are hidden; 9 and 10 drive the reprint.
const ListColumn kColumns[12] = {
    {"", 0, nullptr},
    {"Code", 800, "Code"},
    {"Description", 4000, "Description"},
    {"Request Date", 2000, "Requestdate"},
    {"Requested By", 2000, "RequestedBy"},
    {"Section", 2000, "Section"},
    {"Type", 800, "Type"},
    {"Specimen", 1000, "Specimen"},
    {"", 0, "RequestNum"},
    {"", 0, "PrintGroup"},
    {"", 0, "Chargeslip"},
    {"Remarks", 2000, "Remarks"},
};

} // namespace

frmReprintLabForm::frmReprintLabForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReprintLabForm"));
    setWindowTitle(QStringLiteral("List of Requested Laboratory Exams"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                   | Qt::WindowCloseButtonHint);
    mshflexLabList = new ui::FlexGrid(this);
    mshflexLabList->setObjectName(QStringLiteral("mshflexLabList"));
    cmdOption[0] = new QPushButton(QStringLiteral("&Reprint"), this);
    cmdOption[0]->setObjectName(QStringLiteral("cmdOption_0"));
    cmdOption[1] = new QPushButton(QStringLiteral("&Close"), this);
    cmdOption[1]->setObjectName(QStringLiteral("cmdOption_1"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mshflexLabList);
    layout->addLayout(buttons);
    resize(900, 420);
    connect(cmdOption[0], &QPushButton::clicked, this, &frmReprintLabForm::Reprint);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(mshflexLabList, &ui::FlexGrid::Click, this, [this] { cmdOption[0]->setEnabled(true); });
}

void frmReprintLabForm::FormatLabListGrid()
{
    // Row 0 takes the headings and row 1 is the blank line that receives the first request.
    mshflexLabList->Clear();
    mshflexLabList->setCols(12);
    mshflexLabList->setRows(2);
    for (int c = 0; c < 12; ++c) {
        mshflexLabList->setColWidth(c, kColumns[c].width);
        mshflexLabList->setTextMatrix(0, c, QString::fromLatin1(kColumns[c].header));
    }
}

void frmReprintLabForm::Load()
{
    FormatLabListGrid();
    try {
        const core::Recordset rs = core::Db().OpenProc(QStringLiteral("STATION..Get_LaboratoryRequests"),
                                                       {m_idNum, core::StationCode, QString(), QStringLiteral("0")});
        mshflexLabList->setEnabled(!rs.EOF_());
        core::Recordset rows = rs;
        int row = 1;
        for (; !rows.EOF_(); rows.MoveNext()) {
            for (int c = 1; c < 12; ++c) {
                QString text;
                // Y becomes STAT and whatever else the field holds, blank included, becomes
                // ROUTINE. Apart from the formatted date in column 3, the other columns take the
                // field's text unchanged.
                if (c == 6)
                    text = TrimBlanks(rows.text(QStringLiteral("Type"))) == QLatin1String("Y")
                               ? QStringLiteral("STAT")
                               : QStringLiteral("ROUTINE");
                else if (c == 3)
                    text = legacy::Format(rows.Fields(QString::fromLatin1(kColumns[c].field)).value(),
                                          QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
                else
                    text = rows.text(QString::fromLatin1(kColumns[c].field));
                mshflexLabList->setTextMatrix(row, c, text);
            }
            // A row is added after each record, so a blank one follows the last request. Three
            // requests fill rows 1 to 3, leave Rows() at 5 and end with row at 4.
            mshflexLabList->setRows(mshflexLabList->Rows() + 1);
            ++row;
        }
        // The blank end row becomes current, so pressing Reprint before choosing a line brings the
        // notice and not a form.
        mshflexLabList->setRow(row);
        for (int c = 1; c < 12; ++c)
            mshflexLabList->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    setWindowTitle(QStringLiteral("List of Requested Laboratory Exams - ") + m_pxName);
}

void frmReprintLabForm::Reprint()
{
    const int row = mshflexLabList->Row();
    // The heading row and the blank end row both count as no selection.
    if (row < 1 || mshflexLabList->TextMatrix(row, 1).isEmpty()) {
        core::MsgBox(QStringLiteral("No laboratory exams was selected."), core::vbInformation,
                     QStringLiteral("Notification"));
        return;
    }
    frmTransaction_UserValidation::Instance()->exec();
    // An empty user ID after the dialog ends the reprint without a message. Otherwise the ID goes
    // into the form header.
    if (TrimBlanks(core::ValidatedUserID).isEmpty())
        return;
    RebuildLabRequestForm();
}

void frmReprintLabForm::RebuildLabRequestForm()
{
    const int row = mshflexLabList->Row();
    const QString printGroup = TrimBlanks(mshflexLabList->TextMatrix(row, 9));
    const QString chargeSlip = TrimBlanks(mshflexLabList->TextMatrix(row, 10));
    // Declared outside the try block because the form is built after the read is over. A read
    // error, or false from DescribeLabForm, returns before the builder is reached.
    requests::LabForm form;
    try {
        const core::Recordset rs = core::Db().OpenProc(QStringLiteral("STATION..Get_LaboratoryRequests"),
                                                       {m_idNum, core::StationCode, printGroup, QStringLiteral("1")});
        requests::LabFormHeader header;
        header.hospitalNum = core::CurrentHospitalNumber;
        header.idNum = m_idNum;
        header.patientName = m_pxName;
        header.reference = chargeSlip;
        header.userID = core::ValidatedUserID;
        if (!requests::DescribeLabForm(requests::ReprintVariant(), rs, header, form))
            return;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    requests::BuildLabRequestForm(form);
}

void frmReprintLabForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The window keeps the focus while it is open.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && !QApplication::activeModalWidget())
                activateWindow();
        });
}

namespace requests {

void OpenReprintLabForm()
{
    // The number and name go in before Load, which needs them for its query and the title. The
    // window is local, so each opening reads the list afresh.
    frmReprintLabForm window;
    window.setPxName(core::CurrentPatientName);
    window.setSetIDNum(core::CurrentIDNum);
    window.Load();
    window.exec();
}

} // namespace requests
