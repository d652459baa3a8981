/*
 * Shows a notice and raises an accessibility alert when it starts and whenever its text changes; a
 * change of tone or action alone stays silent.
 */
#include "ui/kit/live_notice.h"

#include <QWidget>

#include "ui/kit/surfaces.h"
#include "ui/view/element.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

class LiveNoticeState : public StateOf<LiveNotice> {
    void started() override { announce(); }

    void inputsChanged(const LiveNotice& old) override {
        if (old.text != inputs().text) announce();
    }

    void announce() {
        // Put off until the frame is over, so that the alert does not go out before the new text
        // is built.
        context().afterFrame([this] {
            context().element()->visit([](Element& element) {
                // The search goes on until it meets an element with a widget and ends there, so
                // one change sends one alert.
                if (!element.widget()) return true;
                QAccessibleEvent alert(element.widget(), QAccessible::Alert);
                QAccessible::updateAccessibility(&alert);
                return false;
            });
        });
    }

    View build(Context) override {
        const auto& [text, tone, action] = inputs();
        return when(!text.isEmpty(), Interactive{.label = text,
                                                 .role = QAccessible::AlertMessage,
                                                 .child = Notice{.text = text, .tone = tone, .action = action}});
    }
};

} // namespace

std::shared_ptr<ViewState> LiveNotice::createState() {
    return std::make_shared<LiveNoticeState>();
}

} // namespace tempi
