// How a feature adds to the sandbox: by defining one constant for each procedure, table, function or bucket.
//
//     Json renameTeam(Call& call) { ... }
//     const Procedure kRenameTeam{"rpc_rename_team_v1", "p_workspace_id p_team_id p_name p_reason?", renameTeam};
#pragma once

#include "sandbox/frame/call.h"

#include <functional>

namespace tempi::sandbox {

enum class Callers { signedIn, anyone };

struct Procedure {
    /// A name that begins "rpc_" lies in the schema tempi_api, any other in public, unless written "schema.name".
    /// In `parameters`, "?" marks one that may be left out. A call that lacks another, or sends one that is not
    /// listed, is answered with PGRST202, as an unknown procedure is.
    Procedure(const char* name, const char* parameters, std::function<Json(Call&)> run,
              Callers callers = Callers::signedIn);

    bool accepts(const QStringList& sent) const;

    QStringList required;
    QStringList optional;
    std::function<Json(Call&)> run;
    Callers callers;
};

struct Table {
    /// `name` is "schema.table". `rows` gives those that the caller may read; filters, order, limit and columns are
    /// applied to them. Its call has the request's filters as parameters (`call["captured_at"]` lists texts such as
    /// "gte.2026-03-18"), for a table too large to list whole. `update` is called for each matching row, with the new
    /// values as the call's parameters; without it the table is read-only.
    Table(const char* name, std::function<JsonArray(Call&)> rows,
          std::function<void(Call&, const Json& row)> update = {});

    std::function<JsonArray(Call&)> rows;
    std::function<void(Call&, const Json& row)> update;
};

struct Function {
    /// `name` is the path below "/functions/v1/". The call's parameters are the request's body.
    Function(const char* name, std::function<Json(Call&)> run, Callers callers = Callers::signedIn);

    std::function<Json(Call&)> run;
    Callers callers;
};

/// Objects of a bucket that are drawn when they are downloaded, rather than uploaded. A bucket may have several.
struct GeneratedObjects {
    /// `visible` says whether the path names one of these objects that the caller may have an address signed for.
    /// `draw` gives none for a path that is not its own.
    GeneratedObjects(const char* bucket, std::function<bool(Call&, const QString& path)> visible,
                     std::function<std::optional<StoredObject>(Company&, const QString& path)> draw);

    std::function<bool(Call&, const QString& path)> visible;
    std::function<std::optional<StoredObject>(Company&, const QString& path)> draw;
};

/// What a feature adds to the company as the sandbox is made. The hosted backend has it before anyone asks, and a read
/// must never find another company than the read before it: a team directory that changed under the console would
/// make it empty every cache that depends on who is in scope.
struct Founding {
    explicit Founding(std::function<void(Sandbox&)> found);

    std::function<void(Sandbox&)> found;
};

/// Filled before main begins, and constant afterwards.
struct Registry {
    QMultiHash<QString, const Procedure*> procedures; // by "schema.name", which overloads share
    QHash<QString, const Table*> tables;
    QHash<QString, const Function*> functions;
    QMultiHash<QString, const GeneratedObjects*> generatedObjects;
    QList<const Founding*> foundings;
};

const Registry& registry();

} // namespace tempi::sandbox
