#include "features/agents/tempi_agent_card_layout.h"

#include <QTextLayout>

#include "ui/kit/theme.h"

namespace tempi {
namespace {

constexpr double kPadding = kCardPadding;
constexpr double kAvatar = 2 * kTempiAgentAvatarRadius;
constexpr double kHeadingGap = 12;
constexpr double kNameDrop = 6;
constexpr double kButtonGap = 2;
constexpr double kNameLineGap = 4;
constexpr double kPresenceSize = 10;
constexpr double kPlatformSize = 16;
constexpr double kPresenceGap = 8;
constexpr double kSectionGap = 10;
constexpr double kChipGap = 6;
constexpr double kChipHeight = 22;
constexpr double kChipPaddingX = 9;
constexpr double kChipPaddingY = 3;
constexpr double kChipPartGap = 5;
constexpr double kChipIcon = 14;
constexpr double kChipDot = 6;
constexpr double kCopyGap = 6;
constexpr int kNameLines = 2;
/// As the view layer sets its lines.
constexpr double kLineHeight = 1.35;

double lineHeight(const TextStyle& style) {
    return std::round(style.size * kLineHeight);
}

/// `text` shaped in `font`, shared with every card that shows the same words.
std::shared_ptr<const ShapedLine> shaped(const QString& text, const QFont& font) {
    return TextLayouts::shared().line(text, font);
}

/// One line at `left`, `top`, cut to `room`.
TempiAgentCardLine oneLine(const QString& text, const TextStyle& style, double left, double top, double room) {
    const QFont font = style.font();
    auto whole = shaped(text, font);
    const double width = std::ceil(whole->width());
    if (width <= room) return {text, QRectF(left, top, width, lineHeight(style)), false, std::move(whole)};
    auto cut = TextLayouts::shared().cutLine(text, font, room);
    return {cut->text(), QRectF(left, top, std::min(room, std::ceil(cut->width())), lineHeight(style)), true, cut};
}

/// The name on at most two lines, broken between words where it can be, the second cut when it does not suffice.
QList<TempiAgentCardLine> nameLines(const QString& name, double left, double top, double room, bool& cut) {
    const TextStyle style = TempiTextStyles::title().withWeight(900);
    const QFont font = style.font();
    const double height = lineHeight(style);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    QTextLayout layout(name, font);
    layout.setTextOption(option);
    QList<TempiAgentCardLine> lines;
    qsizetype start = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < kNameLines - 1;
         line = layout.createLine()) {
        line.setLineWidth(room);
        const qsizetype end = line.textStart() + line.textLength();
        if (end >= name.size()) break;
        const QString shown = name.mid(start, end - start).trimmed();
        lines.append({shown, QRectF(left, top, std::min(room, std::ceil(line.naturalTextWidth())), height), false,
                      shaped(shown, font)});
        start = end;
    }
    layout.endLayout();
    TempiAgentCardLine last = oneLine(name.mid(start), style, left, top + double(lines.size()) * height, room);
    cut = last.cut;
    lines.append(last);
    return lines;
}

double chipWidth(const TempiAgentCardChip& chip, double text) {
    double width = 2 * kChipPaddingX + text;
    if (chip.dot) width += kChipDot + kChipPartGap;
    if (chip.icon != Icons::none) width += kChipIcon + kChipPartGap;
    return width;
}

} // namespace

TempiAgentCardLayout tempiLayOutAgentCard(const TempiAgentCardFacts& facts, double width) {
    TempiAgentCardLayout placed;
    const double inner = std::max(0.0, width - 2 * kPadding);
    const double right = kPadding + inner;

    // The heading: the photo, the name with its presence, and the two edit buttons at the right.
    placed.avatar = QRectF(kPadding, kPadding, kAvatar, kAvatar);
    double nameRight = right;
    if (facts.editable) {
        placed.edit = QRectF(right - kTempiAgentCardButton, kPadding, kTempiAgentCardButton, kTempiAgentCardButton);
        placed.hours = placed.edit.translated(-kTempiAgentCardButton - kButtonGap, 0);
        nameRight = placed.hours.left() - kHeadingGap;
    }
    const double nameLeft = placed.avatar.right() + kHeadingGap;
    const double nameRoom = std::max(0.0, nameRight - nameLeft);
    placed.name = nameLines(facts.name, nameLeft, kPadding + kNameDrop, nameRoom, placed.nameCut);

    // The dot and the platforms follow the last line of the name where they fit, else go beneath it.
    const QRectF& lastLine = placed.name.last().area;
    const double marks = kPresenceSize + double(facts.platforms.size()) * (kPresenceGap + kPlatformSize);
    const double markHeight = facts.platforms.isEmpty() ? kPresenceSize : kPlatformSize;
    double markLeft = lastLine.right() + kPresenceGap;
    double markMiddle = lastLine.center().y();
    double nameBottom = lastLine.bottom();
    if (markLeft + marks > nameRight && lastLine.width() > 0) {
        markLeft = nameLeft;
        markMiddle = lastLine.bottom() + kNameLineGap + markHeight / 2;
        nameBottom = markMiddle + markHeight / 2;
    }
    placed.presence = QRectF(markLeft, markMiddle - kPresenceSize / 2, kPresenceSize, kPresenceSize);
    double markAt = placed.presence.right();
    for (qsizetype index = 0; index < facts.platforms.size(); ++index) {
        placed.platforms.append(
            QRectF(markAt + kPresenceGap, markMiddle - kPlatformSize / 2, kPlatformSize, kPlatformSize));
        markAt = placed.platforms.last().right();
    }
    double bottom =
        std::max({placed.avatar.bottom(), nameBottom, facts.editable ? placed.edit.bottom() : placed.avatar.bottom()});

    // The chips flow left to right and wrap.
    const TextStyle chipStyle = TempiTextStyles::label();
    const QFont chipFont = chipStyle.font();
    double chipX = kPadding;
    double chipY = bottom + kSectionGap;
    for (const TempiAgentCardChip& chip : facts.chips) {
        const double natural = chipWidth(chip, std::ceil(shaped(chip.text, chipFont)->width()));
        if (chipX > kPadding && chipX + natural > right) {
            chipX = kPadding;
            chipY += kChipHeight + kChipGap;
        }
        const double chipRoom = std::min(natural, inner);
        const QRectF area(chipX, chipY, chipRoom, kChipHeight);
        const double textLeft = area.left() + chipWidth(chip, 0) - kChipPaddingX;
        placed.chips.append(area);
        placed.chipTexts.append(oneLine(chip.text, chipStyle, textLeft, chipY + kChipPaddingY,
                                        std::max(0.0, area.right() - kChipPaddingX - textLeft)));
        chipX = area.right() + kChipGap;
    }
    if (!facts.chips.isEmpty()) bottom = chipY + kChipHeight;

    // The salary, with the copy button of the address right after it.
    const TextStyle salaryStyle = TempiTextStyles::strong();
    const double salaryTop = bottom + kSectionGap;
    const double rowHeight = facts.copiesEmail ? kTempiAgentCopyButton : lineHeight(salaryStyle);
    const double salaryRoom = facts.copiesEmail ? std::max(0.0, inner - kCopyGap - kTempiAgentCopyButton) : inner;
    placed.salary =
        oneLine(facts.salary, salaryStyle, kPadding, salaryTop + (rowHeight - lineHeight(salaryStyle)) / 2, salaryRoom);
    if (facts.copiesEmail)
        placed.copy =
            QRectF(placed.salary.area.right() + kCopyGap, salaryTop, kTempiAgentCopyButton, kTempiAgentCopyButton);
    bottom = salaryTop + rowHeight;

    const TextStyle small = TempiTextStyles::label();
    placed.lastSignal = oneLine(facts.lastSignal, small.withWeight(400), kPadding, bottom + kSectionGap, inner);
    bottom = placed.lastSignal.area.bottom();
    if (!facts.bill.isEmpty()) {
        placed.bill = oneLine(facts.bill, small, kPadding, bottom + kSectionGap, inner);
        bottom = placed.bill->area.bottom();
    }
    placed.height = std::ceil(bottom + kPadding);
    return placed;
}

} // namespace tempi
