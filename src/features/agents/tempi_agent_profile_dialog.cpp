#include "features/agents/tempi_agent_profile_dialog.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/clock.h"
#include "core/numbers.h"
#include "core/process_wide.h"
#include "platform/file_dialogs.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_member_avatar.h"

namespace tempi {
namespace {

constexpr int kWideFrom = 720;
constexpr int kPreviewSize = 76;
constexpr int kFieldGap = 12;

const QString kPhotoRefused = u"Photo invalide ou supérieure à 5 Mo."_s;
const QString kSalaryRefused = u"Saisissez un salaire valide : un nombre positif, sans lettres."_s;

/// Escape closes a dialog, unless it is in the middle of something.
View holdingEscape(bool busy, View child) {
    return Interactive{.role = QAccessible::Grouping,
                       .onKey = [busy](const QKeyEvent& event) { return busy && event.key() == Qt::Key_Escape; },
                       .child = child};
}

/// Two views side by side when wide, else one under the other.
View pair(bool wide, View first, View second) {
    if (!wide) return Column{.gap = kFieldGap, .children = {first, second}};
    return Row{
        .gap = kFieldGap, .align = Cross::start, .children = {Expanded{.child = first}, Expanded{.child = second}}};
}

/// The local photo, before it is uploaded; a picture that does not decode here still shows that one was chosen.
View localPreview(const QByteArray& bytes, const TempiThemeColors& colors) {
    const QImage image = QImage::fromData(bytes);
    return Painted{
        .name = u"tempi-agent-avatar-preview"_s,
        .label = u"Photo de profil"_s,
        .width = kPreviewSize,
        .height = kPreviewSize,
        .paint = [image, ground = colors.surface2, ink = colors.muted](QPainter& painter, const Canvas& canvas) {
            QPainterPath circle;
            circle.addEllipse(canvas.area());
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(circle, ground);
            if (image.isNull()) return paintIcon(painter, Icons::image, canvas.area().adjusted(22, 22, -22, -22), ink);
            painter.setClipPath(circle);
            const QSize side = image.size().scaled(canvas.size.toSize(), Qt::KeepAspectRatioByExpanding);
            const QRectF target((canvas.size.width() - side.width()) / 2.0,
                                (canvas.size.height() - side.height()) / 2.0, side.width(), side.height());
            painter.drawImage(target, image);
        }};
}

class ProfileDialogState : public StateOf<TempiAgentProfileDialog> {
    void started() override {
        const TempiAgentProfile& profile = inputs().profile;
        nameChoices_ = tempiAgentNameChoices(profile);
        civility_ = profile.civility;
        const QString author = profile.auteurInvozaAlias.value_or(profile.displayLabel);
        firstName_->set(tempiNameWithoutCivility(author));
        author_->set(author);
        selectedNameChoice_ = tempiSelectedNameChoice(nameChoices_, author);
        agentCode_->set(profile.agentCode.value_or(QString()));
        roleCode_->set(profile.roleCode);
        billRef_->set(profile.billRef.value_or(QString()));
        salary_->set(tempiSalaryFieldText(profile.salaryFcfa));
        threshold_->set(tempiThresholdFieldText(profile.salaryThresholdNote));
        addOrder_->set(QString::number(profile.addOrder.value_or(0)));
        isActive_ = tempiAgentIsActiveProfile(profile);
        email_ = profile.email;
        if (inputs().accompanimentCode) code_ = makeTextController(*inputs().accompanimentCode);
    }

    static bool tempiAgentIsActiveProfile(const TempiAgentProfile& profile) {
        return profile.isActive && !profile.isArchived;
    }

    // The three identity fields follow one another, but only as the user types.
    void setCivility(const QString& civility) {
        civility_ = civility;
        author_->set(tempiAuthorName(civility, firstName_->value()));
        rebuild();
    }
    void setFirstName(const QString& text) {
        author_->set(tempiAuthorName(civility_, text));
        selectedNameChoice_ = tempiSelectedNameChoice(nameChoices_, text);
        rebuild();
    }
    void setAuthorName(const QString& text) {
        firstName_->set(tempiNameWithoutCivility(text));
        selectedNameChoice_ = tempiSelectedNameChoice(nameChoices_, text);
        rebuild();
    }
    void setNameChoice(int index) {
        selectedNameChoice_ = index;
        firstName_->set(nameChoices_[index]);
        author_->set(tempiAuthorName(civility_, nameChoices_[index]));
        rebuild();
    }

    void submit(bool removedFromWorkspace = false) {
        const auto salary = tempiParseAgentSalary(salary_->value());
        if (!salary && !removedFromWorkspace) return set(salaryError_, kSalaryRefused);
        inputs().close(TempiAgentProfileFormResult{
            .civility = civility_,
            .displayFirstName = firstName_->value().trimmed(),
            .agentCode = agentCode_->value().trimmed().toUpper(),
            .roleCode = roleCode_->value().trimmed(),
            .salaryFcfa = salary.value_or(0),
            .salaryThresholdNote = tempiParseSalaryThreshold(threshold_->value()),
            .billRef = billRef_->value().trimmed(),
            .publicDisplayName = author_->value().trimmed(),
            .addOrder = parseInt(addOrder_->value().trimmed()).value_or(0),
            .isActive = isActive_,
            .avatar = avatar_,
            .accompanimentCode =
                code_ && inputs().canEditAccompanimentCode ? OptionalText(code_->value()) : OptionalText(),
            .removedFromWorkspace = removedFromWorkspace});
    }

    Future<void> remove() {
        if (removing_ || !inputs().onRemove) co_return;
        set(removing_, true);
        const auto removed = co_await settle(inputs().onRemove());
        if (!mounted()) co_return;
        set(removing_, false);
        if (removed.ok() && removed.value()) submit(true);
        removed.value();
    }

    Future<void> pickPhoto() {
        const auto picked =
            co_await settle(processWide<FileDialogs>().open({.title = u"Photo de profil"_s,
                                                             .extensions = {u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s},
                                                             .maxSize = kTempiAgentAvatarMaxBytes}));
        if (!mounted() || !picked.ok()) co_return;
        const std::optional<PickedFile> file = picked.value();
        if (!file) co_return;
        const auto selection = tempiAgentAvatarSelection(file->bytes, file->size, file->extension);
        if (!selection) co_return showMessage(context(), kPhotoRefused, Tone::danger);
        set(avatar_, selection);
    }

    Future<void> replaceEmail() {
        const QString address = trimmed(email_);
        if (address.isEmpty() || !inputs().onReplaceEmail) co_return;
        const auto replaced = co_await tempiReplaceAgentEmail(context(), address, inputs().onReplaceEmail);
        if (!replaced || !mounted()) co_return;
        set(email_, replaced);
        showMessage(context(), u"Adresse remplacée : "_s + tempiPrivateIdentity(*replaced), Tone::success);
    }

    View avatarEditor() {
        const bool allowed = inputs().sharedIdentityAllowed;
        const TempiAgentProfile& profile = inputs().profile;
        const View preview = avatar_ ? localPreview(avatar_->bytes, tempiColors(context()))
                                     : View(TempiMemberAvatar{.displayName = tempiPrivatePerson(profile.displayLabel),
                                                              .photoUrl = profile.avatarUrl,
                                                              .radius = kPreviewSize / 2,
                                                              .fallbackIcon = Icons::person});
        return Row{.gap = 14,
                   .children = {
                       preview,
                       Expanded{.child = Column{
                                    .gap = 6,
                                    .align = Cross::start,
                                    .children = {Text{.text = u"Photo de profil"_s, .style = TempiTextStyles::strong()},
                                                 Button{.name = u"tempi-agent-avatar-picker"_s,
                                                        .label = u"Modifier la photo"_s,
                                                        .icon = Icons::photo_camera,
                                                        .onTap = tapIf(allowed, [this] { pickPhoto(); })},
                                                 Muted{.text = allowed ? u"JPG, PNG ou WebP, 5 Mo maximum."_s
                                                                       : u"Identité partagée : modification réservée "
                                                                         u"au propriétaire du workspace."_s}}}}}};
    }

    View identityHeader(bool wide) {
        const bool replaceable = inputs().onReplaceEmail && !isBlank(email_);
        const View email = Column{
            .gap = 8,
            .align = Cross::start,
            .children = {TempiAgentEmailCopy{email_}, when(replaceable, Button{.name = u"tempi-agent-email-replace"_s,
                                                                               .label = u"Remplacer l’adresse mail"_s,
                                                                               .icon = Icons::alternate_email,
                                                                               .onTap = [this] { replaceEmail(); }})}};
        if (!wide) return Column{.gap = kFieldGap, .children = {avatarEditor(), email}};
        return Row{.name = u"tempi-agent-photo-email-two-columns"_s,
                   .gap = 16,
                   .children = {Expanded{.child = avatarEditor()}, Expanded{.child = email}}};
    }

    View identityFields(bool wide) {
        const bool allowed = inputs().sharedIdentityAllowed;
        const int selected = civility_ == u"M" ? 0 : civility_ == u"Mme" ? 1 : -1;
        const View civility = Dropdown{.name = u"tempi-agent-civility"_s,
                                       .label = u"Civilité"_s,
                                       .hint = u"Non renseigné"_s,
                                       .choices = {{.label = u"M."_s}, {.label = u"Mme"_s}},
                                       .selected = selected,
                                       .onChanged = allowed ? Callback<int>([this](int index) {
                                           setCivility(index == 0 ? u"M"_s : index == 1 ? u"Mme"_s : QString());
                                       })
                                                            : Callback<int>()};
        const View firstName = TextField{.name = u"tempi-agent-first-name"_s,
                                         .controller = firstName_,
                                         .label = u"Prénom affiché"_s,
                                         .enabled = allowed,
                                         .onChanged = [this](const QString& text) { setFirstName(text); }};
        const View author = TextField{.name = u"tempi-agent-author-name"_s,
                                      .controller = author_,
                                      .label = u"Nom Auteur Invoza"_s,
                                      .helper = u"Nom public partagé avec Crewpod, Quotara et Excel"_s,
                                      .enabled = allowed,
                                      .onChanged = [this](const QString& text) { setAuthorName(text); }};
        const View row = wide ? View(Row{.name = u"tempi-agent-identity-three-columns"_s,
                                         .gap = kFieldGap,
                                         .align = Cross::start,
                                         .children = {Expanded{.flex = 15, .child = civility},
                                                      Expanded{.flex = 42, .child = firstName},
                                                      Expanded{.flex = 43, .child = author}}})
                              : View(Column{.gap = kFieldGap, .children = {civility, firstName, author}});
        Views chips;
        for (int index = 0; index < nameChoices_.size(); ++index) {
            chips.append(Chip{.label = u"Prénom %1: %2"_s.arg(index + 1).arg(nameChoices_[index]),
                              .tooltip = nameChoices_[index],
                              .selected = index == selectedNameChoice_,
                              .onTap = tapIf(allowed, [this, index] { setNameChoice(index); })});
        }
        return Column{.gap = 10, .children = {row, Wrap{.gap = 8, .lineGap = 8, .children = chips}}};
    }

    /// A text field, or under masking only its label, so that what it holds is sent back unchanged.
    View maskableField(bool masked, const QString& name, const QString& label, const TextController& controller,
                       bool enabled = true, const QString& helper = {}) {
        if (masked)
            return Box{.height = kControlHeight,
                       .align = Qt::AlignLeft | Qt::AlignVCenter,
                       .child = Muted{.text = label + u" : masqué"_s}};
        return TextField{.name = name, .controller = controller, .label = label, .helper = helper, .enabled = enabled};
    }

    View numberField(const QString& name, const QString& label, const TextController& controller,
                     const QString& helper = {}, const QString& error = {}) {
        return TextField{.name = name,
                         .controller = controller,
                         .label = label,
                         .helper = helper,
                         .error = error,
                         .onChanged = [this, name](const QString&) {
                             if (name == u"tempi-agent-salary" && !salaryError_.isEmpty()) set(salaryError_, QString());
                         }};
    }

    View form(int width) {
        const bool masked = tempiPrivacyMaskingEnabled().value();
        const bool wide = width >= kWideFrom;
        Views items;
        if (masked)
            items.append(Muted{.text = u"Identité et photo masquées"_s});
        else
            items.append({identityHeader(wide), identityFields(wide)});
        items.append(pair(wide, maskableField(masked, u"tempi-agent-role"_s, u"Rôle"_s, roleCode_),
                          maskableField(masked, u"tempi-agent-code"_s, u"Code agent"_s, agentCode_)));
        items.append(pair(wide, maskableField(masked, u"tempi-agent-bill-ref"_s, u"Facture / bill_ref"_s, billRef_),
                          numberField(u"tempi-agent-salary"_s, u"Salaire FCFA"_s, salary_, {}, salaryError_)));
        items.append(pair(wide,
                          numberField(u"tempi-agent-threshold"_s, u"Seuil salaire individuel"_s, threshold_,
                                      u"Vide = seuil global. Exemple: 10/20."_s),
                          numberField(u"tempi-agent-add-order"_s, u"Ordre ajout"_s, addOrder_)));
        if (code_)
            items.append(maskableField(masked, u"tempi-agent-accompaniment-code"_s, u"Code d’accompagnement"_s, code_,
                                       inputs().canEditAccompanimentCode,
                                       u"Choisi par le client dans le formulaire d’avis, sans voir le nom de l’agent. "
                                       u"4 à 12 lettres ou chiffres, unique dans l’espace."_s));
        items.append(Switch{.name = u"tempi-agent-active"_s,
                            .label = u"Agent actif"_s,
                            .value = isActive_,
                            .onChanged = [this](bool on) { set(isActive_, on); }});
        return Column{.gap = 14, .children = items};
    }

    View build(Context context) override {
        tempiWatchPrivacy(context);
        const TempiAgentProfile& profile = inputs().profile;
        const View tabs = Tabs{.name = u"tempi-agent-profile-tabs"_s,
                               .choices = {{.label = u"Profil"_s}, {.label = u"Salaire & ancienneté"_s}},
                               .selected = tab_,
                               .onChanged = tapIfTab()};
        const View content = tab_ == 0 ? View(ByWidth{[this](Context, int width) { return form(width); }})
                                       : View(TempiAgentEmploymentPanel{profile, inputs().api});
        const Views actions{
            when(bool(inputs().onRemove),
                 Button{.name = u"tempi-agent-remove"_s,
                        .label = removing_ ? u"Retrait en cours…"_s : u"Retirer du workspace"_s,
                        .icon = Icons::person_remove,
                        .tone = Tone::danger,
                        .busy = removing_,
                        .onTap = tapIf(!removing_, [this] { remove(); })}),
            Button{.label = u"Annuler"_s, .kind = ButtonKind::text, .onTap = tapIf(!removing_, inputs().close)},
            Button{.name = u"tempi-agent-profile-save"_s,
                   .label = u"Enregistrer"_s,
                   .icon = Icons::save,
                   .kind = ButtonKind::filled,
                   .onTap = tapIf(!removing_, [this] { submit(); })}};
        const View body = DialogBody{
            .name = u"tempi-agent-profile-dialog"_s,
            .title = u"Agent Tempiro - "_s + tempiPrivatePerson(profile.displayLabel),
            .closable = !removing_,
            .pinned = tabs,
            .content = Layer{.name = u"tempi-agent-profile-panel"_s, .ignoresPointer = removing_, .child = content},
            .actions = actions};
        return holdingEscape(removing_, body);
    }

    Callback<int> tapIfTab() {
        return [this](int index) { set(tab_, index); };
    }

    QStringList nameChoices_;
    QString civility_;
    TextController firstName_ = makeTextController();
    TextController author_ = makeTextController();
    TextController agentCode_ = makeTextController();
    TextController roleCode_ = makeTextController();
    TextController salary_ = makeTextController();
    TextController threshold_ = makeTextController();
    TextController billRef_ = makeTextController();
    TextController addOrder_ = makeTextController();
    TextController code_;
    bool isActive_ = true;
    std::optional<TempiAgentAvatarSelection> avatar_;
    int selectedNameChoice_ = -1;
    bool removing_ = false;
    int tab_ = 0;
    OptionalText email_;
    QString salaryError_;
};

} // namespace

std::shared_ptr<ViewState> TempiAgentProfileDialog::createState() {
    return std::make_shared<ProfileDialogState>();
}

} // namespace tempi
