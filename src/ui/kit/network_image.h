// A picture from the network that fades in over its placeholder.
#pragma once

#include "core/instant.h"
#include "ui/kit/image_cache.h"
#include "ui/view/view.h"

namespace tempi {

enum class ImageFit { cover, contain };

/// Takes all the room it is given: put it in a Box or an AspectRatio.
struct CvNetworkImageTransition {
    QString key;
    QString name;
    ImageSource source;
    ImageFit fit = ImageFit::cover;
    double radius = 0;
    Duration fade = 260ms;
    /// Keeps showing the previous picture while another address loads.
    bool gapless = false;
    Callback<> onFailed;
    /// While the address is empty or loading.
    View placeholder;
    /// By default the placeholder.
    View errorView;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
