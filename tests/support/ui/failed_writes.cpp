#include "support/ui/failed_writes.h"

namespace tempi {
namespace {

/// "prise" or "pris", for the subject's gender.
QString agreed(const QString& participle, bool feminine) {
    return feminine ? participle + u'e' : participle;
}

QString capitalised(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

} // namespace

FailedWrite WriteFailures::refused() const {
    return {[*this] { faults.fail(procedure, "42501"); },
            u"Refusé : %1, votre compte n’a pas ce droit dans cet espace."_s.arg(subject)};
}

FailedWrite WriteFailures::unavailable(const char* code) const {
    return {[*this, code] {
                if (code)
                    faults.fail(procedure, code);
                else
                    faults.fail(procedure, "503", "unavailable", 503);
            },
            u"Service indisponible : %1 n’a pas été %2 en compte. Réessayez dans un instant."_s.arg(
                subject, agreed(u"pris"_s, feminine))};
}

FailedWrite WriteFailures::invalid(const char* code, const char* message, int status) const {
    return {[*this, code, message, status] { faults.fail(procedure, code, message, status); },
            u"Refusé : %1, une valeur saisie n’est pas valide. Corrigez-la puis réessayez."_s.arg(subject)};
}

FailedWrite WriteFailures::notApplied(std::function<void()> lose) const {
    return {lose ? lose : std::function<void()>([*this] { faults.drop(procedure); }),
            u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que %1 n’a pas été %2. Vous pouvez "
            u"réessayer."_s.arg(subject, agreed(u"appliqué"_s, feminine))};
}

FailedWrite WriteFailures::unconfirmed(const char* read, std::function<void()> lose) const {
    return {[*this, read, lose] {
                if (lose)
                    lose();
                else
                    faults.drop(procedure);
                faults.fail(read, "503", "unavailable", 503);
            },
            u"%1 n’est pas %2 : la réponse du serveur s’est perdue. Actualisez pour vérifier avant de réessayer ; rien "
            u"ne sera renvoyé automatiquement."_s.arg(capitalised(subject), agreed(u"confirmé"_s, feminine))};
}

void sendUnderEachFailure(WindowDriver& window, QStringView send, const QList<FailedWrite>& failures,
                          const std::function<void()>& then, Duration limit) {
    for (const FailedWrite& failure : failures) {
        SCOPED_TRACE(failure.says.toStdString());
        failure.fault();
        window.tap(send);
        EXPECT_TRUE(window.waitFor(failure.says, limit));
        if (then) then();
    }
}

} // namespace tempi
