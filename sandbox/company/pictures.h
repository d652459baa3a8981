// The company's pictures, drawn as PNG files. They hold no text, so drawing them needs no fonts and no display.
#pragma once

#include <QByteArray>
#include <QSize>

#include "sandbox/company/figures.h"

namespace tempi::sandbox {

/// The full size of a capture from that kind of device.
QSize screenSize(Platform platform);

QByteArray drawScreenshot(const Capture& capture, QSize size);
QByteArray drawPortrait(const Member& member);
QByteArray drawIcon(const Resource& resource);

} // namespace tempi::sandbox
