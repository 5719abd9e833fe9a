#include "components/clsCodeSearch.h"

#include "components/SearchText.h"
#include "components/SharedConnection.h"
#include "core/Database.h"
#include "core/Trim.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace components {

namespace {

clsCodeSearch::Chooser &chooser()
{
    static clsCodeSearch::Chooser c;
    return c;
}

int pickFromList(const QStringList &choices)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmCodeSearch"));
    dialog.setWindowTitle(QStringLiteral("Doctors"));
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lstResults"));
    list->addItems(choices);
    list->setCurrentRow(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return list->currentRow();
}

} // namespace

void clsCodeSearch::SetChooser(Chooser c)
{
    chooser() = std::move(c);
}

void clsCodeSearch::Initialize_Classes()
{
    m_doctor = {};
    m_initialized = true;
}

core::Connection &clsCodeSearch::connection() const
{
    if (Connection)
        return *Connection;
    if (core::Connection *shared = SharedConnection())
        return *shared;
    return core::Db();
}

bool clsCodeSearch::SearchListing(const QString &searchText, qint16 kind)
{
    if (kind != Doctor)
        return false;
    const QString text = core::TrimBlanks(searchText);
    if (text.isEmpty())
        return false;
    core::Connection &db = connection();
    core::Recordset rs = db.Open(QStringLiteral("SELECT doctorid, lastname, firstname FROM build_file.tbcodoctor "
                                                "WHERE doctorid = ?"),
                                 {text});
    if (rs.RecordCount() == 0) {
        rs = db.Open(QStringLiteral("SELECT doctorid, lastname, firstname FROM build_file.tbcodoctor "
                                    "WHERE lower(lastname) COLLATE \"C\" LIKE ? || '%' "
                                    "ORDER BY lastname, firstname, doctorid LIMIT 200"),
                     {LikePrefix(text)});
    }
    if (rs.RecordCount() == 0)
        return false;
    int chosen = 0;
    if (rs.RecordCount() > 1) {
        QStringList choices;
        for (; !rs.EOF_(); rs.MoveNext())
            choices << rs.text(QStringLiteral("doctorid")) + QStringLiteral(" - ") +
                           core::TrimBlanks(rs.text(QStringLiteral("lastname"))) + QStringLiteral(", ") +
                           core::TrimBlanks(rs.text(QStringLiteral("firstname")));
        chosen = chooser() ? chooser()(choices) : pickFromList(choices);
        if (chosen < 0 || chosen >= rs.RecordCount())
            return false;
    }
    rs.MoveFirst();
    for (int i = 0; i < chosen; ++i)
        rs.MoveNext();
    m_doctor.ResultCode = rs.text(QStringLiteral("doctorid"));
    m_doctor.Lastname = rs.text(QStringLiteral("lastname"));
    m_doctor.FirstName = rs.text(QStringLiteral("firstname"));
    return true;
}

} // namespace components
