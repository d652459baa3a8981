/*
 * Offers to open the web page for account deletion, and shows the link for copying when that does
 * not work. The button starts a coroutine that asks the launcher to open the address, and a
 * failure sets a flag that makes the fallback appear with its own copy button. Both actions take
 * the address from the same function, which has none when the deployment names no host. The
 * product card further down is independent of this and formats the program's version once.
 */
#include "features/account/tempi_account_deletion_request.h"

#include <QCoreApplication>

#include "core/process_wide.h"
#include "platform/clipboard.h"
#include "platform/deployment.h"
#include "platform/url_launcher.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {
namespace {

// The flags serve both as guards in the coroutines and as the state that the buttons draw, so each
// path that raises one must lower it again while the view is mounted.
class DeletionRequestState : public StateOf<TempiAccountDeletionRequest> {
    Future<void> openPage() {
        // A second tap can arrive before the disabled button is drawn, so the guard is repeated
        // here.
        if (opening_ || copying_) co_return;
        opening_ = true;
        // Hides the fallback of an earlier attempt, and with it the copy button, while the new
        // attempt runs.
        openFailed_ = false;
        set(copyMessage_, QString());
        const auto address = TempiAccountDeletionRequest::requestUri();
        bool opened = false;
        if (address) {
            // A launch that fails and one that completes with false are treated alike: opened
            // stays false and the fallback is shown. Without an address nothing is launched, with
            // the same result.
            const auto launched = co_await settle(processWide<UrlLauncher>().launch(*address));
            opened = launched.ok() && launched.value();
        }
        // The view may have been removed during the wait, so no state is touched after this point
        // unless it is still mounted.
        if (!mounted()) co_return;
        opening_ = false;
        set(openFailed_, !opened);
    }

    // Checks copying_ alone, because the copy button belongs to the fallback, which openPage hides
    // before it launches.
    Future<void> copyAddress() {
        if (copying_) co_return;
        set(copying_, true);
        const auto address = TempiAccountDeletionRequest::requestUri();
        // Without an address the right side is not evaluated, so the clipboard keeps its content
        // and the failure message follows.
        const bool copied = address && (co_await settle(processWide<Clipboard>().setText(address->toString()))).ok();
        if (!mounted()) co_return;
        copying_ = false;
        set(copyMessage_, copied ? u"Lien copié."_s : u"Copie impossible. Sélectionnez le lien ci-dessus."_s);
    }

    View fallback(const Context& context) {
        const auto address = TempiAccountDeletionRequest::requestUri();
        return Column{.gap = 8,
                      .children = {LiveNotice{u"La page ne peut pas s’ouvrir. Copiez le lien dans votre navigateur."_s,
                                              Tone::warning},
                                   Text{.name = u"tempi-deletion-address"_s,
                                        .text = address ? address->toString() : QString(),
                                        .style = TempiTextStyles::body(tempiColors(context).text)},
                                   Box{.align = Qt::AlignLeft,
                                       .child = Button{.label = u"Copier le lien"_s,
                                                       .icon = Icons::content_copy,
                                                       .kind = ButtonKind::text,
                                                       .busy = copying_,
                                                       .onTap = tapIf(!copying_, [this] { copyAddress(); })}},
                                   LiveNotice{copyMessage_}}};
    }

    View build(Context context) override {
        // Either action blocks the opening button, but it looks busy just for its own.
        const bool idle = !opening_ && !copying_;
        return Column{.name = u"tempi-account-deletion"_s,
                      .gap = 6,
                      .children = {Box{.align = Qt::AlignLeft,
                                       .child = Button{.label = u"Demander la suppression du compte"_s,
                                                       .icon = Icons::person_remove,
                                                       .kind = ButtonKind::text,
                                                       .tone = Tone::danger,
                                                       .busy = opening_,
                                                       .onTap = tapIf(idle, [this] { openPage(); })}},
                                   Muted{.text = u"Ouvre la procédure de demande dans votre navigateur."_s},
                                   when(openFailed_, fallback(context))}};
    }

    bool opening_ = false;
    bool copying_ = false;
    bool openFailed_ = false;
    QString copyMessage_;
};

} // namespace

std::optional<Uri> TempiAccountDeletionRequest::requestUri() {
    const auto& host = deployment().deletionPageHost;
    // No host is an expected state, which callers handle like a failed launch or copy.
    if (!host) return std::nullopt;
    return Uri::https(*host, u"/data-deletion/"_s);
}

QString TempiDistributionScope::label() {
    return u"Windows"_s;
}

// Splits at a plus sign if there is one, otherwise at the third dot of a four-part version.
// "1.7.0" has neither, so it gives none rather than a version without a build, and "1.7.0+" gives
// none because its build is blank.
OptionalText tempiInstalledVersionLine(const QString& programVersion) {
    const QString text = programVersion.trimmed();
    // The first plus counts: "1.7.0+3+4" has version "1.7.0" and build "3+4".
    qsizetype split = text.indexOf(u'+');
    if (split < 0 && text.count(u'.') == 3) split = text.lastIndexOf(u'.');
    if (split < 0) return std::nullopt;
    const QString version = text.first(split).trimmed();
    const QString build = text.sliced(split + 1).trimmed();
    if (version.isEmpty() || build.isEmpty()) return std::nullopt;
    // Passing both values in one call replaces the markers in a single pass, so a percent sign
    // within the version is not taken for a marker.
    return u"Version %1 (%2)"_s.arg(version, build);
}

// The application version must be set before the first build, as a missing one is remembered too.
View TempiNativeAboutSection::build(Context) const {
    // On Windows the program's version comes from the version block of its executable; it is read once.
    static const OptionalText installed = tempiInstalledVersionLine(QCoreApplication::applicationVersion());
    return Card{.name = u"tempi-about"_s,
                .title = u"À propos de Tempiro"_s,
                .icon = Icons::info,
                .child = Column{.gap = 4,
                                .children = {Muted{.text = u"Canal : "_s + TempiDistributionScope::label()},
                                             Muted{.name = u"tempi-about-version"_s,
                                                   .text = installed.value_or(u"Version installée indisponible."_s)}}}};
}

std::shared_ptr<ViewState> TempiAccountDeletionRequest::createState() {
    return std::make_shared<DeletionRequestState>();
}

} // namespace tempi
