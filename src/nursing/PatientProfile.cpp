/*
 * Builds the two-page patient profile inside a chart's tab, fills it from the database and writes
 * it back. build() runs once, from the constructor, and wires the tick boxes to their limits, to
 * the text of their body region and to the m_touched flag. LoadPatientProfile reads allergies,
 * profile and, except for outpatients, the admission's history, then ticks boxes from the stored
 * codes. Edit unlocks the texts and enables Save; SaveProfile turns ticks back into codes, has the
 * user validated, stores everything and locks the texts again. TabShown reloads only when nothing
 * is being edited or left unsaved.
 */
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
#include <QScrollArea>
#include <QVBoxLayout>

using core::PxRect;

namespace nursing {

namespace {

const QString kNotification = QStringLiteral("Notification");

// Runs parallel to kAllergies: the code at an index is what is stored for the caption at that
// index, so "Penicillin" at index 7 is saved as "M1". Both lists must be changed together.
const char *const kAllergyCodes[12] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "M1", "M2", "M3", "O1", "O2"};
const char *const kAllergies[12] = {"Fish (tuna)",   "Eggs",       "Shrimps",        "Crabs",
                                    "Chicken",       "Salted Fish", "Anchovy Sauce", "Penicillin",
                                    "Aspirin",       "Urobison (IVP)", "Pollens",     "House Dust"};
// These have no code table. The stored code is the position plus one, so "Chicken Pox" at index 3
// is "4". Inserting or reordering entries would change what already stored codes mean; the family
// and social lists below work the same way.
const char *const kPastHistory[18] = {"Measles",   "Whooping Cough",  "Mumps",         "Chicken Pox",
                                      "Tonsilitis", "Scarlet Fever",  "Diptheria",     "Rheumatic Fever",
                                      "Typhoid Fever", "Malaria",     "Pleurisy",      "Asthma",
                                      "Influenza", "Arthritis",       "Amoebiasis",    "HIV",
                                      "Gonorrhea", "Syphilis"};
const char *const kFamilyHistory[8] = {"Cancer",   "Tuberculosis", "Kidney Disease", "Heart Disease",
                                       "Diabetes", "Henophilia",   "Arthritis",      "Nervous"};
const char *const kSocialHistory[3] = {"Smoking", "Alcohol Intake", "Use/Abuse of Prohibited Drugs"};

// Gives each box of a group its own object name, for example "chkPH(3)".
QString indexed(const QString &name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Strips only the space character at both ends, unlike QString::trimmed(), which also takes tabs
// and line breaks. Text of nothing but blanks gives an empty string, because both indexes meet.
QString trimBlanks(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

// The boxes in rows from (left, top) within `width`, all as wide as the widest
// caption needs, as many to a row as fit; returns the bottom in twips.
int placeChecks(const QVector<QCheckBox *> &boxes, int left, int top, int width)
{
    // Measuring is done in pixels, since size hints are pixels, while the position and width
    // passed in and the result are twips. The 60 twips keep neighbouring captions apart, and a row
    // is at least 250 twips high.
    int cellPx = 0, rowPx = core::Px(250);
    for (QCheckBox *c : boxes) {
        cellPx = qMax(cellPx, c->sizeHint().width() + core::Px(60));
        rowPx = qMax(rowPx, c->sizeHint().height());
    }
    // At least one column, even when the widest caption is wider than the frame; the inner qMax
    // avoids a division by zero for an empty list. The width is then shared evenly, so cells are
    // usually wider than the caption needs.
    const int columns = qMax(1, core::Px(width) / qMax(cellPx, 1));
    const int cell = core::Px(width) / columns;
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setGeometry(core::Px(left) + (i % columns) * cell, core::Px(top) + (i / columns) * rowPx,
                                 cell - core::Px(40), rowPx);
    // Rounds up so that a partly filled last row counts: 12 boxes in 5 columns give (12 + 4) / 5 =
    // 3 rows. An empty list gives 0 rows and returns `top` unchanged.
    const int rows = int((boxes.size() + columns - 1) / columns);
    return top + core::Twips(rows * rowPx);
}

// The position in the returned list equals the position in `captions`, which tickByCode and
// codesOf rely on to match boxes with codes.
QVector<QCheckBox *> addChecks(QWidget *parent, const QString &name, const QStringList &captions)
{
    QVector<QCheckBox *> boxes;
    for (int i = 0; i < captions.size(); ++i) {
        auto *c = new QCheckBox(captions.at(i), parent);
        c->setObjectName(indexed(name, i));
        boxes << c;
    }
    return boxes;
}

// A page of the profile: its content at least at its own size (in twips),
// scrolled when the tab is smaller.
QScrollArea *scrolled(QWidget *content, int width, int height, const QString &name)
{
    // With a resizable scroll area the content grows along with the tab, but the minimum size
    // stops it shrinking, and scroll bars appear instead. setWidget hands ownership of the content
    // to the area.
    content->setMinimumSize(core::PxSize(width, height));
    auto *area = new QScrollArea;
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

// `n` must not exceed the length of the list, as the array carries no length of its own.
QStringList captions(const char *const *list, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::fromLatin1(list[i]);
    return out;
}

// Position and size are in twips relative to `parent`, as for addButton.
QPlainTextEdit *addText(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(PxRect(left, top, width, height));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

// The height is fixed at 360 twips. build() passes 0, 0 as the position because a layout places
// the buttons later; only the width given here is used again, as their minimum.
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
    // Unused code slots are empty strings, so this is the normal case for a patient with fewer
    // codes than slots.
    if (code.isEmpty())
        return;
    for (int i = 0; i < boxes.size(); ++i) {
        // Without a code table the box's own code is its position plus one: "10" ticks the box at
        // index 9. The comparison is exact, so a padded code matches nothing.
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
    // The result has `count` entries whatever is ticked, and the unused ones stay empty, which
    // keeps the positions of the save arguments fixed. Past-history ticks at index 0 and 9 with a
    // count of 4 give "1", "10", "", "". Ticks beyond the last slot are dropped.
    QStringList out(count);
    int slot = 0;
    for (int i = 0; i < boxes.size() && slot < count; ++i)
        if (boxes.at(i)->isChecked())
            out[slot++] = codes ? QString::fromLatin1(codes[i]) : QString::number(i + 1);
    return out;
}

} // namespace

// The instance is found again by its object name among the chart's direct children, so each chart
// gets one profile, however often this is called.
PatientProfile *PatientProfile::For(frmFinal &chart)
{
    if (auto *p = chart.findChild<PatientProfile *>(QStringLiteral("PatientProfileTab"), Qt::FindDirectChildrenOnly))
        return p;
    return new PatientProfile(chart);
}

// The chart is the QObject parent and deletes the profile with itself, so the m_chart reference
// stays valid for the profile's life.
PatientProfile::PatientProfile(frmFinal &chart) : QObject(&chart), m_chart(chart)
{
    // Must stay the same text that For() searches for; otherwise each call would build a second
    // set of widgets into the tab.
    setObjectName(QStringLiteral("PatientProfileTab"));
    build();
}

void PatientProfile::build()
{
    // The content is built into a chart that may already be showing: every
    // new widget is shown explicitly, and the tab lays its pages and buttons
    // out within its own area.
    QWidget *tab = m_chart.tabSSTab1->widget(5);
    ui::TabControl *pages = m_chart.tabPatientProfile;
    pages->setTabText(0, QStringLiteral("Admitting Information"));
    QWidget *first = pages->widget(0);
    auto *admitting = new QWidget;
    admitting->setObjectName(QStringLiteral("AdmittingInformation"));
    auto *examination = new QWidget;
    examination->setObjectName(QStringLiteral("PhysicalExamination"));

    cmdUpdate = addButton(tab, QStringLiteral("cmdUpdate"), QStringLiteral("&Edit"), 0, 0, 1200);
    cmdSaveprofile = addButton(tab, QStringLiteral("cmdSaveprofile"), QStringLiteral("&Save"), 0, 0, 1200);
    cmdProfileRefresh = addButton(tab, QStringLiteral("cmdProfileRefresh"), QStringLiteral("Refresh"), 0, 0, 1200);
    cmdPhysicalExam =
        addButton(tab, QStringLiteral("cmdPhysicalExam"), QStringLiteral("Print Physical Examination"), 0, 0, 2800);
    cmdViewSummary = addButton(tab, QStringLiteral("cmdViewSummary"), QStringLiteral("View Clinical Summary"), 0, 0, 2400);
    // Save's enabled state doubles as the sign that the profile is being edited: Edit turns it on,
    // a successful save turns it off, and TabShown reads it.
    cmdSaveprofile->setEnabled(false);
    connect(cmdUpdate, &QPushButton::clicked, this, &PatientProfile::Edit);
    connect(cmdSaveprofile, &QPushButton::clicked, this, &PatientProfile::SaveProfile);
    connect(cmdProfileRefresh, &QPushButton::clicked, this, &PatientProfile::LoadPatientProfile);
    connect(cmdPhysicalExam, &QPushButton::clicked, this, &PatientProfile::PrintPhysicalExam);
    connect(cmdViewSummary, &QPushButton::clicked, this, &PatientProfile::ViewSummary);

    for (QLineEdit *b : {m_chart.txtChiefComplaints, m_chart.txtADMDiagnosis, m_chart.txtMannerOfAdmission,
                         m_chart.txtImpression})
        b->setReadOnly(true);

    // Admitting Information: the admission's boxes, then the histories two by
    // two, then the brief history; each frame as tall as its boxes need.
    QGroupBox *frame6 = m_chart.frame6;
    // The frame belongs to the chart and is moved here with its boxes. Qt hides a widget when its
    // parent changes, which is why it is in the list shown at the end.
    frame6->setParent(admitting);
    frame6->setGeometry(PxRect(30, 30, 11280, 1700));
    // Two columns with a 60 twip gap: 30 + 5580 + 60 = 5670, and the right column ends at 5670 +
    // 5640 = 11310, the same edge as the full-width frames (30 + 11280).
    const int leftX = 30, rightX = 5670, leftW = 5580, rightW = 5640;

    frame9 = new QGroupBox(QStringLiteral("Allergies:"), admitting);
    frame9->setObjectName(QStringLiteral("frame9"));
    chkAllergy = addChecks(frame9, QStringLiteral("chkAllergy"), captions(kAllergies, 12));
    int bottom = placeChecks(chkAllergy, 90, 240, leftW - 180);
    txtAllergyOthers = addText(frame9, QStringLiteral("txtAllergyOthers"), 90, bottom + 60, leftW - 180, 520);
    // The bottom of the tick boxes, a gap of 60, the text box of 520 and a margin of 90 below it.
    const int allergyH = bottom + 60 + 520 + 90;

    frame8 = new QGroupBox(QStringLiteral("Past History:"), admitting);
    frame8->setObjectName(QStringLiteral("frame8"));
    chkPH = addChecks(frame8, QStringLiteral("chkPH"), captions(kPastHistory, 18));
    const int pastH = placeChecks(chkPH, 90, 240, rightW - 180) + 90;
    // Directly under the first frame: 30 + 1700 and a gap of 60.
    int top = 1790;
    // Both frames of a row take the height of the taller one, so that the next row can start at
    // one common line.
    const int row1 = qMax(allergyH, pastH);
    frame9->setGeometry(PxRect(leftX, top, leftW, row1));
    frame8->setGeometry(PxRect(rightX, top, rightW, row1));
    top += row1 + 60;

    frame11 = new QGroupBox(QStringLiteral("Family History:"), admitting);
    frame11->setObjectName(QStringLiteral("frame11"));
    chkFH = addChecks(frame11, QStringLiteral("chkFH"), captions(kFamilyHistory, 8));
    bottom = placeChecks(chkFH, 90, 240, leftW - 180);
    txtFMOthers = addText(frame11, QStringLiteral("txtFMOthers"), 90, bottom + 60, leftW - 180, 400);
    const int familyH = bottom + 60 + 400 + 90;

    frame10 = new QGroupBox(admitting);
    frame10->setObjectName(QStringLiteral("frame10"));
    auto *psh = new QLabel(frame10);
    psh->setObjectName(QStringLiteral("lnlPersonalSocialHistory"));
    psh->setTextFormat(Qt::PlainText);
    psh->setText(QStringLiteral("Personal & Social History"));
    psh->setGeometry(PxRect(90, 60, rightW - 180, 250));
    chkPSH = addChecks(frame10, QStringLiteral("chkPSH"), captions(kSocialHistory, 3));
    const int socialH = placeChecks(chkPSH, 90, 330, rightW - 180) + 90;
    const int row2 = qMax(familyH, socialH);
    frame11->setGeometry(PxRect(leftX, top, leftW, row2));
    frame10->setGeometry(PxRect(rightX, top, rightW, row2));
    top += row2 + 60;

    fraHistory = new QGroupBox(admitting);
    fraHistory->setObjectName(QStringLiteral("fraHistory"));
    fraHistory->setGeometry(PxRect(30, top, 11280, 900));
    auto *bh = new QLabel(QStringLiteral("Brief History:"), fraHistory);
    bh->setGeometry(PxRect(90, 60, 1500, 250));
    txtBriefHistory = addText(fraHistory, QStringLiteral("txtBriefHistory"), 1600, 60, 9590, 780);
    txtBriefHistory->setReadOnly(true);
    const int admittingH = top + 900 + 30;

    // One row of the physical examination. `box` and `checks` point at the members that the loop
    // below fills; `checks` is null for a region that has only free text.
    struct Region {
        const char *label, *name;
        QPlainTextEdit **box;
        QVector<QCheckBox *> *checks;
        const char *checkName;
        QStringList findings;
    };
    // Listed in the same order as regionBoxes(), which decides the order in which the texts are
    // loaded and saved.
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
    top = 30;
    for (Region &r : regions) {
        const bool last = r.box == &txtOtherPE;
        // A region with tick boxes gets a low box of 330 because its ticks follow underneath;
        // free-text regions get 440, and the last one 900.
        const int boxH = r.checks ? 330 : last ? 900 : 440;
        auto *label = new QLabel(QString::fromLatin1(r.label), examination);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(PxRect(30, top, 1400, qMax(boxH, 480)));
        *r.box = addText(examination, QString::fromLatin1(r.name), 1470, top, 9840, boxH);
        if (r.checks) {
            auto *frame = new QFrame(examination);
            frame->setFrameShape(QFrame::NoFrame);
            *r.checks = addChecks(frame, QString::fromLatin1(r.checkName), r.findings);
            const int frameH = placeChecks(*r.checks, 0, 0, 9840);
            frame->setGeometry(PxRect(1470, top + boxH, 9840, frameH));
            // The handler keeps copies of the box pointer and the list, since `r` refers to a
            // local array that is gone when the user clicks.
            QPlainTextEdit *box = *r.box;
            const QVector<QCheckBox *> group = *r.checks;
            for (int i = 0; i < group.size(); ++i)
                connect(group.at(i), &QCheckBox::toggled, this,
                        [this, i, box, group] { ToggleRegionFinding(i, box, group); });
            top += qMax(boxH + frameH, 480) + 60;
        } else {
            // The label is at least 480 high, so a lower row still advances by that: a 440 box
            // moves `top` on by 480 + 60 = 540, the 900 box by 960.
            top += qMax(boxH, 480) + 60;
        }
    }
    const int examinationH = top;

    // The pages scroll within the tab; the buttons stay in a row under them.
    auto *firstLayout = new QVBoxLayout(first);
    firstLayout->setContentsMargins(0, 0, 0, 0);
    QScrollArea *admittingArea = scrolled(admitting, 11340, admittingH, QStringLiteral("scrAdmittingInformation"));
    firstLayout->addWidget(admittingArea);
    pages->addTab(scrolled(examination, 11340, examinationH, QStringLiteral("scrPhysicalExamination")),
                  QStringLiteral("Physical Examination"));
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(core::Px(60), core::Px(60), core::Px(60), core::Px(60));
    tabLayout->setSpacing(core::Px(60));
    tabLayout->addWidget(pages, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdUpdate, cmdSaveprofile, cmdProfileRefresh, cmdPhysicalExam, cmdViewSummary}) {
        // The layout ignores the widths given to addButton, so they are kept as minimums, raised
        // where the caption needs more room.
        b->setMinimumWidth(qMax(b->width(), b->sizeHint().width()));
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    tabLayout->addLayout(buttons);
    for (QWidget *w : std::initializer_list<QWidget *>{frame6, admitting, examination, admittingArea, cmdUpdate,
                                                      cmdSaveprofile, cmdProfileRefresh, cmdPhysicalExam,
                                                      cmdViewSummary})
        w->show();
    // Applies the layout at once instead of waiting for the event loop, so the pages and buttons
    // have their places when build() returns.
    tabLayout->activate();

    // Enter in the lymph-nodes box moves on as Tab would; the box takes no line break.
    if (auto *keys = m_chart.findChild<ui::KeyPreview *>(QString(), Qt::FindDirectChildrenOnly))
        keys->enterAsTab(txtLympNodes);

    const QString allergies = QStringLiteral("You may only choose five(5) allergies.");
    const QString items = QStringLiteral("You may only choose four(4) items.");
    // setChecked() emits toggled as well, so the limits are also checked while a load ticks boxes;
    // a full set of stored codes reaches the limit without exceeding it.
    for (QCheckBox *c : chkAllergy)
        connect(c, &QCheckBox::toggled, this, [this, c, allergies] { limitCheck(chkAllergy, c, 5, allergies); });
    for (QCheckBox *c : chkPH)
        connect(c, &QCheckBox::toggled, this, [this, c, items] { limitCheck(chkPH, c, 4, items); });
    for (QCheckBox *c : chkFH)
        connect(c, &QCheckBox::toggled, this, [this, c, items] { limitCheck(chkFH, c, 4, items); });

    // What the nurse changes after a load: a visit to another tab and back keeps it.
    auto touched = [this] {
        if (!m_loading)
            m_touched = true;
    };
    QVector<QPlainTextEdit *> texts = regionBoxes();
    texts << txtBriefHistory << txtAllergyOthers << txtFMOthers;
    for (QPlainTextEdit *b : texts)
        connect(b, &QPlainTextEdit::textChanged, this, touched);
    // textEdited fires only for typing, not for setText(), so the chart filling these two boxes
    // does not count as a change by the nurse.
    for (QLineEdit *b : {m_chart.txtADMDiagnosis, m_chart.txtChiefComplaints})
        connect(b, &QLineEdit::textEdited, this, touched);
    for (const QVector<QCheckBox *> *g : {&chkAllergy, &chkPH, &chkFH, &chkPSH, &chkSkin, &chkHeadNeck, &chkThorax,
                                          &chkAbdomen, &chkExtremities})
        for (QCheckBox *c : *g)
            connect(c, &QCheckBox::toggled, this, touched);
}

void PatientProfile::TabShown()
{
    // In its editing state, or with changes not saved, the profile stays as the nurse left it.
    if (cmdSaveprofile->isEnabled() || m_touched)
        return;
    LoadPatientProfile();
}

// The order is a contract: LoadPatientProfile matches it with the stored regions by index, and
// SaveProfile sends the first nine in this order and txtOtherPE, the tenth, separately.
QVector<QPlainTextEdit *> PatientProfile::regionBoxes() const
{
    return {txtSkin,      txtHeadNeck,  txtThorax, txtAbdomen,      txtExtremeties,
            txtLympNodes, txtGenitalia, txtRectal, txtNeurological, txtOtherPE};
}

// Decided by a capital B at the end of the admission number, ignoring blanks around it; an empty
// number counts as not outpatient. The answer decides whether the history is read and written and
// whether diagnosis and complaints can be edited.
bool PatientProfile::outpatient() const
{
    return trimBlanks(m_chart.txtId->text()).endsWith(QLatin1Char('B'));
}

void PatientProfile::limitCheck(const QVector<QCheckBox *> &group, QCheckBox *clicked, int limit,
                                const QString &message)
{
    // Runs after the click has taken effect, so the new tick is counted: the sixth allergy makes
    // 6, which exceeds 5.
    int ticked = 0;
    for (QCheckBox *c : group)
        ticked += c->isChecked() ? 1 : 0;
    if (ticked <= limit)
        return;
    core::MsgBox(message, core::vbInformation, kNotification);
    // Emits toggled and enters this method again, but the count is then back at the limit and the
    // inner call returns without a second message.
    clicked->setChecked(false);
}

// Keeps a region's text in step with its findings, as a list separated by ", ". Only the text is
// saved, not these ticks, and whatever the nurse typed herself stays in place.
void PatientProfile::ToggleRegionFinding(int index, QPlainTextEdit *box, const QVector<QCheckBox *> &findings)
{
    QCheckBox *clicked = findings.at(index);
    if (box->isReadOnly()) {
        // Takes the tick back while the text is locked. This emits toggled once more; the nested
        // call finds the box already clear, and the chain ends there.
        clicked->setChecked(false);
        return;
    }
    const QString c = clicked->text();
    QString t = box->toPlainText();
    if (clicked->isChecked()) {
        if (t == c || trimBlanks(t).isEmpty()) {
            t = c;
        } else {
            // An earlier mention is removed first so that the finding is not listed twice, then it
            // goes to the end: ticking "warm" with "warm, moist" in the box gives "moist, warm".
            // At the start of the text the comma follows the finding, elsewhere it precedes it.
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
            // Unticking "warm" in "warm, moist" leaves " moist", whose leading blank is trimmed
            // below; unticking "moist" removes ", moist" and leaves "warm".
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
    // While this is set, the change handlers do not mark the profile as touched, although filling
    // the boxes fires the same signals as the nurse's input.
    m_loading = true;
    // Resets the flag in its destructor, so it is cleared however the method is left, including by
    // an exception.
    struct Loaded {
        PatientProfile *p;
        ~Loaded() { p->m_loading = false; }
    } loaded{this};
    // Cleared before the reads, so after a failed load the next showing of the tab tries again,
    // unless the profile is being edited.
    m_touched = false;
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
        // Stays empty for an outpatient, and the profile's own brief history and examination text
        // are then the ones shown.
        std::optional<profiledata::History> history;
        if (!outpatient())
            history = profiledata::ReadHistory(idNum);

        txtBriefHistory->clear();
        for (QPlainTextEdit *b : regionBoxes())
            b->clear();
        txtAllergyOthers->clear();
        txtFMOthers->clear();
        // Five empty slots, so that a patient without an allergy record ticks nothing in the loop
        // below.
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
            // value() gives an empty text for an index past the end, so a shorter list of regions
            // leaves the remaining boxes blank.
            const QVector<QPlainTextEdit *> boxes = regionBoxes();
            for (int i = 0; i < boxes.size(); ++i)
                boxes.at(i)->setPlainText(profile->regions.value(i));
            txtFMOthers->setPlainText(profile->others);
        }
        // Has to follow the profile block: where a history exists, its two texts replace those
        // just set from the profile.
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
    // For outpatients and for this client code, the admitting diagnosis and chief complaints stay
    // read-only while the rest of the profile opens.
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
        // The ticks are gathered before the user is asked, so ProfileCodes holds the current ticks
        // even when the validation is declined.
        ProfileCodes.allergy = codesOf(chkAllergy, 5, kAllergyCodes);
        ProfileCodes.ph = codesOf(chkPH, 4);
        ProfileCodes.fh = codesOf(chkFH, 4);
        ProfileCodes.psh = codesOf(chkPSH, 3);
        // Declining leaves the method with the texts still unlocked and Save still enabled, so
        // nothing typed is lost.
        if (!corewindows::ValidateUserLoop(QStringLiteral("Unable to continue this transaction! \r\nAre you sure you want to "
                                             "update the Patient Profile?"),
                                         -1, core::vbInformation))
            return;
        // Comes before core::ServerDate is put into the arguments; the save is stamped with that
        // value, not with this machine's clock.
        modGlobals::GetServerDate();

        // The arguments are positional. Allergies take 7: the hospital number, five codes and the
        // other allergies. Empty code slots are passed too, since leaving one out would shift
        // everything after it.
        profiledata::SaveSet s;
        s.allergyArgs << hospNum;
        for (const QString &c : ProfileCodes.allergy)
            s.allergyArgs << c;
        s.allergyArgs << txtAllergyOthers->toPlainText();
        // 27 values in all: 3 here, 9 region texts, 4 + 3 + 4 codes, then the date, the user, the
        // other family history and the other examination data.
        s.profileArgs << hospNum << idNum << txtBriefHistory->toPlainText();
        const QVector<QPlainTextEdit *> boxes = regionBoxes();
        for (int i = 0; i < 9; ++i)
            s.profileArgs << boxes.at(i)->toPlainText();
        // Social history comes between past and family history here, unlike the order used when
        // loading.
        for (const QStringList *codes : {&ProfileCodes.ph, &ProfileCodes.psh, &ProfileCodes.fh})
            for (const QString &c : *codes)
                s.profileArgs << c;
        // The C locale keeps the text the same whatever the machine's regional settings. With AP
        // the hours run from 01 to 12, so 15:04:05 is sent as "03:04:05 PM".
        s.profileArgs << QLocale::c().toString(core::ServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                      << core::ValidatedUserID << txtFMOthers->toPlainText() << txtOtherPE->toPlainText();
        // Matches the load, which reads no history for an outpatient. The brief history and
        // examination text therefore go out twice: in the profile arguments and as history fields.
        s.writeHistory = !outpatient();
        s.idNum = idNum;
        s.admDiagnosis = m_chart.txtADMDiagnosis->text();
        s.chiefComplaint = m_chart.txtChiefComplaints->text();
        s.briefHistory = txtBriefHistory->toPlainText();
        s.physicalExamination = txtOtherPE->toPlainText();
        profiledata::Save(s);
    } catch (const std::exception &e) {
        // Any failure up to and including the save ends here. The return skips the locking below,
        // so the nurse can correct the entries and save again.
        core::MsgBox(QStringLiteral("Error While Saving Patient Profile  ") + QString::fromUtf8(e.what()));
        return;
    }
    // Committed: only now is the nurse told, and the boxes closed.
    core::MsgBox(QStringLiteral("Patient Profile Successfully Updated."), core::vbInformation, kNotification);
    // With Save disabled and m_touched cleared, the next showing of the tab loads the stored
    // profile again.
    cmdSaveprofile->setEnabled(false);
    m_touched = false;
    txtBriefHistory->setReadOnly(true);
    for (QPlainTextEdit *b : regionBoxes())
        b->setReadOnly(true);
    txtAllergyOthers->setReadOnly(true);
    txtFMOthers->setReadOnly(true);
    m_chart.txtADMDiagnosis->setReadOnly(true);
    m_chart.txtChiefComplaints->setReadOnly(true);
    // Kept apart from the save's own try block: the profile is already stored, so a failure to
    // refresh the header must not be reported as a failed save.
    try {
        m_chart.LoadPatientHeader();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void PatientProfile::PrintPhysicalExam()
{
    try {
        // The report receives only the admission number and the hospital's address, so text not
        // yet saved on the tab is not handed to it.
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\Physical_Exam.RPT"),
                               {trimBlanks(m_chart.txtId->text()), modSettings::HospitalAddress});
        modGlobals::ShowReport(false, QStringLiteral("Physical Examination Summary"), false, false);
    } catch (const std::exception &e) {
        // Caught here because Qt does not support exceptions leaving a slot; the same holds for
        // the summary below.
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
