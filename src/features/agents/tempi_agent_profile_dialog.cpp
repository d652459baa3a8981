/*
 * Builds the dialog that edits one agent's profile and hands its answer back to the opener.
 * ProfileDialogState owns everything that changes (text controllers, civility, picked photo,
 * address, tab), while the smaller view structs are plain values rebuilt from it that report
 * changes through callbacks. Typing passes through the setters that keep first name, author name
 * and name chips in step. submit() checks the salary, gathers the fields in formResult(), sends
 * them through write_ and closes once applied; remove() follows a separate path guarded by
 * removing_. While either runs, the dialog cannot be closed, because its result is delivered only
 * to a mounted dialog.
 */
#include "features/agents/tempi_agent_profile_dialog.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/clock.h"
#include "core/numbers.h"
#include "core/process_wide.h"
#include "data/api/tempi_agent_employment_api.h"
#include "platform/file_dialogs.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/kit/tempi_member_avatar.h"

namespace tempi {
namespace {

// Compared with the width the form itself receives, not the window's: at 720 the fields sit side
// by side, at 719 they are stacked.
constexpr int kWideFrom = 720;
constexpr int kPreviewSize = 76;
constexpr int kFieldGap = 12;

// The 5 Mo here and in the hint under the picker button are plain text, while the file dialog is
// given kTempiAgentAvatarMaxBytes; a change of that limit has to be carried into both texts.
const QString kPhotoRefused = u"Photo invalide ou supérieure à 5 Mo."_s;
const QString kSalaryRefused = u"Saisissez un salaire valide : un nombre positif, sans lettres."_s;

/// Two views side by side when wide, else one under the other.
View pair(bool wide, View first, View second) {
    if (!wide) return Column{.gap = kFieldGap, .children = {first, second}};
    // Aligned at the top, so a helper or error text under one field does not shift the other.
    return Row{
        .gap = kFieldGap, .align = Cross::start, .children = {Expanded{.child = first}, Expanded{.child = second}}};
}

/// The local photo, before it is uploaded; a picture that does not decode here still shows that one was chosen.
View localPreview(const QByteArray& bytes, const TempiThemeColors& colors) {
    // Decoded once per build and captured by the painter below, so repainting does not decode the
    // bytes again.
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
            // The inset of 22 on each side leaves a 32 pixel icon in the 76 pixel circle. This
            // returns before the clip and the scaling, which need a real image.
            if (image.isNull()) return paintIcon(painter, Icons::image, canvas.area().adjusted(22, 22, -22, -22), ink);
            // Set after the ground is filled, so transparent parts of the photo show that ground
            // and its corners stay outside the circle.
            painter.setClipPath(circle);
            // Scales the photo to cover the whole square, then centres it so the overflow is cut
            // evenly. A 200x100 photo on a 76x76 canvas becomes 152x76 and is drawn from x = (76 -
            // 152) / 2 = -38, y = 0, losing 38 pixels on each side.
            const QSize side = image.size().scaled(canvas.size.toSize(), Qt::KeepAspectRatioByExpanding);
            const QRectF target((canvas.size.width() - side.width()) / 2.0,
                                (canvas.size.height() - side.height()) / 2.0, side.width(), side.height());
            painter.drawImage(target, image);
        }};
}

/// The text fields of the form: the dialog owns them, the form body shows them.
struct ProfileFields {
    // Controllers are handles: a copy of this struct given to the form body still refers to the
    // same texts, which is how formResult() reads what was typed there. They live as long as the
    // dialog state, so text survives a rebuild or a change of tab.
    TextController firstName = makeTextController();
    TextController author = makeTextController();
    TextController agentCode = makeTextController();
    TextController roleCode = makeTextController();
    TextController salary = makeTextController();
    TextController threshold = makeTextController();
    TextController billRef = makeTextController();
    TextController addOrder = makeTextController();
    /// Only when the code could be read.
    TextController accompanimentCodeField;
};

// Asks for an image and passes it on only if tempiAgentAvatarSelection accepts it. Nothing is
// uploaded here: the selection waits in the dialog until the form is sent. The parameters are
// taken by value because the coroutine is suspended while the file dialog is open, when the
// caller's own objects may be gone.
Future<void> pickAvatar(Context context, Callback<TempiAgentAvatarSelection> onPicked) {
    const auto picked =
        co_await settle(processWide<FileDialogs>().open({.title = u"Photo de profil"_s,
                                                         .extensions = {u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s},
                                                         .maxSize = kTempiAgentAvatarMaxBytes}));
    // The view may have been closed while the file dialog was open, so this comes before any use
    // of the context. A file dialog that failed ends quietly here, and one left without a choice
    // ends quietly two lines below.
    if (!context.mounted() || !picked.ok()) co_return;
    const std::optional<PickedFile> file = picked.value();
    if (!file) co_return;
    const auto selection = tempiAgentAvatarSelection(file->bytes, file->size, file->extension);
    // The only outcome told to the user: a file was chosen but refused. The earlier selection, if
    // there is one, stays as it was.
    if (!selection) co_return showMessage(context, kPhotoRefused, Tone::danger);
    onPicked(*selection);
}

/// The photo as it is, or as picked here and not yet uploaded, and the way to pick another.
struct TempiAgentAvatarEditor {
    TempiAgentProfile profile;
    // None means that no new photo was picked, so the stored one is shown.
    std::optional<TempiAgentAvatarSelection> avatarSelection;
    bool allowed = false;
    Callback<TempiAgentAvatarSelection> onPicked;

    View build(Context context) const {
        // A picked photo takes precedence over the stored one. The radius of 38 gives the stored
        // photo the same 76 pixel circle as the preview, so the row does not move when one
        // replaces the other.
        const View preview = avatarSelection
                                 ? localPreview(avatarSelection->bytes, tempiColors(context))
                                 : View(TempiMemberAvatar{.displayName = tempiPrivatePerson(profile.displayLabel),
                                                          .photoUrl = profile.avatarUrl,
                                                          .radius = kPreviewSize / 2,
                                                          .fallbackIcon = Icons::person});
        // Copies the context and the callback, so a later tap does not depend on this short-lived
        // view value.
        const auto pick = [context, picked = onPicked] { pickAvatar(context, picked); };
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
                                                        .onTap = tapIf(allowed, pick)},
                                                 Muted{.text = allowed ? u"JPG, PNG ou WebP, 5 Mo maximum."_s
                                                                       : u"Identité partagée : modification réservée "
                                                                         u"au propriétaire du workspace."_s}}}}}};
    }
};

/// The photo editor beside the address and the way to replace it.
struct TempiAgentIdentityHeader {
    View avatarEditor;
    /// As shown: the dialog keeps it, and changes it once replaced.
    OptionalText email;
    bool wide = false;
    Callback<> onReplaceEmail;

    View build(Context) const {
        // The button needs both a way to replace the address and an address to replace; with a
        // blank address only the address view remains.
        const bool replaceable = onReplaceEmail && !isBlank(email);
        const View address = Column{
            .gap = 8,
            .align = Cross::start,
            .children = {TempiAgentEmailCopy{email}, when(replaceable, Button{.name = u"tempi-agent-email-replace"_s,
                                                                              .label = u"Remplacer l’adresse mail"_s,
                                                                              .icon = Icons::alternate_email,
                                                                              .onTap = onReplaceEmail})}};
        if (!wide) return Column{.gap = kFieldGap, .children = {avatarEditor, address}};
        return Row{.name = u"tempi-agent-photo-email-two-columns"_s,
                   .gap = 16,
                   .children = {Expanded{.child = avatarEditor}, Expanded{.child = address}}};
    }
};

/// The "Profil" tab. It holds nothing: the dialog gives it its fields, values and what each change does.
struct TempiAgentProfileFormBody {
    ProfileFields fields;
    bool sharedIdentityAllowed = false;
    bool canEditAccompanimentCode = false;
    QString civility;
    QStringList nameChoices;
    // An index into nameChoices, or -1 when no chip is to be marked.
    int selectedNameChoice = -1;
    bool isActive = true;
    // Empty means no error; the form also uses this to decide whether edits of the salary need
    // reporting.
    QString salaryError;
    /// The photo and the address; shown only while identities are not masked.
    std::function<View(bool wide)> identityHeader;
    Callback<QString> onCivility;
    Callback<QString> onFirstName;
    Callback<QString> onAuthorName;
    Callback<int> onNameChoice;
    Callback<bool> onActive;
    Callback<> onSalaryEdited;
    Callback<> onEditScheduleHours;

    View build(Context) const {
        // The width is known only when the callback runs, so the form is built inside it. It
        // captures a copy of this value rather than a pointer to it, and so does not rely on this
        // object still existing.
        return ByWidth{[body = *this](Context, int width) { return body.form(width); }};
    }

    // Lays out the civility, first name and author name, with the name chips below. Without the
    // shared identity right everything stays visible but inactive: the text fields are disabled,
    // and the dropdown and the chips get no callback.
    View identityFields(bool wide) const {
        const bool allowed = sharedIdentityAllowed;
        // A value other than these two selects nothing and shows the hint. It is still kept by the
        // dialog: a stored "Dr" would appear as not filled in, yet be sent back as "Dr" until the
        // user picks an entry. The indexes follow the order of the choices below and are turned
        // back into "M" and "Mme" by onChanged.
        const int selected = civility == u"M" ? 0 : civility == u"Mme" ? 1 : -1;
        const View civilityChoice = Dropdown{.name = u"tempi-agent-civility"_s,
                                             .label = u"Civilité"_s,
                                             .hint = u"Non renseigné"_s,
                                             .choices = {{.label = u"M."_s}, {.label = u"Mme"_s}},
                                             .selected = selected,
                                             .onChanged = allowed ? Callback<int>([changed = onCivility](int index) {
                                                 changed(index == 0 ? u"M"_s : index == 1 ? u"Mme"_s : QString());
                                             })
                                                                  : Callback<int>()};
        const View firstName = TextField{.name = u"tempi-agent-first-name"_s,
                                         .controller = fields.firstName,
                                         .label = u"Prénom affiché"_s,
                                         .enabled = allowed,
                                         .onChanged = onFirstName};
        const View author = TextField{.name = u"tempi-agent-author-name"_s,
                                      .controller = fields.author,
                                      .label = u"Nom Auteur Invoza"_s,
                                      .helper = u"Nom public partagé avec Crewpod, Quotara et Excel"_s,
                                      .enabled = allowed,
                                      .onChanged = onAuthorName};
        // The flex shares add up to 100, so they read as percentages of the width left after the
        // two gaps: a narrow civility beside two nearly equal names.
        const View row = wide ? View(Row{.name = u"tempi-agent-identity-three-columns"_s,
                                         .gap = kFieldGap,
                                         .align = Cross::start,
                                         .children = {Expanded{.flex = 15, .child = civilityChoice},
                                                      Expanded{.flex = 42, .child = firstName},
                                                      Expanded{.flex = 43, .child = author}}})
                              : View(Column{.gap = kFieldGap, .children = {civilityChoice, firstName, author}});
        Views chips;
        for (int index = 0; index < nameChoices.size(); ++index) {
            // The number is filled in first and the name last, so a percent sign followed by a
            // digit inside a name is not taken for a placeholder. The index is captured by value
            // because the loop variable is gone when the chip is tapped.
            chips.append(Chip{.label = u"Prénom %1: %2"_s.arg(index + 1).arg(nameChoices[index]),
                              .tooltip = nameChoices[index],
                              .selected = index == selectedNameChoice,
                              .onTap = tapIf(allowed, [choose = onNameChoice, index] { choose(index); })});
        }
        return Column{.gap = 10, .children = {row, Wrap{.gap = 8, .lineGap = 8, .children = chips}}};
    }

    /// A text field, or under masking only its label, so that what it holds is sent back unchanged.
    static View maskableField(bool masked, const QString& name, const QString& label, const TextController& controller,
                              bool enabled = true, const QString& helper = {},
                              std::optional<int> maxLength = std::nullopt) {
        // Only the view is left out; the controller keeps its text and formResult() reads it as
        // usual. Removing the text from the controller instead would make a save under masking
        // erase the stored value.
        if (masked)
            return Box{.height = kControlHeight,
                       .align = Qt::AlignLeft | Qt::AlignVCenter,
                       .child = Muted{.text = label + u" : masqué"_s}};
        return TextField{.name = name,
                         .controller = controller,
                         .label = label,
                         .helper = helper,
                         .maxLength = maxLength,
                         .enabled = enabled};
    }

    // A plain text field: nothing filters what is typed, and parsing happens when the result is
    // built. The edited callback carries no text, since its user only needs to know that something
    // changed.
    static View numberField(const QString& name, const QString& label, const TextController& controller,
                            const QString& helper = {}, const QString& error = {}, Callback<> edited = {}) {
        return TextField{.name = name,
                         .controller = controller,
                         .label = label,
                         .helper = helper,
                         .error = error,
                         .onChanged = [edited](const QString&) {
                             // The callback is empty by default and calling an empty one is not
                             // allowed for, hence the test.
                             if (edited) edited();
                         }};
    }

    // Puts the rows together from the masking state and the width. Masking removes the photo,
    // address and names entirely and reduces the role, codes and bill reference to labels, while
    // the salary, threshold, order, hours and active switch remain usable.
    View form(int width) const {
        const bool masked = tempiPrivacyMaskingEnabled().value();
        const bool wide = width >= kWideFrom;
        Views items;
        if (masked)
            items.append(Muted{.text = u"Identité et photo masquées"_s});
        else
            items.append({identityHeader(wide), identityFields(wide)});
        items.append(pair(wide, maskableField(masked, u"tempi-agent-role"_s, u"Rôle"_s, fields.roleCode),
                          maskableField(masked, u"tempi-agent-code"_s, u"Code agent"_s, fields.agentCode, true, {},
                                        kTempiLongestAgentCode)));
        // The salary reports edits only while an error is displayed. The first keystroke after a
        // refusal clears the message, and later ones cause no needless rebuild of the dialog.
        items.append(pair(wide,
                          maskableField(masked, u"tempi-agent-bill-ref"_s, u"Facture / bill_ref"_s, fields.billRef),
                          numberField(u"tempi-agent-salary"_s, u"Salaire FCFA"_s, fields.salary, {}, salaryError,
                                      salaryError.isEmpty() ? Callback<>() : onSalaryEdited)));
        items.append(pair(wide,
                          numberField(u"tempi-agent-threshold"_s, u"Seuil salaire individuel"_s, fields.threshold,
                                      u"Vide = seuil global. Exemple: 10/20."_s),
                          numberField(u"tempi-agent-add-order"_s, u"Ordre ajout"_s, fields.addOrder)));
        // The controller exists only when the opener supplied a code, even an empty one. With no
        // controller the field is left out, so a code that could not be read is not mistaken for
        // an agent without one.
        if (fields.accompanimentCodeField)
            items.append(maskableField(masked, u"tempi-agent-accompaniment-code"_s, u"Code d’accompagnement"_s,
                                       fields.accompanimentCodeField, canEditAccompanimentCode,
                                       u"Choisi par le client dans le formulaire d’avis, sans voir le nom de l’agent. "
                                       u"4 à 12 lettres ou chiffres, unique dans l’espace."_s));
        items.append(pair(
            wide,
            Row{.children = {Button{.name = u"tempi-agent-profile-hours"_s,
                                    .label = u"Modifier horaires et pause"_s,
                                    .icon = Icons::schedule,
                                    .onTap = onEditScheduleHours}}},
            Switch{
                .name = u"tempi-agent-active"_s, .label = u"Agent actif"_s, .value = isActive, .onChanged = onActive}));
        return Column{.gap = 14, .children = items};
    }
};

/// The bar of the two tabs, above the content of the chosen one.
struct TempiAgentProfileTabs {
    int selected = 0;
    Callback<int> onChanged;

    View build(Context) const {
        return Tabs{.name = u"tempi-agent-profile-tabs"_s,
                    .choices = {{.label = u"Profil"_s}, {.label = u"Salaire & ancienneté"_s}},
                    .selected = selected,
                    .onChanged = onChanged};
    }
};

// Holds the edited copy of the profile and runs its three asynchronous actions: saving, removing
// and replacing the address. Each one checks mounted() after waiting, before it touches the state
// or closes.
class ProfileDialogState : public StateOf<TempiAgentProfileDialog> {
    void started() override {
        const TempiAgentProfile& profile = inputs().profile;
        // Filled before the author name is matched against it further down; with an empty list
        // there would be no name to find.
        nameChoices_ = tempiAgentNameChoices(profile);
        civility_ = profile.civility;
        // The display label stands in only for a missing alias. The first name is then derived
        // from this same text, so the two fields agree from the start.
        const QString author = profile.auteurInvozaAlias.value_or(profile.displayLabel);
        fields_.firstName->set(tempiNameWithoutCivility(author));
        fields_.author->set(author);
        selectedNameChoice_ = tempiSelectedNameChoice(nameChoices_, author);
        fields_.agentCode->set(profile.agentCode.value_or(QString()));
        fields_.roleCode->set(profile.roleCode);
        fields_.billRef->set(profile.billRef.value_or(QString()));
        fields_.salary->set(tempiSalaryFieldText(profile.salaryFcfa));
        fields_.threshold->set(tempiThresholdFieldText(profile.salaryThresholdNote));
        fields_.addOrder->set(QString::number(profile.addOrder.value_or(0)));
        // An archived agent opens as inactive even if its active flag is set, and saving sends
        // that unless the user turns the switch on.
        isActive_ = profile.isActive && !profile.isArchived;
        email_ = profile.email;
        // Tests whether there is a code, not whether it has text: an empty code still creates the
        // field, so a first one can be entered.
        if (inputs().accompanimentCode)
            fields_.accompanimentCodeField = makeTextController(*inputs().accompanimentCode);
    }

    // The three identity fields follow one another, but only as the user types.
    void setCivility(const QString& civility) {
        // The first name is unchanged, so the marked chip stays valid and is not searched again.
        civility_ = civility;
        fields_.author->set(tempiAuthorName(civility, fields_.firstName->value()));
        rebuild();
    }
    void setFirstName(const QString& text) {
        // Writes only the other field, never the one being typed in, so the user's text and cursor
        // are left alone. The new author name combines the current civility with the typed text.
        fields_.author->set(tempiAuthorName(civility_, text));
        selectedNameChoice_ = tempiSelectedNameChoice(nameChoices_, text);
        rebuild();
    }
    void setAuthorName(const QString& text) {
        // The reverse direction: the first name is the typed author name without its civility. The
        // civility dropdown itself is not changed by what is typed here.
        fields_.firstName->set(tempiNameWithoutCivility(text));
        selectedNameChoice_ = tempiSelectedNameChoice(nameChoices_, text);
        rebuild();
    }
    void setNameChoice(int index) {
        // Takes the tapped index as it is rather than searching by text, so if two choices were
        // equal the tapped one would be marked. The index is valid because the chips are built
        // from this same list.
        selectedNameChoice_ = index;
        fields_.firstName->set(nameChoices_[index]);
        fields_.author->set(tempiAuthorName(civility_, nameChoices_[index]));
        rebuild();
    }

    /// Sends the form, and closes once it is saved; until then the dialog keeps what was typed.
    Future<void> submit() {
        // Stops a second send while the write state does not permit one; this comes first so that
        // a repeated tap changes nothing.
        if (!write_.maySend()) co_return;
        const auto salary = tempiParseAgentSalary(fields_.salary->value());
        // Ends before anything is sent. The message stays under the salary field until the next
        // edit clears it through onSalaryEdited.
        if (!salary) co_return set(salaryError_, kSalaryRefused);
        // Taken once, before waiting: the save, the check after a lost answer and the closing all
        // use this same result, so they cannot disagree about what was sent.
        const TempiAgentProfileFormResult result = formResult(salary);
        // Without a save function the dialog closes at once with the result and leaves the writing
        // to its opener.
        if (!inputs().save) co_return inputs().close(result);
        const auto saved = inputs().saved;
        // The functions and the result are captured by value, so they remain usable across the
        // wait. An empty landed task is passed when the opener gave no way to read the agent
        // again.
        const bool applied = co_await write_.send(
            *this, {.write = [save = inputs().save, result] { return save(result); },
                    .landed = saved ? Task<bool>([saved, result] { return saved(result); }) : Task<bool>(),
                    .words = {.subject = u"l’enregistrement de l’agent"_s,
                              .feminine = false,
                              .refusalCause = TempiAgentAccompanimentCodeApi::accompanimentCodeRefusalCause}});
        // A save that was not applied leaves the dialog open with its fields intact, so the user
        // can correct them or try again.
        if (applied && mounted()) inputs().close(result);
    }

    // Turns the current fields into the answer, trimming or normalising texts on the way. The
    // salary is passed in because submit() has already parsed and accepted it; an absent one
    // becomes 0, which can occur only when called from remove(). An order that does not parse also
    // becomes 0. The accompaniment code is filled only if its field exists and may be edited, so
    // none means "not submitted", while an empty text is a submitted empty code.
    TempiAgentProfileFormResult formResult(std::optional<double> salary, bool removedFromWorkspace = false) const {
        const TextController& code = fields_.accompanimentCodeField;
        return TempiAgentProfileFormResult{.civility = civility_,
                                           .displayFirstName = fields_.firstName->value().trimmed(),
                                           .agentCode = tempiAgentCodeOf(fields_.agentCode->value()),
                                           .roleCode = singleLine(fields_.roleCode->value()),
                                           .salaryFcfa = salary.value_or(0),
                                           .salaryThresholdNote = tempiParseSalaryThreshold(fields_.threshold->value()),
                                           .billRef = fields_.billRef->value().trimmed(),
                                           .publicDisplayName = fields_.author->value().trimmed(),
                                           .addOrder = parseInt(fields_.addOrder->value().trimmed()).value_or(0),
                                           .isActive = isActive_,
                                           .avatar = avatarSelection_,
                                           .accompanimentCode = code && inputs().canEditAccompanimentCode
                                                                    ? OptionalText(code->value())
                                                                    : OptionalText(),
                                           .removedFromWorkspace = removedFromWorkspace};
    }

    Future<void> remove() {
        // A second tap while a removal is running is ignored, as is a call without a removal
        // function.
        if (removing_ || !inputs().onRemove) co_return;
        set(removing_, true);
        // settle() turns a failure into a value, so removing_ is reset after a failure as well as
        // after a success and the dialog does not stay blocked.
        const auto removed = co_await settle(inputs().onRemove());
        if (!mounted()) co_return;
        set(removing_, false);
        // Closes only when the removal answered true; false keeps the dialog open. The result
        // carries the current fields along with removedFromWorkspace, which tells the opener that
        // this was a removal and not a save.
        if (removed.ok() && removed.value())
            inputs().close(formResult(tempiParseAgentSalary(fields_.salary->value()), true));
        removed.value();
    }

    // Replaces the address on its own, outside the form: the address is not part of the form
    // result, so it does not wait for a save and is not undone by closing the dialog without
    // saving.
    Future<void> replaceEmail() {
        const QString address = trimmed(email_);
        if (address.isEmpty() || !inputs().onReplaceEmail) co_return;
        const auto replaced = co_await tempiReplaceAgentEmail(context(), address, inputs().onReplaceEmail);
        // No new address means that nothing was replaced, so the one shown stays and no success
        // message appears.
        if (!replaced || !mounted()) co_return;
        set(email_, replaced);
        showMessage(context(), u"Adresse remplacée : "_s + tempiPrivateIdentity(*replaced), Tone::success);
    }

    // Built on demand with the width chosen by the form, which calls it only when identities are
    // not masked. The photo callback is wrapped in whileAlive because the file dialog may answer
    // after this state is gone.
    View identityHeader(bool wide) {
        const bool allowed = inputs().sharedIdentityAllowed;
        return TempiAgentIdentityHeader{
            .avatarEditor = TempiAgentAvatarEditor{.profile = inputs().profile,
                                                   .avatarSelection = avatarSelection_,
                                                   .allowed = allowed,
                                                   .onPicked = whileAlive([this](TempiAgentAvatarSelection picked) {
                                                       set(avatarSelection_, picked);
                                                   })},
            .email = email_,
            .wide = wide,
            .onReplaceEmail = inputs().onReplaceEmail ? Callback<>([this] { replaceEmail(); }) : Callback<>()};
    }

    // Hands the form a snapshot of the state and the functions that change it. The callbacks
    // capture this state directly, so they are meant for views that live within the dialog.
    View formBody() {
        return TempiAgentProfileFormBody{.fields = fields_,
                                         .sharedIdentityAllowed = inputs().sharedIdentityAllowed,
                                         .canEditAccompanimentCode = inputs().canEditAccompanimentCode,
                                         .civility = civility_,
                                         .nameChoices = nameChoices_,
                                         .selectedNameChoice = selectedNameChoice_,
                                         .isActive = isActive_,
                                         .salaryError = salaryError_,
                                         .identityHeader = [this](bool wide) { return identityHeader(wide); },
                                         .onCivility = [this](const QString& civility) { setCivility(civility); },
                                         .onFirstName = [this](const QString& text) { setFirstName(text); },
                                         .onAuthorName = [this](const QString& text) { setAuthorName(text); },
                                         .onNameChoice = [this](int index) { setNameChoice(index); },
                                         .onActive = [this](bool on) { set(isActive_, on); },
                                         .onSalaryEdited = [this] { set(salaryError_, QString()); },
                                         .onEditScheduleHours = inputs().onEditScheduleHours};
    }

    View build(Context context) override {
        // The title and the form both depend on the masking setting, so the dialog has to follow
        // its changes while open.
        tempiWatchPrivacy(context);
        const TempiAgentProfile& profile = inputs().profile;
        // Covers both a save and a removal. It blocks the close button, the pointer on the
        // content, the remove button and Escape together, since closing early would lose the
        // result: both coroutines skip inputs().close once unmounted.
        const bool busy = removing_ || write_.busy();
        const View content = tab_ == 0
                                 ? View(Column{.gap = 12,
                                               .children = {formBody(), write_.notice([this] { write_.check(*this); },
                                                                                      u"tempi-agent-profile-write"_s)}})
                                 : View(TempiAgentEmploymentPanel{profile, inputs().api});
        // The actions sit outside the tabs, so saving from the salary tab still sends the form's
        // fields, which are kept in this state while their views are not shown.
        Views actions =
            write_.actions(tapIf(!removing_, inputs().close), Button{.name = u"tempi-agent-profile-save"_s,
                                                                     .label = u"Enregistrer"_s,
                                                                     .icon = Icons::save,
                                                                     .kind = ButtonKind::filled,
                                                                     .onTap = tapIf(!removing_, [this] { submit(); })});
        // Put in front of the closing and saving buttons, and left out when the opener gives no
        // removal function.
        actions.prepend(when(bool(inputs().onRemove),
                             Button{.name = u"tempi-agent-remove"_s,
                                    .label = removing_ ? u"Retrait en cours…"_s : u"Retirer du workspace"_s,
                                    .icon = Icons::person_remove,
                                    .tone = Tone::danger,
                                    .busy = removing_,
                                    .onTap = tapIf(!busy, [this] { remove(); })}));
        const View body = DialogBody{
            .name = u"tempi-agent-profile-dialog"_s,
            .title = u"Agent Tempiro - "_s + tempiPrivatePerson(profile.displayLabel),
            .closable = !busy,
            .closeName = u"tempi-agent-profile-close"_s,
            .pinned = TempiAgentProfileTabs{.selected = tab_, .onChanged = [this](int index) { set(tab_, index); }},
            .content = Layer{.name = u"tempi-agent-profile-panel"_s, .ignoresPointer = busy, .child = content},
            .actions = actions};
        return tempiHoldingEscape(busy, body);
    }

    ProfileFields fields_;
    QStringList nameChoices_;
    QString civility_;
    bool isActive_ = true;
    // None until a photo is picked, and sent as none in that case.
    std::optional<TempiAgentAvatarSelection> avatarSelection_;
    int selectedNameChoice_ = -1;
    bool removing_ = false;
    // The single state of the save, shared by submit(), the notice, the buttons and the busy test.
    TempiFormWrite write_;
    // 0 shows the form; another index shows the employment panel.
    int tab_ = 0;
    // Starts as the profile's address and is then updated by replaceEmail(), because
    // inputs().profile still holds the old one.
    OptionalText email_;
    QString salaryError_;
};

} // namespace

// Defined here because the state class sits in an unnamed namespace and cannot be named from other
// source files.
std::shared_ptr<ViewState> TempiAgentProfileDialog::createState() {
    return std::make_shared<ProfileDialogState>();
}

} // namespace tempi
