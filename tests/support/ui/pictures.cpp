#include "support/ui/pictures.h"

#include <QBuffer>

#include "core/process_wide.h"
#include "ui/kit/theme.h"
#include "ui/view/layout.h"
#include "ui/view/scroll.h"

namespace tempi {
namespace {

constexpr int kNarrowWidth = 480;
constexpr auto kAnimationsEnd = 400ms;
/// The screens a page is looked at on besides the test's own window: a wide monitor and a small laptop.
const std::array<std::pair<QStringView, QSize>, 2> kScreens{{{u"-wide", {1920, 1080}}, {u"-laptop", {1024, 700}}}};

void takePicture(WindowDriver& window, const QString& name) {
    advance(kAnimationsEnd);
    EXPECT_THAT(clippedTexts(window), testing::IsEmpty()) << name.toStdString();
    if (const QString folder = qEnvironmentVariable("TEMPIRO_PICTURES"); !folder.isEmpty())
        EXPECT_TRUE(window.picture().save(u"%1/%2.png"_s.arg(folder, name)));
}

} // namespace

ViewDriver::ViewDriver(const View& content, QSize size) : WindowDriver(TempiTheme{content}, size) {}

void ViewDriver::show(const View& content) {
    host().setContent(TempiTheme{content});
    pump();
}

QStringList clippedTexts(const WindowDriver& window) {
    QStringList clipped;
    window.host().root().visit([&](Element& element) {
        if (const auto* scroll = element.view().as<Scroll>(); scroll && scroll->axis == Qt::Horizontal) return false;
        if (element.widget() && element.widget()->isHidden()) return false;
        const auto* text = element.view().as<Text>();
        if (!text || text->text.isEmpty()) return true;
        const QWidget& label = *element.widget();
        if (label.width() == 0 || label.x() < 0 || label.geometry().right() >= label.parentWidget()->width())
            clipped.append(text->text);
        return true;
    });
    return clipped;
}

namespace {

/// A widget on screen, with the part of it that is in sight.
struct Shown {
    Element* element = nullptr;
    QRect area;
};

bool isWithin(const Element& element, const Element& ancestor) {
    for (const Element* above = &element; above; above = above->parent())
        if (above == &ancestor) return true;
    return false;
}

/// Within a Stack, lying over one another is what is meant.
bool shareAStack(const Element& one, const Element& other) {
    for (const Element* above = one.parent(); above; above = above->parent())
        if (above->view().as<Stack>() && isWithin(other, *above)) return true;
    return false;
}

/// What the element says, or else the first thing said within it.
QString describe(Element& element) {
    QString said;
    element.visit([&](Element& within) {
        QList<Sight> sights;
        within.describe(sights);
        for (const Sight& sight : sights)
            for (const QString& words : {sight.name, sight.text, sight.label, sight.tooltip})
                if (said.isEmpty() && !words.isEmpty()) said = words;
        return said.isEmpty();
    });
    return said.isEmpty() ? QString::fromLatin1(element.widget()->metaObject()->className()) : said;
}

/// Collects the widgets with none of their own beneath, and answers whether `element` has any widget in it.
bool collectLeaves(Element& element, const QWidget& window, QList<Shown>& leaves) {
    QWidget* widget = element.widget();
    if (widget && !widget->isVisibleTo(&window)) return false;
    bool holdsWidgets = false;
    for (const auto& child : element.children())
        if (child) holdsWidgets |= collectLeaves(*child, window, leaves);
    if (widget && !holdsWidgets && !widget->size().isEmpty()) leaves.append({&element, element.visibleBounds()});
    return holdsWidgets || widget;
}

/// A shadow, say, that a Stack places beyond its own edges, where it may well be cut.
bool overhangsOnPurpose(const Element& element) {
    for (const Element* above = element.parent(); above && !above->widget(); above = above->parent())
        if (const auto* placed = above->view().as<Positioned>())
            for (const auto& distance : {placed->left, placed->top, placed->right, placed->bottom})
                if (distance.value_or(0) < 0) return true;
    return false;
}

void findClipped(Element& root, const QWidget& window, QStringList& faults) {
    root.visit([&](Element& element) {
        const QWidget* widget = element.widget();
        if (!widget) return true;
        if (!widget->isVisibleTo(&window)) return false;
        const QWidget* holder = widget->parentWidget();
        if (holder && holder != &window && !holder->rect().contains(widget->geometry()) &&
            !overhangsOnPurpose(element)) {
            const QRect area = widget->geometry();
            faults.append(u"clipped: %1 (%2×%3 at %4,%5 in %6×%7)"_s.arg(describe(element))
                              .arg(area.width())
                              .arg(area.height())
                              .arg(area.x())
                              .arg(area.y())
                              .arg(holder->width())
                              .arg(holder->height()));
        }
        return true;
    });
}

void findOverlaps(QList<Shown> leaves, QStringList& faults) {
    std::ranges::sort(leaves, {}, [](const Shown& shown) { return shown.area.left(); });
    for (qsizetype i = 0; i < leaves.size(); ++i) {
        const Shown& one = leaves[i];
        if (one.area.isEmpty()) continue;
        for (qsizetype j = i + 1; j < leaves.size() && leaves[j].area.left() <= one.area.right(); ++j) {
            const Shown& other = leaves[j];
            if (one.area.intersects(other.area) && !shareAStack(*one.element, *other.element))
                faults.append(u"overlapping: %1 / %2"_s.arg(describe(*one.element), describe(*other.element)));
        }
    }
}

} // namespace

QStringList layoutFaults(const WindowDriver& window) {
    QStringList faults;
    for (const QString& text : clippedTexts(window)) faults.append(u"cut: "_s + text);
    QList<Shown> leaves;
    // A dialog lies over the page by design: only what takes the input is looked at for overlaps.
    collectLeaves(window.host().inputRoot(), window.host(), leaves);
    findClipped(window.host().root(), window.host(), faults);
    findOverlaps(std::move(leaves), faults);
    return faults;
}

void takePictures(WindowDriver& window, const QString& name) {
    auto& theme = processWide<TempiThemeChoice>();
    const TempiThemeMode mode = theme.value();
    const QSize size = window.host().size();

    const auto inBothThemes = [&](const QString& named) {
        theme.set(TempiThemeMode::dark);
        takePicture(window, named + u"-dark");
        theme.set(TempiThemeMode::light);
        takePicture(window, named + u"-light");
        theme.set(mode);
    };
    inBothThemes(name);
    if (!qEnvironmentVariableIsEmpty("TEMPIRO_PICTURES"))
        for (const auto& [suffix, screen] : kScreens) {
            window.resize(screen);
            inBothThemes(name + suffix.toString());
        }
    window.resize({kNarrowWidth, size.height()});
    takePicture(window, name + u"-narrow");
    window.resize(size);
}

QByteArray encodedPicture(QSize size, const QColor& color, const char* format) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

} // namespace tempi
