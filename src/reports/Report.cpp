/*
 * Turns a report template and its parameter values into pages of positioned draw operations, and
 * prints those pages through a painter or as plain text. Report::document() reads the queries into
 * a tree of SectionRun objects, lets Layouter walk that tree, and keeps the finished document
 * until a parameter value is set again. Layout never goes back to the database, and the drawing
 * code works from the document alone. Page numbers stay as marks in the texts until drawing,
 * because the page count is known only after the layout. Positions are in tenths of a point.
 */
#include "reports/Report.h"

#include "core/Database.h"
#include "core/LegacyValues.h"
#include "core/Money.h"
#include "ui/RtfReader.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <functional>

namespace reports {

// ---------------------------------------------------------------- values

namespace {

// A value as a text prints with its format: a legacy pattern, or "rtf" for
// text the departments store as rich text (printed as its plain text with its
// paragraphs; other text as it stands).
QString formatted(const QVariant &value, const QString &format)
{
    if (format.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0)
        return value.isNull() ? QString() : ui::RtfReader::PlainText(value.toString());
    return legacy::Format(value, format);
}

} // namespace

// Fits a caller's value to the declared type before it is bound. Invalid and Null values become
// Null, and so do blank strings for numbers, dates and Booleans, while a Text parameter keeps an
// empty string. A value that cannot be fitted throws a ReportError naming the parameter.
QVariant ConvertParameter(const ParameterDef &field, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const int type = value.typeId();
    // The trimmed copy serves the number, date and Boolean cases; Text returns the value with its
    // blanks.
    const QString text = type == QMetaType::QString ? value.toString().trimmed() : QString();
    auto wrongType = [&]() {
        return ReportError(QStringLiteral("The value \"%1\" does not suit the report parameter %2.")
                               .arg(value.toString(), field.name));
    };
    switch (field.type) {
    case ParamType::Text:
        // QVariant's own conversion would write a date in ISO form, so dates take the legacy
        // format here.
        if (type == QMetaType::QDate || type == QMetaType::QDateTime)
            return legacy::Format(value);
        return value.toString();
    case ParamType::Number:
        if (type == QMetaType::QString) {
            if (text.isEmpty())
                return QVariant();
            // Kept as decimal text so amounts stay exact, in the form the
            // server reads: "1,234.50" binds as 1234.50, "&H10" as 16.
            const QString decimal = legacy::NumericText(text);
            if (decimal.isEmpty())
                throw wrongType();
            return decimal;
        }
        // True counts as -1, the legacy convention; the Boolean case below matches it by taking a
        // nonzero number as true.
        if (type == QMetaType::Bool)
            return value.toBool() ? -1 : 0;
        // Passed as decimal text, since going through a double could change the amount.
        if (type == qMetaTypeId<core::Money>())
            return value.value<core::Money>().toSqlText();
        if (!value.canConvert<double>())
            throw wrongType();
        return value;
    case ParamType::Date:
    case ParamType::DateTime: {
        QDateTime dt;
        if (type == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (type == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (type == QMetaType::QString) {
            if (text.isEmpty())
                return QVariant();
            // Dates travel as "mm/dd/yyyy" (or ISO): never read by the
            // workstation's regional form, which may put the day first or
            // drop the century.
            static const QRegularExpression fixedForm(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
            // The pattern checks only the form. "3/5/2024" becomes 5 March 2024; "02/30/2024"
            // matches too but gives no valid date, falls through the two readings below and ends
            // in the error.
            const QDate d = fixedForm.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("M/d/yyyy")) : QDate();
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
            else {
                dt = QDateTime::fromString(text, Qt::ISODate);
                if (!dt.isValid())
                    dt = QDateTime::fromString(text, QStringLiteral("M/d/yyyy h:mm:ss AP"));
            }
        }
        if (!dt.isValid())
            throw wrongType();
        // A Date parameter drops the time: "3/5/2024 2:30:00 PM" binds as 5 March 2024.
        if (field.type == ParamType::Date)
            return dt.date();
        return dt;
    }
    case ParamType::Boolean:
        if (type == QMetaType::Bool)
            return value;
        // The words are tried before the number, since "true" is not numeric. After them "0" gives
        // false and "-1" true, and a text that is neither word nor number is refused.
        if (type == QMetaType::QString) {
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return false;
            if (text.isEmpty())
                return QVariant();
            if (!legacy::IsNumeric(text))
                throw wrongType();
            return legacy::Val(text) != 0;
        }
        if (value.canConvert<double>())
            return value.toDouble() != 0;
        throw wrongType();
    }
    return value;
}

// Writes the month-first form that ConvertParameter reads back, independent of the workstation's
// regional settings. An invalid date gives an empty text.
QString DateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// Matches values to parameters by position and first forgets the earlier ones. With three
// parameters and two values the third stays unset, which fetch binds as Null; surplus values are
// ignored.
void ParameterValues::assign(const SectionDef &section, const QVariantList &given)
{
    values.assign(size_t(section.parameters.size()), std::nullopt);
    const int last = int(given.size()) - 1;
    for (int i = 0; i < section.parameters.size() && i <= last; ++i)
        values[size_t(i)] = ConvertParameter(section.parameters[i], given[i]);
}

// Assigning an empty list sizes the values to the template with each one unset, so a report can be
// run before any values are given.
Report::Report(std::shared_ptr<const TemplateDef> def) : m_def(std::move(def))
{
    m_values.assign(*m_def, {});
}

// Dropping the document makes the next document() call read and lay out again. A reference that
// document() returned earlier is dead after this.
void Report::setParameterValues(const QVariantList &values)
{
    m_values.assign(*m_def, values);
    m_doc.reset();
}

// Subreport names are compared in lower case. Only subreports placed directly in the main template
// are found here; deeper ones take their values from the section around them.
void Report::setSubreportValues(const QString &name, const QVariantList &values)
{
    const auto it = m_def->subreports.find(name.toLower());
    if (it == m_def->subreports.end())
        throw ReportError(QStringLiteral("The report %1 has no subreport named %2.").arg(m_def->name, name));
    m_subValues[name.toLower()].assign(**it, values);
    m_doc.reset();
}

// Null means that no values were ever set, which differs from an empty list: for null, fetch
// copies the values of the enclosing section, and for a list with unset entries it binds Null.
const ParameterValues *Report::subreportValues(const QString &name) const
{
    const auto it = m_subValues.find(name.toLower());
    return it == m_subValues.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- layout

namespace {

// A query's result with the position of each column, so that printing a cell needs one hash
// lookup. If two columns share a name, the later one wins.
struct Data {
    core::Recordset rs;
    QHash<QString, int> index;  // lower-case column name
};

// Running totals of one group or of the whole section, keyed by lower-case field name and kept as
// Money rather than as floating point.
struct Totals {
    int count = 0;
    QHash<QString, core::Money> sums;
};

// One section with its bound values, results and subreports, complete before layout starts. It
// refers to the template without owning it, so the template must outlive it.
struct SectionRun {
    const SectionDef *def = nullptr;
    std::vector<QVariant> params;
    QHash<QString, Data> data;  // by lower-case query name
    // Points into data, so data must not change once this is set: an insertion into the hash may
    // move its entries.
    const Data *detail = nullptr;
    QStringList sumFields;
    QHash<QString, std::shared_ptr<SectionRun>> subs;  // by lower-case name
};

// What a text is evaluated against. Row -1 means there is no row, and detail fields then print as
// Null; without totals, sums print a zero amount and counts 0.
struct Ctx {
    const SectionRun *run = nullptr;
    int row = -1;
    const Totals *totals = nullptr;
};

// Operations with their vertical positions counted from the top of the band. put() adds the page
// position later, so one measured band can be placed on several pages.
struct Measured {
    std::vector<DrawOp> ops;
    double height = 0;
};

// Lists each summed field once. fetch passes only the report footer and the group footers, so
// fields summed elsewhere are not collected.
void collectSums(const Band &band, QStringList &out)
{
    for (const Line &l : band)
        for (const Item &it : l.items)
            for (const Segment &s : it.text.segments)
                if (s.kind == Segment::Sum && !out.contains(s.name.toLower()))
                    out << s.name.toLower();
}

using SubreportValues = std::function<const ParameterValues *(const QString &lowerName)>;

// Reads a section's queries once with its values (none: every field Null,
// or for a subreport the values it follows in outer), and its subreports with
// the values that subValues gives them.
std::shared_ptr<SectionRun> fetch(const SectionDef &def, const ParameterValues *values,
                                  const QString &reportName, const SubreportValues &subValues,
                                  const SectionRun *outer = nullptr)
{
    auto run = std::make_shared<SectionRun>();
    run->def = &def;
    // Starts each parameter as Null; the steps below overwrite the ones that have a value.
    run->params.resize(size_t(def.parameters.size()));
    if (values)
        for (size_t i = 0; i < run->params.size() && i < values->values.size(); ++i)
            if (values->values[i])
                run->params[i] = *values->values[i];
    // A subreport that OpenSubreport never reached follows its report: each
    // field takes the value of the report's field of the same name.
    if (!values && outer)
        for (size_t i = 0; i < run->params.size(); ++i)
            if (const int at = outer->def->parameterIndex(def.parameters[int(i)].name); at >= 0)
                run->params[i] = outer->params[size_t(at)];
    // Each bind must name a parameter of this same section. The values are complete at this point,
    // including those taken over from the enclosing section.
    for (const QueryDef &q : def.queries) {
        QVariantList bound;
        for (const QString &b : q.binds)
            bound << run->params[size_t(def.parameterIndex(b))];
        Data d;
        d.rs = q.procedure.isEmpty() ? core::Db().Open(q.statement, bound) : core::Db().OpenProc(q.procedure, bound);
        for (int i = 0; i < d.rs.fieldCount(); ++i)
            d.index.insert(d.rs.fieldName(i).toLower(), i);
        run->data.insert(q.name.toLower(), std::move(d));
    }
    // Set only after the last query was inserted, because an insertion could move the entry it
    // points to.
    if (!def.detailQuery.isEmpty())
        run->detail = &run->data[def.detailQuery.toLower()];
    collectSums(def.reportFooter, run->sumFields);
    for (const GroupDef &g : def.groups)
        collectSums(g.footer, run->sumFields);
    // The empty function passed on means that subreports of a subreport find no values of their
    // own and follow this run, whose parameters are already filled.
    for (auto it = def.subreports.begin(); it != def.subreports.end(); ++it)
        run->subs.insert(it.key(), fetch(**it, subValues ? subValues(it.key()) : nullptr, reportName, {}, run.get()));
    return run;
}

// Fills the document from top to bottom. m_y is the next free position on the page, m_bodyEmpty
// tells whether something stands below the page header yet, and m_pageRow is the main detail row
// that page headers and footers print. The measure functions compute without moving m_y; put and
// place move it. An object serves one run.
class Layouter {
public:
    Layouter(Report &report, ReportDocument &doc) : m_report(report), m_def(report.definition()), m_doc(doc)
    {
        // Metrics and line heights share their index with the document's fonts, so an item's font
        // number addresses all three.
        for (const QFont &f : m_doc.fonts) {
            m_metrics.emplace_back(f);
            m_lineHeights.push_back(m_metrics.back().height());
        }
        m_left = m_def.margins.left();
        m_top = m_def.margins.top();
        m_width = m_doc.paper.width() - m_def.margins.left() - m_def.margins.right();
        m_bottom = m_doc.paper.height() - m_def.margins.bottom();
        // Taken once, so that the pages agree on the print time even when the layout takes a
        // while.
        m_printDate = QDateTime::currentDateTime();
    }

    void run(const std::shared_ptr<SectionRun> &main)
    {
        m_main = main;
        // Measured before the first page starts, because place() keeps this much room free at the
        // bottom of each page. finishPage measures the footer again with the row then current.
        m_footerHeight = measureBand(m_def.pageFooter, Ctx{main.get(), firstRow(*main), nullptr}).height;
        startPage();
        runSection(*main, true);
        finishPage();
        buildTree();
    }

private:
    static int firstRow(const SectionRun &r) { return r.detail && r.detail->rs.RecordCount() > 0 ? 0 : -1; }

    // A field that names a query reads that query's first row, whichever detail row is being
    // printed; one without a query reads the current detail row. An unknown column throws even
    // when the result has no rows, so a template mistake does not hide behind an empty report.
    QVariant fieldValue(const Segment &s, const Ctx &c) const
    {
        const Data *d = c.run->detail;
        int row = c.row;
        if (!s.query.isEmpty()) {
            const auto it = c.run->data.find(s.query.toLower());
            if (it == c.run->data.end())
                throw ReportError(QStringLiteral("The report %1 has no query named %2.").arg(m_def.name, s.query));
            d = &it.value();
            row = 0;
        }
        if (!d)
            throw ReportError(QStringLiteral("The report %1 prints the field %2 but has no detail query.").arg(m_def.name, s.name));
        // The columns are kept by lower-case name; most templates already spell them so.
        auto idx = d->index.constFind(s.name);
        if (idx == d->index.constEnd())
            idx = d->index.constFind(s.name.toLower());
        if (idx == d->index.constEnd())
            throw ReportError(QStringLiteral("The report %1 prints the field %2, which its query does not return.")
                                  .arg(m_def.name, s.name));
        // No current row, or an empty result, prints as Null.
        if (row < 0 || row >= d->rs.RecordCount())
            return QVariant();
        return d->rs.rows()[size_t(row)][idx.value()];
    }

    QVariant segmentValue(const Segment &s, const Ctx &c) const
    {
        switch (s.kind) {
        case Segment::Literal: return s.name;
        case Segment::Field: return fieldValue(s, c);
        case Segment::Param: {
            const int i = c.run->def->parameterIndex(s.name);
            if (i < 0)
                throw ReportError(QStringLiteral("The report %1 prints the parameter %2, which it does not declare.")
                                      .arg(m_def.name, s.name));
            return c.run->params[size_t(i)];
        }
        case Segment::Sum:
            // A field for which no total was kept prints as a zero amount.
            return QVariant::fromValue(c.totals ? c.totals->sums.value(s.name.toLower()) : core::Money());
        case Segment::Count: return c.totals ? c.totals->count : 0;
        case Segment::HospitalName: return m_report.HospitalName;
        case Segment::HospitalAddress: return m_report.HospitalAddress;
        case Segment::PrintDate: return m_printDate;
        case Segment::PageNumber:
        case Segment::TotalPages: return QVariant();
        }
        return QVariant();
    }

    // Joins the segments into one string. Page number and page count go in as marks that filled()
    // replaces at drawing, so the text is measured with the marks in it.
    QString text(const Expression &e, const Ctx &c) const
    {
        QString out;
        for (const Segment &s : e.segments) {
            if (s.kind == Segment::Literal)
                out += s.name;
            else if (s.kind == Segment::PageNumber)
                out += PageNumberMark;
            else if (s.kind == Segment::TotalPages)
                out += TotalPagesMark;
            else
                out += formatted(segmentValue(s, c), s.format);
        }
        return out;
    }

    double lineHeightOf(int font) const { return m_lineHeights[size_t(font)]; }

    // The height of a text wrapped in the width. Laying out the wrapping is
    // the dear part of a long report: a text that plainly fits on one line
    // takes the height of a line of its font, and the texts a report repeats
    // (items, patients) are measured once.
    double wrappedHeight(int font, double width, int flags, const QString &text) const
    {
        const WrapKey key{font, width, flags, text};
        if (const auto known = m_wrapped.constFind(key); known != m_wrapped.constEnd())
            return known.value();
        const QFontMetricsF &fm = m_metrics[size_t(font)];
        const auto latin1 = [](const QString &t) {
            return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x100; });
        };
        // Latin-1 only: no glyph of a taller fallback font. The margin keeps
        // rounding from deciding a text that only just fits.
        if (latin1(text) && fm.horizontalAdvance(text) < width - 1) {
            // Callers skip empty texts, so the key with an empty text is free to hold the height
            // of a single line for this font, width and flags.
            const WrapKey one{font, width, flags, QString()};
            auto it = m_wrapped.find(one);
            if (it == m_wrapped.end())
                it = m_wrapped.insert(one, fm.boundingRect(QRectF(0, 0, width, 1e7), flags, QStringLiteral("X")).height());
            // Copied out before the insertion below, which may rehash the table and invalidate the
            // iterator.
            const double oneLine = it.value();
            m_wrapped.insert(key, oneLine);
            return oneLine;
        }
        const double height = fm.boundingRect(QRectF(0, 0, width, 1e7), flags, text).height();
        m_wrapped.insert(key, height);
        return height;
    }

    // Stacks the lines from 0 downwards. It runs no subreports; bands that may hold them go
    // through placeBand.
    Measured measureBand(const Band &band, const Ctx &c) const
    {
        Measured m;
        for (const Line &line : band)
            measureLine(line, c, m);
        return m;
    }

    // A graph line: the axes, the segments between the points, each point's
    // value and date, and the two titles; every op placed from the line's top.
    void measureGraph(const GraphDef &g, const Ctx &c, Measured &m) const
    {
        const auto it = c.run->data.find(g.query.toLower());
        if (it == c.run->data.end())
            throw ReportError(QStringLiteral("The report %1 has no query named %2.").arg(m_def.name, g.query));
        const Data &d = it.value();
        const auto column = [&](const QString &name) {
            auto idx = d.index.constFind(name.toLower());
            if (idx == d.index.constEnd())
                throw ReportError(QStringLiteral("The report %1 draws the field %2, which its query does not return.")
                                      .arg(m_def.name, name));
            return idx.value();
        };
        const int xc = column(g.xField);
        const int yc = column(g.yField);
        // Without a label field, the plotted value itself is the label.
        const int lc = g.labelField.isEmpty() ? yc : column(g.labelField);
        struct Point {
            QDateTime when;
            double value;
            QString label;
        };
        std::vector<Point> points;
        // A row without a usable date or number is left out, and the line then joins its
        // neighbours directly.
        for (const auto &row : d.rs.rows()) {
            const QVariant xv = row[xc];
            const QVariant yv = row[yc];
            if (xv.isNull() || yv.isNull())
                continue;
            bool ok = false;
            const double v = yv.toString().toDouble(&ok);
            QDateTime when = xv.toDateTime();
            if (!ok || !when.isValid())
                continue;
            points.push_back(Point{when, v, formatted(row[lc], QString())});
        }
        const double lineH = lineHeightOf(g.font);
        const double left = m_left + g.x;
        const double width = g.width < 0 ? m_width - g.x : g.width;
        // At least eight lines high: 1.5 lines go above the plot and 3 below it, which leaves 3.5
        // or more for the plot itself.
        const double height = std::max(g.height, lineH * 8);
        // Room for the y title above, the value labels left of the axis, the dates and the x title below.
        const QFontMetricsF &fm = m_metrics[size_t(g.font)];
        double lo = 0, hi = 1;
        if (!points.empty()) {
            lo = hi = points.front().value;
            for (const Point &p : points) {
                lo = std::min(lo, p.value);
                hi = std::max(hi, p.value);
            }
        }
        // Equal values would make the scale zero high and the division for fy below impossible.
        // With each value 5 the range becomes 4 to 6, and the padding widens it to 3.8 to 6.2.
        if (hi - lo < 1e-9) {
            lo -= 1;
            hi += 1;
        }
        const double pad = (hi - lo) * 0.1;
        lo -= pad;
        hi += pad;
        const QString loText = QString::number(lo, 'g', 4);
        const QString hiText = QString::number(hi, 'g', 4);
        // The axis starts right of the wider of the two scale labels.
        const double axisX = left + std::max(fm.horizontalAdvance(loText), fm.horizontalAdvance(hiText)) + 60;
        const double top = lineH * 1.5;
        const double bottom = height - lineH * 3;
        // Half a date's width stays free on the right, because dates are centred under their
        // points.
        const double right = left + width - fm.horizontalAdvance(QStringLiteral("00/00/0000")) / 2;
        const auto textOp = [&](const QString &t, const QRectF &r, int align) {
            DrawOp op;
            op.text = t;
            op.font = g.font;
            op.flags = align | Qt::AlignTop;
            op.rect = r;
            m.ops.push_back(op);
        };
        const auto lineOp = [&](QPointF a, QPointF b) {
            DrawOp op;
            op.line = true;
            op.rect = QRectF(a, b);  // drawn from its top left to its bottom right, as given
            m.ops.push_back(op);
        };
        // The graph is built from 0; the loop at the end moves just the operations added from here
        // on, not those of earlier lines in the band.
        const size_t firstOp = m.ops.size();
        textOp(text(g.yTitle, c), QRectF(left, 0, width, lineH), Qt::AlignLeft);
        lineOp(QPointF(axisX, top), QPointF(axisX, bottom));
        lineOp(QPointF(axisX, bottom), QPointF(right, bottom));
        const double labelW = axisX - left - 40;
        textOp(hiText, QRectF(left, top - lineH / 2, labelW, lineH), Qt::AlignRight);
        textOp(loText, QRectF(left, bottom - lineH / 2, labelW, lineH), Qt::AlignRight);
        textOp(text(g.xTitle, c), QRectF(axisX, bottom + lineH * 1.8, right - axisX, lineH), Qt::AlignHCenter);
        if (!points.empty()) {
            const qint64 first = points.front().when.toSecsSinceEpoch();
            qint64 last = first;
            qint64 earliest = first;
            // The earliest and latest times come from the whole set, so the points need not be
            // sorted for the scale. The connecting line still follows the order of the query's
            // rows.
            for (const Point &p : points) {
                last = std::max(last, p.when.toSecsSinceEpoch());
                earliest = std::min(earliest, p.when.toSecsSinceEpoch());
            }
            const double span = double(last - earliest);
            const double inner = right - axisX - 200;
            std::vector<QPointF> at;
            for (const Point &p : points) {
                // Horizontal place by time: points on days 0, 5 and 10 get 0, 0.5 and 1 of the
                // inner width. When the times are equal the span is 0 and the points stand in the
                // middle.
                const double fx = span > 0 ? double(p.when.toSecsSinceEpoch() - earliest) / span : 0.5;
                const double fy = (p.value - lo) / (hi - lo);
                at.emplace_back(axisX + 100 + fx * inner, bottom - fy * (bottom - top));
            }
            for (size_t i = 1; i < at.size(); ++i)
                lineOp(at[i - 1], at[i]);
            // Only the previous point's date is remembered, so a day that comes back later in the
            // row order is printed again.
            QString lastDate;
            for (size_t i = 0; i < at.size(); ++i) {
                // A small cross marks the point; its value stands above it.
                lineOp(at[i] - QPointF(30, 30), at[i] + QPointF(30, 30));
                lineOp(at[i] + QPointF(-30, 30), at[i] + QPointF(30, -30));
                const double w = fm.horizontalAdvance(points[i].label) + 20;
                textOp(points[i].label, QRectF(at[i].x() - w / 2, at[i].y() - lineH - 30, w, lineH), Qt::AlignHCenter);
                const QString day = formatted(points[i].when, g.xFormat);
                const double dw = fm.horizontalAdvance(day) + 20;
                // Dates of the same day print once.
                if (day != lastDate)
                    textOp(day, QRectF(at[i].x() - dw / 2, bottom + lineH * 0.4, dw, lineH), Qt::AlignHCenter);
                lastDate = day;
            }
        }
        for (size_t i = firstOp; i < m.ops.size(); ++i)
            m.ops[i].rect.translate(0, m.height);
        m.height += height;
    }

    // Appends one line to a band: its items side by side from the line's top, with the tallest
    // setting the height. Rules and texts get their final position in a second pass, once that
    // height is known.
    void measureLine(const Line &line, const Ctx &c, Measured &m) const
    {
        if (line.graph)
            return measureGraph(*line.graph, c, m);
        double h = line.minHeight;
        // A line without items and without a height of its own acts as a blank line in the first
        // font.
        if (line.items.isEmpty() && h <= 0)
            h = lineHeightOf(0);
        const size_t firstOp = m.ops.size();
        for (const Item &it : line.items) {
            const double x = m_left + it.x;
            // A negative width stands for the rest of the space up to the right margin.
            const double w = it.width < 0 ? m_width - it.x : it.width;
            if (it.rule) {
                DrawOp op;
                op.line = true;
                op.rect = QRectF(x, 0, w, 0);
                m.ops.push_back(op);
                h = std::max(h, lineHeightOf(it.font) * 0.5);
                continue;
            }
            DrawOp op;
            op.text = text(it.text, c);
            op.font = it.font;
            op.flags = it.align | Qt::AlignTop | (it.wrap ? int(Qt::TextWordWrap) : 0);
            op.pageTokens = it.text.pageTokens;
            double ih = lineHeightOf(it.font);
            if (it.wrap && !op.text.isEmpty())
                ih = std::max(ih, wrappedHeight(it.font, w, op.flags, op.text));
            op.rect = QRectF(x, 0, w, ih);
            h = std::max(h, ih);
            // An empty text draws nothing, but its font's line height has already counted, so the
            // layout does not shrink when a field is Null.
            if (!op.text.isEmpty())
                m.ops.push_back(std::move(op));
        }
        for (size_t i = firstOp; i < m.ops.size(); ++i) {
            DrawOp &op = m.ops[i];
            // A rule runs through the middle of the finished line: with height 120 it lies 60
            // below the line's top.
            if (op.line)
                op.rect.moveTop(m.height + h / 2);
            else
                op.rect.moveTop(m.height + op.rect.top());
        }
        m.height += h;
    }

    // Titles are wrapped whatever the column's own setting, and the tallest one sets the height
    // for the row.
    Measured measureHeadings(const SectionDef &s) const
    {
        Measured m;
        double x = m_left;
        double h = lineHeightOf(s.headingFont);
        for (const Column &col : s.columns) {
            DrawOp op;
            op.text = col.title;
            op.font = s.headingFont;
            op.flags = col.align | Qt::AlignTop | Qt::TextWordWrap;
            const double th = m_metrics[size_t(s.headingFont)].boundingRect(QRectF(0, 0, col.width, 1e7), op.flags, op.text).height();
            op.rect = QRectF(x, 0, col.width, th);
            h = std::max(h, th);
            m.ops.push_back(op);
            x += col.width;
        }
        // x has passed the last column by now, so the rule spans exactly the columns, 20 below the
        // tallest title, with 20 more free under it.
        DrawOp rule;
        rule.line = true;
        rule.rect = QRectF(m_left, h + 20, x - m_left, 0);
        m.ops.push_back(rule);
        m.height = h + 40;
        return m;
    }

    // Measures one detail row and, when cells is given, also collects it as table data. Only the
    // main section passes cells; rows of subreports do not enter the table.
    Measured measureRow(const SectionRun &run, int row, std::vector<TableCell> *cells) const
    {
        const SectionDef &s = *run.def;
        Measured m;
        double x = m_left;
        double h = lineHeightOf(s.columnFont);
        const Ctx c{&run, row, nullptr};
        m.ops.reserve(size_t(s.columns.size()));
        if (cells)
            cells->reserve(size_t(s.columns.size()));
        for (const Column &col : s.columns) {
            DrawOp op;
            op.font = s.columnFont;
            op.flags = col.align | Qt::AlignTop | (col.wrap ? int(Qt::TextWordWrap) : 0);
            QVariant raw;
            // A column made of a single token keeps its raw value, which lets the cell below be
            // recognised as a number. Columns of several segments are text only.
            if (col.value.isSingleToken()) {
                raw = segmentValue(col.value.segments[0], c);
                op.text = formatted(raw, col.format);
            } else {
                op.text = text(col.value, c);
            }
            double th = lineHeightOf(s.columnFont);
            if (col.wrap && !op.text.isEmpty())
                th = std::max(th, wrappedHeight(s.columnFont, col.width, op.flags, op.text));
            op.rect = QRectF(x, 0, col.width, th);
            h = std::max(h, th);
            if (cells) {
                TableCell cell;
                cell.text = op.text;
                // Integers and doubles are numbers as they are. Strings and Money count only when
                // the column has a format that is not a date pattern, so an identifier such as
                // "001234" in a column without a format stays text and keeps its zeros.
                const int t = raw.typeId();
                if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double) {
                    cell.isNumber = true;
                    cell.number = raw.toDouble();
                } else if ((t == QMetaType::QString || t == qMetaTypeId<core::Money>()) && !col.format.isEmpty()
                           && !legacy::IsDatePattern(col.format)) {
                    const QString v = t == QMetaType::QString ? raw.toString() : raw.value<core::Money>().toSqlText();
                    if (legacy::IsNumeric(v)) {
                        cell.isNumber = true;
                        cell.number = v.toDouble();
                    }
                }
                if (cell.isNumber && !legacy::IsDatePattern(col.format))
                    cell.numberFormat = col.format;
                // Pushed for empty texts too, so that cell positions keep matching the headings.
                cells->push_back(std::move(cell));
            }
            if (!op.text.isEmpty())
                m.ops.push_back(std::move(op));
            x += col.width;
        }
        m.height = h + 10;
        return m;
    }

    void startPage()
    {
        // Reads the size before the new page is added, since growing the list may move the pages.
        // The count of the page before serves as an estimate for the reservation.
        const size_t lastOps = m_doc.pages.empty() ? 0 : m_doc.pages.back().ops.size();
        m_doc.pages.emplace_back();
        m_doc.pages.back().ops.reserve(lastOps);
        m_y = m_top;
        const Ctx c{m_main.get(), m_pageRow, nullptr};
        put(measureBand(m_def.pageHeader, c));
        if (m_repeatHeadings)
            put(*m_repeatHeadings);
        // Cleared after the page header and the repeated headings, so these do not count as
        // content. place() and newPage() rely on this to avoid breaking again on a fresh page.
        m_bodyEmpty = true;
    }

    // Sets the footer against the bottom margin by its own height, wherever the body ended. m_y is
    // useless for body content afterwards, so startPage must follow before anything else is
    // placed.
    void finishPage()
    {
        const Ctx c{m_main.get(), m_pageRow, nullptr};
        Measured footer = measureBand(m_def.pageFooter, c);
        m_y = m_bottom - footer.height;
        put(std::move(footer));
    }

    // A band placed once gives up its ops; the repeated headings are copied.
    void put(const Measured &m)
    {
        Measured copy = m;
        put(std::move(copy));
    }

    // Shifts a band to the current position, moves its operations into the page and advances the
    // position. It never checks for room; place() does.
    void put(Measured &&m)
    {
        ReportPage &page = m_doc.pages.back();
        for (DrawOp &op : m.ops) {
            op.rect.translate(0, m_y);
            page.ops.push_back(std::move(op));
        }
        m_y += m.height;
    }

    // Places a band and breaks the page first if it would run into the footer's space. With the
    // bottom at 7700, a footer of 200 and m_y at 7300, a band of 150 with 100 to keep ends at
    // 7550, beyond 7500, and goes to a new page. On an empty page it is placed regardless, so a
    // band taller than a page cannot cause endless breaks.
    template <class M>
    void place(M &&m, double keepWithNext = 0)
    {
        if (!m_bodyEmpty && m_y + m.height + keepWithNext > m_bottom - m_footerHeight) {
            finishPage();
            startPage();
        }
        put(std::forward<M>(m));
        m_bodyEmpty = false;
    }

    // Does nothing on a page without content, so two group levels that both ask for a new page do
    // not leave a blank one between them.
    void newPage()
    {
        if (m_bodyEmpty)
            return;
        finishPage();
        startPage();
    }

    // A band whose lines may place subreports.
    void placeBand(const Band &band, const Ctx &c, double keepWithNext = 0)
    {
        // Consecutive lines gather here and are placed as one block that no page break splits. A
        // subreport line closes the block, and the lines after it start another.
        Measured chunk;
        for (const Line &line : band) {
            if (line.subreport.isEmpty()) {
                measureLine(line, c, chunk);
                continue;
            }
            if (!chunk.ops.empty() || chunk.height > 0)
                place(std::move(chunk));
            // The old block was moved from, so it is replaced before being used again.
            chunk = Measured();
            const auto sub = c.run->subs.find(line.subreport.toLower());
            if (sub == c.run->subs.end())
                throw ReportError(QStringLiteral("The report %1 places the subreport %2, which it does not define.")
                                      .arg(m_def.name, line.subreport));
            // A subreport runs in the middle of the band and breaks pages on its own. Its rows
            // leave m_pageRow and the repeated headings of the main section alone.
            runSection(*sub.value(), false);
        }
        if (!chunk.ops.empty() || chunk.height > 0)
            place(std::move(chunk), keepWithNext);
    }

    // Lays out one section in a fixed order: report header, column headings, the rows with group
    // footers and headers between them, the last group footers, then the report footer. Subreports
    // come through here again with isMain false, which keeps them out of the table, the group tree
    // and the page headings.
    void runSection(const SectionRun &run, bool isMain)
    {
        const SectionDef &s = *run.def;
        const int rows = run.detail ? run.detail->rs.RecordCount() : 0;
        Totals reportTotals;
        // No row has been added up yet, so totals placed in the report header print as zero.
        placeBand(s.reportHeader, Ctx{&run, rows > 0 ? 0 : -1, &reportTotals});
        std::optional<Measured> headings;
        if (!s.columns.isEmpty() && s.headings) {
            headings = measureHeadings(s);
            if (isMain) {
                m_doc.headings.clear();
                for (const Column &col : s.columns)
                    m_doc.headings << col.title;
            }
        }
        if (headings) {
            // Room for a first row is asked for as well, so the headings do not stand alone at the
            // foot of a page.
            place(*headings, rows > 0 ? lineHeightOf(s.columnFont) : 0);
            // Set only after the headings were placed: set earlier, a page break in that placement
            // would print them twice on the new page.
            if (isMain)
                m_repeatHeadings = headings;
        }
        const int levels = int(s.groups.size());
        QStringList keys(levels);
        std::vector<Totals> groupTotals(static_cast<size_t>(levels));
        // Money does the adding, and a summed field that the detail query lacks is an error, not a
        // zero.
        auto addTotals = [&](Totals &t, int row) {
            ++t.count;
            for (const QString &f : run.sumFields) {
                const auto idx = run.detail->index.find(f);
                if (idx == run.detail->index.end())
                    throw ReportError(QStringLiteral("The report %1 totals the field %2, which its query does not return.")
                                          .arg(m_def.name, f));
                t.sums[f] += core::Money::fromVariant(run.detail->rs.rows()[size_t(row)][idx.value()]);
            }
        };
        for (int r = 0; r < rows; ++r) {
            // Page headers and footers placed from here on print the fields of this row.
            if (isMain)
                m_pageRow = r;
            const Ctx c{&run, r, nullptr};
            // The outermost level whose key differs; the value levels means none did. When the
            // department changes in a department and doctor grouping this is 0 and both groups
            // restart; when only the doctor changes it is 1. The first row opens all levels.
            int changed = levels;
            QStringList now(levels);
            for (int i = 0; i < levels; ++i) {
                now[i] = text(s.groups[i].key, c);
                if (changed == levels && (r == 0 || now[i] != keys[i]))
                    changed = i;
            }
            std::vector<TableCell> cells;
            // Measured before the group headers, because they need its height to stay together
            // with it.
            Measured row = measureRow(run, r, isMain ? &cells : nullptr);
            // Closes the ended groups from the inside out. They print with the previous row, which
            // still belongs to them, and with totals that are reset only in the loop below.
            if (r > 0)
                for (int i = levels - 1; i >= changed; --i)
                    placeBand(s.groups[i].footer, Ctx{&run, r - 1, &groupTotals[size_t(i)]});
            // Opens the groups from the outside in. The totals start anew before the header is
            // placed, so a header's count is 0.
            for (int i = changed; i < levels; ++i) {
                keys[i] = now[i];
                groupTotals[size_t(i)] = Totals();
                if (s.groups[i].newPage && r > 0)
                    newPage();
                const Ctx gc{&run, r, &groupTotals[size_t(i)]};
                // Keep a group's header with its first row.
                if (!s.groups[i].header.isEmpty())
                    placeBand(s.groups[i].header, gc, row.height);
                else if (!m_bodyEmpty && m_y + row.height > m_bottom - m_footerHeight)
                    newPage();
                // Recorded after the header was placed, or after the break made for the row, so
                // the entry leads to the page where the group really starts.
                if (isMain)
                    m_flatGroups.push_back({i, text(s.groups[i].label, gc), int(m_doc.pages.size()) - 1});
            }
            place(std::move(row));
            if (isMain)
                m_doc.table.push_back(std::move(cells));
            // Added after the headers and the row were placed. The row therefore counts in the
            // footers that follow and not in its own group's header.
            for (auto &t : groupTotals)
                addTotals(t, r);
            addTotals(reportTotals, r);
        }
        // The last groups have no following row to close them; without rows no group was opened.
        if (rows > 0)
            for (int i = levels - 1; i >= 0; --i)
                placeBand(s.groups[i].footer, Ctx{&run, rows - 1, &groupTotals[size_t(i)]});
        // Stops the repetition before the report footer, so a page that the footer opens carries
        // no column headings.
        if (isMain)
            m_repeatHeadings.reset();
        // Without rows the row number is -1, so detail fields print as Null and the totals as
        // zero.
        placeBand(s.reportFooter, Ctx{&run, rows - 1, &reportTotals});
    }

    // Turns the flat list, in printing order, into a tree by level. Entries A at level 0, x and y
    // at level 1 and then B at level 0 give A with children x and y, followed by B.
    void buildTree()
    {
        // Each entry goes under the last entry one level up.
        for (const FlatGroup &g : m_flatGroups) {
            QList<GroupNode> *list = &m_doc.groups;
            for (int l = 0; l < g.level && !list->isEmpty(); ++l)
                list = &list->last().children;
            list->push_back(GroupNode{g.label, g.page, {}});
        }
    }

    struct FlatGroup {
        int level;
        QString label;
        int page;
    };

    Report &m_report;
    const TemplateDef &m_def;
    ReportDocument &m_doc;
    std::vector<QFontMetricsF> m_metrics;
    std::vector<double> m_lineHeights;  // by font
    // The full set of inputs that decide a wrapped height. The width is compared exactly, which
    // works because a column or item passes the same width for each row.
    struct WrapKey {
        int font;
        double width;
        int flags;
        QString text;
        bool operator==(const WrapKey &o) const
        {
            return font == o.font && width == o.width && flags == o.flags && text == o.text;
        }
    };
    friend size_t qHash(const WrapKey &k, size_t seed = 0) { return qHashMulti(seed, k.font, k.width, k.flags, k.text); }
    mutable QHash<WrapKey, double> m_wrapped;
    std::shared_ptr<SectionRun> m_main;
    // Holds a value only while the main section's rows and group bands are being placed; startPage
    // repeats the headings as long as it does.
    std::optional<Measured> m_repeatHeadings;
    std::vector<FlatGroup> m_flatGroups;
    QDateTime m_printDate;
    double m_left = 0, m_top = 0, m_width = 0, m_bottom = 0, m_footerHeight = 0, m_y = 0;
    bool m_bodyEmpty = true;
    int m_pageRow = 0;
};

} // namespace

// Reads and lays out on the first call and returns the kept document afterwards. HospitalName and
// HospitalAddress are read during the layout, so they must be set before that call. The document
// is stored only once it is complete, so an exception leaves none behind and the next call starts
// over.
const ReportDocument &Report::document()
{
    if (m_doc)
        return *m_doc;
    auto doc = std::make_unique<ReportDocument>();
    doc->pageSize = m_def->pageSize;
    doc->orientation = m_def->orientation;
    // Points times ten: Letter, 612 by 792 points, becomes 6120 by 7920, and landscape exchanges
    // the two.
    const QSizeF pts = m_def->pageSize.size(QPageSize::Point);
    doc->paper = m_def->orientation == QPageLayout::Landscape ? QSizeF(pts.height() * 10, pts.width() * 10)
                                                              : QSizeF(pts.width() * 10, pts.height() * 10);
    doc->fonts = m_def->fonts;
    // The layout uses font 0 for blank lines, so a template without fonts still needs one. The
    // pixel size of 90 is 9 points in these units.
    if (doc->fonts.isEmpty()) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(90);
        f.setStyleStrategy(QFont::PreferNoShaping);
        doc->fonts << f;
    }

    // Every data source of the template is read in one read-only transaction:
    // one consistent picture, and no template can write. Inside a caller's
    // transaction that is a savepoint, rolled back afterwards: a failing
    // query then leaves the caller's work usable, and read-only ends with it.
    std::shared_ptr<SectionRun> main;
    {
        // The inner braces end the transaction before the layout starts, so it is not held open
        // while pages are computed.
        core::Connection &db = core::Db();
        core::Transaction readOnly(db);
        db.Execute(QStringLiteral("SET TRANSACTION READ ONLY"));
        // Each subreport is read once, with the values OpenSubreport gave it.
        main = fetch(*m_def, &m_values, m_def->name,
                     [this](const QString &name) { return subreportValues(name); });
    }
    Layouter(*this, *doc).run(main);
    m_doc = std::move(doc);
    return *m_doc;
}

// ---------------------------------------------------------------- drawing

namespace {
// Page indexes count from 0 and printed numbers from 1: index 2 of 5 pages prints as 3 and 5.
// Texts not flagged as holding marks are returned without a search.
QString filled(const DrawOp &op, int page, int count)
{
    if (!op.pageTokens)
        return op.text;
    QString t = op.text;
    t.replace(PageNumberMark, QString::number(page + 1));
    t.replace(TotalPagesMark, QString::number(count));
    return t;
}
} // namespace

// Gives a page as reading text: operations whose tops differ by at most 1 count as one line and
// are joined by blanks from left to right, others by line breaks. Rules are left out, a wrapped
// text stays in one piece, and a page out of range gives an empty text.
QString ReportDocument::pageText(int page) const
{
    if (page < 0 || page >= pageCount())
        return QString();
    std::vector<const DrawOp *> ops;
    for (const DrawOp &op : pages[size_t(page)].ops)
        if (!op.line)
            ops.push_back(&op);
    std::stable_sort(ops.begin(), ops.end(), [](const DrawOp *a, const DrawOp *b) {
        return a->rect.top() < b->rect.top() - 1 || (qAbs(a->rect.top() - b->rect.top()) <= 1 && a->rect.left() < b->rect.left());
    });
    QString out;
    double lastTop = -1e9;
    for (const DrawOp *op : ops) {
        if (!out.isEmpty())
            out += qAbs(op->rect.top() - lastTop) <= 1 ? QStringLiteral(" ") : QStringLiteral("\n");
        out += filled(*op, page, pageCount());
        lastTop = op->rect.top();
    }
    return out;
}

// Draws in the document's units, so the caller must have scaled the painter to tenths of a point.
// The pen of 5 is half a point wide. A page out of range draws nothing, and the painter's state is
// restored at the end.
void PaintPage(QPainter &painter, const ReportDocument &doc, int page)
{
    if (page < 0 || page >= doc.pageCount())
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 5));
    int font = -1;
    for (const DrawOp &op : doc.pages[size_t(page)].ops) {
        if (op.line) {
            painter.drawLine(op.rect.topLeft(), op.rect.bottomRight());
            continue;
        }
        if (op.font != font) {
            font = op.font;
            painter.setFont(doc.fonts.value(font));
        }
        painter.drawText(op.rect, op.flags, filled(op, page, doc.pageCount()));
    }
    painter.restore();
}

} // namespace reports

// ---------------------------------------------------------------- glyph runs

namespace reports {

// The glyphs and advances of a font's Latin-1 letters, for fonts whose texts
// are laid out glyph by glyph (no kerning, shaping or extra spacing).
struct GlyphRunPainter::Tables {
    QRawFont raw;
    // Stays false when the font does not qualify. The table still exists then, so the attempt is
    // not repeated and the font's texts go through drawText.
    bool usable = false;
    std::array<bool, 256> known{};
    std::array<quint32, 256> glyph{};
    std::array<double, 256> advance{};
    double ascent = 0;
    double height = 0;
};

namespace {
// Each of these settings makes the real layout move, replace or decorate glyphs, and positions
// summed from plain advances would then differ from it.
bool laidOutGlyphByGlyph(const QFont &f)
{
    return !f.kerning() && (f.styleStrategy() & QFont::PreferNoShaping) && f.letterSpacing() == 0 && f.wordSpacing() == 0
           && !f.underline() && !f.overline() && !f.strikeOut() && f.capitalization() == QFont::MixedCase
           && (f.stretch() == QFont::AnyStretch || f.stretch() == QFont::Unstretched);
}

// The text layout places glyphs in 1/64 units, cutting toward zero.
double layoutUnits(double v)
{
    // For example 10.13 * 64 is 648.32, cut to 648, which gives 10.125.
    return double(int(v * 64.0)) / 64.0;
}
} // namespace

// Reserves one empty slot for each font; a table is built when the font is first used and then
// serves later pages as well. The document is held by reference and must outlive the painter
// object.
GlyphRunPainter::GlyphRunPainter(QPainter &painter, const ReportDocument &doc)
    : m_painter(painter), m_doc(doc), m_tables(size_t(doc.fonts.size()))
{
}

// Defined here because the unique pointers can delete Tables only where its definition is known.
GlyphRunPainter::~GlyphRunPainter() = default;

// Draws the same page as PaintPage, but gathers simple texts into glyph runs instead of laying
// each one out. The run is flushed before a line or an ordinary text is drawn, which keeps the
// order of the operations.
void GlyphRunPainter::paint(int page)
{
    if (page < 0 || page >= m_doc.pageCount())
        return;
    m_painter.save();
    m_painter.setPen(QPen(Qt::black, 5));
    QList<quint32> glyphs;
    QList<QPointF> positions;
    int runFont = -1;
    // Draws and empties the pending run. It uses runFont, so it must be called before runFont
    // changes to the next text's font.
    const auto flush = [&] {
        if (glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_tables[size_t(runFont)]->raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        m_painter.drawGlyphRun(QPointF(0, 0), run);
        glyphs.clear();
        positions.clear();
    };
    // A text goes into the run when it takes one line inside its box, so that
    // the painter's layout would neither wrap nor clip it.
    const auto addToRun = [&](const DrawOp &op, const QString &text) {
        if (op.font < 0 || size_t(op.font) >= m_tables.size())
            return false;
        std::unique_ptr<Tables> &t = m_tables[size_t(op.font)];
        if (!t) {
            t = std::make_unique<Tables>();
            // The painter's font is the operation's font at this point, because the loop below
            // sets it before calling addToRun.
            const QFont &f = m_painter.font();
            if (laidOutGlyphByGlyph(f))
                t->raw = QRawFont::fromFont(f);
            if (t->raw.isValid()) {
                // Covers the printable ASCII characters and 0xC0 to 0xFF. The characters between
                // stay unknown, so a text containing one is drawn the ordinary way.
                QString chars;
                for (int c = 0x20; c < 0x100; ++c)
                    if (c < 0x7F || c >= 0xC0)
                        chars += QChar(c);
                const QList<quint32> g = t->raw.glyphIndexesForString(chars);
                // Glyphs and characters are matched by index below, which holds only if each
                // character gave exactly one glyph.
                if (g.size() == chars.size()) {
                    const QList<QPointF> adv = t->raw.advancesForGlyphIndexes(g);
                    for (qsizetype i = 0; i < chars.size(); ++i) {
                        const ushort c = chars[i].unicode();
                        // Glyph 0 stands for a missing character, which drawText can take from a
                        // fallback font.
                        if (g[i] != 0 && t->raw.supportsCharacter(chars[i])) {
                            t->known[c] = true;
                            t->glyph[c] = g[i];
                            t->advance[c] = adv[i].x();
                        }
                    }
                    t->ascent = t->raw.ascent();
                    t->height = t->raw.ascent() + t->raw.descent();
                    t->usable = true;
                }
            }
        }
        constexpr int simpleFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        // Unknown flags, blanks at either end and boxes lower than the font are left to the
        // painter's own layout. Nothing has been added to the run by then, so returning false
        // needs no undoing.
        if (!t->usable || (op.flags & ~simpleFlags) != 0 || text.isEmpty() || text.front() == QLatin1Char(' ')
            || text.back() == QLatin1Char(' ') || t->height > op.rect.height())
            return false;
        double width = 0;
        for (const QChar c : text) {
            if (c.unicode() > 0xFF || !t->known[c.unicode()])
                return false;
            width += t->advance[c.unicode()];
        }
        // The same margin of 1 as in wrappedHeight, so that rounding does not decide whether a
        // text still fits on one line.
        if (width > op.rect.width() - 1)
            return false;
        // In a box 1000 wide a text of 400 starts at 600 when aligned right and at 300 when
        // centred.
        double offset = 0;
        if (op.flags & Qt::AlignRight)
            offset = op.rect.width() - width;
        else if (op.flags & Qt::AlignHCenter)
            offset = (op.rect.width() - width) / 2;
        double x = layoutUnits(op.rect.x() + offset);
        // Glyph positions lie on the baseline, so the ascent is added to the top of the box.
        const double y = layoutUnits(op.rect.y()) + t->ascent;
        // A run is one line of one font: the writer places its first glyph
        // absolutely and the others by their distance from the one before.
        if (runFont != op.font || (!positions.isEmpty() && positions.back().y() != y))
            flush();
        runFont = op.font;
        for (const QChar c : text) {
            glyphs.push_back(t->glyph[c.unicode()]);
            positions.push_back(QPointF(x, y));
            x += t->advance[c.unicode()];
        }
        return true;
    };
    int font = -1;
    for (const DrawOp &op : m_doc.pages[size_t(page)].ops) {
        if (op.line) {
            flush();
            m_painter.drawLine(op.rect.topLeft(), op.rect.bottomRight());
            continue;
        }
        if (op.font != font) {
            font = op.font;
            m_painter.setFont(m_doc.fonts.value(font));
        }
        const QString text = filled(op, page, m_doc.pageCount());
        // A text that cannot join the run is drawn by the painter after the glyphs gathered so
        // far.
        if (!addToRun(op, text)) {
            flush();
            m_painter.drawText(op.rect, op.flags, text);
        }
    }
    // The last run has no following operation to flush it, and it must be drawn before the
    // painter's state is restored.
    flush();
    m_painter.restore();
}

} // namespace reports
