// The strict readers of everything that is sent to a reviewer. Each fails with the same FormatError, which never says
// what was wrong.
#pragma once

#include "core/json.h"

namespace tempi::TempiReviewerProtocol {

[[noreturn]] void invalid();
void require(bool condition);

/// Trimmed; not blank, and free of control characters.
QString text(const Json& value, int maximum = 180);
/// In lower case.
QString uuid(const Json& value);
/// 64 hexadecimal digits in lower case.
QString revision(const Json& value);
/// In UTC, with seconds.
Instant instant(const Json& value);
QDate date(const Json& value);
/// "HH:mm:ss"; none for null.
std::optional<QString> time(const Json& value);
/// Neither of these is negative.
qint64 integer(const Json& value);
double number(const Json& value);
JsonArray list(const Json& value, int maximum = 30'000);
JsonObject object(const Json& value);
/// Fails for a key outside `allowed`.
void keys(const JsonObject& map, const QStringList& allowed);

/// A name fit to be shown: "Profil" in place of one that may be a telephone number. An e-mail address fails.
QString publicName(const Json& value);

} // namespace tempi::TempiReviewerProtocol
