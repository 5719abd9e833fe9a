#include "nursing/PatientProfile.h"

#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/ValidationLoop.h"
#include "nursing/ClinicalSummary.h"
#include "nursing/profiledata.h"
#include "reports/modReports.h"
#include "ui/KeyPreview.h"
#include "ui/TabControl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

using core::PxRect;

namespace nursing {

namespace {

const QString kNotification = QStringLiteral("Notification");

const char *const kAllergyCodes[12] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "M1", "M2", "M3", "O1", "O2"};
const char *const kAllergies[12] = {"Fish (tuna)",   "Eggs",       "Shrimps",        "Crabs",
                                    "Chicken",       "Salted Fish", "Anchovy Sauce", "Penicillin",
                                    "Aspirin",       "Urobison (IVP)", "Pollens",     "House Dust"};
const char *const kPastHistory[18] = {"Measles",   "Whooping Cough",  "Mumps",         "Chicken Pox",
                                      "Tonsilitis", "Scarlet Fever",  "Diptheria",     "Rheumatic Fever",
                                      "Typhoid Fever", "Malaria",     "Pleurisy",      "Asthma",
                                      "Influenza", "Arthritis",       "Amoebiasis",    "HIV",
                                      "Gonorrhea", "Syphilis"};
const char *const kFamilyHistory[8] = {"Cancer",   "Tuberculosis", "Kidney Disease", "Heart Disease",
                                       "Diabetes", "Henophilia",   "Arthritis",      "Nervous"};
const char *const kSocialHistory[3] = {"Smoking", "Alcohol Intake", "Use/Abuse of Prohibited Drugs"};

QString indexed(const QString &name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QString trimBlanks(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

QVector<QCheckBox *> addChecks(QWidget *parent, const QString &name, const QStringList &captions, int columns,
                               int left, int top, int width)
{
    QVector<QCheckBox *> boxes;
    for (int i = 0; i < captions.size(); ++i) {
        auto *c = new QCheckBox(captions.at(i), parent);
        c->setObjectName(indexed(name, i));
        c->setGeometry(PxRect(left + (i % columns) * width, top + (i / columns) * 260, width - 40, 250));
        boxes << c;
    }
    return boxes;
}

QStringList captions(const char *const *list, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::fromLatin1(list[i]);
    return out;
}

QPlainTextEdit *addText(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(PxRect(left, top, width, height));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(PxRect(left, top, width, 360));
    return b;
}

// Ticks the box whose code is `code`; an empty or unknown code ticks nothing.
void tickByCode(const QVector<QCheckBox *> &boxes, const QString &code, const char *const *codes = nullptr)
{
    if (code.isEmpty())
        return;
    for (int i = 0; i < boxes.size(); ++i) {
        const QString own = codes ? QString::fromLatin1(codes[i]) : QString::number(i + 1);
        if (own == code) {
            boxes.at(i)->setChecked(true);
            return;
        }
    }
}

// The codes of the ticked boxes in box order, from the first slot on.
QStringList codesOf(const QVector<QCheckBox *> &boxes, int count, const char *const *codes = nullptr)
{
    QStringList out(count);
    int slot = 0;
    for (int i = 0; i < boxes.size() && slot < count; ++i)
        if (boxes.at(i)->isChecked())
            out[slot++] = codes ? QString::fromLatin1(codes[i]) : QString::number(i + 1);
    return out;
}

} // namespace

PatientProfile *PatientProfile::For(frmFinal &chart)
{
    if (auto *p = chart.findChild<PatientProfile *>(QStringLiteral("PatientProfileTab"), Qt::FindDirectChildrenOnly))
        return p;
    return new PatientProfile(chart);
}

PatientProfile::PatientProfile(frmFinal &chart) : QObject(&chart), m_chart(chart)
{
    setObjectName(QStringLiteral("PatientProfileTab"));
    build();
}

void PatientProfile::build()
{
    QWidget *tab = m_chart.tabSSTab1->widget(5);
    ui::TabControl *pages = m_chart.tabPatientProfile;
    pages->setGeometry(PxRect(60, 60, 11640, 6600));
    pages->setTabText(0, QStringLiteral("Admitting Information"));
    QWidget *first = pages->widget(0);
    auto *second = new QWidget;
    pages->addTab(second, QStringLiteral("Physical Examination"));

    cmdUpdate = addButton(tab, QStringLiteral("cmdUpdate"), QStringLiteral("&Edit"), 60, 6720, 1200);
    cmdSaveprofile = addButton(tab, QStringLiteral("cmdSaveprofile"), QStringLiteral("&Save"), 1320, 6720, 1200);
    cmdProfileRefresh = addButton(tab, QStringLiteral("cmdProfileRefresh"), QStringLiteral("Refresh"), 2580, 6720, 1200);
    cmdPhysicalExam = addButton(tab, QStringLiteral("cmdPhysicalExam"), QStringLiteral("Print Physical Examination"),
                                3840, 6720, 2800);
    cmdViewSummary = addButton(tab, QStringLiteral("cmdViewSummary"), QStringLiteral("View Clinical Summary"), 6700,
                               6720, 2400);
    cmdSaveprofile->setEnabled(false);
    connect(cmdUpdate, &QPushButton::clicked, this, &PatientProfile::Edit);
    connect(cmdSaveprofile, &QPushButton::clicked, this, &PatientProfile::SaveProfile);
    connect(cmdProfileRefresh, &QPushButton::clicked, this, &PatientProfile::LoadPatientProfile);
    connect(cmdPhysicalExam, &QPushButton::clicked, this, &PatientProfile::PrintPhysicalExam);
    connect(cmdViewSummary, &QPushButton::clicked, this, &PatientProfile::ViewSummary);

    for (QLineEdit *b : {m_chart.txtChiefComplaints, m_chart.txtADMDiagnosis, m_chart.txtMannerOfAdmission,
                         m_chart.txtImpression})
        b->setReadOnly(true);

    frame9 = new QGroupBox(QStringLiteral("Allergies:"), first);
    frame9->setObjectName(QStringLiteral("frame9"));
    frame9->setGeometry(PxRect(60, 1900, 5600, 1900));
    chkAllergy = addChecks(frame9, QStringLiteral("chkAllergy"), captions(kAllergies, 12), 3, 90, 240, 1800);
    txtAllergyOthers = addText(frame9, QStringLiteral("txtAllergyOthers"), 90, 1300, 5400, 520);

    frame8 = new QGroupBox(QStringLiteral("Past History:"), first);
    frame8->setObjectName(QStringLiteral("frame8"));
    frame8->setGeometry(PxRect(5760, 1900, 5700, 1900));
    chkPH = addChecks(frame8, QStringLiteral("chkPH"), captions(kPastHistory, 18), 3, 90, 240, 1850);

    frame11 = new QGroupBox(QStringLiteral("Family History:"), first);
    frame11->setObjectName(QStringLiteral("frame11"));
    frame11->setGeometry(PxRect(60, 3900, 5600, 1400));
    chkFH = addChecks(frame11, QStringLiteral("chkFH"), captions(kFamilyHistory, 8), 3, 90, 240, 1800);
    txtFMOthers = addText(frame11, QStringLiteral("txtFMOthers"), 90, 1020, 5400, 340);

    frame10 = new QGroupBox(first);
    frame10->setObjectName(QStringLiteral("frame10"));
    frame10->setGeometry(PxRect(5760, 3900, 5700, 1000));
    auto *psh = new QLabel(QStringLiteral("Personal && Social History"), frame10);
    psh->setObjectName(QStringLiteral("lnlPersonalSocialHistory"));
    psh->setTextFormat(Qt::PlainText);
    psh->setText(QStringLiteral("Personal & Social History"));
    psh->setGeometry(PxRect(90, 30, 3000, 250));
    chkPSH = addChecks(frame10, QStringLiteral("chkPSH"), captions(kSocialHistory, 3), 2, 90, 300, 2800);

    fraHistory = new QGroupBox(first);
    fraHistory->setObjectName(QStringLiteral("fraHistory"));
    fraHistory->setGeometry(PxRect(60, 5350, 11400, 900));
    auto *bh = new QLabel(QStringLiteral("Brief History:"), fraHistory);
    bh->setGeometry(PxRect(90, 60, 1500, 250));
    txtBriefHistory = addText(fraHistory, QStringLiteral("txtBriefHistory"), 1600, 60, 9700, 780);
    txtBriefHistory->setReadOnly(true);

    struct Region {
        const char *label, *name;
        QPlainTextEdit **box;
        QVector<QCheckBox *> *checks;
        const char *checkName;
        QStringList findings;
    };
    Region regions[] = {
        {"Skin", "txtSkin", &txtSkin, &chkSkin, "chkSkin", {"warm", "moist", "no pallor", "no jaundice"}},
        {"Head/ Neck", "txtHeadNeck", &txtHeadNeck, &chkHeadNeck, "chkHeadNeck",
         {"anicteric sclera", "no TPC", "pink palpebral conjunctive", "no CLAD", "no nasal discharge"}},
        {"Thorax", "txtThorax", &txtThorax, &chkThorax, "chkThorax",
         {"symmetrical chest expansion", "normal rate regular rhythm", "clear breath sounds", "no retractions",
          "dynamic precordium", "(-) murmur"}},
        {"Abdo- men", "txtAbdomen", &txtAbdomen, &chkAbdomen, "chkAbdomen",
         {"flabby", "(+) direct tenderness at the lumbar area", "soft", "normo active sound"}},
        {"Extre- meties", "txtExtremeties", &txtExtremeties, &chkExtremities, "chkExtremities",
         {"full and equal pulses", "no edema", "no gross deformities"}},
        {"Lymp Nodes", "txtLympNodes", &txtLympNodes, nullptr, nullptr, {}},
        {"Genitalia", "txtGenitalia", &txtGenitalia, nullptr, nullptr, {}},
        {"Rectal", "txtRectal", &txtRectal, nullptr, nullptr, {}},
        {"Neuro Exam", "txtNeurological", &txtNeurological, nullptr, nullptr, {}},
        {"Other Physical Examination Data", "txtOtherPE", &txtOtherPE, nullptr, nullptr, {}},
    };
    int top = 60;
    for (Region &r : regions) {
        auto *label = new QLabel(QString::fromLatin1(r.label), second);
        label->setWordWrap(true);
        label->setGeometry(PxRect(60, top, 1400, 480));
        *r.box = addText(second, QString::fromLatin1(r.name), 1500, top, 9900, r.checks ? 330 : 440);
        if (r.checks) {
            auto *frame = new QFrame(second);
            frame->setFrameShape(QFrame::NoFrame);
            frame->setGeometry(PxRect(1500, top + 330, 9900, 270));
            *r.checks = addChecks(frame, QString::fromLatin1(r.checkName), r.findings, int(r.findings.size()), 0, 0,
                                  9900 / int(r.findings.size()));
            QPlainTextEdit *box = *r.box;
            const QVector<QCheckBox *> group = *r.checks;
            for (int i = 0; i < group.size(); ++i)
                connect(group.at(i), &QCheckBox::toggled, this,
                        [this, i, box, group] { ToggleRegionFinding(i, box, group); });
            top += 620;
        } else {
            top += 500;
        }
    }
    // Enter in the lymph-nodes box moves on as Tab would; the box takes no line break.
    if (auto *keys = m_chart.findChild<ui::KeyPreview *>(QString(), Qt::FindDirectChildrenOnly))
        keys->enterAsTab(txtLympNodes);

    const QString allergies = QStringLiteral("You may only choose five(5) allergies.");
    const QString items = QStringLiteral("You may only choose four(4) items.");
    for (QCheckBox *c : chkAllergy)
        connect(c, &QCheckBox::toggled, this, [this, c, allergies] { limitCheck(chkAllergy, c, 5, allergies); });
    for (QCheckBox *c : chkPH)
        connect(c, &QCheckBox::toggled, this, [this, c, items] { limitCheck(chkPH, c, 4, items); });
    for (QCheckBox *c : chkFH)
        connect(c, &QCheckBox::toggled, this, [this, c, items] { limitCheck(chkFH, c, 4, items); });
}

QVector<QPlainTextEdit *> PatientProfile::regionBoxes() const
{
    return {txtSkin,      txtHeadNeck,  txtThorax, txtAbdomen,      txtExtremeties,
            txtLympNodes, txtGenitalia, txtRectal, txtNeurological, txtOtherPE};
}

bool PatientProfile::outpatient() const
{
    return trimBlanks(m_chart.txtId->text()).endsWith(QLatin1Char('B'));
}

void PatientProfile::limitCheck(const QVector<QCheckBox *> &group, QCheckBox *clicked, int limit,
                                const QString &message)
{
    int ticked = 0;
    for (QCheckBox *c : group)
        ticked += c->isChecked() ? 1 : 0;
    if (ticked <= limit)
        return;
    core::MsgBox(message, core::vbInformation, kNotification);
    clicked->setChecked(false);
}

void PatientProfile::ToggleRegionFinding(int index, QPlainTextEdit *box, const QVector<QCheckBox *> &findings)
{
    QCheckBox *clicked = findings.at(index);
    if (box->isReadOnly()) {
        clicked->setChecked(false);
        return;
    }
    const QString c = clicked->text();
    QString t = box->toPlainText();
    if (clicked->isChecked()) {
        if (t == c || trimBlanks(t).isEmpty()) {
            t = c;
        } else {
            if (t.startsWith(c))
                t.remove(c + QStringLiteral(", "));
            else
                t.remove(QStringLiteral(", ") + c);
            t = trimBlanks(trimBlanks(t) + QStringLiteral(", ") + c);
        }
    } else {
        if (trimBlanks(t) == c) {
            t.clear();
        } else {
            if (t.startsWith(c))
                t.remove(c + QLatin1Char(','));
            else
                t.remove(QStringLiteral(", ") + c);
            t = trimBlanks(t);
        }
    }
    box->setPlainText(t);
}

void PatientProfile::LoadPatientProfile()
{
    m_chart.tabPatientProfile->setCurrentIndex(0);
    for (const QVector<QCheckBox *> *g : {&chkAllergy, &chkPH, &chkFH, &chkPSH})
        for (QCheckBox *c : *g)
            c->setChecked(false);
    ProfileCodes.ph = QStringList(4);
    ProfileCodes.fh = QStringList(4);
    ProfileCodes.psh = QStringList(3);
    const QString hospNum = m_chart.txtPno->text();
    const QString idNum = m_chart.txtId->text();
    try {
        // Everything is read first, so that a failing read leaves what the tab showed.
        const auto allergies = profiledata::ReadAllergies(hospNum);
        const auto profile = profiledata::ReadProfile(hospNum, idNum);
        std::optional<profiledata::History> history;
        if (!outpatient())
            history = profiledata::ReadHistory(idNum);

        txtBriefHistory->clear();
        for (QPlainTextEdit *b : regionBoxes())
            b->clear();
        txtAllergyOthers->clear();
        txtFMOthers->clear();
        ProfileCodes.allergy = QStringList(5);
        if (allergies) {
            ProfileCodes.allergy = allergies->codes;
            txtAllergyOthers->setPlainText(allergies->others);
        }
        for (const QString &code : ProfileCodes.allergy)
            tickByCode(chkAllergy, code, kAllergyCodes);
        for (const QVector<QCheckBox *> *g : {&chkPH, &chkFH, &chkPSH})
            for (QCheckBox *c : *g)
                c->setChecked(false);
        if (profile) {
            ProfileCodes.ph = profile->ph;
            ProfileCodes.fh = profile->fh;
            ProfileCodes.psh = profile->psh;
            txtBriefHistory->setPlainText(profile->briefHistory);
            const QVector<QPlainTextEdit *> boxes = regionBoxes();
            for (int i = 0; i < boxes.size(); ++i)
                boxes.at(i)->setPlainText(profile->regions.value(i));
            txtFMOthers->setPlainText(profile->others);
        }
        if (history) {
            txtBriefHistory->setPlainText(history->briefHistory);
            txtOtherPE->setPlainText(history->physicalExamination);
        }
        for (const QString &code : ProfileCodes.ph)
            tickByCode(chkPH, code);
        for (const QString &code : ProfileCodes.fh)
            tickByCode(chkFH, code);
        for (const QString &code : ProfileCodes.psh)
            tickByCode(chkPSH, code);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void PatientProfile::Edit()
{
    txtBriefHistory->setReadOnly(false);
    for (QPlainTextEdit *b : regionBoxes())
        b->setReadOnly(false);
    txtAllergyOthers->setReadOnly(false);
    txtFMOthers->setReadOnly(false);
    const bool locked = outpatient() || modSettings::ClientCode == QLatin1String("ELRID");
    m_chart.txtADMDiagnosis->setReadOnly(locked);
    m_chart.txtChiefComplaints->setReadOnly(locked);
    cmdSaveprofile->setEnabled(true);
}

void PatientProfile::SaveProfile()
{
    const QString hospNum = m_chart.txtPno->text();
    const QString idNum = m_chart.txtId->text();
    try {
        ProfileCodes.allergy = codesOf(chkAllergy, 5, kAllergyCodes);
        ProfileCodes.ph = codesOf(chkPH, 4);
        ProfileCodes.fh = codesOf(chkFH, 4);
        ProfileCodes.psh = codesOf(chkPSH, 3);
        if (!corewindows::ValidateUserLoop(QStringLiteral("Unable to continue this transaction! \r\nAre you sure you want to "
                                             "update the Patient Profile?"),
                                         -1, core::vbInformation))
            return;
        modGlobals::GetServerDate();

        profiledata::SaveSet s;
        s.allergyArgs << hospNum;
        for (const QString &c : ProfileCodes.allergy)
            s.allergyArgs << c;
        s.allergyArgs << txtAllergyOthers->toPlainText();
        s.profileArgs << hospNum << idNum << txtBriefHistory->toPlainText();
        const QVector<QPlainTextEdit *> boxes = regionBoxes();
        for (int i = 0; i < 9; ++i)
            s.profileArgs << boxes.at(i)->toPlainText();
        for (const QStringList *codes : {&ProfileCodes.ph, &ProfileCodes.psh, &ProfileCodes.fh})
            for (const QString &c : *codes)
                s.profileArgs << c;
        s.profileArgs << QLocale::c().toString(core::ServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                      << core::ValidatedUserID << txtFMOthers->toPlainText() << txtOtherPE->toPlainText();
        s.writeHistory = !outpatient();
        s.idNum = idNum;
        s.admDiagnosis = m_chart.txtADMDiagnosis->text();
        s.chiefComplaint = m_chart.txtChiefComplaints->text();
        s.briefHistory = txtBriefHistory->toPlainText();
        s.physicalExamination = txtOtherPE->toPlainText();
        profiledata::Save(s);
    } catch (const std::exception &e) {
        core::MsgBox(QStringLiteral("Error While Saving Patient Profile  ") + QString::fromUtf8(e.what()));
        return;
    }
    // Committed: only now is the nurse told, and the boxes closed.
    core::MsgBox(QStringLiteral("Patient Profile Successfully Updated."), core::vbInformation, kNotification);
    cmdSaveprofile->setEnabled(false);
    txtBriefHistory->setReadOnly(true);
    for (QPlainTextEdit *b : regionBoxes())
        b->setReadOnly(true);
    txtAllergyOthers->setReadOnly(true);
    txtFMOthers->setReadOnly(true);
    m_chart.txtADMDiagnosis->setReadOnly(true);
    m_chart.txtChiefComplaints->setReadOnly(true);
    try {
        m_chart.LoadPatientHeader();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void PatientProfile::PrintPhysicalExam()
{
    try {
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\Physical_Exam.RPT"),
                               {trimBlanks(m_chart.txtId->text()), modSettings::HospitalAddress});
        modGlobals::ShowReport(false, QStringLiteral("Physical Examination Summary"), false, false);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void PatientProfile::ViewSummary()
{
    try {
        // The chart's own admission, whatever the summary tab has selected.
        ClinicalSummary::PrintClinicalSummary(trimBlanks(m_chart.txtId->text()));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace nursing
