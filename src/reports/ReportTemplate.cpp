/*
 * Finds a report template by the path a caller gives and turns its JSON into a TemplateDef that
 * the rest of the program reads but does not change. FindTemplate yields a file path, and
 * LoadTemplate reads that file, sets up the page and hands the bands and sections to a Loader,
 * which calls itself for nested subreports. On the way Expression::parse splits display texts into
 * segments, and BindNamedParameters rewrites SQL for positional binding. Fonts are gathered in one
 * list for the whole template, and items, columns and graphs refer to them by index. Mistakes that
 * are detected end the load with a ReportError, so no half-built template is returned.
 */
#include "reports/ReportTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSizeF>

#ifndef NURSE_SOURCE_DIR
#define NURSE_SOURCE_DIR ""
#endif

namespace reports {

// Compares names without regard to case and returns the position, which is also the index of the
// value in ParameterValues, or -1 when there is no such parameter.
int SectionDef::parameterIndex(const QString &name) const
{
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Walks the text once, gathering plain characters in a literal and turning each {token} into a
// segment. "Page {PageNumber} of {TotalPages}" becomes four segments: the literal "Page ",
// PageNumber, the literal " of " and TotalPages. An empty text gives an expression without
// segments.
Expression Expression::parse(const QString &text)
{
    Expression e;
    QString literal;
    // Stores the gathered literal, if there is one, so that segments stay in reading order and
    // none is an empty literal.
    auto flush = [&] {
        if (!literal.isEmpty()) {
            e.segments.push_back({Segment::Literal, literal, {}, {}});
            literal.clear();
        }
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A doubled brace stands for one brace in the output: "{{x}}" yields the literal "{x}".
        // This test must come before the one for a token, or "{{" would open one.
        if (c == QLatin1Char('{') && i + 1 < text.size() && text[i + 1] == QLatin1Char('{')) {
            literal += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('}') && i + 1 < text.size() && text[i + 1] == QLatin1Char('}')) {
            literal += c;
            ++i;
            continue;
        }
        // A single "}" outside a token also ends up here and is kept as plain text.
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        // The token ends at the first "}", so neither its name nor its format can contain one.
        const int end = text.indexOf(QLatin1Char('}'), i + 1);
        if (end < 0)
            throw ReportError(QStringLiteral("Unclosed \"{\" in the text \"%1\".").arg(text));
        QString token = text.mid(i + 1, end - i - 1);
        i = end;
        Segment s;
        // The format is cut off before the colon is looked for, so it may contain colons itself:
        // "{field:Taken|hh:mm}" gives the name "Taken" and the format "hh:mm".
        const int bar = token.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            s.format = token.mid(bar + 1);
            token = token.left(bar);
        }
        const int colon = token.indexOf(QLatin1Char(':'));
        // The kind is read without regard to case or surrounding blanks; the name keeps its
        // spelling.
        const QString kind = (colon < 0 ? token : token.left(colon)).trimmed().toLower();
        s.name = colon < 0 ? QString() : token.mid(colon + 1).trimmed();
        if (kind == QLatin1String("field")) {
            s.kind = Segment::Field;
            // The first dot separates a query from its column: "field:Labs.Result" gives the query
            // "Labs" and the name "Result". Without a dot the query stays empty. Only field tokens
            // are split this way; a dot in a param or sum name stays part of the name.
            const int dot = s.name.indexOf(QLatin1Char('.'));
            if (dot >= 0) {
                s.query = s.name.left(dot);
                s.name = s.name.mid(dot + 1);
            }
        } else if (kind == QLatin1String("param")) {
            s.kind = Segment::Param;
        } else if (kind == QLatin1String("sum")) {
            s.kind = Segment::Sum;
        } else if (kind == QLatin1String("count")) {
            s.kind = Segment::Count;
        } else if (kind == QLatin1String("hospitalname")) {
            s.kind = Segment::HospitalName;
        } else if (kind == QLatin1String("hospitaladdress")) {
            s.kind = Segment::HospitalAddress;
        } else if (kind == QLatin1String("pagenumber")) {
            s.kind = Segment::PageNumber;
            // Marks the whole expression as depending on the page number or page count.
            e.pageTokens = true;
        } else if (kind == QLatin1String("totalpages")) {
            s.kind = Segment::TotalPages;
            e.pageTokens = true;
        } else if (kind == QLatin1String("printdate")) {
            s.kind = Segment::PrintDate;
        } else {
            throw ReportError(QStringLiteral("Unknown token {%1} in the text \"%2\".").arg(token, text));
        }
        // Runs after the split at the dot, so "{field:Labs.}" is refused as well. A count may go
        // without a name.
        if ((s.kind == Segment::Field || s.kind == Segment::Param || s.kind == Segment::Sum) && s.name.isEmpty())
            throw ReportError(QStringLiteral("The token {%1} needs a name.").arg(token));
        flush();
        e.segments.push_back(s);
    }
    flush();
    return e;
}

// Replaces each :Name by "?" and appends the name to binds, one entry per occurrence, so that
// entry k belongs to the k-th "?". "a = :Id OR b = :Id" becomes "a = ? OR b = ?" with the binds
// Id, Id. Names are checked against the section's parameters, which must therefore be loaded
// first.
QString BindNamedParameters(const QString &statement, const SectionDef &section, QStringList &binds)
{
    QString out;
    QChar quote;
    for (int i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        // Inside quotes everything is copied unchanged, so ':x' in a string is not taken for a
        // parameter. A doubled quote closes and at once reopens the string, which gives the same
        // text.
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        // Comments are dropped: a quote or "?" in them must not change how the rest is read.
        if (c == QLatin1Char('-') && i + 1 < statement.size() && statement[i + 1] == QLatin1Char('-')) {
            while (i < statement.size() && statement[i] != QLatin1Char('\n'))
                ++i;
            // The loop above stops on the line break, and the for loop then steps over it; adding
            // one here keeps the words of the two lines apart.
            out += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < statement.size() && statement[i + 1] == QLatin1Char('*')) {
            const int end = statement.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                throw ReportError(QStringLiteral("Unclosed comment in a statement of the template."));
            i = end + 1;
            out += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('?')) {
            // A "?" written in the template would have no entry in binds and would shift the
            // values of those after it.
            throw ReportError(QStringLiteral("Statements of a template name their parameters (:Name)."));
        } else if (c == QLatin1Char(':') && i + 1 < statement.size() && statement[i + 1] == QLatin1Char(':')) {
            // A double colon is a cast, as in "x::date", and is copied whole; otherwise its second
            // colon would make ":date" look like a parameter.
            out += QStringLiteral("::");
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < statement.size()
                   && (statement[i + 1].isLetter() || statement[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < statement.size() && (statement[j].isLetterOrNumber() || statement[j] == QLatin1Char('_')))
                ++j;
            const QString name = statement.mid(i + 1, j - i - 1);
            if (section.parameterIndex(name) < 0)
                throw ReportError(QStringLiteral("The statement uses :%1, which is not a parameter of the template.").arg(name));
            binds << name;
            out += QLatin1Char('?');
            // The for loop adds one, so reading goes on with the character right after the name.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// Builds the parts of one template. def must be set before the first call, since every font found
// goes into its list; it is not owned here.
struct Loader {
    TemplateDef *def = nullptr;

    QFont baseFont;

    int fontIndex(const QFont &f)
    {
        // An equal font is reused. The list only grows at its end, so indexes already handed out
        // stay valid.
        for (int i = 0; i < def->fonts.size(); ++i)
            if (def->fonts[i] == f)
                return i;
        def->fonts.push_back(f);
        return int(def->fonts.size()) - 1;
    }

    // A font given as a pixel size in decipoints, so it lays out the same on every device.
    QFont fontFrom(const QJsonObject &o, const QFont &base)
    {
        QFont f = base;
        if (o.contains(QLatin1String("family")))
            f.setFamily(o.value(QLatin1String("family")).toString());
        // Sizes are given in points, and a point is ten decipoints: 8.5 becomes 85. The lower
        // limit of 1 is there because Qt accepts only pixel sizes above zero.
        if (o.contains(QLatin1String("size")))
            f.setPixelSize(qMax(1, qRound(o.value(QLatin1String("size")).toDouble() * 10)));
        if (o.contains(QLatin1String("bold")))
            f.setBold(o.value(QLatin1String("bold")).toBool());
        if (o.contains(QLatin1String("italic")))
            f.setItalic(o.value(QLatin1String("italic")).toBool());
        if (o.contains(QLatin1String("underline")))
            f.setUnderline(o.value(QLatin1String("underline")).toBool());
        return f;
    }

    static int alignOf(const QJsonValue &v)
    {
        const QString a = v.toString().toLower();
        if (a == QLatin1String("center") || a == QLatin1String("centre"))
            return Qt::AlignHCenter;
        if (a == QLatin1String("right"))
            return Qt::AlignRight;
        return Qt::AlignLeft;
    }

    // Converts millimetres to decipoints. The fallback is used for a missing or non-numeric value
    // and is returned as it is, so it must already be in decipoints.
    static double mm(const QJsonValue &v, double fallback)
    {
        return v.isDouble() ? v.toDouble() * DecipointsPerMm : fallback;
    }

    Item item(const QJsonObject &o, const QFont &base)
    {
        Item it;
        it.x = mm(o.value(QLatin1String("x")), 0);
        // A width of -1 marks an item whose width the template does not give.
        it.width = mm(o.value(QLatin1String("w")), -1);
        it.text = Expression::parse(o.value(QLatin1String("text")).toString());
        it.font = fontIndex(fontFrom(o, base));
        it.align = alignOf(o.value(QLatin1String("align")));
        it.wrap = o.value(QLatin1String("wrap")).toBool();
        it.rule = o.value(QLatin1String("rule")).toBool();
        return it;
    }

    std::shared_ptr<const GraphDef> graph(const QJsonObject &o, const QFont &base)
    {
        auto g = std::make_shared<GraphDef>();
        g->query = o.value(QLatin1String("query")).toString();
        g->xField = o.value(QLatin1String("x")).toString();
        g->yField = o.value(QLatin1String("y")).toString();
        if (g->query.isEmpty() || g->xField.isEmpty() || g->yField.isEmpty())
            throw ReportError(QStringLiteral("A graph needs a query, an x column and a y column."));
        g->labelField = o.value(QLatin1String("label")).toString();
        // Without this key the graph keeps the default format of GraphDef; assigning
        // unconditionally would overwrite it with an empty text.
        if (o.contains(QLatin1String("x_format")))
            g->xFormat = o.value(QLatin1String("x_format")).toString();
        g->xTitle = Expression::parse(o.value(QLatin1String("x_title")).toString());
        g->yTitle = Expression::parse(o.value(QLatin1String("y_title")).toString());
        g->x = mm(o.value(QLatin1String("left")), 0);
        g->width = mm(o.value(QLatin1String("w")), -1);
        g->height = mm(o.value(QLatin1String("height")), 80 * DecipointsPerMm);
        g->font = fontIndex(fontFrom(o, base));
        return g;
    }

    // Reads a list of lines. A line is either an array of items side by side, or an object holding
    // a subreport, a graph, a list of items with a minimum height, or a single item itself. A
    // missing band is read as an empty array and gives no lines.
    Band band(const QJsonValue &v, const QFont &base)
    {
        Band b;
        for (const QJsonArray lines = v.toArray(); const QJsonValue &lv : lines) {
            Line line;
            if (lv.isArray()) {
                for (const QJsonArray items = lv.toArray(); const QJsonValue &iv : items)
                    line.items.push_back(item(iv.toObject(), base));
            } else {
                const QJsonObject lo = lv.toObject();
                // The keys are tried in this order, and the first one present decides what the
                // line is; an object with none of them is taken as one item.
                if (lo.contains(QLatin1String("subreport"))) {
                    line.subreport = lo.value(QLatin1String("subreport")).toString();
                } else if (lo.contains(QLatin1String("graph"))) {
                    line.graph = graph(lo.value(QLatin1String("graph")).toObject(), base);
                } else if (lo.contains(QLatin1String("items"))) {
                    for (const QJsonArray items = lo.value(QLatin1String("items")).toArray(); const QJsonValue &iv : items)
                        line.items.push_back(item(iv.toObject(), base));
                    line.minHeight = mm(lo.value(QLatin1String("height")), 0);
                } else {
                    line.items.push_back(item(lo, base));
                }
            }
            b.push_back(line);
        }
        return b;
    }

    // Fills a section from its JSON object, for the main report and for each subreport. The order
    // matters: parameters come before the queries that name them, and queries before the detail
    // band that refers to one.
    void section(SectionDef &s, const QJsonObject &o, const QFont &inherited)
    {
        // A section's font changes only the properties it names; the others come from the
        // enclosing section.
        const QFont base = o.contains(QLatin1String("font")) ? fontFrom(o.value(QLatin1String("font")).toObject(), inherited)
                                                              : inherited;
        for (const QJsonArray params = o.value(QLatin1String("parameters")).toArray(); const QJsonValue &pv : params) {
            const QJsonObject po = pv.toObject();
            ParameterDef p;
            p.name = po.value(QLatin1String("name")).toString();
            const QString t = po.value(QLatin1String("type")).toString(QStringLiteral("text")).toLower();
            if (t == QLatin1String("text")) p.type = ParamType::Text;
            else if (t == QLatin1String("number")) p.type = ParamType::Number;
            else if (t == QLatin1String("date")) p.type = ParamType::Date;
            else if (t == QLatin1String("datetime")) p.type = ParamType::DateTime;
            else if (t == QLatin1String("boolean")) p.type = ParamType::Boolean;
            else throw ReportError(QStringLiteral("Unknown parameter type \"%1\".").arg(t));
            // The lookup ignores case, so "Id" and "ID" count as the same name. With two of them a
            // :Id in a statement would be ambiguous.
            if (p.name.isEmpty() || s.parameterIndex(p.name) >= 0)
                throw ReportError(QStringLiteral("Parameter names must be given and distinct."));
            s.parameters.push_back(p);
        }
        for (const QJsonArray queries = o.value(QLatin1String("queries")).toArray(); const QJsonValue &qv : queries) {
            const QJsonObject qo = qv.toObject();
            QueryDef q;
            q.name = qo.value(QLatin1String("name")).toString();
            if (qo.contains(QLatin1String("procedure"))) {
                q.procedure = qo.value(QLatin1String("procedure")).toString();
                // The arguments are bound in the order listed here, which therefore has to match
                // the procedure's own parameter order.
                for (const QJsonArray args = qo.value(QLatin1String("args")).toArray(); const QJsonValue &a : args) {
                    if (s.parameterIndex(a.toString()) < 0)
                        throw ReportError(QStringLiteral("The procedure argument %1 is not a parameter of the template.").arg(a.toString()));
                    q.binds << a.toString();
                }
            } else {
                QString sql = qo.value(QLatin1String("sql")).toString();
                // SQL may be written as an array of lines. They are joined with line breaks, not
                // blanks, so that a "--" comment ends with its own line.
                if (qo.value(QLatin1String("sql")).isArray()) {
                    QStringList parts;
                    for (const QJsonArray lines = qo.value(QLatin1String("sql")).toArray(); const QJsonValue &l : lines)
                        parts << l.toString();
                    sql = parts.join(QLatin1Char('\n'));
                }
                q.statement = BindNamedParameters(sql, s, q.binds);
                static const QRegularExpression blank(QStringLiteral("\\s"));
                // Comments are already gone from the statement, so one at the start does not hide
                // the first word. That word ends at white space: "SELECT a" passes, while
                // "SELECT(a)" gives the word "select(a)" and is refused.
                const QString head = q.statement.trimmed().section(blank, 0, 0).toLower();
                if (head != QLatin1String("select") && head != QLatin1String("with"))
                    throw ReportError(QStringLiteral("The query %1 of a template may only read (SELECT or WITH).").arg(q.name));
            }
            s.queries.push_back(q);
        }
        s.reportHeader = band(o.value(QLatin1String("report_header")), base);
        s.reportFooter = band(o.value(QLatin1String("report_footer")), base);
        const QJsonObject detail = o.value(QLatin1String("detail")).toObject();
        s.detailQuery = detail.value(QLatin1String("query")).toString();
        const QFont columnFont = detail.contains(QLatin1String("font"))
                                     ? fontFrom(detail.value(QLatin1String("font")).toObject(), base) : base;
        QFont headingFont = columnFont;
        // Headings are the column font in bold. A heading_font starts from that, so it stays bold
        // unless it sets bold to false.
        headingFont.setBold(true);
        if (detail.contains(QLatin1String("heading_font")))
            headingFont = fontFrom(detail.value(QLatin1String("heading_font")).toObject(), headingFont);
        s.columnFont = fontIndex(columnFont);
        s.headingFont = fontIndex(headingFont);
        // Headings are shown unless the template turns them off.
        s.headings = detail.value(QLatin1String("headings")).toBool(true);
        for (const QJsonArray columns = detail.value(QLatin1String("columns")).toArray(); const QJsonValue &cv : columns) {
            const QJsonObject co = cv.toObject();
            Column c;
            c.title = co.value(QLatin1String("title")).toString();
            c.value = Expression::parse(co.value(QLatin1String("value")).toString());
            c.width = mm(co.value(QLatin1String("w")), 25 * DecipointsPerMm);
            c.align = alignOf(co.value(QLatin1String("align")));
            c.wrap = co.value(QLatin1String("wrap")).toBool();
            // A column showing just one token takes over that token's format; a value mixing
            // tokens and text leaves the column's format unset.
            if (c.value.isSingleToken())
                c.format = c.value.segments[0].format;
            s.columns.push_back(c);
        }
        if (!s.columns.isEmpty() && s.detailQuery.isEmpty())
            throw ReportError(QStringLiteral("The detail band needs a query."));
        // A section without a detail query is valid, so the check counts as passed from the start;
        // otherwise one of the section's own queries must carry the name.
        bool found = s.detailQuery.isEmpty();
        for (const QueryDef &q : s.queries)
            if (q.name.compare(s.detailQuery, Qt::CaseInsensitive) == 0)
                found = true;
        if (!found)
            throw ReportError(QStringLiteral("The detail query %1 is not defined.").arg(s.detailQuery));
        for (const QJsonArray groups = o.value(QLatin1String("groups")).toArray(); const QJsonValue &gv : groups) {
            const QJsonObject go = gv.toObject();
            GroupDef g;
            g.key = Expression::parse(go.value(QLatin1String("key")).toString());
            // Without a label of its own a group is labelled with its key.
            g.label = go.contains(QLatin1String("label")) ? Expression::parse(go.value(QLatin1String("label")).toString()) : g.key;
            g.newPage = go.value(QLatin1String("new_page")).toBool();
            g.header = band(go.value(QLatin1String("header")), base);
            g.footer = band(go.value(QLatin1String("footer")), base);
            s.groups.push_back(g);
        }
        const QJsonObject subs = o.value(QLatin1String("subreports")).toObject();
        for (auto it = subs.begin(); it != subs.end(); ++it) {
            auto sub = std::make_shared<SectionDef>();
            sub->name = it.key();
            // The subreport starts with this section's font but with its own, empty parameter
            // list: a parameter of the main report that its queries use must be declared again in
            // the subreport.
            section(*sub, it.value().toObject(), base);
            // Stored under the lower-case name, so a lookup has to lower its name too; sub->name
            // keeps the spelling of the template.
            s.subreports.insert(it.key().toLower(), sub);
        }
    }
};

// Page sizes are matched without regard to case. A template that names none gets Letter; an
// unknown name is an error.
QPageSize pageSizeOf(const QString &name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("a4")) return QPageSize(QPageSize::A4);
    if (n == QLatin1String("legal")) return QPageSize(QPageSize::Legal);
    if (n == QLatin1String("a5")) return QPageSize(QPageSize::A5);
    if (n.isEmpty() || n == QLatin1String("letter")) return QPageSize(QPageSize::Letter);
    throw ReportError(QStringLiteral("Unknown paper size \"%1\".").arg(name));
}

// Finds one path component in a folder without regard to case.
QString entryIgnoringCase(const QDir &dir, const QString &name)
{
    // An exact match saves listing the folder and wins over entries that differ only in case.
    // Otherwise the name as spelled on disk is returned, or an empty string when nothing matches.
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return QString();
}

} // namespace

// Reads and checks the whole file before returning. The result is shared and const, so several
// open reports can use one definition while each keeps its own values.
std::shared_ptr<const TemplateDef> LoadTemplate(const QString &filePath)
{
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Cannot read the report template %1: %2").arg(filePath, f.errorString()));
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    // A valid JSON text whose outermost value is an array is refused too.
    if (doc.isNull() || !doc.isObject())
        throw ReportError(QStringLiteral("The report template %1 is not valid: %2 at offset %3.")
                              .arg(QFileInfo(filePath).fileName(), err.errorString())
                              .arg(err.offset));
    const QJsonObject o = doc.object();
    auto def = std::make_shared<TemplateDef>();
    def->path = filePath;
    def->name = QFileInfo(filePath).fileName();
    def->title = o.value(QLatin1String("title")).toString();
    const QJsonObject page = o.value(QLatin1String("page")).toObject();
    const QJsonValue size = page.value(QLatin1String("size"));
    if (size.isArray()) {
        // Label stock: [width, height] in millimetres.
        const QJsonArray wh = size.toArray();
        // For a label of 100 by 50 mm the template gives [100, 50].
        if (wh.size() != 2 || !wh[0].isDouble() || !wh[1].isDouble() || wh[0].toDouble() <= 0 || wh[1].toDouble() <= 0)
            throw ReportError(QStringLiteral("A paper size given as [width, height] needs two positive numbers."));
        def->pageSize = QPageSize(QSizeF(wh[0].toDouble(), wh[1].toDouble()), QPageSize::Millimeter,
                                  QStringLiteral("Label"), QPageSize::ExactMatch);
    } else {
        def->pageSize = pageSizeOf(size.toString());
    }
    // Any value other than "landscape", also a missing one, means portrait.
    def->orientation = page.value(QLatin1String("orientation")).toString().compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0
                           ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QJsonArray m = page.value(QLatin1String("margins")).toArray();
    // The order is left, top, right, bottom, in millimetres. With any other number of entries the
    // margins keep the defaults of TemplateDef.
    if (m.size() == 4)
        def->margins = QMarginsF(m[0].toDouble() * DecipointsPerMm, m[1].toDouble() * DecipointsPerMm,
                                 m[2].toDouble() * DecipointsPerMm, m[3].toDouble() * DecipointsPerMm);
    Loader loader;
    loader.def = def.get();
    QFont base(QStringLiteral("DejaVu Sans"));
    // 90 decipoints, that is 9 points, for texts whose template sets no size.
    base.setPixelSize(90);
    // Hinting and kerning would let glyph widths or spacing vary, while the layout is computed
    // once for every output.
    base.setHintingPreference(QFont::PreferNoHinting);
    base.setKerning(false);
    // No ligatures: printed and exported text stays searchable letter by letter.
    base.setStyleStrategy(QFont::PreferNoShaping);
    const QFont top = o.contains(QLatin1String("font")) ? loader.fontFrom(o.value(QLatin1String("font")).toObject(), base) : base;
    def->pageHeader = loader.band(o.value(QLatin1String("page_header")), top);
    def->pageFooter = loader.band(o.value(QLatin1String("page_footer")), top);
    // Gets base and not top, because section applies the template's "font" itself; the page bands
    // above lie outside a section and need it applied for them.
    loader.section(*def, o, base);
    return def;
}

// Keeps the part of the caller's path below its last Reports folder and looks for that under the
// known roots. "C:\App\Reports\Lab\Result.json" is reduced to "Lab/Result.json", so paths written
// for another machine still work. A path without a Reports folder is taken as relative to the
// roots.
QString FindTemplate(const QString &callerPath)
{
    QString p = callerPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int at = p.lastIndexOf(QLatin1String("/reports/"), -1, Qt::CaseInsensitive);
    if (at >= 0)
        p = p.mid(at + int(sizeof("/reports/")) - 1);
    else if (p.startsWith(QLatin1String("reports/"), Qt::CaseInsensitive))
        p = p.mid(8);
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString shown = parts.join(QLatin1Char('/'));
    // Only names below Reports/: nothing that climbs out of it.
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")) || p.contains(QLatin1Char(':')))
        throw ReportError(QStringLiteral("The report template %1 was not found.").arg(callerPath));
    QStringList roots;
    // The program's folder can be asked for only while an application object exists.
    if (QCoreApplication::instance())
        roots << QCoreApplication::applicationDirPath() + QStringLiteral("/Reports");
    // Searched second, so a template beside the program wins over one in the source folder.
    if (qstrlen(NURSE_SOURCE_DIR) > 0)
        roots << QString::fromUtf8(NURSE_SOURCE_DIR) + QStringLiteral("/Reports");
    for (const QString &root : roots) {
        QDir dir(root);
        if (!dir.exists())
            continue;
        QString path = dir.absolutePath();
        bool ok = true;
        // Matches one folder level at a time and builds the path from the names on disk, so it
        // also opens where the file system tells upper from lower case.
        for (const QString &part : parts) {
            const QString e = entryIgnoringCase(QDir(path), part);
            if (e.isEmpty()) {
                ok = false;
                break;
            }
            path += QLatin1Char('/') + e;
        }
        // The last part must be a file; a folder of that name sends the search on to the next
        // root.
        if (ok && QFileInfo(path).isFile())
            return path;
    }
    throw ReportError(QStringLiteral("The report template %1 was not found.").arg(shown));
}

} // namespace reports
