/*
 * Runs the receivable entry window: a patient is searched and loaded into the header, charge lines
 * are typed in the grid, and saving or revoking follows the shared charge window with the values
 * set here. ReceivableLayout and ReceivableRules supply data and hooks to that base, while the
 * Receivable globals carry the patient from the search to the load. Loading also overwrites the
 * Current globals of the patient list, so the constructor takes a copy of them and OnUnload puts
 * it back.
 */
#include "receivables/frmRecievable.h"

#include "charges/frmDoctorsFee.h"
#include "chart/actiondata.h"
#include "chart/chartdata.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/SlipNumberService.h"
#include "core/LegacyValues.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "receivables/frmSearchRecievable.h"

#include <QDebug>
#include <QLineEdit>
#include <QPushButton>

using core::TrimBlanks;

namespace {

// Returned by reference so that the opener can store the window here. A QPointer turns null when
// its window is destroyed, so a closed and deleted window is never handed out.
QPointer<frmRecievable> &instance()
{
    static QPointer<frmRecievable> window;
    return window;
}

QString dateTimeText(const QDateTime &value)
{
    // An invalid date and core's zero date both count as no date and show as blank.
    if (!value.isValid() || value == core::ZeroDate())
        return QString();
    return legacy::FormatDate(value, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

QString birthDateText(const QDateTime &value)
{
    return !value.isValid() || value == core::ZeroDate() ? QString() : legacy::Format(value);
}

// Without trailing blanks.
QString rtrim(const QString &text)
{
    // Only the space character is cut, from the end alone; leading blanks and tabs stay.
    qsizetype last = text.size();
    while (last > 0 && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.left(last);
}

QString nameOf(const components::AdmissionPatient &p)
{
    // Padding is cut from each part before joining: "A  ", "B " and "C" give "A, B C".
    return rtrim(p.Lastname) + QStringLiteral(", ") + rtrim(p.FirstName) + QLatin1Char(' ') + rtrim(p.MiddleName);
}

} // namespace

namespace receivables {

// Plain data for the base window, which receives it before the derived constructor body runs, so
// nothing here may depend on an open window or a loaded patient.
charges::ChargeLayout ReceivableLayout()
{
    using ui::EntryColumn;
    using ui::KeyFilter;
    using ui::PromptMode;
    charges::ChargeLayout l;
    l.objectName = QStringLiteral("frmRecievable");
    l.caption = QStringLiteral("Receivable Update");
    l.font = QFont(QStringLiteral("Arial"));
    l.font.setPointSizeF(8.25);
    // The place in this list is the grid column, counted from 0: 1 takes the charging code, 2 the
    // service code, 4 the quantity and 6 the total amount. DepartmentAccepted reads column 1 by
    // that number, so moving an entry means changing it there too.
    l.columns = {
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{3, KeyFilter::AllUppers, PromptMode::Text,
                    QStringLiteral("Type the Charging Code..(See Department Codes for the list)")},
        EntryColumn{8, KeyFilter::AllUppers, PromptMode::Text,
                    QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key")},
        EntryColumn{35, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{0, KeyFilter::Numeric, PromptMode::Text, QStringLiteral("Type how many quantity to charge.")},
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{0, KeyFilter::Numeric, PromptMode::Text, QStringLiteral("Type the total amount to charge.")},
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
    };
    // The department step sets the exempt list once; it holds for the window's life.
    l.exemptPerCell = false;
    l.departmentBoxRowUp = true;
    // The index is the number Command1_Click switches on, not the place on screen. At 9840 from
    // the left the tops 1320, 1740, 2160 and 2580 stack Delete, Search Patient, Save and View DRAV
    // Packages, 420 apart.
    l.commands[0] = {QStringLiteral("&Save"), 9840, 2160, 1995, false, false};
    l.commands[1] = {QStringLiteral("&View DRAV Packages"), 9840, 2580, 1995};
    l.commands[2] = {QStringLiteral("E&xit"), 13650, 7110, 1515};
    l.commands[3] = {QStringLiteral("Search Patient"), 9840, 1740, 1995, true};
    l.commands[4] = {QStringLiteral("&Delete"), 9840, 1320, 1995};
    l.commands[5] = {QStringLiteral("&Refresh"), 7170, 7110, 1515};
    l.note = QStringLiteral("Note  :  To cancel charges, click on the list of charges entered. Use the Arrow Keys to "
                            "choose and then press the Enter Key or Double Click the Charges..");
    l.leaveQuestion = QStringLiteral("Are you sure you want to leave Receivable Entry?");
    // The close box asks as Post Charges' does: typed lines never go unasked.
    l.closeAsksAlways = false;

    // A reference into the layout: what is set through p ends up in l, as it does for r below.
    charges::PostingValues &p = l.posting;
    p.blankGridWhateverItHolds = true;
    p.blankGridText = QStringLiteral("Can't save a blank charge! Enter a charge first.");
    p.allBlankText = QStringLiteral("Can't save a blank charge! Please enter charges first.");
    p.refuseIncompleteRows = false;
    p.noCompleteText = QStringLiteral("Can't save the charge(s)! No item is complete.");
    // The line feed before the carriage return is the message's own.
    p.question = QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                                "Department Code and the Item Code of the Procedure/Item.\n\r"
                                "Do you want to proceed in saving this charge(s)?");
    p.questionTitle = QStringLiteral("Important Message");
    p.validationRetry =
        QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save this Charge(s)?");
    // Only the ordinary counter: never the long formats of Post Charges.
    p.ordinarySeries = true;
    // ReceivableRules sets the same station separately in its arStation; changing one does not
    // change the other.
    p.chargingStation = QStringLiteral("DRA");
    p.printEveryStockRow = true;
    p.clearsLateCharges = true;
    p.slipAlwaysPreprinted = true;

    charges::RevocationValues &r = l.revocation;
    r.receivableVerification = true;
    r.zeroAmountText = QStringLiteral("Can't cancel these Charges. The Total Amount is already zero.");
    r.question = QStringLiteral("Are you sure you want to revoke this charge?");
    // The %1 marks the place for an inserted text and has to survive any rewording.
    r.validationRetry = QStringLiteral("Selected charge(s) will not be cancelled! \r\n"
                                       "Are you sure you want to revoke %1?");
    r.noRightText = QStringLiteral("Sorry, you don't have access right to Cancel Charge(s).");
    // The revocation carries its own station, apart from the DRA used for posting and for the item
    // rules.
    r.arStation = QStringLiteral("ICU");
    r.serviceDateFromList = true;

    // These are addresses, not values. The layout is built before any patient is chosen, and a
    // reader following the pointers sees what LoadPatient stored later.
    l.slip.membership = &core::ReceivableMembership;
    l.slip.company = &core::ReceivableCompany;
    l.slip.admissionType = &core::ReceivableAdmissionType;
    l.slip.reprintRefusal = QStringLiteral("Sorry, printing is disabled. Please notify your IT department.");
    l.slip.preprintedReprintNamesSigner = true;
    return l;
}

// Null when no receivable window is open.
frmRecievable *ReceivableWindow() { return instance().data(); }

// Kept apart from the layout: these values steer the checks and prices of a line while it is
// typed, through the hooks added in the constructor.
charges::ChargeRules ReceivableRules()
{
    charges::ChargeRules r;
    r.departmentRefusal = QStringLiteral("Department code does not exist.");
    r.departmentRefusalTitle = QStringLiteral("Notification");
    r.itemNotFound = QStringLiteral("Code does not exist.");
    r.noStockSuffix = QStringLiteral(" has no stocks left. The system can't process the specified item.");
    // The kind is the "I" or "O" that ChargePatientKind reports, not the patient's type code.
    r.stockPrice = charges::StockPrice::ByPatientKind;
    r.arStation = QStringLiteral("DRA");
    r.arKind = QStringLiteral("3");
    r.inactiveCheck = true;
    r.formularyCheck = true;
    r.dosageCheck = true;
    r.listPriceColumn = 9;
    r.zeroPriceClearedFrom = 1;
    r.zeroPriceText = QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\n"
                                     "Please contact EDP for further assistance.");
    r.duplicateServiceText = QStringLiteral("Can't charge the same Service.");
    r.serviceRate = charges::ServiceRate::RoomClass;
    r.serviceRefreshesAdmission = true;
    r.doctorFeeContact = frmDoctorsFee::EDP();
    r.amountEntry = true;
    r.stat = charges::StatRule::None;
    r.supervisorPriceEdit = false;
    r.amountRefusal = QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price.");
    r.lineEnd = charges::LineEnd::AmountWhenEditable;
    r.rowMoveGuards = false;
    r.errors = charges::StepErrors::ShownGridRestored;
    r.errorTitle = QStringLiteral("Error While Posting Charges");
    // The function itself is handed over here; nothing is priced while the rules are built.
    r.serviceStep = charges::PriceService;
    return r;
}

void OpenReceivableEntry()
{
    // A second opening only raises the existing window. Form_Load does not run again, so its
    // patient and typed lines stay.
    if (frmRecievable *open = instance()) {
        charges::BringToFront(open);
        return;
    }
    auto *w = new frmRecievable;
    try {
        // Loading is kept out of the constructor so that a failure meets a complete window, which
        // can then be discarded in the handler.
        w->Form_Load();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmRecievable_Form_Load" << e.what();
        modGlobals::ShowErrorMessage(e);
        // The failed window was never stored in instance(), so the next opening starts with a new
        // one.
        w->deleteLater();
        return;
    }
    // Stored only after a successful load, so ReceivableWindow never returns a half-loaded window.
    instance() = w;
    charges::ShowInWorkArea(w);
}

} // namespace receivables

// The base takes the layout first. The policy then starts from the base's own, gets this window's
// changes and hooks, and is moved into the editor last; changes made to p after that would not
// reach it.
frmRecievable::frmRecievable(QWidget *parent) : charges::ChargeEntryWindow(receivables::ReceivableLayout(), parent)
{
    ui::EntryPolicy p = framePolicy();
    // F3 on row 1 blanks its number too.
    p.deleteFirstColumn = 0;
    p.errorSource = QStringLiteral("frmRecievable");
    // Built once, at the first opening, and alive until the program ends, so the rules outlast any
    // window whose hooks refer to them.
    static const charges::ChargeRules rules = receivables::ReceivableRules();
    charges::AddEntryHooks(p, *this, rules);
    attachEditor(std::move(p));
    LayOutMessageColumn();
    // Has to be taken before a patient is loaded, because loading overwrites several of these
    // globals. OnUnload relies on this copy.
    m_listPatient = currentRecord();
}

frmRecievable::~frmRecievable() = default;

void frmRecievable::Form_Load()
{
    core::IsChargeSlipAllocated = false;
    // SearchPatient loads whenever both numbers are filled, so leftovers from an earlier window
    // would bring up its patient after a search that chose nobody.
    core::ReceivableHospitalNumber.clear();
    core::ReceivableIDNum.clear();
    core::ReceivableMembership.clear();
    core::ReceivableCompany.clear();
    core::ReceivableAdmissionType.clear();
    txtEntry->clear();
    // The widths follow the settings as they are now.
    modSettings::LoadSettings();
    InitEntryGrid();
    LoadChargingCodes();
}

void frmRecievable::LoadChargingCodes()
{
    // Without clearing, a repeated load would add every code a second time.
    lvwDepartments->ClearListItems();
    core::Recordset rs = chart::data::ReadChargingCodes();
    for (; !rs.EOF_(); rs.MoveNext())
        lvwDepartments->AddListItem(rs.text(QStringLiteral("RevenueID")), {rs.text(QStringLiteral("ItemName"))});
}

// Decides which columns the entry passes over once a charging code is accepted. With
// isAllowEditAmount on, column 6, the total amount, is not put on the list. Otherwise it is, and
// the charging code decides about column 5: codes for which IsRevenueDRCRP is true leave it off,
// the others add it.
void frmRecievable::DepartmentAccepted(ui::GridEntryEditor &e, int row)
{
    e.setExempt(1, 3);
    if (modSettings::isAllowEditAmount) {
        e.setExempt(2, 5);
    } else if (modGlobals::IsRevenueDRCRP(mshflexEntry->TextMatrix(row, 1))) {
        e.setExempt(2, 6);
        e.setExempt(3, 0);
    } else {
        e.setExempt(2, 6);
        e.setExempt(3, 5);
    }
}

void frmRecievable::clearHeader()
{
    // The room class has no box of its own, so it is cleared here with the header; otherwise a
    // failed load would keep the previous patient's class.
    m_roomClass.clear();
    for (QLineEdit *box : {txtPatient, txtSex, txtStatus, txtDob, txtDiagnosis, txtAge, txtPno, txtId, txtRoom,
                           txtDateAdmitted, txtDateDischarged, txtDoctor1, txtDoctor2, txtDoctor3, txtBloodType,
                           txtAdiet})
        box->clear();
}

void frmRecievable::LoadPatient()
{
    // Clearing first gives a failed load a recognizable result: txtId stays blank, and
    // SearchPatient tests exactly that.
    clearHeader();
    // The last letter of the admission number chooses the path: 123B is read as an out-patient,
    // 123 as an in-patient.
    if (TrimBlanks(core::ReceivableIDNum).endsWith(QLatin1Char('B')))
        loadOutPatient();
    else
        loadInPatient();
    // Uses the number that the load put into txtId, not the one from the search, so it has to come
    // after the load.
    core::Recordset rs = chart::data::ReadMembership(TrimBlanks(txtId->text()));
    if (!rs.EOF_()) {
        core::ReceivableMembership = rs.text(QStringLiteral("Membership"));
        core::ReceivableAdmissionType = rs.text(QStringLiteral("ADMType"));
    }
}

void frmRecievable::loadInPatient()
{
    // Set before the admission is checked, so the kind is known even when the load stops early.
    PatientKind = QStringLiteral("I");
    components::clsPatientSearch *patients = components::PatientSearch.get();
    // ValidateAdmission has to succeed before Admission() is read. On failure the header remains
    // as LoadPatient cleared it.
    if (!patients || !patients->ValidateAdmission(core::ReceivableIDNum))
        return;
    const components::clsAdmission &a = patients->Admission();
    txtPatient->setText(nameOf(a.Patient));
    txtSex->setText(a.Patient.Sex);
    txtStatus->setText(a.Patient.CivilStatus.Description);
    txtDob->setText(birthDateText(a.Patient.BirthDate));
    txtDiagnosis->setText(a.History.admittingdiagnosis);
    txtAge->setText(a.Age);
    txtPno->setText(a.HospitalNumber);
    txtId->setText(a.IDNumber());
    txtRoom->setText(a.Room.RoomID);
    m_roomClass = a.Room.RoomClassID;
    // These globals belong to the patient list as well; the copy in m_listPatient brings the old
    // values back on closing.
    core::CurrentRoomClassID = a.Room.RoomClassID;
    core::CurrentRoomID = a.Room.RoomID;
    txtDateAdmitted->setText(dateTimeText(a.AdmissionDate));
    txtDateDischarged->setText(dateTimeText(a.DischargeDate));
    // Box numbers do not follow the doctors' numbers: the first attending doctor goes to box 2,
    // the second to box 3, and the admitting doctor to box 1.
    txtDoctor2->setText(a.AttendingDoctor1.CompleteName);
    txtDoctor3->setText(a.AttendingDoctor2.CompleteName);
    txtDoctor1->setText(a.AdmittingDoctor.CompleteName);
    components::clsPatientMaster &master = patients->PatientMaster();
    // Looks the patient up by the number just placed in txtPno. The address, account number and
    // blood type change only when that master record is found.
    if (master.LoadPatient(txtPno->text())) {
        core::ChartPatientAddress = master.Address.CompleteAddress;
        core::CurrentAccountNumber = a.Account.AccountNumber;
        txtBloodType->setText(master.BloodType);
    }
    core::Recordset diet = chart::data::ReadDiet(txtId->text());
    // An admission without a diet row shows a blank box instead of reading from an empty
    // recordset.
    txtAdiet->setText(diet.EOF_() ? QString() : diet.text(QStringLiteral("Diet")));
}

void frmRecievable::loadOutPatient()
{
    PatientKind = QStringLiteral("O");
    components::clsPatientSearch *patients = components::PatientSearch.get();
    if (!patients)
        return;
    components::clsOutPatient &o = patients->PatientClass().clsOutPatient;
    if (!o.OpenOutPatient(core::ReceivableIDNum, core::ReceivableHospitalNumber))
        return;
    // Out-patients get a fixed class and room instead of values from a room record. The global
    // room is OPD, while the box shows ER/OPD.
    m_roomClass = QStringLiteral("A");
    core::CurrentRoomClassID = QStringLiteral("A");
    core::CurrentRoomID = QStringLiteral("OPD");
    // txtId is filled only inside this block. When the patient's record does not load, doctor and
    // dates may still appear below, but the blank number keeps Save disabled.
    if (o.Patient.LoadPatient(core::ReceivableHospitalNumber)) {
        txtPatient->setText(nameOf(o.Patient));
        txtSex->setText(o.Patient.Sex);
        txtStatus->setText(o.Patient.CivilStatus.Description);
        txtDob->setText(birthDateText(o.Patient.BirthDate));
        txtAge->setText(o.Patient.Age);
        txtPno->setText(o.Patient.HospitalNumber);
        txtRoom->setText(QStringLiteral("ER/OPD"));
        core::CurrentAccountNumber = o.Account.AccountNumber;
        txtId->setText(o.IDNumber());
        txtDoctor3->setText(o.Doctor3.CompleteName);
        txtDoctor1->setText(o.Doctor1.CompleteName);
    }
    txtDoctor2->setText(o.Doctor1.CompleteName);
    txtDateAdmitted->setText(dateTimeText(o.AdmissionDate));
    txtDateDischarged->setText(dateTimeText(o.DischargeDate));
}

void frmRecievable::SearchPatient()
{
    // The search window is created on first use and kept for later searches, until OnUnload
    // unloads it.
    if (!m_search)
        m_search = new frmSearchRecievable(this);
    m_search->exec();
    // Both numbers are needed, since the out-patient load opens its record with the pair. If
    // either is empty, header and Save button stay as they were.
    if (!core::ReceivableHospitalNumber.isEmpty() && !core::ReceivableIDNum.isEmpty()) {
        LoadPatient();
        // Nothing is posted for an admission that did not load.
        Command1[0]->setEnabled(!TrimBlanks(txtId->text()).isEmpty());
    }
    // Focus returns to the typing box only while the editor shows it.
    if (m_editor->BoxVisible())
        txtEntry->setFocus();
}

void frmRecievable::Command1_Click(int index)
{
    // Qt does not support exceptions escaping from a slot, so whatever a command throws is logged
    // and shown here, and the window stays open.
    try {
        switch (index) {
        case 2:
            // A refused question leaves the window and its typed lines untouched.
            if (ConfirmLeaving())
                Unload();
            break;
        case 0:
            SaveCharges();
            break;
        case 1:
            ShowPackages();
            break;
        case 3:
            SearchPatient();
            break;
        case 4:
            DeleteCurrentLine();
            break;
        case 5:
            LoadPostedCharges();
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmRecievable_Command1" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

QString frmRecievable::ChargePatientKind() const
{
    // The kind set by the last load wins. Before any load the number's last letter decides, and a
    // blank number counts as an in-patient.
    if (!PatientKind.isEmpty())
        return PatientKind;
    return TrimBlanks(txtId->text()).endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I");
}

void frmRecievable::ResetAfterSave()
{
    // The header and the receivable patient stay for the next save.
    core::IsChargeSlipAllocated = false;
    txtEntry->clear();
    InitEntryGrid();
}

// The list of posted charges goes by the workstation's own station, not by the DRA that postings
// carry.
QString frmRecievable::ListStationCode() const { return core::StationCode; }

// The counterpart of restoreRecord. A field added to one has to be added to the other, or closing
// the window would leave the receivable patient's value in that global.
frmRecievable::PatientRecord frmRecievable::currentRecord()
{
    PatientRecord r;
    r.idNum = core::CurrentIDNum;
    r.hospitalNumber = core::CurrentHospitalNumber;
    r.name = core::CurrentPatientName;
    r.address = core::CurrentAddress;
    r.roomClass = core::CurrentRoomClassID;
    r.room = core::CurrentRoomID;
    r.roomRate = core::CurrentRoomRate;
    r.admitted = core::CurrentAdmissionDate;
    r.discharged = core::CurrentDischargeDate;
    r.account = core::CurrentAccountNumber;
    r.company = core::CurrentCompany;
    r.typeCode = core::PatientTypeCode;
    r.chartAddress = core::ChartPatientAddress;
    r.selectedRow = core::SelectedPatientRow;
    r.listRow = core::PatientListRow;
    return r;
}

// Writes the globals only; the shared search component is brought back separately in OnUnload.
void frmRecievable::restoreRecord(const PatientRecord &r)
{
    core::CurrentIDNum = r.idNum;
    core::CurrentHospitalNumber = r.hospitalNumber;
    core::CurrentPatientName = r.name;
    core::CurrentAddress = r.address;
    core::CurrentRoomClassID = r.roomClass;
    core::CurrentRoomID = r.room;
    core::CurrentRoomRate = r.roomRate;
    core::CurrentAdmissionDate = r.admitted;
    core::CurrentDischargeDate = r.discharged;
    core::CurrentAccountNumber = r.account;
    core::CurrentCompany = r.company;
    core::PatientTypeCode = r.typeCode;
    core::ChartPatientAddress = r.chartAddress;
    core::SelectedPatientRow = r.selectedRow;
    core::PatientListRow = r.listRow;
}

void frmRecievable::OnUnload()
{
    // Has to come first, because the ID read below must already be the list's patient again, not
    // the receivable one.
    restoreRecord(m_listPatient);
    // The search and the load put the receivable patient into the shared component.
    const QString idNum = TrimBlanks(core::CurrentIDNum);
    components::clsPatientSearch *patients = components::PatientSearch.get();
    // Without a list patient there is nothing to reopen, and the component is left as it is.
    if (patients && !idNum.isEmpty()) {
        // The same last-letter rule as in LoadPatient, so the component reopens the list's patient
        // in the matching class.
        if (idNum.endsWith(QLatin1Char('B'))) {
            components::clsOutPatient &o = patients->PatientClass().clsOutPatient;
            if (o.OpenOutPatient(core::CurrentIDNum, core::CurrentHospitalNumber))
                o.Refresh();
        } else if (patients->ValidateAdmission(core::CurrentIDNum)) {
            // Reached only when the admission validates; a patient who can no longer be opened is
            // passed over without a message.
            patients->Admission().Refresh();
        }
    }
    if (m_search)
        m_search->Unload();
}
