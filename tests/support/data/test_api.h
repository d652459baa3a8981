// An API object on a sandbox, signed in: `TestApi backend;`, or the fixture `struct Teams : ApiTest {};`.
#pragma once

#include "core/date_time.h"
#include "data/tempi_api.h"
#include "support/backend/test_backend.h"

namespace tempi {

inline const QString kCompanyZone = u"Africa/Douala"_s;

/// The last whole day before kTestStart.
inline const QDate kYesterday(2026, 3, 17);

struct TestApi : TestBackend {
    explicit TestApi(Account account = Account::owner, sandbox::SandboxOptions options = {})
        : TestBackend(account, std::move(options)) {}

    /// Those of the first workspace come first, and alternate between its three teams.
    const sandbox::Member& member(int index) const { return company().members[index]; }

    QStringList userUids(int count) const {
        QStringList uids;
        for (int index = 0; index < count; ++index) uids.append(member(index).userUid);
        return uids;
    }

    /// Has the next answer of `procedure` arrive with these members changed.
    sandbox::Fault& overwrite(const char* procedure, const JsonObject& changes) const {
        return faults().tamper(procedure,
                               [changes](const Json& answer) { return JsonObject(answer.members()).setAll(changes); });
    }

    const std::shared_ptr<TempiApi> api = std::make_shared<TempiApi>(client());
};

struct ApiTest : testing::Test, TestApi {};

} // namespace tempi
