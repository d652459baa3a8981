#include "features/sign_in/tempi_bootstrap_gate.h"

#include "access/supabase_ready.h"
#include "access/tempi_bootstrap.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"

namespace tempi {
namespace {

const QString kRestartText = u"Le démarrage de Tempiro n’a pas pu se terminer. "
                             "Fermez puis rouvrez l’application pour reprendre la connexion."_s;

bool bootstrapAttemptFailed() {
    const auto& facts = SupabaseReady::facts();
    return !facts.inProgress && !facts.clientReady && facts.lastFailureCode;
}

bool requiresRestart() {
    return SupabaseReady::facts().lastFailureCode == u"tempi_initialize_requires_restart"_s;
}

/// The configuration names no backend to contact: no retry and no restart can mend that, only the deployment.
bool configurationRefused() {
    return SupabaseReady::facts().lastFailureCode == u"tempi_config_invalid"_s;
}

bool shouldAttemptAutomaticBootstrapRecovery() {
    return !requiresRestart() && !configurationRefused() &&
           (bootstrapAttemptFailed() || !SupabaseReady::facts().firstStartedAt);
}

// Every start-up is shared and reports through SupabaseReady, so the gate needs to remember nothing of its own.
class BootstrapGateState : public StateOf<TempiAgentConnectBootstrapGate> {
    void started() override {
        changes_ = SupabaseReady::changes().listen([this] {
            rebuild();
            if (SupabaseReady::facts().clientReady) inputs().onReady();
        });
        context().afterFrame([] {
            if (shouldAttemptAutomaticBootstrapRecovery()) initializeTempiSupabase();
        });
    }

    void disposed() override { changes_.cancel(); }

    View build(Context) override {
        if (!bootstrapAttemptFailed())
            return TempiLoadingScaffold{.title = inputs().title,
                                        .message = u"Chargement de connexion en cours, patientez."_s,
                                        .detail = inputs().subtitle};

        if (configurationRefused())
            return TempiLoadingScaffold{.title = inputs().title,
                                        .message = u"Tempiro ne peut pas démarrer."_s,
                                        .detail = SupabaseReady::facts().lastFailureDetail.value_or(QString()),
                                        .busy = false};
        const View retry = RetryButton{
            .label = u"Réessayer la connexion"_s, .autofocus = true, .onTap = [] { initializeTempiSupabase(); }};
        return TempiLoadingScaffold{.title = inputs().title,
                                    .message = u"Connexion Tempiro temporairement indisponible."_s,
                                    .detail = requiresRestart() ? kRestartText : inputs().failureText,
                                    .busy = false,
                                    .action = when(!requiresRestart(), retry)};
    }

    Subscription changes_;
};

} // namespace

std::shared_ptr<ViewState> TempiAgentConnectBootstrapGate::createState() {
    return std::make_shared<BootstrapGateState>();
}

} // namespace tempi
