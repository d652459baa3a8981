// The database's front: finds the procedure or the table, checks the caller, and words errors by their code.
#include "core/text.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/services.h"
#include "sandbox/frame/table_query.h"

namespace tempi::sandbox {
namespace {

// A code that starts with PT carries its own status, so "PT409" gives 409. The others go through
// the table, and one that is not in it, such as 22023, gives 400.
int statusOf(const QString& code) {
    static const QHash<QString, int> kStatuses{
        {u"42501"_s, 403},    {u"42883"_s, 404},    {u"23505"_s, 409},    {u"40001"_s, 500},    {u"57014"_s, 500},
        {u"PGRST116"_s, 406}, {u"PGRST202"_s, 404}, {u"PGRST205"_s, 404}, {u"PGRST301"_s, 401}, {u"PGRST303"_s, 401}};
    return code.startsWith(u"PT") ? code.sliced(2).toInt() : kStatuses.value(code, 400);
}

// The schema comes from one header for reads and another for the other methods, and is "public" by
// default. The name is the last part of the path, so "prospects" becomes "public.prospects".
QString qualifiedName(const Request& request) {
    const QByteArray schema =
        request.headers.value(request.method == "GET" ? "accept-profile" : "content-profile", "public");
    return QString::fromUtf8(schema) + u'.' + request.route().last();
}

// Several procedures may share a name. The first that accepts the names of the parameters sent is
// run, and an empty body counts as no parameters.
Reply callProcedure(Sandbox& sandbox, const Request& request, const User* user) {
    const Json parameters = request.body.isEmpty() ? Json(JsonObject{}) : Json::parse(request.body);
    const QStringList sent = parameters.asObject().keys();
    const QString name = qualifiedName(request);
    for (const Procedure* procedure : registry().procedures.values(name)) {
        if (!procedure->accepts(sent)) continue;
        Call call(sandbox, user, parameters);
        // Called only for its refusal; the user it returns is not needed here.
        if (procedure->callers == Callers::signedIn) call.user();
        return Reply::json(procedure->run(call));
    }
    throw Refusal(u"PGRST202"_s,
                  u"Could not find the function %1(%2) in the schema cache"_s.arg(name, sent.join(u", ")));
}

Reply queryTable(Sandbox& sandbox, const Request& request, const User* user) {
    const QString name = qualifiedName(request);
    const Table* table = registry().tables.value(name);
    if (!table) throw Refusal(u"PGRST205"_s, u"Could not find the table '%1' in the schema cache"_s.arg(name));

    const UriQuery query = request.url.query();
    // The filters serve twice: the table sees them as parameters of the call, and matchingRows
    // then applies the query to the rows it gave.
    Call read(sandbox, user, filtersOf(query));
    const JsonArray rows = matchingRows(table->rows(read), query);
    if (request.method == "GET") return Reply::json(shapeRows(rows, query));

    // A PATCH reaches only rows that this caller could read, as they come from the same rows()
    // call.
    if (request.method != "PATCH" || !table->update) deny();
    Call write(sandbox, user, request.json().asObject());
    for (const Json& row : rows) table->update(write, row);
    // Also the answer when no row matched.
    return {.status = 204};
}

} // namespace

// The caller may be null, which is refused only where Call::user() is asked. An "rpc" path with a
// method other than POST is looked up as a table.
Reply serveDatabase(Sandbox& sandbox, const Request& request) {
    const User* user = callerOf(sandbox, request);
    const bool isProcedure = request.method == "POST" && request.route().first() == u"rpc";
    return isProcedure ? callProcedure(sandbox, request, user) : queryTable(sandbox, request, user);
}

Reply databaseRefusal(const Refusal& refusal) {
    const JsonObject body{
        {"code", refusal.code}, {"message", refusal.message()}, {"details", refusal.details}, {"hint", refusal.hint}};
    // A status set by the refusal wins: Call::user() stays at 401 although its code maps to 403.
    return Reply::json(body, refusal.status != 0 ? refusal.status : statusOf(refusal.code));
}

} // namespace tempi::sandbox
