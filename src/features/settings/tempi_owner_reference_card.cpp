/*
 * Lets an owner see and change a reference working time, held as minutes and typed as hours and
 * minutes. A load fills the fields; a save sends the typed total, or nothing to return to the
 * default, along with the revision on screen. Each load or save takes a new turn of one
 * generation, and an answer whose turn has passed is dropped. `busy_` holds the form meanwhile,
 * and a change of scope empties the card and loads again.
 */
#include "features/settings/tempi_owner_reference_card.h"

#include "core/generation.h"
#include "core/numbers.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {
namespace {

constexpr int kMinutesPerHour = 60;
// 1440 minutes, itself still accepted.
constexpr int kLongestReference = 24 * kMinutesPerHour;
constexpr int kFieldWidth = 110;

// `messageTone` recognises the messages by comparing their texts, so these constants also act as
// states and must stay distinct.
const QString kInvalid = u"Saisis une durée entre 0 h 01 et 24 h 00."_s;
const QString kSaved = u"Référence enregistrée pour les calculs actuels et historiques."_s;
const QString kUnconfirmed = u"Enregistrement non confirmé. Vérifie la valeur rechargée avant de réessayer."_s;
const QString kSavedLater = u"Référence enregistrée. Les tableaux vont s’actualiser en arrière-plan."_s;

// Only the explanation depends on the source, and any source but the one named gets the second
// wording. The value comes from the reference itself: 840 minutes read "14 h 0 min".
QString defaultLine(const TempiOwnerReference& reference) {
    const QString origin = reference.defaultSource == u"app_owner_default"
                               ? u"Propriétaire principal : 14 h par défaut."_s
                               : u"Par défaut : maximum des heures nettes planifiées des employés pour la journée."_s;
    return origin + u" Valeur du jour : "_s + tempiOwnerReferenceDayValue(reference.defaultMinutes);
}

class OwnerReferenceState : public StateOf<TempiOwnerReferenceCard> {
    void started() override { load(); }

    // Values of the former scope are cleared before the new load starts, so they are not shown
    // under the new one. That load also takes a new turn, which makes an answer still on its way
    // for the old scope stale.
    void inputsChanged(const TempiOwnerReferenceCard& old) override {
        if (old.scopeKey == inputs().scopeKey) return;
        reference_.reset();
        message_.reset();
        hours_->set({});
        minutes_->set({});
        load();
    }

    // Makes each pending turn stale, so a load or save that answers later changes nothing.
    void disposed() override { generation_.invalidate(); }

    bool isCurrent(const Generation::Turn& turn) const { return mounted() && turn.isLatest(); }

    // A custom value wins over the default: 500 minutes fill the fields with 8 and 20. Without
    // either value both fields are emptied. It requests no rebuild, so callers must do so
    // afterwards.
    void show(const std::optional<TempiOwnerReference>& reference) {
        reference_ = reference;
        const auto minutes = reference
                                 ? (reference->customMinutes ? reference->customMinutes : reference->defaultMinutes)
                                 : std::nullopt;
        hours_->set(minutes ? QString::number(*minutes / kMinutesPerHour) : QString());
        minutes_->set(minutes ? QString::number(*minutes % kMinutesPerHour) : QString());
    }

    Future<void> load() {
        const auto turn = generation_.next();
        busy_ = true;
        // `settle` turns a failure into a value, so a failed load ends like one that found no
        // reference and still releases `busy_`.
        const auto loaded = co_await settle(inputs().referenceApi.load());
        if (!isCurrent(turn)) co_return;
        show(loaded.ok() ? loaded.value() : std::nullopt);
        set(busy_, false);
    }

    // With `reset` the typed texts are ignored, valid or not, and an empty value is sent. A loaded
    // reference is required because its revision goes with the write.
    Future<void> save(bool reset) {
        if (busy_ || !reference_) co_return;
        const auto typed = tempiOwnerReferenceTypedMinutes(hours_->value(), minutes_->value());
        if (!reset && !typed) co_return set(message_, kInvalid);

        const auto turn = generation_.next();
        const QString scopeKey = inputs().scopeKey;
        // The api and the scope are copied before the wait, since the inputs may be another
        // scope's by the time the answer comes.
        const TempiOwnerReferenceApi api = inputs().referenceApi;
        busy_ = true;
        set(message_, std::nullopt);
        const auto saved = co_await settle(api.save(reset ? std::nullopt : typed, reference_->revision));
        if (saved.ok() && isCurrent(turn)) {
            show(saved.value());
            message_ = saved.value() ? OptionalText(kSaved) : std::nullopt;
            rebuild();
            // Not awaited, so the form is released while the host is still refreshing. A success
            // that returns no reference triggers no refresh and shows no message.
            if (saved.value()) refreshAfterConfirmedSave(scopeKey);
        } else if (!saved.ok() && isCurrent(turn)) {
            // What the backend holds now decides what is shown; the save is not claimed.
            co_await load();
            // The scope is compared here instead of the turn, because the reload has taken a newer
            // one.
            if (mounted() && inputs().scopeKey == scopeKey) set(message_, kUnconfirmed);
        }
        // After a failed save this is skipped, as the turn is no longer the latest; the reload has
        // already cleared `busy_`.
        if (isCurrent(turn)) set(busy_, false);
    }

    // The save is already confirmed, so a failure here only changes the message. The scope is
    // taken by value because the coroutine may outlast its caller, and it keeps the message away
    // from another scope's card.
    Future<void> refreshAfterConfirmedSave(QString scopeKey) {
        const auto onSaved = inputs().onSaved;
        const auto refreshed = co_await settle(onSaved ? onSaved() : Future<void>::ready());
        if (!refreshed.ok() && mounted() && inputs().scopeKey == scopeKey) set(message_, kSavedLater);
    }

    // Digits and length are all that the field limits; the range is checked on saving. Enter saves
    // just as the button does, and `save` itself turns it away while busy.
    View field(const QString& name, const QString& label, const TextController& controller) {
        return Box{.width = kFieldWidth,
                   .child = TextField{.name = name,
                                      .controller = controller,
                                      .label = label,
                                      .maxLength = 4,
                                      .digitsOnly = true,
                                      .enabled = !busy_,
                                      .onSubmitted = [this] { save(false); }}};
    }

    // Must be called only with `reference_` set, which `build` checks.
    View editor() {
        const TempiOwnerReference& reference = *reference_;
        const View controls = Wrap{.gap = 8,
                                   .lineGap = 8,
                                   .align = Cross::end,
                                   .children = {field(u"tempi-owner-reference-hours"_s, u"Heures"_s, hours_),
                                                field(u"tempi-owner-reference-minutes"_s, u"Minutes"_s, minutes_),
                                                Button{.label = u"Enregistrer ma référence"_s,
                                                       .icon = Icons::save,
                                                       .kind = ButtonKind::filled,
                                                       .onTap = tapIf(!busy_, [this] { save(false); })},
                                                Button{.label = u"Valeur par défaut"_s,
                                                       .icon = Icons::auto_mode,
                                                       .kind = ButtonKind::text,
                                                       .onTap = tapIf(!busy_, [this] { save(true); })},
                                                when(busy_, Spinner{.size = 18})}};
        return Column{
            .gap = 10,
            .children = {Muted{.text = defaultLine(reference)},
                         Row{.children = {Pill{.label = reference.customMinutes ? u"Référence personnalisée"_s
                                                                                : u"Mode automatique"_s,
                                               .icon = reference.customMinutes ? Icons::edit : Icons::auto_mode,
                                               .tone = reference.customMinutes ? Tone::accent : Tone::neutral}}},
                         controls, LiveNotice{.text = message_.value_or(QString()), .tone = messageTone()}}};
    }

    Tone messageTone() const {
        if (message_ == kSaved) return Tone::success;
        return message_ == kSavedLater ? Tone::info : Tone::warning;
    }

    View build(Context) override {
        // The card stays hidden until there is something to show, so a first load that fails
        // leaves no trace on screen.
        if (!reference_ && !message_) return {};
        // A save that could not be confirmed says so, even when the reload brought nothing back.
        const View body = reference_ ? editor() : LiveNotice{.text = *message_, .tone = messageTone()};
        return Card{.name = u"tempi-owner-reference"_s,
                    .title = u"Mon temps de travail de référence"_s,
                    .subtitle = u"Réglage privé : seul le propriétaire de cet espace peut le consulter et le modifier. "
                                "Il sert au calcul de ton efficacité et de ta note, sans modifier le suivi "
                                "enregistré."_s,
                    .icon = Icons::timer,
                    .child = body};
    }

    TextController hours_ = makeTextController();
    TextController minutes_ = makeTextController();
    std::optional<TempiOwnerReference> reference_;
    bool busy_ = false;
    OptionalText message_;
    Generation generation_;
};

} // namespace

// Accepts totals from 1 to 1440 minutes: 24 and 0 pass, 24 and 1 give 1441 and are refused, as are
// 0 and 0. Minutes must be below 60, so 7 and 60 is refused and not read as 8 hours.
std::optional<int> tempiOwnerReferenceTypedMinutes(const QString& hours, const QString& minutes) {
    const auto h = parseInt(hours.trimmed());
    const auto m = parseInt(minutes.trimmed());
    if (!h || *h < 0 || !m || *m < 0 || *m >= kMinutesPerHour) return std::nullopt;
    // Widened before the multiplication, so that a huge hour count fails the range check and does
    // not overflow an int.
    const qint64 total = qint64(*h) * kMinutesPerHour + *m;
    if (total <= 0 || total > kLongestReference) return std::nullopt;
    return int(total);
}

// 500 minutes read "8 h 20 min"; zero is a value and reads "0 h 0 min", unlike an absent one.
QString tempiOwnerReferenceDayValue(const std::optional<int>& minutes) {
    if (!minutes) return u"indisponible"_s;
    return u"%1 h %2 min"_s.arg(*minutes / kMinutesPerHour).arg(*minutes % kMinutesPerHour);
}

std::shared_ptr<ViewState> TempiOwnerReferenceCard::createState() {
    return std::make_shared<OwnerReferenceState>();
}

} // namespace tempi
