// The open overlays of one window, lowest first.
#pragma once

#include "ui/view/overlay.h"

namespace tempi {

class OverlayStack {
public:
    using Entry = OverlayHandle::Entry;

    void add(const std::shared_ptr<Entry>& entry);
    void close(const std::shared_ptr<Entry>& entry);
    void closeAll();

    /// Closes those whose opener or page has gone.
    void closeOrphans();

    Views views() const;

    /// The element of the topmost modal overlay, if one is on screen.
    Element* topBarrier() const;

    Notifier changes;

private:
    QList<std::shared_ptr<Entry>> entries_;
};

} // namespace tempi
