#include "features/agents/tempi_agent_card.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "backend/app_asset_storage.h"
#include "core/generation.h"
#include "core/process_wide.h"
#include "domain/format/tempi_formatters.h"
#include "domain/people/tempi_agent_form.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "features/agents/tempi_agent_email_views.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_member_avatar.h"
#include "ui/kit/tempi_platform_filter_bar.h"
#include "ui/view/frame.h"
#include "viewmodel/tempi_agent_filters.h"

namespace tempi {
namespace {

constexpr QColor kOnlineGreen{0x00, 0xE6, 0x76};
constexpr QColor kPinkAccent{0xFF, 0x40, 0x81};
constexpr double kHoverWash = 0.07;
constexpr double kDimmedInk = 0.6;
constexpr double kFocusWidth = 2;
constexpr double kChipRadius = 11;
constexpr double kTextFocusMargin = 3;

enum class TempiAgentCardAction { hours, profile };

QString salaryLine(const TempiAgentProfile& profile) {
    QString line = profile.salaryFcfa ? performance::tempiFormatFcfa(*profile.salaryFcfa) : u"Salaire non défini"_s;
    if (profile.salaryEurEstimate) line += u" / "_s + performance::tempiFormatEuro(profile.salaryEurEstimate);
    return line;
}

QString lastSignalLine(const TempiAgentProfile& profile) {
    if (!profile.lastSeenAt) return u"Dernier signal: --"_s;
    return u"Dernier signal: "_s + tempiFormatDateTime(toLocal(*profile.lastSeenAt));
}

QList<TempiAgentCardChip> stateChips(const TempiAgentProfile& profile, bool masked, const TempiThemeColors& colors) {
    QList<TempiAgentCardChip> chips{
        {tempiPrivateIdentity(tempiAgentCodeLabel(profile), {.enabled = masked}), Icons::badge, colors.muted},
        {tempiAgentRoleLabel(profile.roleCode), Icons::work_outline, colors.muted}};
    chips.append(profile.isOnline ? TempiAgentCardChip{u"En ligne"_s, Icons::none, colors.synthesis, true}
                                  : TempiAgentCardChip{u"Hors ligne"_s, Icons::none, colors.muted, true});
    if (profile.isOnline)
        chips.append(profile.trackingActive ? TempiAgentCardChip{u"Suivi actif"_s, Icons::none, colors.synthesis}
                                            : TempiAgentCardChip{u"Suivi à démarrer"_s, Icons::none, colors.payroll});
    if (!tempiAgentIsActive(profile))
        chips.append(profile.isArchived ? TempiAgentCardChip{u"Archivé"_s, Icons::none, colors.muted}
                                        : TempiAgentCardChip{u"Profil inactif"_s, Icons::none, colors.error()});
    return chips;
}

QList<TempiAgentCardPlatform> platformsOf(const TempiAgentProfile& profile, const Context& context) {
    QList<TempiAgentCardPlatform> shown;
    if (!profile.isOnline) return shown;
    const auto platforms = tempiAgentPlatforms(profile);
    for (const TempiAgentPlatformFilter platform : kTempiAgentPlatformFilters) {
        if (platform == TempiAgentPlatformFilter::all || !platforms.contains(platform)) continue;
        const QColor hue =
            platform == TempiAgentPlatformFilter::other ? kPinkAccent : tempiAgentPlatformColor(context, platform);
        shown.append({tempiAgentPlatformLabel(platform), tempiAgentPlatformIcon(platform), hue});
    }
    return shown;
}

TempiAgentCardFacts factsOf(const TempiAgentProfileCard& card, bool masked, const Context& context) {
    const TempiAgentProfile& profile = card.profile;
    const auto& colors = tempiColors(context);
    return {.name = tempiPrivatePerson(profile.displayLabel, masked),
            .online = profile.isOnline,
            .platforms = platformsOf(profile, context),
            .chips = stateChips(profile, masked, colors),
            .salary = salaryLine(profile),
            .lastSignal = lastSignalLine(profile),
            .bill = tempiPrivateIdentity(tempiAgentBillHint(profile), {.enabled = masked}),
            .editable = card.canEdit,
            .copiesEmail = card.canEdit && !masked && !isBlank(profile.email)};
}

/// The agent's photo, scaled once for the size at which it is painted.
class CardPhoto {
public:
    explicit CardPhoto(QImage image) : image_(std::move(image)) {}

    void paint(QPainter& painter, const QRectF& area, double scale) const {
        const QSize pixels = (area.size() * scale).toSize().boundedTo(image_.size());
        if (pixels.isEmpty()) return;
        const QSizeF covered = QSizeF(image_.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        QRectF target(QPointF(), covered);
        target.moveCenter(area.center());
        const QSize fittedPixels = (covered * scale).toSize().boundedTo(image_.size());
        if (fitted_.size() != fittedPixels)
            fitted_ = image_.scaled(fittedPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A brush, unlike a clip, has smooth edges.
        QBrush brush(fitted_);
        brush.setTransform(QTransform::fromTranslate(target.x(), target.y())
                               .scale(target.width() / fittedPixels.width(), target.height() / fittedPixels.height()));
        QPainterPath disc;
        disc.addEllipse(area);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillPath(disc, brush);
    }

    qint64 identity() const { return image_.cacheKey(); }

private:
    QImage image_;
    mutable QImage fitted_;
};

using PhotoRef = std::shared_ptr<const CardPhoto>;

enum class SpotKind { card, name, presence, platform, hours, edit, chip, salary, copy, lastSignal, bill };

/// A region of the card and what it is, in the order of the regions.
struct Spot {
    SpotKind kind;
    QRectF area;
};

/// The placement of one card's facts, laid out again only for another width.
class Placement {
public:
    explicit Placement(TempiAgentCardFacts facts) : facts_(std::move(facts)) {}

    const TempiAgentCardFacts& facts() const { return facts_; }

    const TempiAgentCardLayout& at(double width) const {
        if (!laidOut_ || width_ != width) {
            laidOut_ = tempiLayOutAgentCard(facts_, width);
            width_ = width;
            spots_ = spotsOf(*laidOut_, width);
        }
        return *laidOut_;
    }

    const QList<Spot>& spots(double width) const {
        at(width);
        return spots_;
    }

private:
    QList<Spot> spotsOf(const TempiAgentCardLayout& placed, double width) const {
        QList<Spot> spots{{SpotKind::card, QRectF(0, 0, width, placed.height)}};
        QRectF name;
        for (const TempiAgentCardLine& line : placed.name) name |= line.area;
        spots.append({SpotKind::name, name});
        spots.append({SpotKind::presence, placed.presence});
        for (const QRectF& platform : placed.platforms) spots.append({SpotKind::platform, platform});
        if (facts_.editable) {
            spots.append({SpotKind::hours, placed.hours});
            spots.append({SpotKind::edit, placed.edit});
        }
        for (const QRectF& chip : placed.chips) spots.append({SpotKind::chip, chip});
        spots.append({SpotKind::salary, placed.salary.area});
        if (facts_.copiesEmail) spots.append({SpotKind::copy, placed.copy});
        spots.append({SpotKind::lastSignal, placed.lastSignal.area});
        if (placed.bill) spots.append({SpotKind::bill, placed.bill->area});
        return spots;
    }

    TempiAgentCardFacts facts_;
    mutable std::optional<TempiAgentCardLayout> laidOut_;
    mutable double width_ = 0;
    mutable QList<Spot> spots_;
};

using PlacementRef = std::shared_ptr<const Placement>;

bool isButton(SpotKind kind) {
    return kind == SpotKind::hours || kind == SpotKind::edit || kind == SpotKind::copy;
}

/// What the card's painting reads besides its placement.
struct CardLook {
    TempiThemeColors colors;
    PhotoRef photo;
    /// The buttons answer.
    bool actionable = false;
};

/// A square of `size` in the middle of `area`, on whole units as the layout places a child.
QRectF centredSquare(const QRectF& area, double size) {
    return {area.left() + std::floor((area.width() - size) / 2), area.top() + std::floor((area.height() - size) / 2),
            size, size};
}

void paintGround(QPainter& painter, const Canvas& canvas, const TempiThemeColors& colors, bool focused) {
    paintFrame(painter, canvas.area(), canvas.scale,
               {.fill = colors.surface, .border = colors.border, .radius = kCardRadius});
    if (!focused) return;
    painter.setPen(QPen(colors.accent, kFocusWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(canvas.area().adjusted(1, 1, -1, -1), kCardRadius, kCardRadius);
}

void paintAvatar(QPainter& painter, const QRectF& area, const CardLook& look, bool masked, double scale) {
    if (look.photo && !masked) return look.photo->paint(painter, area, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.colors.tint(look.colors.accent));
    painter.drawEllipse(area);
    const double size = std::round(kTempiAgentAvatarRadius * 5.0 / 4);
    paintIcon(painter, masked ? Icons::person_outline : Icons::person, centredSquare(area, size), look.colors.accent);
}

void paintButton(QPainter& painter, const QRectF& area, Icons icon, const TempiThemeColors& colors, bool answers,
                 bool hovered) {
    if (hovered && answers) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(colors.text, kHoverWash));
        painter.drawRoundedRect(area, kControlRadius, kControlRadius);
    }
    const double size = std::floor(area.height() / 2) + 2;
    paintIcon(painter, icon, centredSquare(area, size), answers ? colors.muted : withAlpha(colors.muted, kDimmedInk));
}

void paintChips(QPainter& painter, const TempiAgentCardFacts& facts, const TempiAgentCardLayout& placed,
                const TempiThemeColors& colors, double scale) {
    for (qsizetype index = 0; index < facts.chips.size(); ++index) {
        const TempiAgentCardChip& chip = facts.chips[index];
        const QRectF& area = placed.chips[index];
        paintFrame(painter, area, scale, {.fill = colors.tint(chip.hue), .radius = kChipRadius});
        painter.setPen(Qt::NoPen);
        double left = area.left() + 9;
        if (chip.dot) {
            painter.setBrush(chip.hue);
            painter.drawEllipse(QRectF(left, area.center().y() - 3, 6, 6));
            left += 11;
        }
        if (chip.icon != Icons::none)
            paintIcon(painter, chip.icon, QRectF(left, area.center().y() - 7, 14, 14), chip.hue);
        const TempiAgentCardLine& text = placed.chipTexts[index];
        TempiAgentCardTexts::draw(painter, text, TempiAgentCardTexts::Style::chip, chip.hue);
    }
}

/// Where the keyboard has come to: a button or the card by its own shape, a text by a frame around it.
void paintFocus(QPainter& painter, const Spot& spot, const TempiThemeColors& colors) {
    if (spot.kind == SpotKind::card) return;
    painter.setPen(QPen(colors.accent, kFocusWidth));
    painter.setBrush(Qt::NoBrush);
    if (isButton(spot.kind))
        return painter.drawRoundedRect(spot.area.adjusted(1, 1, -1, -1), kControlRadius, kControlRadius);
    const double radius = spot.kind == SpotKind::chip ? kChipRadius : 4;
    const double margin = spot.kind == SpotKind::chip ? 1 : kTextFocusMargin;
    painter.drawRoundedRect(spot.area.adjusted(-margin, -margin, margin, margin), radius, radius);
}

void paintCard(QPainter& painter, const Canvas& canvas, const Placement& placement, const CardLook& look, bool masked) {
    const auto& facts = placement.facts();
    const auto& placed = placement.at(canvas.size.width());
    const auto& spots = placement.spots(canvas.size.width());
    const auto& colors = look.colors;
    const Spot* hovered = canvas.hovered >= 0 && canvas.hovered < spots.size() ? &spots[canvas.hovered] : nullptr;
    const Spot* focused = canvas.focused >= 0 && canvas.focused < spots.size() ? &spots[canvas.focused] : nullptr;
    const auto hovers = [&](SpotKind kind) { return hovered && hovered->kind == kind; };

    painter.setRenderHint(QPainter::Antialiasing);
    paintGround(painter, canvas, colors, focused && focused->kind == SpotKind::card);
    paintAvatar(painter, placed.avatar, look, masked, canvas.scale);
    TempiAgentNameWithPresence::paint(painter, facts, placed, colors);
    if (facts.editable) {
        paintButton(painter, placed.hours, Icons::schedule, colors, look.actionable, hovers(SpotKind::hours));
        paintButton(painter, placed.edit, Icons::edit, colors, look.actionable, hovers(SpotKind::edit));
    }
    using Style = TempiAgentCardTexts::Style;
    paintChips(painter, facts, placed, colors, canvas.scale);
    TempiAgentCardTexts::draw(painter, placed.salary, Style::salary, colors.text);
    if (facts.copiesEmail) paintButton(painter, placed.copy, Icons::content_copy, colors, true, hovers(SpotKind::copy));
    TempiAgentCardTexts::draw(painter, placed.lastSignal, Style::lastSignal, colors.muted);
    if (placed.bill) TempiAgentCardTexts::draw(painter, *placed.bill, Style::bill, colors.muted);
    if (focused) paintFocus(painter, *focused, colors);
}

/// A tooltip for what is cut, which says it whole.
std::function<QString()> wholeIfCut(bool cut, const QString& text) {
    if (!cut) return {};
    return [text] { return text; };
}

Future<void> openCardMenu(Context context, QPoint position, Callback<> editHours, Callback<> editProfile) {
    const auto chosen = co_await tempiShowContextMenu<TempiAgentCardAction>(
        context,
        {{TempiAgentCardAction::hours, {.label = u"Modifier horaires et pause"_s, .icon = Icons::schedule}},
         {TempiAgentCardAction::profile, {.label = u"Modifier le profil"_s, .icon = Icons::edit}}},
        position);
    if (chosen == TempiAgentCardAction::hours) editHours();
    if (chosen == TempiAgentCardAction::profile) editProfile();
}

/// What each region says and does.
struct CardActions {
    QString agentId;
    bool actionable = false;
    Callback<> editHours;
    Callback<> editProfile;
    Callback<> copyEmail;
    Callback<Pointer> openMenu;
};

QList<HitRegion> cardRegions(const Placement& placement, double width, const CardActions& actions) {
    const auto& facts = placement.facts();
    const auto& placed = placement.at(width);
    const auto& spots = placement.spots(width);
    const QList<HitRegion> named = TempiAgentNameWithPresence::regions(facts, placed);
    const auto button = [&](const QString& name, const QString& label, const Callback<>& action) {
        HitRegion region{.name = name, .label = label, .tooltip = [label] { return label; }};
        if (actions.actionable) region.gestures.onTap = [action](const Pointer&) { action(); };
        return region;
    };
    QList<HitRegion> regions;
    regions.reserve(spots.size());
    qsizetype chip = 0;
    qsizetype mark = 0;
    for (const Spot& spot : spots) {
        HitRegion region;
        switch (spot.kind) {
        case SpotKind::card: region.label = facts.name; break;
        case SpotKind::name:
        case SpotKind::presence:
        case SpotKind::platform: region = named.at(mark++); break;
        case SpotKind::hours:
            region =
                button(u"tempi-agent-hours-"_s + actions.agentId, u"Modifier horaires et pause"_s, actions.editHours);
            break;
        case SpotKind::edit:
            region = button(u"tempi-agent-edit-"_s + actions.agentId, u"Modifier le profil"_s, actions.editProfile);
            break;
        case SpotKind::chip:
            region.label = facts.chips[chip].text;
            region.tooltip = wholeIfCut(placed.chipTexts[chip].cut, facts.chips[chip].text);
            ++chip;
            break;
        case SpotKind::salary:
            region.label = facts.salary;
            region.tooltip = wholeIfCut(placed.salary.cut, facts.salary);
            break;
        case SpotKind::copy:
            // Copying does not change the roster, so it answers while the page is busy too.
            region =
                button(u"tempi-agent-email-copy-"_s + actions.agentId, u"Copier l’adresse e-mail"_s, actions.copyEmail);
            region.gestures.onTap = [copy = actions.copyEmail](const Pointer&) { copy(); };
            break;
        case SpotKind::lastSignal:
            region.label = facts.lastSignal;
            region.tooltip = wholeIfCut(placed.lastSignal.cut, facts.lastSignal);
            break;
        case SpotKind::bill:
            region.label = facts.bill;
            region.tooltip = wholeIfCut(placed.bill->cut, facts.bill);
            break;
        }
        region.area = spot.area;
        if (actions.actionable) region.gestures.onSecondaryTap = actions.openMenu;
        regions.append(std::move(region));
    }
    return regions;
}

class AgentCardState : public StateOf<TempiAgentProfileCard> {
    /// The photo of `address`: at once when the cache holds it, else once it has come. The photo before stays
    /// until then.
    Future<void> showPhoto(QString address) {
        const auto turn = photos_.next();
        photoAddress_ = address;
        if (address.isEmpty()) {
            photo_.reset();
            co_return;
        }
        const ImageSource source = tempiMemberAvatarImage(address);
        if (const QImage held = processWide<ImageCache>().held(source); !held.isNull()) {
            photo_ = std::make_shared<const CardPhoto>(held);
            co_return;
        }
        const auto loaded = co_await settle(processWide<ImageCache>().load(source));
        if (!mounted() || !turn.isLatest()) co_return;
        if (loaded.ok())
            photo_ = std::make_shared<const CardPhoto>(loaded.value());
        else
            photo_.reset();
        rebuild();
    }

    View build(Context context) override {
        const bool masked = tempiWatchPrivacy(context);
        const auto& colors = tempiColors(context);
        const QString address =
            AppAssetStorage::normalizeSupabaseStorageUrl(inputs().profile.avatarUrl.value_or(QString()));
        if (!masked && address != photoAddress_) showPhoto(address);

        TempiAgentCardFacts facts = factsOf(inputs(), masked, context);
        if (!placement_ || placement_->facts() != facts)
            placement_ = std::make_shared<const Placement>(std::move(facts));
        const CardLook look{colors, photo_, inputs().canEdit && !inputs().busy};
        if (placement_ != paintedPlacement_ || !(look.colors == paintedLook_.colors) ||
            look.photo != paintedLook_.photo || look.actionable != paintedLook_.actionable ||
            masked != paintedMasked_) {
            paintedPlacement_ = placement_;
            paintedLook_ = look;
            paintedMasked_ = masked;
            ++paints_;
        }

        const TempiAgentProfileCard& card = inputs();
        const auto editProfile = [call = card.onEdit, agent = card.profile] {
            if (call) call(agent);
        };
        const auto editHours = [call = card.onEditScheduleHours, agent = card.profile] {
            if (call) call(agent);
        };
        const CardActions actions{
            .agentId = card.profile.agentProfileId,
            .actionable = look.actionable,
            .editHours = editHours,
            .editProfile = editProfile,
            .copyEmail = [context, address = trimmed(card.profile.email)] { tempiCopyAgentEmail(context, address); },
            .openMenu = [context, editHours, editProfile](
                            const Pointer& pointer) { openCardMenu(context, pointer.window, editHours, editProfile); }};
        return Painted{
            .name = u"tempi-agent-card-"_s + card.profile.agentProfileId,
            .label = placement_->facts().name,
            .heightForWidth = [placement = placement_](int width) { return int(placement->at(width).height); },
            .paintKey = QString::number(paints_),
            .paint = [placement = placement_, look,
                      masked](QPainter& painter,
                              const Canvas& canvas) { paintCard(painter, canvas, *placement, look, masked); },
            .regions = [placement = placement_,
                        actions](QSizeF size) { return cardRegions(*placement, size.width(), actions); }};
    }

    Generation photos_;
    std::optional<QString> photoAddress_;
    PhotoRef photo_;
    PlacementRef placement_;
    PlacementRef paintedPlacement_;
    CardLook paintedLook_;
    bool paintedMasked_ = false;
    int paints_ = 0;
};

} // namespace

QFont TempiAgentCardTexts::fontOf(Style style) {
    switch (style) {
    case Style::name: return TempiTextStyles::title().withWeight(900).font();
    case Style::chip:
    case Style::bill: return TempiTextStyles::label().font();
    case Style::salary: return TempiTextStyles::strong().font();
    case Style::lastSignal: return TempiTextStyles::label().withWeight(400).font();
    }
    Q_UNREACHABLE();
}

void TempiAgentCardTexts::draw(QPainter& painter, const TempiAgentCardLine& line, Style style, const QColor& color) {
    /// Each style's height, and how far its baseline lies below the top of its text.
    struct Face {
        double height = 0;
        double baseline = 0;
    };
    static const std::array<Face, 5> kFaces = [] {
        std::array<Face, 5> faces;
        for (int index = 0; index < int(faces.size()); ++index) {
            const QFontMetricsF metrics(fontOf(Style(index)));
            faces[size_t(index)] = {metrics.height(), metrics.ascent() + std::max(0.0, metrics.leading())};
        }
        return faces;
    }();
    if (!line.shaped || line.shown.isEmpty()) return;
    const Face& face = kFaces[size_t(style)];
    painter.setPen(color);
    line.shaped->draw(painter,
                      {line.area.left(), line.area.top() + (line.area.height() - face.height) / 2 + face.baseline});
}

void TempiAgentNameWithPresence::paint(QPainter& painter, const TempiAgentCardFacts& facts,
                                       const TempiAgentCardLayout& placed, const TempiThemeColors& colors) {
    for (const TempiAgentCardLine& line : placed.name)
        TempiAgentCardTexts::draw(painter, line, TempiAgentCardTexts::Style::name, colors.text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(facts.online ? kOnlineGreen : colors.muted);
    painter.drawEllipse(placed.presence);
    for (qsizetype index = 0; index < facts.platforms.size(); ++index)
        paintIcon(painter, facts.platforms[index].icon, placed.platforms[index], facts.platforms[index].hue);
}

QList<HitRegion> TempiAgentNameWithPresence::regions(const TempiAgentCardFacts& facts,
                                                     const TempiAgentCardLayout& placed) {
    const QString presence = facts.online ? u"En ligne"_s : u"Déconnecté"_s;
    QList<HitRegion> regions{{.label = facts.name, .tooltip = wholeIfCut(placed.nameCut, facts.name)},
                             {.label = presence, .tooltip = [presence] { return presence; }}};
    for (const TempiAgentCardPlatform& platform : facts.platforms)
        regions.append({.label = platform.label, .tooltip = [label = platform.label] { return label; }});
    return regions;
}

std::shared_ptr<ViewState> TempiAgentProfileCard::createState() {
    return std::make_shared<AgentCardState>();
}

} // namespace tempi
