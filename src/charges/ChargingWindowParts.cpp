/*
 * Builds the widgets the charging windows share and fills them from the chart's hand-off. The
 * builders create each widget under a Qt parent, which deletes it, and return the pointer or store
 * it in the caller's reference. Object names tie the two halves together: ApplyChartHandOff looks
 * up the value of a header box by the name the box was built with. The boxes must therefore exist
 * under the header frame before a hand-off is applied.
 */
#include "charges/ChargingWindowParts.h"

#include "core/Twips.h"
#include "ui/FlexGrid.h"
#include "ui/ListView.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace charges {

using core::PxRect;

QLineEdit *HeaderBox(QWidget *parent, const QString &name, const QString &label, int left, int top, int labelWidth,
                     int boxWidth)
{
    auto *l = new QLabel(label, parent);
    // The caption takes the box's name with its first three letters replaced: "txtPatient" gives
    // "lblPatient". A name needs a three-letter prefix for this to work.
    l->setObjectName(QStringLiteral("lbl") + name.mid(3));
    l->setGeometry(PxRect(left, top, labelWidth, 255));
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // The box starts where its caption ends: with left 90 and labelWidth 1170 it begins at 1260
    // twips.
    box->setGeometry(PxRect(left + labelWidth, top, boxWidth, 255));
    return box;
}

QPushButton *CommandButton(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(PxRect(left, top, width, 375));
    // In a dialog Qt makes push buttons auto-default, so Enter in a field could press one of them.
    b->setAutoDefault(false);
    return b;
}

void AddDepartmentCodes(QWidget *parent, QGroupBox *&frame, ui::ListView *&list)
{
    frame = new QGroupBox(QStringLiteral("Department Codes"), parent);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(PxRect(11910, 0, 3255, 6990));
    list = new ui::ListView(frame);
    list->setObjectName(QStringLiteral("lvwDepartments"));
    // Positions are relative to the frame, not the window: 60 + 3135 ends at 3195, inside the
    // frame's width of 3255.
    list->setGeometry(PxRect(60, 240, 3135, 6690));
    list->AddColumnHeader(QStringLiteral("Code"), 700);
    list->AddColumnHeader(QStringLiteral("Department"), 2300);
}

void AddMessageFrame(QWidget *parent, QGroupBox *&frame, QLabel *&prompt)
{
    frame = new QGroupBox(QStringLiteral("Message"), parent);
    frame->setObjectName(QStringLiteral("fraMessage"));
    frame->setGeometry(PxRect(9780, 3000, 2055, 930));
    prompt = new QLabel(frame);
    prompt->setObjectName(QStringLiteral("lblMessage"));
    prompt->setGeometry(PxRect(60, 210, 1935, 690));
    prompt->setWordWrap(true);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void AddEnteredList(QWidget *parent, const QString &caption, const QString &gridName, const QString &emptyText,
                    QGroupBox *&frame, ui::FlexGrid *&grid, QLineEdit *&message)
{
    frame = new QGroupBox(caption, parent);
    frame->setObjectName(QStringLiteral("fraList"));
    frame->setGeometry(PxRect(30, 4440, 11835, 2565));
    grid = new ui::FlexGrid(frame);
    grid->setObjectName(gridName);
    grid->setGeometry(PxRect(60, 240, 11715, 2265));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Single-line rows, so that the frame shows as many lines as it can.
    grid->verticalHeader()->setDefaultSectionSize(core::Px(285));
    // Created after the grid as its sibling, so Qt stacks it above the grid; built earlier, it
    // would be covered.
    message = new QLineEdit(emptyText, frame);
    message->setObjectName(QStringLiteral("txtMessage"));
    message->setReadOnly(true);
    message->setAlignment(Qt::AlignCenter);
    message->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    message->setGeometry(PxRect(3420, 1020, 5000, 480));
    // An explicit hide() lasts when the parent window is shown, so the text stays away until
    // something shows it.
    message->hide();
}

void ApplyChartHandOff(const core::ChartHandOff &handOff, ui::ListView *departments, QLabel *deptCode,
                       QWidget *headerFrame)
{
    departments->ClearListItems();
    for (const auto &dept : handOff.departments)
        departments->AddListItem(dept.first, {dept.second});
    deptCode->setText(handOff.deptCode);
    // The search goes through all levels below headerFrame and overwrites every line edit found,
    // so an unrelated input placed in that frame would lose its text.
    for (QLineEdit *box : headerFrame->findChildren<QLineEdit *>())
        box->setText(handOff.header.value(box->objectName()));
}

} // namespace charges
