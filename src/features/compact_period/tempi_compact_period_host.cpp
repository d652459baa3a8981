#include "features/compact_period/tempi_compact_period_host.h"

#include "features/compact_period/tempi_compact_period_scope.h"
#include "ui/view/views.h"
#include "viewmodel/compact/tempi_compact_period_controller.h"

namespace tempi {
namespace {

class CompactPeriodState : public StateOf<TempiCompactPeriodHost> {
    void started() override {
        controller_ = std::make_shared<TempiCompactPeriodController>(std::bind_front(&Context::afterFrame, context()));
        onDetailReady_ = std::make_shared<const Callback<>>(whileAlive([this] { controller_->onDetailReady(); }));
    }

    void disposed() override { controller_->dispose(); }

    TempiCompactPeriodScope ownScope() const {
        return {.summary = controller_->summary(),
                .denied = controller_->denied(),
                .compactExpected = controller_->compactExpected(),
                .provisional = controller_->provisional(),
                .preparationTimeout = controller_->preparationTimeout(),
                .onDetailReady = onDetailReady_};
    }

    View build(Context context) override {
        const TempiCompactPeriodHost& host = inputs();
        context.watch(*host.viewModel);
        context.watch(*controller_);
        controller_->update({.viewModel = host.viewModel,
                             .platform = host.platform,
                             .cacheScope = host.cacheScope,
                             .identity = host.identity,
                             .revision = host.revision,
                             .range = host.range,
                             .wanted = host.loads && context.isActive()});
        const auto enclosing = host.loads ? nullptr : TempiCompactPeriodScope::maybeOf(context);
        return Provide{enclosing ? *enclosing : ownScope(), Builder{host.builder}};
    }

    std::shared_ptr<TempiCompactPeriodController> controller_;
    std::shared_ptr<const Callback<>> onDetailReady_;
};

} // namespace

std::shared_ptr<ViewState> TempiCompactPeriodHost::createState() {
    return std::make_shared<CompactPeriodState>();
}

} // namespace tempi
