/*
 * Builds the chart's clinical summary tab and writes the summary of one confinement into the
 * chart's text box. Loading fills the personal labels and the list of confinements; View writes
 * the current row's admission data, medicines and exams, and Print opens a report for the row last
 * clicked. These steps share the global patient search object: viewing a confinement loads it
 * there, so the build ends by loading the chart's own admission again. A number ending in B is
 * treated as an out-patient visit and read from a separate record.
 */
#include "nursing/ClinicalSummary.h"
#include "ui/StandardIcon.h"

#include "chart/frmFinal.h"
#include "components/clsConfinement.h"
#include "components/clsConfinementResults.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "nursing/clinicalsummarydata.h"
#include "reports/modReports.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

using core::PxRect;
using core::TrimBlanks;

namespace nursing {

namespace {

constexpr qint32 kBlue = 0xFF0000;  // RGB(0, 0, 255) as a 0x00BBGGRR value
constexpr qint32 kBlack = 0;
const QString kArial = QStringLiteral("Arial");
const QString kCourier = QStringLiteral("Courier New");
const QString kCorsiva = QStringLiteral("Monotype Corsiva");
const QString kBreak = QStringLiteral("\r\n");
// The bars part five columns and < aligns a heading to the left. The first column has no heading,
// so the data starts at column 1.
const QString kFormat = QStringLiteral(" |<Admision No. |<Admision Date/Time     |<Discharged Date/Time |<Room No.");

// A negative count gives an empty string, which lets callers pass a computed difference unchecked.
QString blanks(int n)
{
    return QString(qMax(n, 0), QLatin1Char(' '));
}

// The blanks that centre `text` on `column`: half the length rounds to even;
// a count below zero writes none.
QString centred(const QString &text, int column)
{
    // "Clinical Summary" has 16 characters, so on column 70 it gets 70 - 8 = 62 blanks. On column
    // 40, 5 characters give 37.5 and thus 38 blanks, while 3 characters give 38.5 and also 38.
    return blanks(legacy::CInt(column - text.size() / 2.0)) + text;
}

QString pad(const QString &text, int width)
{
    return modGlobals::PadRightText(text, qint16(width), 1);
}

// Takes off trailing blanks alone; leading blanks and other white space stay.
QString rightTrimmed(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// A list date "mm/dd/yyyy hh:mm:ss AM/PM" as "mm/dd/yyyy"; other text stays.
QString dateOnly(const QString &text)
{
    const QString t = TrimBlanks(text);
    // The C locale reads AM and PM the same way whatever language the station is set to.
    const QLocale c = QLocale::c();
    // The patterns are tried in turn and the first valid one wins. "7/4/2020 1:05:00 PM" comes out
    // as "07/04/2020", so short and padded dates look alike in the summary.
    for (const QString &f : {QStringLiteral("MM/dd/yyyy hh:mm:ss AP"), QStringLiteral("M/d/yyyy h:mm:ss AP"),
                             QStringLiteral("MM/dd/yyyy")}) {
        const QDateTime d = c.toDateTime(t, f);
        if (d.isValid())
            return c.toString(d, QStringLiteral("MM/dd/yyyy"));
    }
    return t;
}

QString birthText(const QDateTime &birth)
{
    // The zero date stands for no birth date; without this test it would be printed as if it were
    // a real one.
    if (!birth.isValid() || birth == core::ZeroDate())
        return QString();
    return rightTrimmed(legacy::Format(birth));
}

QLabel *addLabel(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    // Plain text keeps Qt from reading a name or address that contains markup characters as rich
    // text.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(PxRect(left, top, width, 250));
    return l;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, int top)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // The buttons form a column to the right of the text box, which ends at 60 + 10340 = 10400.
    // Callers choose the top alone; tops 480 apart leave a gap of 80.
    b->setGeometry(PxRect(10500, top, 1200, 400));
    return b;
}

// Gives the name of a control array's member: "lblClinHEad" and 9 become "lblClinHEad(9)".
QString indexed(const char *name, int i)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

} // namespace

ClinicalSummary *ClinicalSummary::For(frmFinal &chart)
{
    // The chart's direct child of this name is the tab built earlier, so repeated calls never add
    // a second set of controls to the page.
    if (auto *s = chart.findChild<ClinicalSummary *>(QStringLiteral("ClinicalSummaryTab"), Qt::FindDirectChildrenOnly))
        return s;
    return new ClinicalSummary(chart);
}

// The chart is the Qt parent and deletes this object with itself, so the reference to the chart
// stays valid. The object name must match the one For searches by.
ClinicalSummary::ClinicalSummary(frmFinal &chart) : QObject(&chart), m_chart(chart)
{
    setObjectName(QStringLiteral("ClinicalSummaryTab"));
    build();
}

void ClinicalSummary::build()
{
    QWidget *tab = m_chart.tabSSTab1->widget(6);
    lblClinHEad[10] = addLabel(tab, indexed("lblClinHEad", 10), QStringLiteral("Clinical Summary"), 600, 60, 4000);
    QFont title = lblClinHEad[10]->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 2);
    lblClinHEad[10]->setFont(title);
    Image1 = new QLabel(tab);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(PxRect(90, 30, 400, 400));
    Image1->setPixmap(ui::StandardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));

    Frame1 = new QGroupBox(tab);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(PxRect(60, 420, 4700, 2560));
    lblClinHEad[0] = addLabel(Frame1, indexed("lblClinHEad", 0), QStringLiteral("PERSONAL INFORMATION"), 120, 90, 4400);
    QFont bold = lblClinHEad[0]->font();
    bold.setBold(true);
    lblClinHEad[0]->setFont(bold);
    Line1 = new QFrame(Frame1);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(PxRect(120, 360, 4460, 30));
    const char *const captions[8] = {"ADDRESS :",      "BIRTH PLACE :", "NATIONALITY :", "RELIGION :",
                                     "CIVIL STATUS :", "SPOUSE :",      "FATHER :",      "MOTHER :"};
    // Slots of the value labels, in the order of the captions above. The captions take slots 1 to
    // 8, so "BIRTH PLACE :" is slot 2 and its value slot 12. LoadClinicalSummary writes to these
    // same numbers, so a change here must be made there too.
    const int values[8] = {9, 12, 13, 14, 15, 16, 17, 18};
    for (int i = 0; i < 8; ++i) {
        // Rows are 255 apart and labels 250 high, so they do not overlap. The last row starts at
        // 2235 and ends at 2485, inside the frame's height of 2560.
        const int top = 450 + i * 255;
        lblClinHEad[i + 1] =
            addLabel(Frame1, indexed("lblClinHEad", i + 1), QString::fromLatin1(captions[i]), 120, top, 1500);
        lblClinHEad[i + 1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel *value = addLabel(Frame1, indexed("lblClinHEad", values[i]), QString(), 1700, top, 2900);
        value->setFont(bold);
        lblClinHEad[values[i]] = value;
    }

    Frame4 = new QGroupBox(tab);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(PxRect(4820, 420, 6900, 2560));
    mshflexClin = new ui::FlexGrid(Frame4);
    mshflexClin->setObjectName(QStringLiteral("mshflexClin"));
    mshflexClin->setGeometry(PxRect(90, 150, 6720, 2320));
    mshflexClin->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(mshflexClin, &ui::FlexGrid::Click, this, &ClinicalSummary::mshflexClin_Click);

    // The text box belongs to the chart and is just placed here. Wrapping is off because the
    // summary lines up its columns with blanks, and a wrapped line would break them.
    m_chart.rtbClinical->setGeometry(PxRect(60, 3060, 10340, 2300));
    m_chart.rtbClinical->setLineWrapMode(QTextEdit::NoWrap);

    cmdClinical[0] = addButton(tab, indexed("cmdClinical", 0), QStringLiteral("&View"), 3060);
    cmdClinicalOption[0] = addButton(tab, indexed("cmdClinicalOption", 0), QStringLiteral("Refresh"), 3540);
    cmdClinicalOption[1] = addButton(tab, indexed("cmdClinicalOption", 1), QStringLiteral("Print"), 4020);
    // Print needs the number that a click on the list stores, so it stays off until then.
    cmdClinicalOption[1]->setEnabled(false);
    connect(cmdClinical[0], &QPushButton::clicked, this, &ClinicalSummary::cmdClinical_Click);
    connect(cmdClinicalOption[0], &QPushButton::clicked, this, [this] { cmdClinicalOption_Click(0); });
    connect(cmdClinicalOption[1], &QPushButton::clicked, this, [this] { cmdClinicalOption_Click(1); });
    // The tab may already be showing: what is added to it shows now.
    for (QWidget *w : std::initializer_list<QWidget *>{lblClinHEad[10], Image1, Frame1, Frame4, cmdClinical[0],
                                                      cmdClinicalOption[0], cmdClinicalOption[1]})
        w->show();
    // Gives the list its columns and blank row before anything is loaded.
    resetList();
}

// The last character decides, in either case and after trimming: "1234b " counts as an out-patient
// number.
bool ClinicalSummary::outpatientChart() const
{
    return TrimBlanks(m_chart.txtId->text()).endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

// Leaves one heading row and one blank row. LoadClinicalSummary relies on that blank row: an empty
// cell at row 1, column 1 tells it that the first record has not been placed yet.
void ClinicalSummary::resetList()
{
    mshflexClin->Clear();
    mshflexClin->setCols(5);
    mshflexClin->setRows(2);
    mshflexClin->setFormatString(kFormat);
    mshflexClin->setColWidth(0, 1);
    const int widths[5] = {1, 2500, 4000, 4000, 1000};
    for (int c = 1; c < 5; ++c)
        mshflexClin->setColWidth(c, widths[c]);
}

void ClinicalSummary::progress(int position, int count)
{
    // The division is done in double: record 1 of 3 shows 33, where whole numbers would show 0
    // until the last record. The count must not be zero; callers are inside a loop over its
    // records.
    m_chart.ProgressBarMeter->setValue(int(double(position) / count * 100));
    // Painted now, without handling events: no click can re-enter the build.
    m_chart.ProgressBarMeter->repaint();
}

// Fills the tab for the chart's patient. The old summary and list are cleared first, so an error
// on the way leaves no other patient's confinements on show. Errors pass to the caller.
void ClinicalSummary::LoadClinicalSummary()
{
    m_chart.rtbClinical->clear();
    resetList();

    components::clsPatientSearch &search = *components::PatientSearch;
    components::AdmissionPatient *patient = nullptr;
    QDateTime admitted;
    if (!outpatientChart()) {
        patient = &search.Admission().Patient;
        admitted = search.Admission().AdmissionDate;
    } else {
        // The out-patient record itself, never an object left from another load.
        components::clsOutPatient &visit = search.PatientClass().clsOutPatient;
        // The visit is opened when the loaded one has another number. If that fails, the shared
        // record is replaced by an empty one, so the labels turn blank instead of showing someone
        // else.
        if (TrimBlanks(visit.IDNum).compare(TrimBlanks(m_chart.txtId->text()), Qt::CaseInsensitive) != 0 &&
            !visit.OpenOutPatient(m_chart.txtId->text(), m_chart.txtPno->text()))
            visit = components::clsOutPatient();
        patient = &visit.Patient;
        admitted = visit.AdmissionDate;
    }
    // The pointer leads into the shared search object, so the refresh changes the shared record
    // itself and not a copy. It has to come before the labels read the fields.
    patient->Refresh();
    lblClinHEad[9]->setText(TrimBlanks(patient->Address.CompleteAddress));
    lblClinHEad[12]->setText(patient->BirthPlace);
    lblClinHEad[13]->setText(patient->Nationality.Description);
    lblClinHEad[14]->setText(patient->Religion.Description);
    lblClinHEad[15]->setText(patient->CivilStatus.Description);
    lblClinHEad[16]->setText(patient->Spouse.SpouseName);
    lblClinHEad[17]->setText(patient->Father.FatherName);
    lblClinHEad[18]->setText(patient->Mother.MotherName);

    const core::Recordset rs = components::ConfinementService->GetConfinementPeriod(
        core::Db().ConnectionString(), m_chart.txtPno->text(), admitted);
    // Without confinements the blank row stays, and the list and View are switched off so that no
    // empty number can be viewed. A later load that finds rows switches both on again.
    if (rs.RecordCount() == 0) {
        mshflexClin->setFormatString(kFormat);
        mshflexClin->setRows(2);
        mshflexClin->setEnabled(false);
        cmdClinical[0]->setEnabled(false);
        return;
    }
    mshflexClin->setEnabled(true);
    cmdClinical[0]->setEnabled(true);
    const int count = rs.RecordCount();
    const QString columns[4] = {QStringLiteral("Admision No."), QStringLiteral("Admision Date/Time"),
                                QStringLiteral("Discharged Date/Time"), QStringLiteral("Room")};
    // Moving through the rows changes the recordset, so the loop works on a copy that is not
    // const.
    core::Recordset row = rs;
    for (int n = 1; !row.EOF_(); ++n, row.MoveNext()) {
        progress(n, count);
        int r = 1;
        // The first record goes into the blank row and each later one gets a new row at the end:
        // three records leave four rows, heading included.
        if (!mshflexClin->TextMatrix(1, 1).isEmpty()) {
            mshflexClin->setRows(mshflexClin->Rows() + 1);
            r = mshflexClin->Rows() - 1;
        }
        for (int c = 0; c < 4; ++c)
            mshflexClin->setTextMatrix(r, c + 1, row.text(columns[c]));
    }
    // Makes the first confinement current, so View has a row to read without a click.
    mshflexClin->setRow(1);
}

// Stores the clicked row's number for Print. Print uses this stored number and not the row that is
// current when it is pressed, whereas View reads the current row itself.
void ClinicalSummary::mshflexClin_Click()
{
    cmdClinicalOption[1]->setEnabled(false);
    SummaryIDNum.clear();
    SummaryIDNum = mshflexClin->TextMatrix(mshflexClin->Row(), 1);
    cmdClinicalOption[1]->setEnabled(true);
}

void ClinicalSummary::cmdClinical_Click()
{
    const int r = mshflexClin->Row();
    // Qt does not support exceptions leaving a slot, so an error of the build is shown here. By
    // then the build has already loaded the chart's own admission again.
    try {
        BuildClinicalSummary(mshflexClin->TextMatrix(r, 1), mshflexClin->TextMatrix(r, 2),
                             mshflexClin->TextMatrix(r, 3));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// Index 0 refreshes, any other index prints the stored confinement.
void ClinicalSummary::cmdClinicalOption_Click(int index)
{
    try {
        if (index == 0)
            LoadClinicalSummary();
        else
            PrintClinicalSummary(TrimBlanks(SummaryIDNum));
    } catch (const std::exception &e) {
        // The Print button keeps the state it had.
        modGlobals::ShowErrorMessage(e);
        return;
    }
    // Reached when the refresh or the print succeeded. Print then stays off until a row is clicked
    // again, which after a refresh also means that the number comes from the new list.
    cmdClinicalOption[1]->setEnabled(false);
}

void ClinicalSummary::PrintClinicalSummary(const QString &idNum)
{
    modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\Clinical_Summary.RPT"),
                           {idNum, modSettings::HospitalAddress});
    modGlobals::ShowReport(false, QStringLiteral("Clinical Summary"), false, false);
}

// Appends one stretch of text in one font, size and colour, so a line with a blue label and a
// black value takes two calls. The text brings its own line break.
void ClinicalSummary::run(const QString &text, int size, const QString &font, qint32 colour, bool italic)
{
    modGlobals::AppendChartTextTo(m_chart.rtbClinical, text, qint16(size), font, colour, italic, false);
}

// Takes the numbers from the chart's own boxes and not from anything the build remembers, so it
// also works after a build that stopped half-way.
void ClinicalSummary::reloadChartAdmission()
{
    components::clsPatientSearch &search = *components::PatientSearch;
    if (outpatientChart())
        search.PatientClass().clsOutPatient.OpenOutPatient(m_chart.txtId->text(), m_chart.txtPno->text());
    // The shared checks read the loaded admission, which the header also
    // loads for an out-patient chart: an in-patient confinement viewed from
    // it must not stay there.
    search.ValidateAdmission(m_chart.txtId->text());
}

// Writes the summary from top to bottom: title, patient, confinement, medicines, then three kinds
// of exam. The two dates are the list's display text and are not read again from the database.
// Errors pass to the caller after the reload below.
void ClinicalSummary::BuildClinicalSummary(const QString &idNum, const QString &admitted, const QString &discharged)
{
    // However the build ends, the chart's own admission is the loaded one again.
    struct Restore {
        ClinicalSummary *self;
        // A destructor runs on a normal return and on an exception alike. The error is caught
        // inside because an exception that leaves a destructor ends the program.
        ~Restore()
        {
            try {
                self->reloadChartAdmission();
            } catch (const std::exception &e) {
                modGlobals::ShowErrorMessage(e);
            }
        }
    } restore{this};

    // The restore object must exist before the first load further down; declared later, it would
    // miss an error thrown by that load.
    m_chart.rtbClinical->clear();
    run(kBreak, 14, kArial, kBlue);
    run(centred(TrimBlanks(modSettings::HospitalName), 40) + kBreak, 10, kCourier, kBlack);
    run(centred(TrimBlanks(modSettings::HospitalAddress), 40) + kBreak, 10, kCourier, kBlack);
    run(centred(QStringLiteral("Clinical Summary"), 70) + kBreak, 14, kCorsiva, kBlue);
    run(kBreak, 14, kArial, kBlue);

    components::clsPatientSearch &search = *components::PatientSearch;
    // The row's number decides here and not the chart's, so one chart can show both in-patient and
    // out-patient confinements.
    const bool outpatient = TrimBlanks(idNum).endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
    const bool found = outpatient
        ? search.PatientClass().clsOutPatient.OpenOutPatient(idNum, m_chart.txtPno->text())
        : search.ValidateAdmission(idNum);
    // When the record cannot be opened, the patient and confinement parts are left out; medicines
    // and exams are still written, because they are queried by number.
    if (found) {
        const components::clsAdmission &adm = search.Admission();
        const components::clsOutPatient &opd = search.PatientClass().clsOutPatient;
        // Both records have the same patient type, so one reference serves the shared fields.
        // Fields that differ between the two are chosen one by one below.
        const components::AdmissionPatient &p = outpatient ? opd.Patient : adm.Patient;
        // The labels of one column have equal length, 12, 13 and 18 characters, so that they line
        // up in the fixed-width font. The fourth line has a birth date alone and is written after
        // the loop, which therefore stops at three.
        const QString label[4][3] = {{QStringLiteral("Lastname   :"), QStringLiteral("Age         :"),
                                      QStringLiteral("Admission Number :")},
                                     {QStringLiteral("Firstname  :"), QStringLiteral("Sex         :"),
                                      QStringLiteral("Hospital Number  :")},
                                     {QStringLiteral("Middlename :"), QStringLiteral("Civil Status:"),
                                      QStringLiteral("Room/Ward Number :")},
                                     {QStringLiteral("Birthdate  :"), QString(), QString()}};
        const QString value[3][3] = {
            {p.Lastname, outpatient ? p.Age : adm.Age, outpatient ? opd.IDNumber() : adm.IDNumber()},
            {p.FirstName, p.Sex == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female"),
             outpatient ? opd.HospitalNumber : adm.HospitalNumber},
            {p.MiddleName, p.CivilStatus.Description, outpatient ? QStringLiteral("ER/OPD") : adm.Room.Text()}};
        for (int line = 0; line < 3; ++line) {
            run(label[line][0], 10, kCourier, kBlue);
            // The padding keeps the next label in place: 12 characters of label, a blank, 15 of
            // value and a blank put it after 29 characters.
            run(QLatin1Char(' ') + pad(value[line][0], 15), 10, kCourier, kBlack);
            run(QLatin1Char(' ') + label[line][1], 10, kCourier, kBlue);
            run(QLatin1Char(' ') + pad(value[line][1], 10), 10, kCourier, kBlack);
            run(QLatin1Char(' ') + label[line][2], 10, kCourier, kBlue);
            run(QLatin1Char(' ') + value[line][2] + kBreak, 10, kCourier, kBlack);
        }
        run(label[3][0], 10, kCourier, kBlue);
        run(QLatin1Char(' ') + birthText(p.BirthDate) + kBreak, 10, kCourier, kBlack);
        run(QString(57, QLatin1Char('_')) + kBreak, 14, kArial, kBlack);
        run(kBreak, 14, kArial, kBlue);

        // The dates lose their time part here. Admitting doctor and admitting diagnosis stay blank
        // for an out-patient visit, but their labels are still written, so the layout is the same
        // for both.
        const QString confinement[7][2] = {
            {QStringLiteral("Date Admitted        :"), dateOnly(admitted)},
            {QStringLiteral("Date Discharged      :"), dateOnly(discharged)},
            {QStringLiteral("Attending Physician  :"),
             outpatient ? opd.Doctor1.CompleteName : adm.AttendingDoctor1.CompleteName},
            {QStringLiteral("Admitting Doctor     :"), outpatient ? QString() : adm.AdmittingDoctor.CompleteName},
            {QStringLiteral("Admitting Diagnosis  :"), outpatient ? QString() : adm.History.admittingdiagnosis},
            {QStringLiteral("Chief Complaints     :"),
             outpatient ? opd.OPDHistory.ChiefComplaint : adm.History.ChiefComplaint},
            {QStringLiteral("Final Diagnosis      :"),
             outpatient ? opd.OPDHistory.Diagnosis1.Description : adm.History.FinalDiagnosis}};
        for (const auto &line : confinement) {
            run(line[0], 10, kCourier, kBlue, true);
            run(blanks(5) + line[1] + kBreak, 8, kArial, kBlack);
        }
        run(kBreak, 14, kArial, kBlue, true);
    }

    core::Recordset meds = components::ConfinementResultsService->GetConfinementResults(
        core::Db().ConnectionString(), idNum, QStringLiteral("1"));
    clinicalsummarydata::RunPostedMedicines(m_chart.txtId->text());
    // The heading is written when there are rows, and its last line carries no break of its own.
    if (meds.RecordCount() > 0) {
        run(QStringLiteral("Medications :") + kBreak, 10, kArial, kBlue, true);
        run(blanks(7) + pad(QStringLiteral("Rx Date"), 14) + blanks(3) + pad(QStringLiteral("Brand Name"), 45) +
                blanks(5) + pad(QStringLiteral("Dosage"), 25) + blanks(5) + pad(QStringLiteral("Qty"), 5),
            8, kCourier, kBlack);
    }
    // Ends the column heading when one was written; otherwise it leaves a blank line.
    run(kBreak, 10, kArial, kBlue, true);
    const int count = meds.RecordCount();
    for (int n = 1; !meds.EOF_(); ++n, meds.MoveNext()) {
        progress(n, count);
        // A row without a date is not printed but still counts for the progress bar. The continue
        // runs the loop's own step, so the recordset moves on.
        if (meds.Fields(QStringLiteral("TransDate")).isNull())
            continue;
        // The widths 14, 45, 25 and 5 are those of the column heading, so a change must be made in
        // both places.
        run(pad(meds.text(QStringLiteral("TransDate")), 14) + blanks(3) + pad(meds.text(QStringLiteral("Drug Name")), 45) +
                blanks(5) + pad(meds.text(QStringLiteral("Dosage")), 25) + blanks(5) +
                pad(meds.text(QStringLiteral("Quantity")), 5) + blanks(2) + kBreak,
            8, kCourier, kBlack);
    }
    run(kBreak, 14, kArial, kBlue, true);

    // Each call runs its own query and starts the progress bar anew. The kind goes with the
    // heading: medicines used "1" above, these take "2" to "4".
    writeExams(idNum, QStringLiteral("2"), QStringLiteral("Xray Examinations :"));
    writeExams(idNum, QStringLiteral("3"), QStringLiteral("Ultrasound Examinations :"));
    writeExams(idNum, QStringLiteral("4"), QStringLiteral("CT-Scan Examinations :"));
    // The nurse reads from the heading down.
    m_chart.rtbClinical->moveCursor(QTextCursor::Start);
}

void ClinicalSummary::writeExams(const QString &idNum, const QString &kind, const QString &heading)
{
    core::Recordset rs =
        components::ConfinementResultsService->GetConfinementResults(core::Db().ConnectionString(), idNum, kind);
    // An exam kind without results gets no heading.
    if (rs.RecordCount() > 0)
        run(heading + kBreak, 10, kArial, kBlue, true);
    const int count = rs.RecordCount();
    for (int n = 1; !rs.EOF_(); ++n, rs.MoveNext()) {
        progress(n, count);
        // The exam's name and date are indented and blue; the interpretation follows from the left
        // margin in black, as long as it is, and a blank line parts it from the next exam.
        run(blanks(10) + rs.text(QStringLiteral("Examination")) + QLatin1Char(' ') +
                rs.text(QStringLiteral("Exam. Date")) + kBreak,
            8, kArial, kBlue);
        run(rs.text(QStringLiteral("Interpretation")) + kBreak, 8, kArial, kBlack);
        run(kBreak, 8, kArial, kBlack);
    }
    // Written with or without results, so a kind that has none still leaves one blank line in the
    // summary.
    run(kBreak, 14, kArial, kBlue, true);
}

} // namespace nursing
