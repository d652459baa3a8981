// Shows a view in the product's theme, takes its pictures and looks for what a picture would show to be wrong.
#pragma once

#include <array>

#include "support/ui/window_driver.h"

namespace tempi {

/// A window holding one view under TempiTheme.
class ViewDriver : public WindowDriver {
public:
    explicit ViewDriver(const View& content, QSize size = kDefaultSize);
    void show(const View& content);
};

/// The texts that stick out sideways from what holds them, other than in a sideways Scroll.
QStringList clippedTexts(const WindowDriver& window);

/// What a picture would show to be wrong, one line each: a control or a text that sticks out of what holds it, and
/// two that lie over one another outside a Stack, within the topmost dialog when one is open. What a Scroll hides
/// counts as neither.
QStringList layoutFaults(const WindowDriver& window);

/// The widths in pixels that a layout must hold at, from the narrowest window to a wide screen.
inline constexpr std::array kSweptWidths{360, 480, 600, 800, 1024, 1280, 1440, 1920, 2560};

/// Fails the test when a text is clipped, wide or narrow. Under scripts/screenshots it also writes <name>-dark.png,
/// <name>-light.png and <name>-narrow.png, and the page in both themes on a wide screen (1920 × 1080,
/// <name>-wide-dark.png…) and on a small laptop (1024 × 700, <name>-laptop-dark.png…), where it is checked too.
/// Call it from a test with "Picture" in its name.
void takePictures(WindowDriver& window, const QString& name);

/// A picture of one colour as a file in `format` ("PNG", "WEBP") holds it, for an answer or a file to pick.
QByteArray encodedPicture(QSize size, const QColor& color, const char* format = "PNG");

} // namespace tempi
