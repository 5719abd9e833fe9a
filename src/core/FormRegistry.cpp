/*
 * Keeps one list of guarded pointers that turn null when their window is destroyed; each public
 * function prunes those first.
 */
#include "core/FormRegistry.h"

namespace core {

namespace {
QList<QPointer<QWidget>> &forms()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

void prune()
{
    forms().removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
}
} // namespace

void RegisterForm(QWidget *form)
{
    prune();
    if (!form)
        return;
    // A window registered twice keeps its first place, so the load order stands.
    for (const auto &p : forms()) {
        if (p == form)
            return;
    }
    forms().append(form);
}

QList<QWidget *> LoadedForms()
{
    prune();
    QList<QWidget *> out;
    for (const auto &p : forms())
        out.append(p.data());
    return out;
}

int LoadedFormCount()
{
    prune();
    return int(forms().size());
}

} // namespace core
