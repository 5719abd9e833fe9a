/*
 * Lays a grid whose row 0 is the heading over a table widget that keeps headings apart: row 0 goes
 * to the header items, row r to table row r - 1. Items are made on first write and styled by
 * column; reading makes none. A move of the current cell passes through currentChanged, which
 * raises LeaveCell, then EnterCell, while depth counters silence moves caused by removals or by
 * the handlers. Sizes and positions are twips outside, pixels inside. Cell text written with the
 * redraw off is announced once, when setRedraw turns it on.
 */
#include "ui/FlexGrid.h"
#include "ui/FieldText.h"
#include "ui/FlexGridSliver.h"

#include "core/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

#include <stdexcept>

namespace ui {

namespace {
// A column never shows its heading, or a date and time, cut: a given width
// is a minimum, and the column grows to what they need. A sliver kept out
// of sight stays so.
void growToText(FlexGrid &grid, int col, const QString &text)
{
    if (grid.isColumnHidden(col) || ColumnKeptOutOfSight(grid, col) || text.trimmed().isEmpty())
        return;
    // Measured without outer blanks, so padding does not widen the column. The column only ever
    // grows here; a shorter text later leaves it wide.
    const int need = core::Px(grid.FitWidth(text.trimmed()));
    if (need > grid.columnWidth(col))
        grid.setColumnWidth(col, need);
}
} // namespace

namespace {

// Ends every caller by exception, which is why the range checks need no return after it.
[[noreturn]] void outOfRange()
{
    throw std::out_of_range("Subscript out of range");
}

} // namespace

QString FieldText(const core::Field &field)
{
    const QVariant v = field.value();
    if (field.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        // Midnight counts as no time: 28 December 2000 at 0:00 gives "12/28/2000", at 14:05 it
        // gives "12/28/2000 02:05:00 PM".
        if (t.time() == QTime(0, 0))
            return t.toString(QStringLiteral("MM/dd/yyyy"));
        return t.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    }
    return field.text();
}

FlexGrid::FlexGrid(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(2);
    setRowCount(1);
    m_align.resize(2);
    ensureHeadings();
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // Lets setColWidth go down to its own floor of one pixel; a larger header minimum would hold
    // narrow columns wider.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    connect(this, &QTableWidget::currentCellChanged, this, [this] { Q_EMIT RowColChange(); });
    // A press on a heading lands in the header widget and not in mousePressEvent, so it is
    // recorded here as row 0 and raised as the same Click.
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int section) {
        m_mouseRow = 0;
        m_mouseCol = section;
        Q_EMIT Click();
    });
    ensureCurrent();
    installCellEvents();
}

int FlexGrid::Rows() const { return rowCount() + 1; }

void FlexGrid::setRows(int rows)
{
    // The heading is part of the count: 5 rows are 4 table rows, and 1 or less leaves the heading
    // alone.
    setRowCount(qMax(rows, 1) - 1);
    ensureCurrent();
}

int FlexGrid::Cols() const { return columnCount(); }

void FlexGrid::setCols(int cols)
{
    setColumnCount(qMax(cols, 0));
    // Alignments follow the column count. An added column starts with an empty value, which
    // ColAlignment reads as left and vertically centred.
    m_align.resize(columnCount());
    ensureHeadings();
    restyleColumns();
    ensureCurrent();
}

void FlexGrid::ensureHeadings()
{
    // Without an item the header would show column numbers.
    for (int c = 0; c < columnCount(); ++c) {
        if (!horizontalHeaderItem(c)) {
            auto *h = new QTableWidgetItem;
            h->setTextAlignment(ColAlignment(c));
            setHorizontalHeaderItem(c, h);
        }
    }
}

void FlexGrid::setFixedCols(int cols)
{
    m_fixedCols = qMax(cols, 0);
    restyleColumns();
}

// Null stands both for a place outside the grid and for a cell nothing was written to yet. The
// getters rely on it to answer an empty value instead of throwing.
const QTableWidgetItem *FlexGrid::cellIfAny(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return nullptr;
    return row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
}

// For writers: a missing item is created, styled and handed to the table, which owns it from then
// on. The pointer lasts until the cell is cleared or its row or column is removed.
QTableWidgetItem *FlexGrid::cell(int row, int col)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        outOfRange();
    QTableWidgetItem *it = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    if (!it) {
        it = new QTableWidgetItem;
        if (row == 0) {
            it->setTextAlignment(ColAlignment(col));
            setHorizontalHeaderItem(col, it);
        } else {
            styleItem(it, col);
            setItem(row - 1, col, it);
        }
    }
    return it;
}

void FlexGrid::styleItem(QTableWidgetItem *it, int col) const
{
    it->setTextAlignment(ColAlignment(col));
    if (col < m_fixedCols) {
        it->setFlags(Qt::ItemIsEnabled);
        // The fixed shade is laid only where no background is set, so a colour given by
        // setCellBackColor survives restyling.
        if (!it->data(Qt::BackgroundRole).isValid())
            it->setBackground(palette().button());
    } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
}

void FlexGrid::restyleColumns()
{
    for (int c = 0; c < columnCount(); ++c) {
        if (QTableWidgetItem *h = horizontalHeaderItem(c))
            h->setTextAlignment(ColAlignment(c));
        for (int r = 0; r < rowCount(); ++r) {
            if (QTableWidgetItem *it = item(r, c)) {
                // A column that is no longer fixed loses the fixed shade, recognised by its brush;
                // any other background stays. This runs before styleItem, which only adds the
                // shade and never takes it away.
                if (c >= m_fixedCols && it->background() == palette().button())
                    it->setData(Qt::BackgroundRole, QVariant());
                styleItem(it, c);
            }
        }
    }
}

void FlexGrid::ensureCurrent()
{
    // Acts only when there is no current cell: it takes the first table row and the first column
    // that is not fixed, or the last column when all are fixed. With 1 fixed column of 4 that is
    // column 1.
    if (currentRow() < 0 && rowCount() > 0 && columnCount() > 0)
        setCurrentCell(0, qMin(m_fixedCols, columnCount() - 1));
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    const QTableWidgetItem *it = cellIfAny(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        outOfRange();
    // Headings leave before the signal blocker below, so they are shown at once even with the
    // redraw off.
    if (row == 0) {
        cell(row, col)->setText(text);
        growToText(*this, col, text);
        return;
    }
    // A date and time is read whole: "AM"/"PM" are part of it.
    if (text.size() >= 19 && text.at(2) == QLatin1Char('/') && text.endsWith(QLatin1Char('M')))
        growToText(*this, col, text);
    // With the redraw off the view hears of the texts once, when it comes back
    // on; a change a cell is what a list of thousands of rows feels.
    const QSignalBlocker quiet(m_redrawOff ? model() : nullptr);
    // Remembers that the view missed a text. The flag stays up over further writes until
    // setRedraw(true) makes up for them with one signal.
    m_quietTexts = m_quietTexts || m_redrawOff;
    // A new cell goes into the table with its text: one change instead of two.
    if (!item(row - 1, col)) {
        auto *it = new QTableWidgetItem(text);
        styleItem(it, col);
        setItem(row - 1, col, it);
        return;
    }
    item(row - 1, col)->setText(text);
}

int FlexGrid::Row() const
{
    // While LeaveCell is being raised the table has already moved on, so the handler is given the
    // cell being left. Col does the same.
    if (m_leaving)
        return m_leaveRow;
    return currentRow() >= 0 ? currentRow() + 1 : 0;
}

void FlexGrid::setRow(int row)
{
    if (row < 1 || row >= Rows())
        outOfRange();
    const int col = currentColumn() >= 0 ? currentColumn() : qMin(m_fixedCols, columnCount() - 1);
    setCurrentCell(row - 1, col);
}

int FlexGrid::Col() const
{
    if (m_leaving)
        return m_leaveCol;
    return currentColumn() >= 0 ? currentColumn() : 0;
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= Cols())
        outOfRange();
    setCurrentCell(currentRow() >= 0 ? currentRow() : 0, col);
}

int FlexGrid::TopRow() const
{
    if (rowCount() == 0)
        return 1;
    const int first = rowAt(0);
    // Where no row lies at the top edge, the scroll bar's value stands in for it: scrolling goes
    // by item, so the value counts rows from 0.
    return (first >= 0 ? first : verticalScrollBar()->value()) + 1;
}

void FlexGrid::setTopRow(int row)
{
    if (rowCount() == 0)
        return;
    const int r = qBound(1, row, rowCount());
    // Rows added just now widen the scroll range only at the next layout.
    updateGeometries();
    verticalScrollBar()->setValue(r - 1);
}

bool FlexGrid::RowIsVisible(int row) const
{
    if (row == 0)
        return true;
    if (row < 1 || row >= Rows() || isRowHidden(row - 1))
        return false;
    const int y = rowViewportPosition(row - 1);
    // A partly shown row counts as visible: at -10 with a height of 20 it still reaches 10 pixels
    // into view, at -20 it is gone.
    return y + rowHeight(row - 1) > 0 && y < viewport()->height();
}

// Columns are split by "|", each with an optional mark for left, centre or right; after ";" come
// the texts of column 0. "<Name|>Qty;Name|A|B" gives two columns, the second aligned right, at
// least 3 rows, and "A" and "B" below "Name". An empty format leaves one column with a blank
// heading. The columns must be set first, because the alignment and text setters throw beyond
// them.
void FlexGrid::setFormatString(const QString &format)
{
    m_formatString = format;
    const qsizetype semi = format.indexOf(QLatin1Char(';'));
    const QString colPart = semi >= 0 ? format.left(semi) : format;
    const QStringList cols = colPart.split(QLatin1Char('|'));
    setCols(int(cols.size()));
    const QFontMetrics fm(horizontalHeader()->font());
    for (int c = 0; c < cols.size(); ++c) {
        QString text = cols.at(c);
        Qt::Alignment a = Qt::AlignLeft;
        if (!text.isEmpty()) {
            const QChar mark = text.at(0);
            if (mark == QLatin1Char('<') || mark == QLatin1Char('^') || mark == QLatin1Char('>')) {
                a = mark == QLatin1Char('<') ? Qt::AlignLeft : mark == QLatin1Char('^') ? Qt::AlignHCenter
                                                                                        : Qt::AlignRight;
                text.remove(0, 1);
            }
        }
        setColAlignment(c, a | Qt::AlignVCenter);
        setTextMatrix(0, c, text);
        setColumnHidden(c, false);
        setColumnWidth(c, fm.horizontalAdvance(text) + 8);
    }
    if (semi >= 0) {
        const QStringList rows = format.mid(semi + 1).split(QLatin1Char('|'));
        // The first entry stands above column 0, in the heading row.
        setRows(qMax(Rows(), int(rows.size())));
        // Starts at row 0, so the first entry overwrites the heading that the column part gave to
        // column 0.
        for (int r = 0; r < rows.size(); ++r)
            setTextMatrix(r, 0, rows.at(r));
    }
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    return isColumnHidden(col) ? 0 : core::Twips(columnWidth(col));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        outOfRange();
    // Zero or less hides the column, and ColWidth then answers 0. Any positive width shows it
    // again, at least one pixel wide.
    if (twips <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, qMax(core::Px(twips), 1));
    growToText(*this, col, TextMatrix(0, col));
}



int FlexGrid::FitWidth(const QString &text) const
{
    // The cell's text margins (the focus frame's and one pixel each side) and the grid line.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    return core::Twips(fontMetrics().horizontalAdvance(text) + margin);
}

int FlexGrid::DateTimeWidth() const
{
    // Both halves of the day are measured because "A" and "P" may differ in width in the font
    // used.
    return qMax(FitWidth(QStringLiteral("12/28/2000 10:00:00 AM")), FitWidth(QStringLiteral("12/28/2000 10:00:00 PM")));
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    if (col >= 0 && col < m_align.size() && m_align.at(col))
        return m_align.at(col);
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= Cols())
        outOfRange();
    // Kept per column as well as set on the items present, because cells created later take their
    // alignment from here through styleItem.
    m_align.resize(columnCount());
    m_align[col] = alignment;
    if (QTableWidgetItem *h = horizontalHeaderItem(col))
        h->setTextAlignment(alignment);
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem *it = item(r, col))
            it->setTextAlignment(alignment);
    }
}

QColor FlexGrid::CellBackColor(int row, int col) const
{
    const QTableWidgetItem *it = cellIfAny(row, col);
    // An invalid colour means that no background was set. A styled cell of a fixed column answers
    // the fixed shade.
    return it && it->data(Qt::BackgroundRole).isValid() ? it->background().color() : QColor();
}

void FlexGrid::setCellBackColor(int row, int col, const QColor &color)
{
    cell(row, col)->setBackground(color);
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    const QTableWidgetItem *it = cellIfAny(row, col);
    return it && it->data(Qt::ForegroundRole).isValid() ? it->foreground().color() : QColor();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color)
{
    cell(row, col)->setForeground(color);
}

void FlexGrid::setCellFontBold(int row, int col, bool bold)
{
    QTableWidgetItem *it = cell(row, col);
    // The font is read, changed in one property and written back, so an underline set earlier
    // survives a change of weight.
    QFont f = it->font();
    f.setBold(bold);
    it->setFont(f);
}

bool FlexGrid::CellFontUnderline(int row, int col) const
{
    const QTableWidgetItem *it = cellIfAny(row, col);
    return it && it->font().underline();
}

void FlexGrid::setCellFontUnderline(int row, int col, bool underline)
{
    QTableWidgetItem *it = cell(row, col);
    QFont f = it->font();
    f.setUnderline(underline);
    it->setFont(f);
}

QPixmap FlexGrid::CellPicture(int row, int col) const
{
    const QTableWidgetItem *it = cellIfAny(row, col);
    return it ? it->data(Qt::DecorationRole).value<QPixmap>() : QPixmap();
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap &picture)
{
    // A null picture takes the decoration away rather than storing an empty one.
    cell(row, col)->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture));
}

void FlexGrid::Clear()
{
    clearContents();
    // Taking a heading item hands it over to the caller, so it is deleted here. Blank ones replace
    // it with the column's alignment; the numbers of rows and columns stay.
    for (int c = 0; c < columnCount(); ++c)
        delete takeHorizontalHeaderItem(c);
    ensureHeadings();
}

void FlexGrid::AddItem(const QString &tabSeparated, int beforeRow)
{
    // A position below 1 or beyond the end appends. With 4 table rows, beforeRow 2 inserts at
    // table row 1 and the text goes to grid row 2; beforeRow 9 gives table row 4, grid row 5.
    const int at = beforeRow < 1 ? rowCount() : qMin(beforeRow - 1, rowCount());
    insertRow(at);
    const QStringList parts = tabSeparated.split(QLatin1Char('\t'));
    // Parts beyond the last column are dropped; columns without a part stay empty.
    for (int c = 0; c < parts.size() && c < Cols(); ++c)
        setTextMatrix(at + 1, c, parts.at(c));
    ensureCurrent();
}

void FlexGrid::RemoveItem(int row)
{
    if (row < 1 || row >= Rows())
        outOfRange();
    removeRow(row - 1);
}

void FlexGrid::setDataSource(const core::Recordset &result, Headings headings)
{
    const int fields = result.fieldCount();
    const int records = result.RecordCount();
    clearContents();
    setCols(m_fixedCols + fields);
    // Rows are made before the walk because setTextMatrix throws past the last one. An empty
    // result still keeps one blank row, so there is a cell to be current.
    setRowCount(qMax(records, 1));
    if (headings == Headings::FieldNames) {
        for (int f = 0; f < fields; ++f)
            setTextMatrix(0, m_fixedCols + f, result.fieldName(f));
    }
    // Painted once when filled, not a cell at a time.
    const bool redraw = Redraw();
    setRedraw(false);
    core::Recordset rs = result;
    rs.MoveFirst();
    for (int r = 1; !rs.EOF_(); ++r, rs.MoveNext()) {
        for (int f = 0; f < fields; ++f)
            setTextMatrix(r, m_fixedCols + f, FieldText(rs.Fields(f)));
    }
    // Puts back the state found on entry: if the caller had the redraw off already, it stays off
    // and the texts are announced when the caller turns it on.
    setRedraw(redraw);
    ensureCurrent();
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    // Raised before the table handles the key, so a listener still sees the cell that an arrow key
    // is about to leave.
    Q_EMIT KeyDown(event->key(), event->modifiers());
    QTableWidget::keyPressEvent(event);
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // Recorded before the base class runs, because that may move the current cell and raise its
    // events, whose handlers then find the new mouse place. Outside the cells both values are -1.
    m_mouseRow = at.isValid() ? at.row() + 1 : -1;
    m_mouseCol = at.isValid() ? at.column() : -1;
    QTableWidget::mousePressEvent(event);
    // Comes after the move, so Row and Col already name the clicked cell when a handler asks.
    Q_EMIT Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    Q_EMIT DblClick();
}

namespace {
// The grid through the shared routines' interface, rows counted the grid's way.
class GridAdapter : public core::Grid {
public:
    explicit GridAdapter(FlexGrid &g) : m_g(g) {}
    int Rows() const override { return m_g.Rows(); }
    QString TextMatrix(int row, int col) const override { return m_g.TextMatrix(row, col); }
    int Cols() const override { return m_g.Cols(); }
    void SetTextMatrix(int row, int col, const QString &text) override { m_g.setTextMatrix(row, col, text); }
    void AddRow() override { m_g.setRows(m_g.Rows() + 1); }
    void RemoveRow(int row) override { m_g.RemoveItem(row); }

private:
    FlexGrid &m_g;
};
} // namespace

FlexGrid::~FlexGrid() = default;

int FlexGrid::RowHeight(int row) const
{
    if (row == 0)
        return core::Twips(horizontalHeader()->height());
    if (row < 1 || row >= Rows())
        return 0;
    return core::Twips(rowHeight(row - 1));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= Rows())
        outOfRange();
    // The row minimum also holds for the heading, which the vertical header's own minimum does not
    // reach.
    const int px = qMax(core::Px(qMax(twips, m_rowHeightMin)), 1);
    if (row == 0)
        horizontalHeader()->setFixedHeight(px);
    else
        QTableWidget::setRowHeight(row - 1, px);
}

void FlexGrid::setRowHeightMin(int twips)
{
    m_rowHeightMin = qMax(twips, 0);
    if (m_rowHeightMin > 0)
        verticalHeader()->setMinimumSectionSize(core::Px(m_rowHeightMin));
}

core::Grid &FlexGrid::AsGrid()
{
    // Made at the first call and kept, so callers share one adapter. It refers to this grid and
    // must not be used after the grid is gone.
    if (!m_asGrid)
        m_asGrid = std::make_unique<GridAdapter>(*this);
    return *m_asGrid;
}

namespace {
// Paints cells without the focus rectangle of the current cell.
class NoFocusRectDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the focus state is removed; the colours of a selected cell are still painted.
        option->state &= ~QStyle::State_HasFocus;
    }
};
} // namespace

void FlexGrid::setRedraw(bool on)
{
    m_redrawOff = !on;
    setUpdatesEnabled(on);
    if (!on)
        return;
    // One change over the whole table stands for the texts written in silence. A table without
    // cells has no index to name, so only the flag is cleared.
    if (m_quietTexts && rowCount() > 0 && columnCount() > 0)
        Q_EMIT model()->dataChanged(model()->index(0, 0), model()->index(rowCount() - 1, columnCount() - 1));
    m_quietTexts = false;
    viewport()->update();
}

void FlexGrid::setFocusRectVisible(bool visible)
{
    if (visible == m_focusRect)
        return;
    m_focusRect = visible;
    if (!visible) {
        // The former delegate is kept for the way back. The early return above matters here:
        // hiding twice would store the plain one's replacement in its place.
        m_plainDelegate = itemDelegate();
        setItemDelegate(new NoFocusRectDelegate(this));
    } else {
        QAbstractItemDelegate *noFocus = itemDelegate();
        setItemDelegate(m_plainDelegate);
        m_plainDelegate = nullptr;
        // The view does not own its delegates, so the replacement is disposed of here, and only if
        // this grid is its parent. Deletion waits for the event loop.
        if (noFocus && noFocus->parent() == this)
            noFocus->deleteLater();
    }
    viewport()->update();
}

void FlexGrid::setForeColorSel(const QColor &color)
{
    QPalette p = palette();
    const QColor c = color.isValid() ? color : style()->standardPalette().color(QPalette::HighlightedText);
    // Set for both groups so that the selected text keeps its colour when the window is not
    // active.
    p.setColor(QPalette::Active, QPalette::HighlightedText, c);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, c);
    setPalette(p);
}

void FlexGrid::installCellEvents()
{
    // Rows taken out move the current cell without a move of the user's or
    // the window's: the removal ends here, after everyone else has seen it.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        if (m_removingDepth > 0)
            --m_removingDepth;
    });
}

// Moves row and column in one step, so one LeaveCell and one EnterCell follow; setRow and then
// setCol could raise them twice, with a cell in between that nobody asked for.
void FlexGrid::setCell(int row, int col)
{
    if (row < 1 || row >= Rows() || col < 0 || col >= Cols())
        outOfRange();
    setCurrentCell(row - 1, col);
}

int FlexGrid::ColPos(int col) const
{
    if (col < 0 || col >= Cols())
        return -1;
    // Measured from the grid's own edge, hence the viewport's offset. A column scrolled out to the
    // left gives a negative value.
    return core::Twips(columnViewportPosition(col) + viewport()->x());
}

int FlexGrid::RowPos(int row) const
{
    if (row == 0)
        return core::Twips(horizontalHeader()->y());
    if (row < 1 || row >= Rows())
        return -1;
    return core::Twips(rowViewportPosition(row - 1) + viewport()->y());
}

// Going from row 2 to row 3, LeaveCell is raised while Row answers 2, then EnterCell while it
// answers 3. A handler may move the current cell itself: the nested call returns early, so no
// second pair of events starts. RowColChange has its own connection and is not held back here.
void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Showing the new cell may scroll the grid; that is not the user's scroll.
    ++m_movingDepth;
    QTableWidget::currentChanged(current, previous);
    --m_movingDepth;
    if (m_removingDepth > 0 || m_cellEventDepth > 0 || current == previous)
        return;
    ++m_cellEventDepth;
    // Undoes the counter and the leaving mark on the way out, also when a handler throws;
    // otherwise later cell events would stay silent.
    struct Depth {
        int &d;
        bool &leaving;
        ~Depth() { --d; leaving = false; }
    } depth{m_cellEventDepth, m_leaving};
    if (previous.isValid()) {
        m_leaveRow = previous.row() + 1;
        m_leaveCol = previous.column();
        m_leaving = true;
        Q_EMIT LeaveCell();
        m_leaving = false;
    }
    // Asks for the present cell instead of using the argument, since a LeaveCell handler may have
    // moved it or left none.
    if (currentIndex().isValid())
        Q_EMIT EnterCell();
}

void FlexGrid::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // Paired with the rowsRemoved connection in installCellEvents, which counts down again.
    // Between the two, currentChanged raises no cell events.
    ++m_removingDepth;
    QTableWidget::rowsAboutToBeRemoved(parent, start, end);
}

void FlexGrid::verticalScrollbarValueChanged(int value)
{
    QTableWidget::verticalScrollbarValueChanged(value);
    // Scroll tells of scrolling from outside: a scroll that brings a new current cell into view,
    // or one made by a cell event's handler, raises nothing.
    if (m_movingDepth == 0 && m_cellEventDepth == 0)
        Q_EMIT Scroll();
}

void FlexGrid::horizontalScrollbarValueChanged(int value)
{
    QTableWidget::horizontalScrollbarValueChanged(value);
    if (m_movingDepth == 0 && m_cellEventDepth == 0)
        Q_EMIT Scroll();
}

} // namespace ui
