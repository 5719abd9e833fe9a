/*
 * Shows four fixed instructions with an OK and a REPRINT button, and on REPRINT puts the
 * laboratory form together again from the database. The constructor lays out the widgets and wires
 * the buttons. RebuildLabRequestForm joins the values held in m_header with the global station
 * code and request reference, reads the posted exams and passes the described form to the builder.
 * The header therefore has to be set before REPRINT can be clicked.
 */
#include "requests/frmPrintRequestForm.h"
#include "ui/StandardIcon.h"

#include "components/clsCurrentuser.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "requests/LabFormBuilder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using core::TrimBlanks;

frmPrintRequestForm::frmPrintRequestForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintRequestForm"));
    setWindowTitle(QStringLiteral("Printing of Request Form"));
    // CustomizeWindowHint with just the title hint leaves out the close button, so with the mouse
    // the window is left through OK or REPRINT.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    setPalette(pal);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ui::StandardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    const char *texts[4] = {
        "Printing of request form is now being sent to the printer. Depending on the speed of your printer, it may "
        "take a minute or two before the request form is printed.",
        "If the request form is printed, click OK.",
        "If the request form did not print, click REPRINT.",
        "Make sure that the printer is properly connected to the computer and is turned-on before you click the "
        "REPRINT button."};
    auto *grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 4, 1, Qt::AlignTop);
    for (int i = 0; i < 4; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(texts[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setWordWrap(true);
        grid->addWidget(Label1[i], i, 1);
    }
    QFont bold = Label1[3]->font();
    bold.setBold(true);
    Label1[3]->setFont(bold);
    cmdOption[0] = new QPushButton(QStringLiteral("OK"), this);
    cmdOption[0]->setObjectName(QStringLiteral("cmdOption_0"));
    cmdOption[1] = new QPushButton(QStringLiteral("REPRINT"), this);
    cmdOption[1]->setObjectName(QStringLiteral("cmdOption_1"));
    // Created without a parent; addLayout below hands it to the grid, in row 4 under the four
    // texts and across both columns.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    grid->addLayout(buttons, 4, 0, 1, 2);
    setFixedWidth(480);
    connect(cmdOption[0], &QPushButton::clicked, this, &QDialog::accept);
    // Both buttons end in accept, so the dialog's result does not tell OK from REPRINT. The window
    // also closes after a rebuild that stopped at an error message.
    connect(cmdOption[1], &QPushButton::clicked, this, [this] {
        RebuildLabRequestForm();
        accept();
    });
}

void frmPrintRequestForm::RebuildLabRequestForm()
{
    // Declared outside the try block because the builder uses it after the block has ended.
    requests::LabForm form;
    try {
        const QString user = components::SessionUser ? components::SessionUser->EmployeeCode() : QString();
        // A name that is absent from m_header gives an empty string rather than an error.
        const auto box = [this](const char *name) { return m_header.value(QString::fromLatin1(name)); };
        // The reference is trimmed for the query, while the header below receives it as stored.
        const core::Recordset rs =
            core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_LaboratoryExamPosted"),
                                {box("txtId"), core::StationCode, TrimBlanks(core::RequestReferenceNum),
                                 QStringLiteral("1")});
        requests::LabFormHeader header;
        header.hospitalNum = box("txtPno");
        header.idNum = box("txtId");
        header.patientName = box("txtPatient");
        header.age = box("txtAge");
        header.sex = box("txtSex");
        header.room = box("txtRoom");
        header.doctorName = box("txtDoctor2");
        header.reference = core::RequestReferenceNum;
        header.userID = user;
        // A false result ends the rebuild without a message, and no form is built.
        if (!requests::DescribeLabForm(requests::PrintConfirmationVariant(), rs, header, form))
            return;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    requests::BuildLabRequestForm(form);
}
