/*
 * Builds and runs the modal sheet on which a patient's fluid intake and output are typed, column
 * by column. OpenForPatientList takes the patient from the search list, fills the two labels and
 * calls Form_Load, which sets the date, loads that date's rows and only then starts following date
 * changes. The column index is shared by the box arrays and the Save buttons: 0 to 2 are the
 * shifts, 3 is the 24 hours. Saving and printing take the patient and date from the widgets, so
 * lblID must be set before anything is loaded or saved.
 */
#include "nursing/frmFluid.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/ValidationLoop.h"
#include "mainwindow/frmSearch.h"
#include "nursing/fluiddata.h"
#include "reports/modReports.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>

using core::PxRect;

namespace {

const QString kNotification = QStringLiteral("Notification");
// The heading bands: white bold text on dark teal.
const QString kBand = QStringLiteral("background-color: #006666; color: white; font-weight: bold;");

// Makes an object name in the style of a control array: "txtOral" and 2 give "txtOral(2)".
QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QLabel *addLabel(QWidget *parent, const QString &text, int left, int top, int width, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(PxRect(left, top, width, 285));
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QLabel *addBand(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *band = new QLabel(parent);
    band->setObjectName(name);
    band->setAlignment(Qt::AlignCenter);
    band->setStyleSheet(kBand);
    band->setGeometry(PxRect(left, top, width, 330));
    return band;
}

// The shift headings by client code.
QStringList shiftHeadings(const QString &clientCode)
{
    // The code is compared exactly, case included. A code that matches neither test, an empty one
    // too, gets the 7 AM headings.
    if (clientCode == QLatin1String("QVR"))
        return {QStringLiteral("6 AM - 2 PM"), QStringLiteral("2 PM  - 10 PM"), QStringLiteral("10 PM  -  6 AM")};
    if (clientCode == QLatin1String("IBNA"))
        return {QStringLiteral("8 AM - 4 PM"), QStringLiteral("4 PM  - 12 AM"), QStringLiteral("12 AM  -  8 AM")};
    return {QStringLiteral("7 AM - 3 PM"), QStringLiteral("3 PM  - 11 PM"), QStringLiteral("11 PM  -  7 AM")};
}

// The left edge of a column's boxes: the shifts side by side, the 24 hours in its frame.
constexpr int kColumnLeft[4] = {1800, 3540, 5280, 150};
// The shift columns are 1740 apart, which is this width plus a gap of 140: 1800 + 1740 = 3540 and
// 3540 + 1740 = 5280. A new width needs new left edges as well.
constexpr int kBoxWidth = 1600;

} // namespace

frmFluid::frmFluid(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFluid"));
    setWindowTitle(QStringLiteral("Fluid Intake and Output Entry"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(core::PxSize(9600, 6660));
    build();
    // Escape would drop what was typed: the sheet is left by its buttons.
    auto *keys = new ui::KeyPreview(this);
    keys->keepApostrophes();
    keys->onEscape([] {});
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmFluid::build()
{
    auto *info = new QGroupBox(QStringLiteral("Patient Information"), this);
    info->setObjectName(QStringLiteral("fraPatient"));
    info->setGeometry(PxRect(120, 60, 9360, 900));
    addLabel(info, QStringLiteral("Patient Name:"), 150, 390, 1250);
    lblPatient = new QLabel(info);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    lblPatient->setFrameShape(QFrame::Panel);
    lblPatient->setFrameShadow(QFrame::Sunken);
    lblPatient->setGeometry(PxRect(1500, 360, 4800, 315));
    addLabel(info, QStringLiteral("Admission No.:"), 6450, 390, 1350);
    lblID = new QLabel(info);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->setFrameShape(QFrame::Panel);
    lblID->setFrameShadow(QFrame::Sunken);
    lblID->setGeometry(PxRect(7800, 360, 1400, 315));

    addLabel(this, QStringLiteral("Date:"), 240, 1140, 600);
    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setGeometry(PxRect(900, 1110, 1700, 315));

    // The bands are as wide as the column step, 1600 + 140 = 1740, so neighbours touch and read as
    // one strip.
    for (int i = 0; i < 3; ++i)
        Label29[i] = addBand(this, indexed("Label29", i), kColumnLeft[i], 1560, kBoxWidth + 140);

    auto *fraTotal = new QFrame(this);
    fraTotal->setObjectName(QStringLiteral("fraTotal"));
    fraTotal->setFrameShape(QFrame::Box);
    fraTotal->setGeometry(PxRect(7140, 1500, 1900, 4440));
    // The frame's top is 1500, so a top of 60 inside it lands at 1560, level with the shift bands.
    lblTotalHeading = addBand(fraTotal, QStringLiteral("lblTotalHeading"), 0, 60, 1900);
    lblTotalHeading->setText(QStringLiteral("24 Hrs. TOTAL"));

    // The boxes pointer leads to the first element of a member array, so the loop below can store
    // a new box straight into txtOral, txtUrine and the rest.
    struct Row {
        QLineEdit **boxes;
        const char *name;
        const char *label;
        int top;
    };
    const Row rows[7] = {
        {txtOral, "txtOral", "Oral:", 2280},          {txtParenteral, "txtParenteral", "Parenteral:", 2680},
        {txtInputTotal, "txtInputTotal", "Total:", 3080}, {txtUrine, "txtUrine", "Urine:", 3840},
        {txtDrainage, "txtDrainage", "Drainage:", 4240}, {txtOthers, "txtOthers", "Others:", 4640},
        {txtOutputTotal, "txtOutputTotal", "Total:", 5040},
    };
    addLabel(this, QStringLiteral("INPUT"), 240, 1980, 1400, true);
    addLabel(this, QStringLiteral("OUTPUT"), 240, 3540, 1400, true);
    for (const Row &r : rows) {
        addLabel(this, QString::fromLatin1(r.label), 480, r.top + 30, 1250);
        for (int i = 0; i < 4; ++i) {
            // The 24-hour boxes are children of the frame, so their tops count from its edge: the
            // Oral row at 2280 becomes 780 there and still lines up with the shift boxes.
            QWidget *parent = i == 3 ? static_cast<QWidget *>(fraTotal) : this;
            const int top = i == 3 ? r.top - 1500 : r.top;
            auto *box = new QLineEdit(parent);
            box->setObjectName(indexed(r.name, i));
            box->setGeometry(PxRect(kColumnLeft[i], top, kBoxWidth, 315));
            r.boxes[i] = box;
        }
    }
    for (int i = 0; i < 4; ++i) {
        QWidget *parent = i == 3 ? static_cast<QWidget *>(fraTotal) : this;
        cmdSave[i] = new QPushButton(QStringLiteral("Save"), parent);
        cmdSave[i]->setObjectName(indexed("cmdSave", i));
        // The button is 1100 wide and starts 250 in, which centres it under a box of 1600 (250 +
        // 1100 + 250).
        cmdSave[i]->setGeometry(PxRect(kColumnLeft[i] + 250, i == 3 ? 5520 - 1500 : 5520, 1100, 375));
        // The index is captured by value, so a button keeps its own column number after the loop
        // has moved on.
        connect(cmdSave[i], &QPushButton::clicked, this, [this, i] { onSave(i); });
    }
    const char *captions[3] = {"Close", "Print", "Print All"};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(indexed("Command1", i));
        Command1[i]->setGeometry(PxRect(5160 + i * 1260, 6120, 1200, 405));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { onCommand(i); });
    }
    // Close gives up auto-default so that Enter pressed in a box cannot pick it and shut the
    // sheet.
    Command1[0]->setAutoDefault(false);
}

void frmFluid::OpenForPatientList()
{
    frmSearch *list = frmSearch::Instance();
    // Row 0 counts as no selection: without a search window, or with a row below 1, the key stays
    // empty and the message below ends the call.
    const int row = list ? list->MSHFlexList->Row() : 0;
    const QString key = row >= 1 ? list->MSHFlexList->TextMatrix(row, 1) : QString();
    // Without a patient the sheet would be saved under an empty number, shared by nobody.
    if (key.trimmed().isEmpty()) {
        core::MsgBox(QStringLiteral("Please select a patient from the patient list first."), core::vbInformation,
                     kNotification);
        return;
    }
    // The sheet lives on the stack and exec returns only once it is closed, so nothing has to
    // delete it.
    frmFluid sheet(QApplication::activeWindow());
    sheet.lblID->setText(key);
    // A key that is not empty proves that list is set, so it is used here without another test.
    sheet.lblPatient->setText(list->MSHFlexList->TextMatrix(row, 2) + QStringLiteral(", ") +
                              list->MSHFlexList->TextMatrix(row, 3) + QLatin1Char(' ') +
                              list->MSHFlexList->TextMatrix(row, 4));
    // Has to follow the labels, because loading the sheet reads the admission number from lblID.
    sheet.Form_Load();
    sheet.exec();
}

void frmFluid::Form_Load()
{
    const QStringList headings = shiftHeadings(modSettings::ClientCode);
    for (int i = 0; i < 3; ++i)
        Label29[i]->setText(headings.at(i));
    // If the server's date cannot be had, the error is shown, the date box keeps the date it had,
    // and that date's sheet is loaded.
    try {
        modGlobals::GetServerDate();
        dtpDate->setDate(core::ServerDate.date());
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    LoadFluidSheet(dtpDate->date());
    // Connected after setDate and the first load, so that setting the server's date does not load
    // the sheet twice. UniqueConnection keeps another Form_Load from adding a second connection,
    // which would load the sheet twice on a date change.
    connect(dtpDate, &QDateEdit::dateChanged, this, &frmFluid::LoadFluidSheet, Qt::UniqueConnection);
}

// Gives the date as the text under which a column is saved and a sheet printed. LoadFluidSheet
// builds its key with the same pattern and the C locale, so the text does not vary with the user's
// regional settings; the two must be changed together.
QString frmFluid::dateText() const
{
    return QLocale::c().toString(dtpDate->date(), QStringLiteral("MM/dd/yyyy"));
}

void frmFluid::ClearFluidSheet()
{
    for (int i = 0; i < 4; ++i)
        for (QLineEdit *box : {txtOral[i], txtParenteral[i], txtInputTotal[i], txtUrine[i], txtDrainage[i],
                               txtOthers[i], txtOutputTotal[i]})
            box->clear();
}

void frmFluid::LoadFluidSheet(const QDate &date)
{
    // Cleared first because only columns with a stored row are filled below. Otherwise a column
    // without one would keep the figures of the date shown before.
    ClearFluidSheet();
    try {
        const QList<nursing::fluiddata::StoredRow> rows =
            nursing::fluiddata::ReadSheet(lblID->text(), QLocale::c().toString(date, QStringLiteral("MM/dd/yyyy")));
        for (const nursing::fluiddata::StoredRow &row : rows) {
            bool ok = false;
            // Blanks around the number are accepted, so " 2 " is column 2, while an empty,
            // non-numeric or out-of-range shift such as "4" is refused. The test must come before
            // the boxes are touched, since i indexes arrays of four.
            const int i = row.shift.trimmed().toInt(&ok);
            if (!ok || i < 0 || i > 3)
                throw core::DbError(QStringLiteral("The stored fluid sheet has a row of shift \"") + row.shift +
                                    QStringLiteral("\", which is no column of the sheet."));
            const nursing::fluiddata::Column &v = row.values;
            txtOral[i]->setText(v.oral);
            txtParenteral[i]->setText(v.parenteral);
            txtInputTotal[i]->setText(v.inputTotal);
            txtUrine[i]->setText(v.urine);
            txtDrainage[i]->setText(v.drainage);
            txtOthers[i]->setText(v.others);
            txtOutputTotal[i]->setText(v.outputTotal);
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// Collects the seven boxes of a column as raw text. The values meet the struct's fields by
// position alone, so the order here must follow its declaration; two swapped entries would still
// compile and be saved under the wrong heading.
nursing::fluiddata::Column frmFluid::column(int i) const
{
    return {txtOral[i]->text(),     txtParenteral[i]->text(), txtInputTotal[i]->text(), txtUrine[i]->text(),
            txtDrainage[i]->text(), txtOthers[i]->text(),     txtOutputTotal[i]->text()};
}

// Saves only the column whose button was pressed; what was typed in the other columns stays on the
// screen, unsaved.
void frmFluid::onSave(int shift)
{
    if (!corewindows::ValidateUserLoop(QStringLiteral("Invalid user information. \r\n"
                                                      "Do you really want to save this transaction?"),
                                       0, core::vbQuestion))
        return;
    try {
        nursing::fluiddata::ReplaceColumn(lblID->text(), dateText(), shift, column(shift), core::ValidatedUserID);
    } catch (const std::exception &e) {
        // Leaving here skips the success message and keeps the typed figures in their boxes for
        // another try.
        modGlobals::ShowErrorMessage(e);
        return;
    }
    core::MsgBox(QStringLiteral("Record updated."), core::vbInformation, kNotification);
}

void frmFluid::onCommand(int index)
{
    if (index == 0) {
        close();
        return;
    }
    // These texts are all the report is given, so figures typed but not saved are not passed to
    // it. They are read before the sheet closes.
    const QString key = lblID->text();
    // Print All sends the word ALL where Print sends the date of the sheet.
    const QString date = index == 2 ? QStringLiteral("ALL") : dateText();
    const QString patient = lblPatient->text();
    close();
    try {
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\FluidInOut.RPT"),
                               {key, date, patient});
        modGlobals::ShowReport(false, QStringLiteral("Fluid Intake and Output Sheet"), false, false);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}
