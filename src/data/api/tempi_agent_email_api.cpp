/*
 * Replaces a member's sign-in address and keeps the former addresses that a search can match.
 * Histories are held process-wide by account and workspace: ensure starts a read, load stores its
 * result, entriesFor looks it up and forget drops it. An entry exists from the moment its read
 * starts, which prevents a second read, and destroying it makes a late answer harmless. For
 * replacements, codes found in the backend's message are turned into French sentences through one
 * table.
 */
#include "data/api/tempi_agent_email_api.h"

#include "core/generation.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "data/api/tempi_rpc.h"

#include <map>

namespace tempi {
namespace {

// Also the mark of an unrecognised refusal: two functions below compare with it, so no sentence in
// kRefusals may be equal to it.
const QString kReplaceFailed = u"Impossible de remplacer l’adresse e-mail. Réessayez."_s;

// Searched from the top for a code contained in the message, and the first match wins. A code that
// contains another one must therefore stand before it. Sentences must not be empty, as
// agentEmailRefusalCause changes their first letter.
constexpr std::pair<QStringView, QStringView> kRefusals[] = {
    {u"email_already_in_use",
     u"Cette nouvelle adresse est déjà liée à un autre compte Corvana. Demandez à l’employé une autre adresse."},
    {u"invalid_email", u"La nouvelle adresse e-mail n’est pas valide."},
    {u"email_unchanged", u"La nouvelle adresse est identique à l’ancienne."},
    {u"old_email_changed", u"L’adresse de cet employé a changé entre-temps. Fermez puis rouvrez sa fiche."},
    {u"workspace_owner_required", u"Seul le propriétaire du workspace peut remplacer l’adresse e-mail d’un employé."},
    {u"employee_in_other_company",
     u"Cet employé appartient aussi au workspace d’une autre entreprise. Contactez Corvana pour ce remplacement."},
    {u"protected_account_email_change_forbidden",
     u"L’adresse d’un compte propriétaire ou protégé ne peut pas être remplacée ici."},
    {u"agent_profile_not_found", u"Agent introuvable dans ce workspace."},
    {u"agent_account_not_found", u"Cet agent n’a pas encore de compte Corvana."},
};

} // namespace

namespace TempiAgentEmailHistoryApi {

Future<QList<TempiAgentEmailChange>> fetchAgentEmailHistory(const std::shared_ptr<TempiApi>& api,
                                                            const QString& workspaceId) {
    const auto answer = TempiRpc::call(api, u"rpc_agent_email_history_v1"_s, {{"p_workspace_id", workspaceId}});
    return TempiRpc::read(answer, [](const Json& json) {
        QList<TempiAgentEmailChange> changes;
        for (const Json& row : TempiApiJson::ensureList(json)) {
            const TempiAgentEmailChange change{row["user_uid"].text(), row["old_email"].text()};
            // A row lacking either the member or the old address is skipped, and the rest are
            // kept.
            if (!change.userUid.isEmpty() && !change.oldEmail.isEmpty()) changes.append(change);
        }
        return changes;
    });
}

} // namespace TempiAgentEmailHistoryApi

namespace TempiAgentEmailHistory {
namespace {

// The account is part of the key so that the next one to sign in does not see addresses read by
// the previous one.
struct Key {
    OptionalText userId;
    QString workspaceId;

    bool operator<(const Key& other) const {
        return std::tie(userId, workspaceId) < std::tie(other.userId, other.workspaceId);
    }
};

/// A read in flight already has its entry, still empty. Forgetting the entry overtakes the read.
struct Entry {
    // Without this, a load that resumes after its entry was erased would pass the isLatest test
    // and write the forgotten entry back through entries[key].
    ~Entry() { reads.invalidate(); }

    QList<TempiAgentEmailChange> changes;
    Generation reads;
};

struct Histories {
    std::map<Key, Entry> entries;
};

Future<> load(std::shared_ptr<TempiApi> api, Key key, Callback<> onLoaded) {
    auto& entries = processWide<Histories>().entries;
    // The subscript creates the entry before the first wait, so an ensure that comes meanwhile
    // finds it and starts nothing.
    const auto turn = entries[key].reads.next();
    const auto changes = co_await settle(TempiAgentEmailHistoryApi::fetchAgentEmailHistory(api, key.workspaceId));
    // Comes before any use of the entry, which may be gone or belong to a newer read by now.
    if (!turn.isLatest()) co_return;
    // The answer belongs to an account that is no longer signed in. Erasing the entry lets that
    // account read again when it returns.
    if (api->client->userId() != key.userId) {
        entries.erase(key);
    } else if (!changes.ok()) {
        // The entry stays, still empty, so ensure does not ask again until forget removes it.
        debugLog(u"[TEMPI][API] agent email history: "_s + changes.failure().kind());
    } else if (!changes.value().isEmpty()) {
        // Stored before the callback runs, so that the callback can already get the addresses from
        // entriesFor. An empty answer triggers no callback.
        entries[key].changes = changes.value();
        if (onLoaded) onLoaded();
    }
}

} // namespace

// Blank search text or a blank workspace starts nothing. When the entry exists, the onLoaded of
// this search is not kept.
void ensure(const std::shared_ptr<TempiApi>& api, const Search& search) {
    const Key key{api->client->userId(), trimmed(search.workspaceId)};
    if (key.workspaceId.isEmpty() || isBlank(search.text)) return;
    if (!processWide<Histories>().entries.contains(key)) load(api, key, search.onLoaded);
}

QList<TempiAgentEmailChange> entriesFor(const std::shared_ptr<TempiApi>& api, const OptionalText& workspaceId) {
    const auto& entries = processWide<Histories>().entries;
    // Uses find, because a subscript would create an entry and ensure would then take it for a
    // read already started. The workspace is trimmed as in ensure, or the keys would not meet.
    const auto found = entries.find({api->client->userId(), trimmed(workspaceId)});
    return found == entries.end() ? QList<TempiAgentEmailChange>() : found->second.changes;
}

// Drops the workspace's entries for all accounts, along with the reads still under way for them.
void forget(const OptionalText& workspaceId) {
    std::erase_if(processWide<Histories>().entries,
                  [&](const auto& entry) { return entry.first.workspaceId == trimmed(workspaceId); });
}

} // namespace TempiAgentEmailHistory

QString tempiAgentEmailReplaceError(const QString& message) {
    for (const auto& [code, sentence] : kRefusals)
        if (message.contains(code)) return sentence.toString();
    return kReplaceFailed;
}

namespace TempiAgentEmailReplaceApi {

Future<> sendAgentEmailReplacement(std::shared_ptr<TempiApi> api, Replacement replacement) {
    co_await TempiRpc::call(api, u"rpc_replace_member_email_v1"_s,
                            {{"p_workspace_id", replacement.workspaceId},
                             {"p_agent_profile_id", replacement.agentProfileId},
                             {"p_old_email", replacement.oldEmail},
                             {"p_new_email", replacement.newEmail}});
}

// For "invalid_email" the table's sentence loses its full stop and its capital: "la nouvelle
// adresse e-mail n’est pas valide". Failures that are not the backend's, and refusals with no
// sentence in the table, give an empty text.
QString agentEmailRefusalCause(const Failure& failure) {
    if (!failure.is<BackendError>()) return {};
    QString sentence = tempiAgentEmailReplaceError(failure.message());
    if (sentence == kReplaceFailed) return {};
    if (sentence.endsWith(u'.')) sentence.chop(1);
    sentence[0] = sentence[0].toLower();
    return sentence;
}

Future<OptionalText> replaceAgentEmail(std::shared_ptr<TempiApi> api, Replacement replacement) {
    const auto outcome = co_await settle(sendAgentEmailReplacement(api, replacement));
    if (outcome.ok()) co_return std::nullopt;

    // The error's text is kept out of the log: it may hold the addresses.
    const QString logPrefix = u"[TEMPI][API] replaceAgentEmail error: "_s;
    const Failure failure = outcome.failure();
    // Whatever is not a BackendError is told to the user as a connection problem.
    if (!failure.is<BackendError>()) {
        debugLog(logPrefix + failure.kind());
        co_return u"Connexion impossible. Vérifiez internet puis réessayez."_s;
    }
    const QString sentence = tempiAgentEmailReplaceError(failure.message());
    // Just the unrecognised refusals are logged, by code; for the others the sentence already
    // tells the cause.
    if (sentence == kReplaceFailed) debugLog(logPrefix + failure.backendCode());
    co_return sentence;
}

} // namespace TempiAgentEmailReplaceApi
} // namespace tempi
