#include "features/account/tempi_workspace_forms.h"

#include "core/log.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {
namespace {

constexpr int kShortestName = 2;

const QString kTitle = u"Créer mon espace de travail"_s;

int codePoints(const QString& text) {
    return int(text.toUcs4().size());
}

/// What both forms share: the title, the fields, the message and the two buttons.
View formLayout(Views fields, const QString& message, bool busy, Callback<> onSubmit, Callback<> onCancel) {
    return Column{.gap = 16,
                  .children = {Text{.text = kTitle, .style = TempiTextStyles::title()},
                               Column{.gap = 12, .children = std::move(fields)}, LiveNotice{message, Tone::danger},
                               Row{.gap = 8,
                                   .children = {Button{.label = busy ? u"Création…"_s : u"Créer cet espace"_s,
                                                       .kind = ButtonKind::filled,
                                                       .busy = busy,
                                                       .onTap = onSubmit},
                                                Button{.label = u"Retour à mes espaces"_s,
                                                       .icon = Icons::arrow_back,
                                                       .kind = ButtonKind::text,
                                                       .tone = Tone::neutral,
                                                       .onTap = tapIf(!busy, onCancel)}}}}};
}

View nameField(const QString& key, const QString& label, const TextController& controller, bool busy,
               Validator validator, Callback<> onSubmitted) {
    return TextField{.key = key,
                     .name = key,
                     .controller = controller,
                     .label = label,
                     .maxLength = kTempiWorkspaceNameLength,
                     .enabled = !busy,
                     .validator = std::move(validator),
                     .onSubmitted = std::move(onSubmitted)};
}

class NameFormState : public StateOf<TempiWorkspaceNameForm> {
    Future<void> submit() {
        if (busy_ || !form_.validate()) co_return;
        message_.clear();
        set(busy_, true);
        const auto outcome = co_await settle(inputs().onSubmit(name_->value().trimmed()));
        if (!mounted()) co_return;
        if (!outcome.ok()) {
            logFailure(u"[IDENTITY] workspace creation"_s, outcome.failure());
            message_ =
                u"La création de l’espace n’a pas pu être confirmée. Actualisez vos espaces avant de réessayer."_s;
        }
        set(busy_, false);
    }

    View build(Context) override {
        const int longest = inputs().maxLength;
        const auto onSubmit = [this] { submit(); };
        const View field = nameField(
            u"workspace-name"_s, u"Nom de l’espace"_s, name_, busy_,
            [longest](const QString& typed) { return tempiWorkspaceNameProblem(typed, longest); }, onSubmit);
        return Provide{form_, formLayout({field}, message_, busy_, onSubmit, inputs().onCancel)};
    }

    const Form form_;
    const TextController name_ = makeTextController();
    QString message_;
    bool busy_ = false;
};

class OwnerFormState : public StateOf<TempiOwnerBootstrapForm> {
    Future<void> submit() {
        if (busy_ || !form_.validate()) co_return;
        message_.clear();
        set(busy_, true);
        const auto outcome =
            co_await settle(inputs().onSubmit(displayName_->value().trimmed(), workspaceName_->value().trimmed()));
        if (!mounted()) co_return;
        if (!outcome.ok()) {
            logFailure(u"[IDENTITY] owner bootstrap"_s, outcome.failure());
            message_ = u"La création n’a pas pu être confirmée. Actualisez vos espaces avant de réessayer."_s;
        }
        set(busy_, false);
    }

    View field(const TextController& controller, const QString& label, const QString& key) {
        return nameField(key, label, controller, busy_, tempiOwnerNameProblem, [this] { submit(); });
    }

    View build(Context) override {
        const Views fields{field(displayName_, u"Votre nom"_s, u"owner-display-name"_s),
                           field(workspaceName_, u"Nom de votre espace"_s, u"owner-workspace-name"_s)};
        return Provide{form_, formLayout(fields, message_, busy_, [this] { submit(); }, inputs().onCancel)};
    }

    const Form form_;
    const TextController displayName_ = makeTextController();
    const TextController workspaceName_ = makeTextController();
    QString message_;
    bool busy_ = false;
};

} // namespace

std::optional<QString> tempiWorkspaceNameProblem(const QString& typed, int maxLength) {
    const int length = codePoints(typed.trimmed());
    if (length < kShortestName) return u"Indiquez au moins 2 caractères."_s;
    if (length > maxLength) return u"Le nom de l’espace est trop long."_s;
    return std::nullopt;
}

std::optional<QString> tempiOwnerNameProblem(const QString& typed) {
    const int length = codePoints(typed.trimmed());
    if (length < kShortestName || length > kTempiWorkspaceNameLength) return u"Indiquez entre 2 et 100 caractères."_s;
    return std::nullopt;
}

std::shared_ptr<ViewState> TempiWorkspaceNameForm::createState() {
    return std::make_shared<NameFormState>();
}

std::shared_ptr<ViewState> TempiOwnerBootstrapForm::createState() {
    return std::make_shared<OwnerFormState>();
}

} // namespace tempi
