#pragma once
// Report templates: the parsed form of a template file under Reports/ (the
// format is described in Reports/README.md) and the finding of a template by
// the name its caller gives.

#include <QFont>
#include <QList>
#include <QMap>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace reports {

// A template that cannot be found or read, a value of the wrong type, a
// subreport that does not exist. what() is the message shown to the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

enum class ParamType { Text, Number, Date, DateTime, Boolean };

struct ParameterDef {
    QString name;
    ParamType type = ParamType::Text;
};

// One piece of a text expression: literal text or a {kind:name|format} token.
struct Segment {
    enum Kind { Literal, Field, Param, Sum, Count, HospitalName, HospitalAddress, PageNumber, TotalPages, PrintDate };
    Kind kind = Literal;
    QString name;    // field, parameter or literal text
    QString query;   // for "query.column" fields: the other query's name
    QString format;  // legacy format pattern
};

struct Expression {
    QList<Segment> segments;
    bool pageTokens = false;  // holds {PageNumber} or {TotalPages}
    bool isEmpty() const { return segments.isEmpty(); }
    // Exactly one token and no literal text: its value can be kept as a number.
    bool isSingleToken() const { return segments.size() == 1 && segments[0].kind != Segment::Literal; }
    static Expression parse(const QString &text);
};

struct Item {
    double x = 0;        // decipoints from the left margin
    double width = -1;   // -1: to the right margin
    Expression text;
    int font = 0;        // index into TemplateDef::fonts
    int align = Qt::AlignLeft;
    bool wrap = false;
    bool rule = false;   // a horizontal line across the item
};

// A line graph of one query of the section: a point per row that has both
// an x (a date column) and a numeric y, joined in the order of the rows, the
// point's value printed beside it.
struct GraphDef {
    QString query;
    QString xField;
    QString yField;
    QString labelField;   // printed at each point; the y value when empty
    QString xFormat = QStringLiteral("mm/dd/yyyy");
    Expression xTitle;
    Expression yTitle;
    double x = 0;         // decipoints from the left margin
    double width = -1;    // -1: to the right margin
    double height = 0;    // decipoints, the whole item with its titles
    int font = 0;
};

struct Line {
    QList<Item> items;
    double minHeight = 0;  // decipoints
    QString subreport;     // a line that places a named subreport
    std::shared_ptr<const GraphDef> graph;  // a line that draws a graph
};
using Band = QList<Line>;

struct Column {
    QString title;
    Expression value;
    double width = 0;
    int align = Qt::AlignLeft;
    bool wrap = false;
    QString format;  // the value's format when it is a single token
};

struct GroupDef {
    Expression key;
    Expression label;  // the group tree's text; the key when not given
    Band header;
    Band footer;
    bool newPage = false;
};

struct QueryDef {
    QString name;
    QString statement;    // "?" placeholders
    QStringList binds;    // parameter names, one per placeholder in order
    QString procedure;    // "STATION..sp_X" when the data comes from a procedure
};

struct SectionDef {
    QString name;
    QList<ParameterDef> parameters;
    QList<QueryDef> queries;
    QString detailQuery;
    Band reportHeader;
    Band reportFooter;
    QList<Column> columns;
    int columnFont = 0;
    int headingFont = 0;
    bool headings = true;
    QList<GroupDef> groups;
    QMap<QString, std::shared_ptr<SectionDef>> subreports;  // by lower-case name
    int parameterIndex(const QString &name) const;
};

struct TemplateDef : SectionDef {
    QString path;
    QString title;
    QPageSize pageSize = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(360, 360, 360, 360);  // decipoints
    Band pageHeader;
    Band pageFooter;
    QList<QFont> fonts;
};

// Decipoints (1/720 inch), the unit of layout.
constexpr double DecipointsPerMm = 720.0 / 25.4;

// Reads and checks a template file. Throws ReportError naming what is wrong.
std::shared_ptr<const TemplateDef> LoadTemplate(const QString &filePath);

// The template file for a caller's path: "\" read as "/", the part after the
// last "Reports/" (or the whole relative path), looked up without regard to
// case under Reports/ beside the program, else under the source tree. Throws
// ReportError when there is none.
QString FindTemplate(const QString &callerPath);

// Converts named parameters (":Name") of a statement into "?" placeholders,
// returning the names in order; literals, quoted names and "::" casts are
// left alone. A name that is not a parameter throws ReportError.
QString BindNamedParameters(const QString &statement, const SectionDef &section, QStringList &binds);

} // namespace reports
