#include "support/ui/pictures.h"

#include "core/process_wide.h"
#include "ui/kit/theme.h"
#include "ui/view/scroll.h"

namespace tempi {
namespace {

constexpr int kNarrowWidth = 480;
constexpr auto kAnimationsEnd = 400ms;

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

void takePictures(WindowDriver& window, const QString& name) {
    auto& theme = processWide<TempiThemeChoice>();
    const TempiThemeMode mode = theme.value();
    const QSize size = window.host().size();

    theme.set(TempiThemeMode::dark);
    takePicture(window, name + u"-dark");
    theme.set(TempiThemeMode::light);
    takePicture(window, name + u"-light");
    theme.set(mode);
    window.resize({kNarrowWidth, size.height()});
    takePicture(window, name + u"-narrow");
    window.resize(size);
}

} // namespace tempi
