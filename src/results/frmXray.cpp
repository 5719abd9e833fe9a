/*
 * Shows a patient's radiology results in a modal window, with a grid above and the text of the
 * clicked row below. Each menu entry passes its type code to inquiry, which checks the user's
 * right, stores the code in core::InquiryExamType and calls ShowRadiologyInquiry. That shared
 * value then selects both the caption and the stored procedure, so it must be set before the
 * window is loaded. Form_Load reads all rows once, and a click afterwards only copies text already
 * in the grid, without going back to the database.
 */
#include "results/frmXray.h"

#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modUserRights.h"
#include "ui/FlexGrid.h"
#include "ui/RtfReader.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

using core::PxRect;

namespace {
constexpr int kWidth = 10920;
constexpr int kHeight = 7320;

QString procedureFor(const QString &examType)
{
    if (examType == QLatin1String("XR"))
        return QStringLiteral("STATION..Nurse_GetXray");
    if (examType == QLatin1String("US"))
        return QStringLiteral("STATION..Nurse_GetUltra");
    if (examType == QLatin1String("CT"))
        return QStringLiteral("STATION..Nurse_GetCT");
    // An unknown type yields an empty name, which Form_Load takes as the sign to open nothing.
    return QString();
}

QString captionFor(const QString &examType)
{
    if (examType == QLatin1String("US"))
        return QStringLiteral("Ultrasound Examination Inquiry");
    if (examType == QLatin1String("CT"))
        return QStringLiteral("Ct-Scan Examination Inquiry");
    // Any type other than US and CT gets the x-ray caption, so an unknown type shows this title
    // above a blank list.
    return QStringLiteral("Xray Examination Inquiry");
}
} // namespace

frmXray::frmXray(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmXray"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(core::PxSize(kWidth, kHeight));

    Frame1 = new QGroupBox(QStringLiteral("List of Examinations with Results"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(PxRect(120, 60, kWidth - 240, 3720));
    mshflexXray = new ui::FlexGrid(Frame1);
    mshflexXray->setObjectName(QStringLiteral("mshflexXray"));
    mshflexXray->setGeometry(PxRect(120, 300, kWidth - 480, 3300));
    connect(mshflexXray, &ui::FlexGrid::Click, this, &frmXray::gridClick);

    Frame2 = new QGroupBox(QStringLiteral("INTERPRETATIONS"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(PxRect(120, 3840, kWidth - 240, 2760));
    txtXrayInterp = new QPlainTextEdit(Frame2);
    txtXrayInterp->setObjectName(QStringLiteral("txtXrayInterp"));
    txtXrayInterp->setReadOnly(true);
    txtXrayInterp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtXrayInterp->setGeometry(PxRect(120, 300, kWidth - 480, 2340));

    cmdOption[1] = new QPushButton(QStringLiteral("&Exit"), this);
    cmdOption[0] = new QPushButton(QStringLiteral("&Print"), this);
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption(%1)").arg(i));
        // Keeps Enter from pressing a button merely because it is in the dialog.
        cmdOption[i]->setAutoDefault(false);
    }
    cmdOption[1]->setGeometry(PxRect(kWidth - 1440, 6720, 1320, 435));
    cmdOption[0]->setGeometry(PxRect(kWidth - 2880, 6720, 1320, 435));
    // Print has no action and stays hidden.
    cmdOption[0]->setVisible(false);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmXray::Form_Load()
{
    ui::FlexGrid &grid = *mshflexXray;
    grid.Clear();
    grid.setCols(9);
    grid.setRows(2);
    const int widths[8] = {1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500};
    grid.setColWidth(0, 1);
    // Column 0 is a thin strip, and its width is added to each of the others: with 1 read back,
    // column 1 gets 1000 + 1 = 1001 and column 2 gets 3001. The array starts at 0 while the
    // columns start at 1, hence c - 1.
    for (int c = 1; c <= 8; ++c)
        grid.setColWidth(c, grid.ColWidth(0) + widths[c - 1]);
    const QString procedure = procedureFor(core::InquiryExamType);
    if (procedure.isEmpty())
        return;
    const core::Recordset records = core::Db().OpenProc(procedure, {core::CurrentHospitalNumber});
    // The rows must be in the grid before the loop below, which rewrites column 8 from row 1 on,
    // row 0 being the header. gridClick relies on this, as it shows the cell unchanged.
    grid.setDataSource(records);
    // The interpretation as its plain text: the departments store rich text.
    for (int r = 1; r < grid.Rows(); ++r)
        grid.setTextMatrix(r, 8, ui::RtfReader::PlainText(grid.TextMatrix(r, 8)));
}

void frmXray::gridClick()
{
    // A click on the header, or in a grid with no data row, leaves the interpretation as it was.
    if (mshflexXray->Rows() > 1 && mshflexXray->Row() >= 1)
        txtXrayInterp->setPlainText(mshflexXray->TextMatrix(mshflexXray->Row(), 8));
}

namespace results {

namespace {
void inquiry(const QString &examType)
{
    try {
        if (!modGlobals::HasUserRight(QStringLiteral("10"), QString(), 0)) {
            core::MsgBox(QStringLiteral("Sorry, you don't have access right to View Results."), core::vbInformation,
                         QStringLiteral("Notification"));
            return;
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    // Set only once the right is confirmed, so a refusal or a failed check leaves the previous
    // type in place.
    core::InquiryExamType = examType;
    ShowRadiologyInquiry();
}
} // namespace

void ShowRadiologyInquiry()
{
    // The window lives on the stack: exec blocks until it is closed, and then it is destroyed with
    // its rows. A load error returns before exec, so the user sees the message and no half-filled
    // window.
    frmXray window;
    window.setWindowTitle(captionFor(core::InquiryExamType));
    try {
        window.Form_Load();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    window.exec();
}

void XrayInquiry()
{
    inquiry(QStringLiteral("XR"));
}

void UltrasoundInquiry()
{
    inquiry(QStringLiteral("US"));
}

void CTInquiry()
{
    inquiry(QStringLiteral("CT"));
}

} // namespace results
