/*
 * Gathers the sandbox's procedures, tables, functions, drawn objects and foundings in one registry
 * for the whole program. The constructors enter the object's own address, and the services look it
 * up by name afterwards. The registry holds bare pointers and owns nothing, so a registered object
 * has to stay where it was built for as long as requests are served.
 */
#include "sandbox/frame/registry.h"

#include <algorithm>

namespace tempi::sandbox {
namespace {

// A static inside a function is made on first use, so constants in other source files can register
// whatever order their initialisation takes.
Registry& openRegistry() {
    static Registry instance;
    return instance;
}

// "rpc_teams" becomes "tempi_api.rpc_teams", "teams" becomes "public.teams", and "audit.log" stays
// as it is.
QString qualified(const QString& name) {
    if (name.contains(u'.')) return name;
    return (name.startsWith(u"rpc_") ? u"tempi_api."_s : u"public."_s) + name;
}

} // namespace

const Registry& registry() {
    return openRegistry();
}

Procedure::Procedure(const char* name, const char* parameters, std::function<Json(Call&)> run, Callers callers)
    : run(std::move(run)), callers(callers) {
    for (const QString& parameter : QString::fromUtf8(parameters).split(u' ', Qt::SkipEmptyParts)) {
        if (parameter.endsWith(u'?'))
            optional.append(parameter.chopped(1));
        else
            required.append(parameter);
    }
    // The multi-hash keeps earlier entries of the same name, which is how overloads live side by
    // side.
    openRegistry().procedures.insert(qualified(QString::fromUtf8(name)), this);
}

// With p_a required and p_b optional, {p_a} and {p_a, p_b} are accepted, {p_b} and {p_a, p_c} are
// not.
bool Procedure::accepts(const QStringList& sent) const {
    const auto isSent = [&](const QString& name) { return sent.contains(name); };
    const auto isKnown = [&](const QString& name) { return required.contains(name) || optional.contains(name); };
    return std::all_of(required.begin(), required.end(), isSent) && std::all_of(sent.begin(), sent.end(), isKnown);
}

Table::Table(const char* name, std::function<JsonArray(Call&)> rows, std::function<void(Call&, const Json&)> update)
    : rows(std::move(rows)), update(std::move(update)) {
    // Unlike a procedure's name, this one is stored as written, and a second table of the same
    // name would replace the first.
    openRegistry().tables.insert(QString::fromUtf8(name), this);
}

Function::Function(const char* name, std::function<Json(Call&)> run, Callers callers)
    : run(std::move(run)), callers(callers) {
    openRegistry().functions.insert(QString::fromUtf8(name), this);
}

GeneratedObjects::GeneratedObjects(const char* bucket, std::function<bool(Call&, const QString&)> visible,
                                   std::function<std::optional<StoredObject>(Company&, const QString&)> draw)
    : visible(std::move(visible)), draw(std::move(draw)) {
    openRegistry().generatedObjects.insert(QString::fromUtf8(bucket), this);
}

Founding::Founding(std::function<void(Sandbox&)> found) : found(std::move(found)) {
    openRegistry().foundings.append(this);
}

} // namespace tempi::sandbox
