/*
 * Keeps one process-wide map from form class name to opener, held in a function-local static so it
 * exists before the first add. add replaces an entry of the same name. has and open treat an empty
 * opener as absent, so registering an empty function leaves the form unavailable.
 */
#include "FormRegistry.h"

#include <QHash>

namespace forms {

namespace {

QHash<QString, FormOpener>& openers()
{
    static QHash<QString, FormOpener> map;
    return map;
}

} // namespace

void FormRegistry::add(const QString& formClass, FormOpener opener)
{
    openers().insert(formClass, std::move(opener));
}

void FormRegistry::remove(const QString& formClass)
{
    openers().remove(formClass);
}

FormOpener FormRegistry::opener(const QString& formClass)
{
    return openers().value(formClass);
}

QStringList FormRegistry::names()
{
    QStringList out = openers().keys();
    out.sort();
    return out;
}

bool FormRegistry::has(const QString& formClass)
{
    return bool(openers().value(formClass));
}

bool FormRegistry::open(const QString& formClass, const FormRequest& request)
{
    const FormOpener opener = openers().value(formClass);
    if (!opener)
        return false;
    opener(request);
    return true;
}

} // namespace forms
