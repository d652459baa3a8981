/*
 * Shows the alerts that it was given, each with a button for its action and one that marks it as
 * seen. The list is copied at the start and then shrinks by itself, while the callbacks tell the
 * host what was done. Running an action leaves its alert in the list; marking as seen takes it
 * out, and the last one out closes the dialog.
 */
#include "features/owner_alerts/tempi_owner_alerts_dialog.h"

#include "ui/kit/kit.h"

namespace tempi {
namespace {

// An unknown target still gets a usable button, with the general wording.
QString actionLabel(const QString& target) {
    if (target == u"resend_invitation") return u"Renvoyer l’invitation"_s;
    if (target == u"planning") return u"Ouvrir Planning"_s;
    if (target == u"teams") return u"Ouvrir les équipes"_s;
    return u"Ouvrir"_s;
}

// Alerts are told apart by equality, not by position, so two equal ones become busy together and
// leave together.
class AlertsDialogState : public StateOf<TempiOwnerAlertsDialog> {
    // Later changes of the inputs are not followed; from here on open_ is what the dialog shows.
    void started() override { open_ = inputs().alerts; }

    void markSeen(const TempiOwnerAlert& alert) {
        // The host is told first, as the dismissal below may end this dialog.
        inputs().onSeen(alert);
        open_.removeAll(alert);
        open_.isEmpty() ? dismissOverlay(context()) : rebuild();
    }

    /// Its button waits meanwhile, so that a slow mail is not sent twice.
    Future<> act(TempiOwnerAlert alert) {
        // Takes its alert by value because the coroutine goes on after the tap handler has
        // returned.
        acting_.append(alert);
        rebuild();
        // settle turns a failure into a result, so a failed action also reaches the lines below
        // and its button comes back.
        co_await settle(inputs().onAction(alert));
        acting_.removeAll(alert);
        rebuild();
    }

    View item(const TempiOwnerAlert& alert, const TempiThemeColors& colors) {
        // An empty text gives no view, so that an alert without detail leaves no blank line.
        const auto line = [](const QString& text, const TextStyle& style) {
            return when(!text.isEmpty(), Text{.text = text, .style = style});
        };
        const View buttons = Wrap{.gap = 8,
                                  .children = {Button{.label = actionLabel(alert.target),
                                                      .kind = ButtonKind::tonal,
                                                      .busy = acting_.contains(alert),
                                                      .onTap = [this, alert] { act(alert); }},
                                               Button{.label = u"Vu"_s,
                                                      .icon = Icons::visibility_off,
                                                      .kind = ButtonKind::text,
                                                      .tone = Tone::neutral,
                                                      .onTap = [this, alert] { markSeen(alert); }}}};
        return Column{.gap = 4,
                      .children = {line(alert.title, TempiTextStyles::strong()),
                                   line(alert.detail, TempiTextStyles::body(colors.muted)),
                                   line(alert.action, TempiTextStyles::label(colors.accent)),
                                   Pad{{0, 4, 0, 0}, buttons}}};
    }

    View build(Context context) override {
        Views items;
        for (const TempiOwnerAlert& alert : std::as_const(open_))
            items << Divider{} << item(alert, tempiColors(context));
        // The count follows open_: of three alerts, one marked as seen leaves "(2)" in the title.
        return DialogBody{.name = u"tempi-owner-alerts"_s,
                          .title = u"À corriger dans votre espace (%1)"_s.arg(open_.size()),
                          .icon = Icons::report_problem,
                          .content = Column{.gap = 12, .children = items},
                          .actions = {Button{.label = u"Plus tard"_s, .autofocus = true, .onTap = [context] {
                                                 // onSeen is not called, so the alerts still listed
                                                 // are not marked as seen.
                                                 dismissOverlay(context);
                                             }}}};
    }

    QList<TempiOwnerAlert> open_;
    // Those whose action is still running; several may run at once.
    QList<TempiOwnerAlert> acting_;
};

} // namespace

std::shared_ptr<ViewState> TempiOwnerAlertsDialog::createState() {
    return std::make_shared<AlertsDialogState>();
}

} // namespace tempi
