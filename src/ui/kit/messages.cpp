/*
 * Queues messages per host and shows the head of the queue in an overlay. The free functions look
 * up the host above the given context and do nothing when there is none. Posting, closing, expiry
 * and clearing all change the queue first and then go through showFirst, which makes the overlay
 * and the timer match the new head.
 */
#include "ui/kit/messages.h"

#include "ui/kit/buttons.h"
#include "ui/kit/floating_panel.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

const OverlayOptions kAboveDialogs{.modal = false, .closesWithOpener = true, .layer = 50};

struct MessageBar {
    Message message;
    Callback<> onClose;

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        // Closing comes first: were the action to post a message that replaces the current one, a
        // later onClose would remove that new message instead of this one. The callbacks are
        // copied, so the action does not depend on the bar still being there.
        const auto act = [onClose = onClose, onAction = message.onAction] {
            onClose();
            if (onAction) onAction();
        };
        const View line =
            Row{.gap = 10,
                .children = {
                    when(message.tone != Tone::neutral, Dot{colors.tone(message.tone)}),
                    Flexible{.child = Pad{{0, 6}, Text{.text = message.text}}},
                    when(!message.actionLabel.isEmpty(),
                         Button{.label = message.actionLabel, .kind = ButtonKind::text, .onTap = act}),
                    IconButton{.icon = Icons::close, .tooltip = u"Fermer le message"_s, .size = 28, .onTap = onClose}}};
        return Align{Qt::AlignHCenter | Qt::AlignBottom,
                     Box{.maxWidth = 680,
                         .padding = {16, 20},
                         .child = FloatingPanel{.name = u"tempi-message"_s,
                                                .fill = colors.isDark() ? colors.surface2 : colors.surface,
                                                .radius = kCardRadius,
                                                .padding = {16, 6, 8, 6},
                                                .child = line}}};
    }
};

class MessageHostState : public StateOf<MessageHost> {
public:
    struct Link {
        // Weak, so that the link does not keep a host alive; a host that has gone is found as
        // null.
        std::weak_ptr<MessageHostState> host;
    };

    static std::shared_ptr<MessageHostState> above(const Context& context) {
        const auto link = context.peek<Link>();
        return link ? link->host.lock() : nullptr;
    }

    void post(Message message) {
        // A waiting message leaves the one on show and its running timer alone.
        if (!message.replacesCurrent && !queue_.isEmpty()) return queue_.append(std::move(message));
        // Only the head is replaced: with A, B, C queued, D gives D, B, C. On an empty queue
        // mid(1) is empty too, and D stands alone.
        queue_ = QList{message} + queue_.mid(1);
        showFirst();
    }

    void next() {
        if (!queue_.isEmpty()) queue_.removeFirst();
        showFirst();
    }

    void clear() {
        queue_.clear();
        showFirst();
    }

private:
    void showFirst() {
        // The old bar and timer end before the empty check, so clearing leaves neither behind, and
        // an old timer cannot cut the next message short.
        shown_.close();
        expiry_.stop();
        if (queue_.isEmpty()) return;
        shown_ = openOverlay(context(), kAboveDialogs, MessageBar{queue_.first(), [this] { next(); }});
        // The time counts from when a message is shown, not from when it was posted.
        if (!queue_.first().persistent) expiry_.start(queue_.first().duration, [this] { next(); });
    }

    // The bar and the timer call back into this state, so both are ended with it.
    void disposed() override { clear(); }
    View build(Context) override { return Provide{Link{self<MessageHostState>()}, inputs().child}; }

    QList<Message> queue_;
    OverlayHandle shown_;
    Timer expiry_;
};

} // namespace

std::shared_ptr<ViewState> MessageHost::createState() {
    return std::make_shared<MessageHostState>();
}

void showMessage(const Context& context, Message message) {
    if (const auto host = MessageHostState::above(context)) host->post(std::move(message));
}

void showMessage(const Context& context, const QString& text, Tone tone) {
    showMessage(context, {.text = text, .tone = tone});
}

void hideCurrentMessage(const Context& context) {
    if (const auto host = MessageHostState::above(context)) host->next();
}

void clearMessages(const Context& context) {
    if (const auto host = MessageHostState::above(context)) host->clear();
}

} // namespace tempi
