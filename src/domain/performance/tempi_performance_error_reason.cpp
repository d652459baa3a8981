#include "domain/performance/tempi_performance_error_reason.h"

namespace tempi {

QString tempiPerformanceErrorReason(const Failure& failure) {
    if (const auto* backend = failure.as<BackendError>()) {
        if (backend->code == u"57014")
            return u"Le serveur a mis plus de 8 secondes à calculer le mois et a arrêté la demande. Actualisez : les "
                   u"membres sont recalculés un par un."_s;
        if (backend->code == u"42501") return u"Votre compte n’a pas le droit de lire ce calcul dans cet espace."_s;
        if (backend->code == u"PGRST301" || backend->code == u"PGRST303")
            return u"Votre session a expiré. Reconnectez-vous puis actualisez."_s;
        return u"Le serveur a refusé le calcul du mois (code " + backend->code + u") : " + backend->message();
    }
    if (failure.is<TimeoutError>())
        return u"Le serveur n’a pas répondu à temps. Vérifiez la connexion puis actualisez."_s;
    if (failure.is<FormatError>()) return u"Les données reçues pour ce mois sont incohérentes : " + failure.message();
    if (failure.is<NetworkError>() || failure.kind().contains(u"ClientException") || failure.kind().contains(u"Socket"))
        return u"Connexion au serveur impossible. Vérifiez internet puis actualisez."_s;
    return u"Erreur inattendue (" + failure.kind() +
           u"). Actualisez ; si elle revient, transmettez ce message au "
           u"support.";
}

} // namespace tempi
