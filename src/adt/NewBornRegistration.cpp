/*
 * Takes a filled newborn entry from the click on save to a stored admission request.
 * cmdSave_Click() drives it: checkEntries() reads the boxes and reports the first gap through
 * inform(), weightAndUnit() and birthText() turn boxes into stored text, and the adt::data
 * functions talk to the database. The user validation leaves its answer in the globals
 * core::ValidatedUserID and core::ValidatedUserName, which are read only after its dialog has
 * closed. Up to the transaction nothing is written, so an early return leaves the window open with
 * its entries for another try.
 */
#include "adt/frmNewBornEntry.h"

#include "adt/NewBornData.h"
#include "adt/NewBornWeight.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimeEdit>

// The save of the newborn entry: the checks in order, the validation, the
// duplicate probe, then the request and its log row in one transaction.

namespace adt {

using core::Money;
using core::TrimBlanks;

namespace {
const QString kNotification = QStringLiteral("Notification");
const QString kNotificationDot = QStringLiteral("Notification.");
// Indexed by the position of the checked optHospPlan button, so the order here must follow the
// order of those buttons.
const char *const kPlanLetters[4] = {"P", "C", "I", "O"};
} // namespace

// The result is false on every path, which lets checkEntries() show the message and refuse in a
// single return statement. A null focus leaves the focus where it is.
bool frmNewBornEntry::inform(const QString &text, const QString &title, QWidget *focus)
{
    core::MsgBox(text, core::vbInformation, title);
    // A box that is hidden or disabled for this client or these settings is passed over.
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
    return false;
}

// Stops at the first entry that fails, so the user sees one message at a time and the order of the
// tests is the order of the prompts. The tests driven by core::Parameters() come last and apply
// only where the setting is on.
bool frmNewBornEntry::checkEntries()
{
    // Blanks alone count as no entry.
    auto empty = [](const QLineEdit *box) { return TrimBlanks(box->text()).isEmpty(); };
    const QString incomplete = QStringLiteral("Can't save incomplete data. ");
    const core::clsParameters &p = core::Parameters();
    const bool qvr = modSettings::ClientCode == QLatin1String("QVR");
    if (empty(txtMother))
        return inform(incomplete + QStringLiteral("Please enter mother's name."), kNotification, txtMother);
    // A typed name is not enough: the number has to be there too. The focus goes back to the name
    // box, not to the number.
    if (empty(txtMotherIDnum))
        return inform(incomplete + QStringLiteral("Please select the mother from the list of current patients."),
                      kNotification, txtMother);
    if (empty(txtAdmissionType[0]) || empty(txtAdmissionType[1]))
        return inform(incomplete + QStringLiteral("Please select type of admission."), kNotification,
                      txtAdmissionType[0]);
    // -1 stands for no button checked, since 0 is already the first plan.
    int plan = -1;
    for (int i = 0; i < 4; ++i)
        if (optHospPlan[i]->isChecked())
            plan = i;
    if (plan < 0)
        return inform(incomplete + QStringLiteral("Please select hospital plan for new born."), kNotification, nullptr);
    // The first plan needs no account. The other three need both the account shown in the label
    // and the one in the box.
    if (plan != 0 && (TrimBlanks(lblAccount->text()).isEmpty() || empty(txtAccount)))
        return inform(incomplete + QStringLiteral("Please select account for new born."), kNotification, txtAccount);
    if (!optFemale->isChecked() && !optMale->isChecked())
        return inform(incomplete + QStringLiteral("Please select sex of the new born."), kNotification, nullptr);
    if (empty(txtLName))
        return inform(incomplete + QStringLiteral("Please enter last name."), kNotification, txtLName);
    if (empty(txtFName))
        return inform(incomplete + QStringLiteral("Please enter first name."), kNotification, txtFName);
    if (empty(txtAttnDr) || empty(txtAttnDrID))
        return inform(incomplete + QStringLiteral("Please select Obstetrician."), kNotification, txtAttnDrID);
    if (empty(txtAdmDR) || empty(txtAdmDRID))
        return inform(incomplete + QStringLiteral("Please select Pediatrician."), kNotification, txtAdmDRID);
    if (empty(txtRemarks))
        return inform(incomplete + QStringLiteral("Please enter Provisional Diagnosis."), kNotification, txtRemarks);
    // One filled weight box is enough; the message appears only when both are blank.
    if (p.ReqNewBornWeight() && empty(txtGms) && empty(txtLbs)) {
        if (qvr)
            return inform(QStringLiteral("Please enter WEIGHT of new born in kilograms or in grams."), kNotificationDot,
                          nullptr);
        return inform(QStringLiteral("Please enter WEIGHT of new born in grams or in pounds."), kNotificationDot,
                      txtLbs);
    }
    if (p.ReqHeadCircum() && empty(txtHeadCircumference))
        return inform(QStringLiteral("Please enter HEAD CIRCUMFERENCE of new born in centimeters."), kNotificationDot,
                      txtHeadCircumference);
    if (p.ReqChestCircum() && empty(txtChestCircum))
        return inform(QStringLiteral("Please enter CHEST CIRCUMFERENCE of new born in centimeters."), kNotificationDot,
                      txtChestCircum);
    if (p.ReqAbdCircum() && empty(txtAbdomenCircum))
        return inform(QStringLiteral("Please enter ABDOMEN CIRCUMFERENCE of new born in centimeters."),
                      kNotificationDot, txtAbdomenCircum);
    // The length is typed into a different box for QVR, so the test and the focus must use the
    // same choice.
    QLineEdit *length = qvr ? txtHeight : txtLength;
    if (p.ReqNewBornLength() && empty(length))
        return inform(QStringLiteral("Please enter LENGTH of new born in centimeters."), kNotificationDot, length);
    // The && keeps ValidateNewbornRoom() from running unless the setting is on, and by then the
    // earlier checks have passed.
    if (p.ReqRoomNewBornEntry() && !ValidateNewbornRoom())
        return inform(QStringLiteral("Please enter a valid room."), kNotification, nullptr);
    return true;
}

// False with both texts empty means no weight was typed, which is no error here. A text that does
// not parse throws instead, so the caller can tell the two apart.
bool frmNewBornEntry::weightAndUnit(QString &weight, QString &unit) const
{
    const bool qvr = modSettings::ClientCode == QLatin1String("QVR");
    weight.clear();
    unit.clear();
    if (TrimBlanks(txtLbs->text()).isEmpty() && TrimBlanks(txtGms->text()).isEmpty())
        return false;
    // txtLbs wins when both boxes are filled: 7.5 there and 3400 in txtGms gives 7.5 with "lb", or
    // with "kg" for QVR.
    const bool second = !txtLbs->text().isEmpty();
    const QString text = second ? txtLbs->text() : txtGms->text();
    const std::optional<Money> value = ParseWeight(text);
    if (!value)
        throw core::DbError(WeightNotANumber(text));
    weight = value->roundedTo(2).toPlainString();
    unit = second ? (qvr ? QStringLiteral("kg") : QStringLiteral("lb")) : QStringLiteral("g");
    return true;
}

// Date and time come from two separate boxes, so each half is formatted alone with a filler for
// the other part: midnight for the date, 1 January 2000 for the time. 5 March 2024 at 14:05:09
// becomes "03/05/2024 02:05:09 PM".
QString frmNewBornEntry::birthText() const
{
    return legacy::FormatDate(QDateTime(dtpAdmDate->date(), QTime(0, 0)), QStringLiteral("mm/dd/yyyy")) +
           QLatin1Char(' ') +
           legacy::FormatDate(QDateTime(QDate(2000, 1, 1), dtpAdmTime->time()), QStringLiteral("hh:mm:ss AM/PM"));
}

void frmNewBornEntry::cmdSave_Click()
{
    // The dialogs below run their own event loops, in which this window can be destroyed. The
    // pointer then turns null, and members must not be touched any more.
    QPointer<frmNewBornEntry> self(this);
    if (!checkEntries())
        return;
    // A weight that is not a number is refused before anyone validates.
    QString weight;
    QString unit;
    try {
        // The result is not needed: without a weight both strings stay empty and are sent that
        // way.
        weightAndUnit(weight, unit);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }

    frmTransaction_UserValidation::Instance()->exec();
    if (!self)
        return;
    // How the dialog was closed is not looked at; a blank user is what counts as giving up. The
    // copy keeps the log row on this user even if the global changes later.
    const QString userId = core::ValidatedUserID;
    if (TrimBlanks(userId).isEmpty())
        return;

    bool duplicate = false;
    try {
        // Only the day of birth is compared, so another time on the same day still counts as the
        // same request.
        duplicate = data::IsRequestAlreadySent(txtLName->text(), txtFName->text(), txtMother->text(),
                                               dtpAdmDate->date());
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        duplicate = false;
    }
    if (!self)
        return;
    if (duplicate) {
        core::MsgBox(QStringLiteral("A previous admission request was already sent for ") + txtLName->text() +
                         QStringLiteral(", ") + txtFName->text() +
                         QStringLiteral(". Please double check record of patient."),
                     core::vbCritical, QStringLiteral("WARNING."));
        return;
    }

    // checkEntries() has already refused an entry without a plan, so the loop finds the checked
    // button.
    int plan = 0;
    for (int i = 0; i < 4; ++i)
        if (optHospPlan[i]->isChecked())
            plan = i;
    QString diagnosis = txtRemarks->text();
    // An apostrophe is stored as a backquote: "mother's" becomes "mother`s".
    diagnosis.replace(QLatin1Char('\''), QLatin1Char('`'));
    // The values are matched by position, so a new one cannot be slipped in between without
    // changing the procedure. Optional boxes left blank go along as empty text to keep the later
    // positions in place.
    QVariantList args = {txtAdmissionType[0]->text(),
                         txtLName->text(),
                         txtFName->text(),
                         txtMName->text(),
                         optMale->isChecked() ? QStringLiteral("M") : QStringLiteral("F"),
                         weight,
                         birthText(),
                         txtAttnDrID->text(),
                         txtAdmDRID->text(),
                         diagnosis,
                         txtMother->text(),
                         txtFather->text(),
                         core::ValidatedUserName,
                         QStringLiteral("X"),
                         unit,
                         txtHeight->text(),
                         txtLength->text(),
                         txtHeadCircumference->text(),
                         txtMotherIDnum->text(),
                         txtChestCircum->text(),
                         txtAbdomenCircum->text(),
                         QString::fromLatin1(kPlanLetters[plan]),
                         txtAccount->text()};
    const core::clsParameters &p = core::Parameters();
    if (p.ReqRoomNewBornEntry())
        args << txtRoom[0]->text();
    if (p.DRAVNewBornCondition())
        args << txtRoom[0]->text();
    // The outer trim removes the blank left behind by an empty middle name, so "Doe, Jane " is
    // logged as "Doe, Jane".
    const QString logName = TrimBlanks(TrimBlanks(txtLName->text()) + QStringLiteral(", ") +
                                       TrimBlanks(txtFName->text()) + QLatin1Char(' ') + TrimBlanks(txtMName->text()));
    try {
        core::Transaction transaction(core::Db());
        const QString idNum = data::SaveNewBornBaby(args);
        // Has to follow the save because the log row carries the new request's number. If it
        // throws, commit() is not reached and the request is not confirmed without its log row.
        modGlobals::WriteStationLogOrThrow(idNum, QStringLiteral("NEW BORN ENTRY: ") + logName, userId,
                                           core::StationCode);
        transaction.commit();
    } catch (const std::exception &e) {
        if (self)
            modGlobals::ShowErrorMessage(e);
        return;
    }
    core::MsgBox(QStringLiteral("New born admission request successully saved.\r\n\r\n"
                                "Admitting department will be notified with this admission request."),
                 core::vbInformation, QStringLiteral("SUCCESSFUL."));
    // The request is committed by now; a window that went away during the message only misses its
    // closing.
    if (self)
        accept();
}

} // namespace adt
