/*
 * Turns untyped JSON from the account platform into checked strings and objects, and makes
 * idempotency keys. Each reader hands its condition to require(), which throws, so a value that
 * comes back has passed its check and callers need no error branch. identityApplications() sends
 * each array entry through identityObject() and permissionLine(), so one bad entry discards the
 * whole list.
 */
#include "access/identity/tempi_identity_protocol.h"

#include "core/errors.h"
#include "core/text.h"
#include "platform/crypto.h"

namespace tempi {
namespace {

using TempiIdentityProtocol::require;

constexpr int kContractVersion = 2;
constexpr int kShortestName = 2;
constexpr int kLongestName = 100;
constexpr int kRequestKeyBytes = 24;

// Gives an empty string for an unknown key or one that is not a string; permissionLine() refuses
// the entry because of it.
QString productName(const Json& key) {
    static const QMap<QString, QString> kNames{{u"tempi"_s, u"Tempiro"_s},   {u"crewpod"_s, u"Crewpod"_s},
                                               {u"postiva"_s, u"Postiva"_s}, {u"remindo"_s, u"Remindo"_s},
                                               {u"rolodia"_s, u"Rolodia"_s}, {u"lernix"_s, u"Lernix"_s},
                                               {u"zvk"_s, u"ZVK"_s},         {u"parlix"_s, u"Parlix"_s}};
    return kNames.value(key.ifString().value_or(QString()));
}

QString permissionLine(const Json& entry) {
    const QString product = productName(entry["product_key"]);
    const bool isTempi = entry["product_key"] == "tempi";
    const Json& role = entry["role"];
    const bool isPersonal = entry["visibility"] == "self";
    const bool isWorkspaceWide = entry["visibility"] == "workspace";
    // Ownership is accepted in this one shape, with exactly three fields. With a fourth field the
    // entry falls through and fails below, where "owner" is not a listed role.
    if (entry.size() == 3 && isTempi && role == "owner" && isWorkspaceWide)
        return product + u" : propriétaire (espace de travail)";

    // Self visibility suits each known product, workspace visibility each but "tempi": there, a
    // viewer with "self" reads "lecture (accès personnel)", while a viewer with "workspace"
    // throws.
    require(!product.isEmpty() && (role == "viewer" || role == "operator") &&
                (isPersonal || (isWorkspaceWide && !isTempi)),
            "Unsupported application permission");
    return u"%1 : %2 (%3)"_s.arg(product, role == "viewer" ? u"lecture"_s : u"utilisation"_s,
                                 isPersonal ? u"accès personnel"_s : u"espace de travail"_s);
}

} // namespace

namespace TempiIdentityProtocol {

void require(bool condition, const char* failure) {
    if (!condition) throw FormatError(QString::fromUtf8(failure));
}

Json response(const Json& answer) {
    require(answer["contract_version"] == kContractVersion, "Unsupported identity contract");
    return answer;
}

QString uuid(const Json& value) {
    require(value.isString() && isUuid(value.asString()), "Invalid identity reference");
    return value.asString();
}

QString name(const QString& text) {
    // Counts code points, not UTF-16 units: a single emoji stored as two units has length 1 and is
    // too short.
    const qsizetype length = text.trimmed().toUcs4().size();
    require(length >= kShortestName && length <= kLongestName, "Invalid identity name");
    return text.trimmed();
}

} // namespace TempiIdentityProtocol

QString identityText(const Json& value) {
    require(!isBlank(value.ifString()), "Invalid identity text");
    return value.asString();
}

Json identityObject(const Json& value) {
    require(value.isObject(), "Invalid identity object");
    return value;
}

QStringList identityApplications(const Json& value) {
    require(value.isArray(), "Invalid application permissions");
    QStringList lines;
    for (const Json& entry : value.items()) lines.append(permissionLine(identityObject(entry)));
    return lines;
}

QString tempiIdentityRequestKey() {
    // 24 bytes fill 32 base64 characters without padding, so a key has 38 characters with its
    // prefix.
    return u"tempi-" + base64Url(secureRandomBytes(kRequestKeyBytes));
}

} // namespace tempi
