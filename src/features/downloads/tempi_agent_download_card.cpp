#include "features/downloads/tempi_agent_download_card.h"

#include "core/process_wide.h"
#include "core/text.h"
#include "domain/policy/tempi_agent_addresses.h"
#include "platform/url_launcher.h"
#include "ui/kit/copy.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

struct DownloadChoice {
    QString url;
    bool copyOnly = false;
};

struct TempiAgentDownloadOptionsSheet {
    QString title;
    QList<TempiAgentDownloadOption> options;
    Callback<QString> onOpen;
    Callback<QString> onCopy;

    View build(Context) const {
        return DialogBody{.title = u"Choisir une version"_s,
                          .subtitle = title,
                          .icon = Icons::download,
                          .content = Column{.gap = 10, .children = each(options, [this](const auto& option) {
                                                           return row(option);
                                                       })}};
    }

    View row(const TempiAgentDownloadOption& option) const {
        const View copy = IconButton{.icon = Icons::content_copy,
                                     .tooltip = u"Copier le lien " + option.versionLabel,
                                     .onTap = std::bind_front(onCopy, option.url)};
        const View download = IconButton{.icon = Icons::download,
                                         .tooltip = u"Télécharger " + option.versionLabel,
                                         .kind = ButtonKind::filled,
                                         .tone = Tone::accent,
                                         .onTap = std::bind_front(onOpen, option.url)};
        return Card{.padding = 4,
                    .child = ListRow{.title = u"Version " + option.versionLabel,
                                     .subtitle = option.isLatest ? u"Dernière version publiée"_s
                                                                 : u"Version précédente disponible"_s,
                                     .trailing = Row{.gap = 6, .children = {copy, download}}}};
    }
};

struct VersionLabel {
    QString label;
    QString value;

    View build(Context context) const {
        return Surface{.fill = tempiColors(context).surface2,
                       .radius = kControlRadius,
                       .padding = {10, 6},
                       .child = Fact{.label = label + u" : ",
                                     .value = cleaned(value).value_or(u"Non renseignée"_s),
                                     .style = TempiTextStyles::strong()}};
    }
};

QList<TempiAgentDownloadOption> safeOptionsOf(const TempiAgentAppVersion& version) {
    auto options = version.recentDownloadOptions();
    options.removeIf([](const TempiAgentDownloadOption& option) { return !tempiAgentDownloadAddress(option.url); });
    return options;
}

class DownloadCardState : public StateOf<TempiAgentDownloadCard> {
    void started() override {
        if (!inputs().version) refreshVersionSilently();
    }

    void inputsChanged(const TempiAgentDownloadCard& old) override {
        if (inputs().version && inputs().version != old.version) refreshedVersion_ = inputs().version;
    }

    TempiAgentAppVersion effectiveVersion() const {
        return refreshedVersion_.value_or(inputs().version.value_or(inputs().fallbackVersion));
    }

    Future<> readVersion() {
        const auto read = co_await settle(inputs().loadVersion());
        if (read.ok() && read.value()) set(refreshedVersion_, read.value());
    }

    Future<> refreshVersionSilently() {
        set(refreshing_, true);
        co_await readVersion();
        set(refreshing_, false);
    }

    Future<> showVersionOptions() {
        // Any of the three buttons leads here, and a second sheet would pile up on the first.
        if (openingOptions_ || offering_) co_return;
        set(openingOptions_, true);
        co_await readVersion();
        // The link is ready once the version is read: the sheet then waits for the user, not the button.
        set(openingOptions_, false);
        if (!mounted()) co_return;
        offering_ = true;
        co_await offer(safeOptionsOf(effectiveVersion()));
        offering_ = false;
    }

    Future<> offer(QList<TempiAgentDownloadOption> options) {
        if (options.isEmpty())
            co_return showMessage(context(), u"Lien de téléchargement indisponible."_s, Tone::warning);

        const auto sheet = [title = inputs().title, options](Context, Close<DownloadChoice> close) {
            return TempiAgentDownloadOptionsSheet{
                .title = title,
                .options = options,
                .onOpen = [close](const QString& url) { close(DownloadChoice{.url = url}); },
                .onCopy = [close](const QString& url) { close(DownloadChoice{.url = url, .copyOnly = true}); }};
        };
        const auto choice = co_await tempiShowBottomSheet<DownloadChoice>(context(), {.showDragHandle = true}, sheet);
        if (!choice) co_return;
        if (choice->copyOnly) {
            copyToClipboard(context(), choice->url, u"Lien de téléchargement copié."_s);
            co_return;
        }
        // Without a browser to hand the link to, the click would otherwise seem to do nothing.
        const auto opened = co_await settle(processWide<UrlLauncher>().launch(*tempiAgentDownloadAddress(choice->url)));
        if (mounted() && !(opened.ok() && opened.value()))
            showMessage(context(), u"Le navigateur n’a pas pu être ouvert. Copiez le lien pour télécharger l’agent."_s,
                        Tone::danger);
    }

    View build(Context) override {
        const TempiAgentAppVersion version = effectiveVersion();
        const bool hasLink = !isBlank(version.preferredDownloadUrl());
        const View labels = Wrap{.gap = 8,
                                 .children = {VersionLabel{u"Dernière version"_s, version.latestVersion},
                                              VersionLabel{u"Version minimale"_s, version.minVersion},
                                              VersionLabel{u"Plateforme"_s, version.platform},
                                              VersionLabel{u"Lien"_s, hasLink ? u"Disponible"_s : u"Indisponible"_s}}};
        const View note = when(!inputs().note.isEmpty(), Muted{.text = inputs().note});
        return Card{.title = inputs().title, .child = Column{.gap = 14, .children = {labels, note, buttons(hasLink)}}};
    }

    View buttons(bool hasLink) {
        const auto choose = [this] { showVersionOptions(); };
        const View download = Button{.label = openingOptions_ ? u"Préparation du lien..."_s : inputs().downloadLabel,
                                     .icon = inputs().icon,
                                     .kind = ButtonKind::filled,
                                     .busy = openingOptions_,
                                     .onTap = tapIf(hasLink, choose)};
        const View copy =
            Button{.label = u"Copier le lien"_s, .icon = Icons::content_copy, .onTap = tapIf(hasLink, choose)};
        const View versions = Button{.label = refreshing_ ? u"Lecture de la version..."_s : u"Voir les versions"_s,
                                     .icon = Icons::info_outline,
                                     .onTap = tapIf(hasLink && !refreshing_, choose)};
        return Wrap{.gap = 8, .children = {download, copy, versions}};
    }

    std::optional<TempiAgentAppVersion> refreshedVersion_;
    bool openingOptions_ = false;
    bool offering_ = false;
    bool refreshing_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiAgentDownloadCard::createState() {
    return std::make_shared<DownloadCardState>();
}

} // namespace tempi
