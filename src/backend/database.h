// The procedures and tables of one database schema. A refusal is a BackendError.
#pragma once

#include "backend/http.h"

namespace tempi {

class BackendClient;

enum class SortOrder { ascending, descending };

/// Built step by step, each step giving a new query; nothing is sent before rows, maybeSingle or update.
class [[nodiscard]] TableQuery {
public:
    TableQuery(std::shared_ptr<BackendClient> client, QString schema, QString table)
        : client_(std::move(client)), schema_(std::move(schema)), table_(std::move(table)) {}

    /// Names joined by commas. Without it every column is read.
    TableQuery select(QString columns) const;
    TableQuery eq(const QString& column, const Json& value) const;
    TableQuery gte(const QString& column, const Json& value) const;
    TableQuery lte(const QString& column, const Json& value) const;
    /// An empty list matches no row.
    TableQuery in(const QString& column, const QStringList& values) const;
    /// Missing values come last. A further order breaks the ties of the ones before.
    TableQuery order(const QString& column, SortOrder direction) const;
    TableQuery limit(int count) const;

    /// An array of objects.
    Future<Json> rows() const;
    /// The one row, or null; several fail with the code PGRST116.
    Future<Json> maybeSingle() const;
    /// Changes the matching rows, and succeeds even when there is none.
    Future<void> update(const JsonObject& values) const;

private:
    TableQuery filtered(const QString& column, const QString& condition) const;
    TableQuery with(const QString& key, QString value) const;
    Uri url() const;

    std::shared_ptr<BackendClient> client_;
    QString schema_;
    QString table_;
    UriQuery query_;
};

class DatabaseSchema {
public:
    DatabaseSchema(std::shared_ptr<BackendClient> client, QString name)
        : client_(std::move(client)), name_(std::move(name)) {}

    /// Sends the parameters as they are, nulls included, and never twice. A procedure without a result gives null.
    Future<Json> rpc(const QString& procedure, const JsonObject& parameters = {},
                     Duration limit = kDefaultHttpLimit) const;

    TableQuery from(QString table) const { return {client_, name_, std::move(table)}; }

private:
    std::shared_ptr<BackendClient> client_;
    QString name_;
};

} // namespace tempi
