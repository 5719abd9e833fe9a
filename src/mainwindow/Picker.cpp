/*
 * Drives a modal pick over a grid: exec() clears the last outcome, lets the derived window load
 * its list through prepare() and then shows the dialog. A double-click and Enter on the list both
 * lead to PickCurrentRow(), which asks CanPick(), hands the row to Pick() and closes the dialog.
 * setPickList() has to come before FillList(), which uses the list without testing it. The free
 * functions beside the class rewrite typed keys, build title labels and write text into boxes of
 * several kinds.
 */
#include "mainwindow/Picker.h"

#include "components/KeyPress.h"
#include "core/Trim.h"
#include "core/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace mainwindow {

Picker::Picker(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
}

void Picker::setPickList(ui::FlexGrid *grid)
{
    m_list = grid;
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->installEventFilter(this);
    connect(grid, &ui::FlexGrid::DblClick, this, &Picker::PickCurrentRow);
}

int Picker::exec()
{
    // The same dialog object can be shown more than once, so a pick from an earlier showing must
    // not count for this one.
    m_picked = false;
    // Enter belongs to the boxes and the list, never to a default button.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    prepare();
    return QDialog::exec();
}

bool Picker::FillList(const core::Recordset &result, ui::FlexGrid::Headings headings)
{
    m_list->setDataSource(result, headings);
    return HasRecords();
}

bool Picker::HasRecords() const
{
    // Row 0 is the heading, so fewer than two rows means no record. m_list is a QPointer and turns
    // null once the grid is destroyed.
    if (!m_list || m_list->Rows() < 2)
        return false;
    // An empty result leaves one empty row.
    for (int c = m_list->FixedCols(); c < m_list->Cols(); ++c) {
        if (!m_list->TextMatrix(1, c).isEmpty())
            return true;
    }
    return false;
}

bool Picker::CanPick() const
{
    return m_list && m_list->isEnabled() && HasRecords();
}

void Picker::PickCurrentRow()
{
    if (!CanPick())
        return;
    const int row = m_list->Row();
    if (row < 1)
        return;
    // Pick() runs before the flag is set, so if it throws, Picked() stays false and accept() is
    // not reached.
    Pick(row);
    m_picked = true;
    accept();
}

bool Picker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PickCurrentRow();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

components::KeyPress &KeyRules()
{
    if (components::KeyPressHelper)
        return *components::KeyPressHelper;
    static components::KeyPress plain;
    return plain;
}

namespace {
// Swallows a key press and inserts the helper's character in its place. If the helper turns 97
// ("a") into 65, "A" goes in at the cursor and the original press never reaches the box.
class TypedKeys : public QObject {
public:
    TypedKeys(QLineEdit *box, bool refuseDigits) : QObject(box), m_box(box), m_refuseDigits(refuseDigits) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Ctrl and Alt combinations pass through untouched, so shortcuts such as copy and paste
        // keep working.
        if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const int code = text.at(0).unicode();
        // Control characters such as Backspace (8) and Tab (9) need the box's own handling.
        if (code < 32)
            return false;
        if (m_refuseDigits && KeyRules().IsNumber(code))
            return true;
        const int upper = KeyRules().AllUppers(code);
        if (upper == code)
            return false;
        // insert() changes even a read-only box, so that state has to be tested here.
        if (!m_box->isReadOnly())
            m_box->insert(QString(QChar(char16_t(upper))));
        return true;
    }

private:
    QLineEdit *m_box;
    bool m_refuseDigits;
};
} // namespace

void UpperCaseTypedKeys(QLineEdit *box, bool refuseDigits)
{
    box->installEventFilter(new TypedKeys(box, refuseDigits));
}

QLabel *AddTitleLabel(QWidget *dialog, const QString &name, const QString &text, bool shadow, int dialogWidthTwips)
{
    auto *l = new QLabel(text, dialog);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Tahoma"), 18);
    f.setBold(true);
    l->setFont(f);
    const int offset = shadow ? 20 : 0;
    // The shadow lands at 140, 110 twips against 120, 90 for the title itself.
    l->setGeometry(core::PxRect(120 + offset, 90 + offset, dialogWidthTwips - 240, 495));
    l->setStyleSheet(shadow ? QStringLiteral("color: #808080;") : QStringLiteral("color: #000080; background: transparent;"));
    // raise() lifts the title only above siblings that already exist, so the shadow label has to
    // be created first.
    if (!shadow)
        l->raise();
    return l;
}

void WriteBox(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->setPlainText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(text);
}

} // namespace mainwindow
