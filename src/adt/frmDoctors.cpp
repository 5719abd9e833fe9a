/*
 * Edits the doctors of one admission in seventeen slots, each with a code, a look-up button, a
 * name and a date. Open copies the admission from the core globals, Form_Load arranges the window
 * for the site, and the first showEvent fills it. The slot number is the position in the list sent
 * to the database; the place on screen comes from kScreenOrder. A look-up replaces code and name
 * together, and the code must be set first, because changing it clears the name. Saving validates
 * a user, then writes the codes and a log entry in one transaction.
 */
#include "adt/frmDoctors.h"

#include "adt/adtdata.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "ui/KeyPreview.h"
#include "ui/StandardIcon.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace adt {

using core::PxRect;
using core::TrimBlanks;

namespace {
const QString kNotification = QStringLiteral("Notification");
// Indexes into the slot arrays and into the list Codes() returns. They follow the order of the
// update, so moving a row on screen means changing kScreenOrder, not these.
constexpr int kReferring = 6;
constexpr int kAdmitting = 5;
// Slots 0 to 4, 7 to 16, then 5 and 6 at the bottom.
constexpr int kScreenOrder[frmDoctors::kSlots] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 5, 6};
constexpr int kFrameTop = 540;
// A row's top is 270 plus 360 for each row above it. The last row, 16, starts at 6030 and ends at
// 6345, inside the frame's 6435.
constexpr int kFirstRow = 270;
constexpr int kRowStep = 360;
constexpr int kRowHeight = 315;
// The 10-code form of the update takes slots 0 to 9.
constexpr int kTenCodeSlots = 10;

// Indexed by slot, not by row: "Admitting Dr." stands at 5 and "Attending Dr.6" at 7.
const char *const kCaptions[frmDoctors::kSlots] = {
    "Attending Dr.1", "Attending Dr.2", "Attending Dr.3", "Attending Dr.4",  "Attending Dr.5",  "Admitting Dr.",
    "Referring Dr.",  "Attending Dr.6", "Attending Dr.7", "Attending Dr.8",  "Attending Dr.9",  "Attending Dr.10",
    "Attending Dr.11", "Attending Dr.12", "Attending Dr.13", "Attending Dr.14", "Attending Dr.15"};

QString indexed(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// The inverse of kScreenOrder: slot 7 is in row 5 and slot 5 in row 15. Each slot from 0 to 16 is
// in the table, so the final 0 serves only a number outside that range.
int rowOf(int slot)
{
    for (int r = 0; r < frmDoctors::kSlots; ++r)
        if (kScreenOrder[r] == slot)
            return r;
    return 0;
}

// "ADr<n>" of slots 2 to 4 and 7 to 16; 0 for the others.
int loadColumnOf(int slot)
{
    // Slot 2 reads ADr3 and slot 4 reads ADr5. Slots 5 and 6 interrupt the attending doctors, so
    // slot 7 goes on with ADr6 and slot 16 ends with ADr15. For 0, 1, 5 and 6 the result is 0, as
    // fill takes those from the admission.
    if (slot >= 2 && slot <= 4)
        return slot + 1;
    if (slot >= 7)
        return slot - 1;
    return 0;
}

// The tbupdatedrlogs column shown in a slot's date label.
int dateColumnOf(int slot)
{
    // Admitting and referring doctors come last in the log table, as dr16 and dr17. The others
    // close up around them: slot 4 is dr5, slot 7 is dr6 and slot 16 is dr15.
    if (slot == kAdmitting)
        return 16;
    if (slot == kReferring)
        return 17;
    return slot <= 4 ? slot + 1 : slot - 1;
}

// Gives "Lastname, FirstName MiddleName". The comma and the blanks are written even where a part
// is empty.
QString nameOf(const components::DoctorRow &doctor)
{
    return TrimBlanks(doctor.Lastname) + QStringLiteral(", ") + TrimBlanks(doctor.FirstName) + QLatin1Char(' ') +
           TrimBlanks(doctor.MiddleName);
}
} // namespace

frmDoctors::frmDoctors(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmDoctors"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    lblPatient[0] = new QLabel(this);
    lblPatient[0]->setObjectName(QStringLiteral("lblPatient(0)"));
    QFont bold = lblPatient[0]->font();
    bold.setBold(true);
    lblPatient[0]->setFont(bold);

    fraDoctors = new QGroupBox(QStringLiteral("Doctors"), this);
    fraDoctors->setObjectName(QStringLiteral("fraDoctors"));
    for (int i = 0; i < kSlots; ++i) {
        const int top = kFirstRow + rowOf(i) * kRowStep;
        lblDoctors[i] = new QLabel(QString::fromLatin1(kCaptions[i]), fraDoctors);
        lblDoctors[i]->setObjectName(indexed("lblDoctors", i));
        lblDoctors[i]->setGeometry(PxRect(90, top + 30, 1335, 255));
        txtDoctor[i] = new QLineEdit(fraDoctors);
        txtDoctor[i]->setObjectName(indexed("txtDoctor", i));
        txtDoctor[i]->setGeometry(PxRect(1440, top, 675, kRowHeight));
        txtDoctor[i]->installEventFilter(this);
        cmdDoc[i] = new QToolButton(fraDoctors);
        cmdDoc[i]->setObjectName(indexed("cmdDoc", i));
        cmdDoc[i]->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
        cmdDoc[i]->setGeometry(PxRect(2160, top, 345, kRowHeight));
        lblDoctorName[i] = new QLabel(fraDoctors);
        lblDoctorName[i]->setObjectName(indexed("lblDoctorName", i));
        lblDoctorName[i]->setGeometry(PxRect(2550, top + 30, 3495, 255));
        lblDateEncoded[i] = new QLabel(QStringLiteral("Date Encoded"), fraDoctors);
        lblDateEncoded[i]->setObjectName(indexed("lblDateEncoded", i));
        lblDateEncoded[i]->setGeometry(PxRect(6120, top + 30, 1695, 255));
        // Setting a code, by typing or by the window itself, clears the name.
        connect(txtDoctor[i], &QLineEdit::textChanged, lblDoctorName[i], &QLabel::clear);
        // The slot number is captured by value, so each button keeps its own slot after the loop
        // has moved on.
        connect(cmdDoc[i], &QToolButton::clicked, this, [this, i] { lookUp(i, txtDoctor[i]->text()); });
    }

    cmdOption[0] = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption[0]->setObjectName(QStringLiteral("cmdOption(0)"));
    cmdOption[1] = new QPushButton(QStringLiteral("&Close"), this);
    cmdOption[1]->setObjectName(QStringLiteral("cmdOption(1)"));
    for (QPushButton *button : cmdOption)
        button->setAutoDefault(false);
    connect(cmdOption[0], &QPushButton::clicked, this, &frmDoctors::save);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);

    new ui::KeyPreview(this);
}

// Sets sizes, captions and visibility for the site in modSettings::ClientCode. The two sites that
// show dates get a wider window and no referring row; VEPR's window is also shorter, by the height
// of that one row.
void frmDoctors::layOutForSite()
{
    const QString &client = modSettings::ClientCode;
    const bool vepr = client == QLatin1String("VEPR");
    const bool kovera = client == QLatin1String("KOVERA");
    const bool dated = vepr || kovera;
    const int width = dated ? 8250 : 6300;
    const int height = vepr ? 8055 - 390 : 8055;
    const int buttonsTop = vepr ? 6660 : 7050;
    const int frameWidth = dated ? 8115 : 6135;
    setFixedSize(core::PxSize(width, height));
    lblPatient[0]->setGeometry(PxRect(60, 150, frameWidth, 315));
    fraDoctors->setGeometry(PxRect(60, kFrameTop, frameWidth, vepr ? 6075 : 6435));
    cmdOption[0]->setGeometry(PxRect(dated ? 4890 : 2850, buttonsTop, 1575, 450));
    cmdOption[1]->setGeometry(PxRect(dated ? 6570 : 4530, buttonsTop, 1575, 450));

    // Without the dates the column stands beyond the frame's edge.
    for (QLabel *date : lblDateEncoded)
        date->setVisible(dated);
    if (dated) {
        // Must follow the loop over the date labels, which would otherwise show the referring date
        // again. The row is only hidden: fill still loads its code and Codes still returns it, so
        // saving sends the referring doctor along with the rest.
        for (QWidget *w : {static_cast<QWidget *>(lblDoctors[kReferring]), static_cast<QWidget *>(txtDoctor[kReferring]),
                           static_cast<QWidget *>(cmdDoc[kReferring]), static_cast<QWidget *>(lblDoctorName[kReferring]),
                           static_cast<QWidget *>(lblDateEncoded[kReferring])})
            w->hide();
    }
    if (vepr) {
        lblDoctors[0]->setText(QStringLiteral("Attending Dr."));
        // Numbers the rows from the top of the screen down, leaving out attending, admitting and
        // referring. Slots 1 to 4 become Referral 1 to 4, slot 7 becomes Referral 5 and slot 16
        // Referral 14.
        int referral = 1;
        for (int r = 0; r < kSlots; ++r) {
            const int slot = kScreenOrder[r];
            if (slot != 0 && slot != kAdmitting && slot != kReferring)
                lblDoctors[slot]->setText(QStringLiteral("Referral %1").arg(referral++));
        }
        const QString blue = QStringLiteral("color: #0000FF;");
        lblDoctors[0]->setStyleSheet(blue);
        txtDoctor[0]->setStyleSheet(blue);
        lblDoctorName[0]->setStyleSheet(blue);
    }
    if (kovera)
        for (int slot = 12; slot <= 16; ++slot)
            lblDoctors[slot]->setText(QStringLiteral("Referring Dr%1").arg(slot - 11));
}

// IdNum must be set before this call, because the dates are read for it here. The codes and names
// follow later, when the window is first shown.
void frmDoctors::Form_Load()
{
    layOutForSite();
    if (modSettings::ClientCode == QLatin1String("VEPR") || modSettings::ClientCode == QLatin1String("KOVERA"))
        LoadDateEncoded();
}

void frmDoctors::LoadDateEncoded()
{
    try {
        // The first row's label serves as the heading of the date column, so the loop below starts
        // at slot 1.
        lblDateEncoded[0]->setText(QStringLiteral("DATE REFERRED"));
        const core::Recordset rs = data::ReadDoctorChangeDates(IdNum);
        for (int slot = 1; slot < kSlots; ++slot) {
            // Stays empty when there is no row or the date is null, which replaces the "Date
            // Encoded" text given by the constructor.
            QString text;
            if (!rs.EOF_()) {
                const QVariant when = rs.value(QStringLiteral("dr%1").arg(dateColumnOf(slot)));
                if (!when.isNull())
                    text = legacy::FormatDate(when.toDateTime(), QStringLiteral("mm/dd/yyyy"));
            }
            lblDateEncoded[slot]->setText(text);
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void frmDoctors::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Fills the window on its first showing only. Filling again after a hide and show would
    // overwrite codes typed but not yet saved.
    if (m_filled)
        return;
    m_filled = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    fill();
}

void frmDoctors::fill()
{
    try {
        // Decides which query supplies the further doctors below: the procedure where the database
        // has it, else the fallback.
        const bool missing = modGlobals::IsProcedureMissing(QStringLiteral("STATION"),
                                                            QStringLiteral("Nurse_LoadPxDoctors"));
        components::clsPatientSearch *search = components::PatientSearch.get();
        if (search) {
            // Read again from the database first, so the window does not start from doctors
            // changed since the chart was opened.
            search->Admission().Refresh();
            const components::clsAdmission &adm = search->Admission();
            // These four slots come from the admission itself. The others, 2 to 4 and 7 to 16,
            // come from the record set read below.
            const std::pair<int, const components::AdmissionDoctor *> known[] = {
                {0, &adm.AttendingDoctor1}, {1, &adm.AttendingDoctor2}, {kAdmitting, &adm.AdmittingDoctor},
                {kReferring, &adm.ReferringDoctor}};
            for (const auto &[slot, doctor] : known) {
                // The code goes in before the name: a changed code clears the name label through
                // textChanged, which would wipe a name set earlier. An empty code gets an empty
                // name.
                txtDoctor[slot]->setText(doctor->Code);
                lblDoctorName[slot]->setText(doctor->Code.isEmpty() ? QString() : doctor->CompleteName);
            }
        }
        const core::Recordset rs = missing
                                       ? data::ReadPatientDoctorsFallback(IdNum, core::Parameters().Has3rd4thDxFields())
                                       : data::ReadPatientDoctors(IdNum);
        if (!rs.EOF_()) {
            for (int slot = 2; slot < kSlots; ++slot) {
                const int n = loadColumnOf(slot);
                if (n == 0)
                    continue;
                const QString code = QStringLiteral("ADr%1Code").arg(n);
                const QString name = QStringLiteral("ADr%1Name").arg(n);
                // Slots 2 to 4 always come; the later ones where the procedure has them.
                if (slot <= 4 || modGlobals::FieldExists(rs, code))
                    txtDoctor[slot]->setText(rs.text(code));
                // Here too the name follows the code. A slot whose columns the procedure lacks is
                // left as it was, empty on first filling.
                if (slot <= 4 || modGlobals::FieldExists(rs, name))
                    lblDoctorName[slot]->setText(rs.text(name));
            }
        }
        lblPatient[0]->setText(QStringLiteral(" Patient : ") + PName);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

bool frmDoctors::eventFilter(QObject *watched, QEvent *event)
{
    // The key arrives here before the box handles it, so the text read below is still the one from
    // before this key.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    for (int i = 0; i < kSlots; ++i) {
        if (watched != txtDoctor[i])
            continue;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lookUp(i, TrimBlanks(txtDoctor[i]->text()));
            // Return is used up here, so it reaches neither the box nor the dialog.
            return true;
        }
        // A name can stand beside an empty code when the record set holds a name only. textChanged
        // never fired for such a box, so the name is removed at the next key.
        if (TrimBlanks(txtDoctor[i]->text()).isEmpty())
            lblDoctorName[i]->clear();
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmDoctors::lookUp(int slot, const QString &text)
{
    // The search may wait for the user, and this window may be gone when it returns. No member is
    // touched before the pointer has been tested.
    QPointer<frmDoctors> self(this);
    components::clsCodeSearch *search = components::CodeSearch.get();
    if (!search)
        return;
    try {
        // A search without a result leaves the slot's code and name as they were.
        if (!search->SearchListing(text, components::clsCodeSearch::Doctor) || !self)
            return;
    } catch (const std::exception &e) {
        if (self)
            modGlobals::ShowErrorMessage(e);
        return;
    }
    // Code before name, as in fill. If the same code is chosen again textChanged stays silent, and
    // the name is simply written over.
    txtDoctor[slot]->setText(search->DoctorRecord().ResultCode);
    lblDoctorName[slot]->setText(nameOf(search->DoctorRecord()));
}

// Blank boxes give empty entries rather than being left out, so the list has 17 entries and a
// code's position is its slot.
QStringList frmDoctors::Codes() const
{
    QStringList codes;
    for (const QLineEdit *box : txtDoctor)
        codes << TrimBlanks(box->text());
    return codes;
}

void frmDoctors::save()
{
    QPointer<frmDoctors> self(this);
    frmTransaction_UserValidation::Instance()->exec();
    if (!self)
        return;
    const QString userId = core::ValidatedUserID;
    // Without a validated user nothing is saved, and the window stays open with its entries.
    if (TrimBlanks(userId).isEmpty())
        return;
    try {
        QStringList codes = Codes();
        // The admission number and 17 codes make at least 18 parameters, so more than 17 means the
        // procedure takes every slot.
        const bool allSlots = modGlobals::GetProcedureParamCount(QStringLiteral("STATION"),
                                                                 QStringLiteral("sp_Nurse_Update_Patient_Doctors")) > 17;
        QStringList sent = codes;
        if (!allSlots) {
            // That form drops slots 10 to 16: saving them there would lose them unseen.
            for (int slot = kTenCodeSlots; slot < kSlots; ++slot)
                if (!codes[slot].isEmpty()) {
                    core::MsgBox(QStringLiteral("Attending Dr.9 to Attending Dr.15 cannot be saved in this database. "
                                                "Please clear them before saving."),
                                 core::vbInformation, kNotification);
                    return;
                }
            // Keeps slots 0 to 9, which include admitting and referring at 5 and 6. The loop above
            // has made sure that the codes cut off are all empty.
            sent = codes.mid(0, kTenCodeSlots);
        }
        {
            // The codes and the log entry stand or fall together: if the log cannot be written,
            // the exception skips commit() and the doctors stay as they were.
            core::Transaction transaction(core::Db());
            data::UpdatePatientDoctors(IdNum, sent);
            // The log gets all 17 positions, also where only ten were sent. Empty slots remain as
            // bare commas, so each code's slot can still be told from the entry.
            modGlobals::WriteStationLogOrThrow(TrimBlanks(IdNum), codes.join(QLatin1Char(',')) +
                                                                      QStringLiteral(" - DOCTORS"),
                                               userId, core::StationCode);
            transaction.commit();
        }
        // Comes after the commit, so the transaction is not held open while the message waits. The
        // admission is then refreshed to let its other readers see the new doctors.
        core::MsgBox(QStringLiteral("Successfully updated patient's doctors."), core::vbInformation, kNotification);
        if (components::PatientSearch)
            components::PatientSearch->Admission().Refresh();
    } catch (const std::exception &e) {
        if (self)
            modGlobals::ShowErrorMessage(e);
        return;
    }
    // The message box ran its own event loop, so the window is tested once more before it is
    // closed.
    if (self)
        accept();
}

void frmDoctors::keyPressEvent(QKeyEvent *event)
{
    // No key leaves this window: "&Close" does.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmDoctors::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The fixed single border of a window without a title bar.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height. Without the
    // reduction by 1 the right and bottom lines would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmDoctors::Open()
{
    QPointer<frmDoctors> window = new frmDoctors;
    // The three values must be copied before Form_Load and exec, which read the admission number
    // and the patient's name from the window's own fields.
    window->SMSMode = core::DoctorsSMSMode;
    window->IdNum = core::DoctorsIdNum;
    window->PName = core::DoctorsPName;
    window->Form_Load();
    window->exec();
    // The window has no parent to delete it, so it is released here unless it was already
    // destroyed during exec.
    if (window)
        window->deleteLater();
}

} // namespace adt
