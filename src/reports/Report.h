#pragma once
// An opened report: a template with the values of its parameter fields (and
// of its subreports' fields) and the two header texts. Generating it reads its
// data through the shared connection and lays it out into pages.

#include "reports/ReportDocument.h"
#include "reports/ReportTemplate.h"

#include <QDate>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace reports {

// The values given to one section's parameter fields, by position; a field
// without a value holds nullopt.
struct ParameterValues {
    std::vector<std::optional<QVariant>> values;
    // Value k to field k while values last; surplus values are not used.
    void assign(const SectionDef &section, const QVariantList &given);
    bool hasValue(int index) const { return index < int(values.size()) && values[size_t(index)].has_value(); }
};

class Report {
public:
    explicit Report(std::shared_ptr<const TemplateDef> def);

    const TemplateDef &definition() const { return *m_def; }
    QString fileName() const { return m_def->name; }

    // The header texts every main report receives.
    QString HospitalName;
    QString HospitalAddress;

    void setParameterValues(const QVariantList &values);
    // Throws ReportError when the template has no subreport of that name.
    void setSubreportValues(const QString &name, const QVariantList &values);

    const ParameterValues &parameterValues() const { return m_values; }
    const ParameterValues *subreportValues(const QString &name) const;

    // Reads the data and lays out the pages; errors of the data or the
    // template reach the caller. The pages are kept until the values change.
    const ReportDocument &document();
    bool isGenerated() const { return m_doc != nullptr; }

private:
    std::shared_ptr<const TemplateDef> m_def;
    ParameterValues m_values;
    std::map<QString, ParameterValues> m_subValues;  // by lower-case name
    std::unique_ptr<ReportDocument> m_doc;
};

// Converts a caller's value to the field's type: dates from a QDate, a
// QDateTime or text in the form "mm/dd/yyyy" (four-digit year) or ISO form,
// whatever the workstation's regional settings; numbers from numbers or numeric text. Empty text is no value
// (Null). A value that cannot be converted throws ReportError.
QVariant ConvertParameter(const ParameterDef &field, const QVariant &value);

// The one text form in which a date travels to a report, its preparing
// procedure and its template: "mm/dd/yyyy", whatever the workstation's
// regional settings. ConvertParameter reads it back.
QString DateText(const QDate &date);

} // namespace reports
