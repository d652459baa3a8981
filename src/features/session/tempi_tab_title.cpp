#include "features/session/tempi_tab_title.h"

#include "access/tempi_tab_title_state.h"
#include "ui/view/state.h"

namespace tempi {
namespace {

class TabTitleState : public StateOf<TempiTabTitle> {
    void disposed() override { claim_.cancel(); }

    View build(Context) override {
        claim_ = TempiTabTitleState::claim(inputs().title);
        return inputs().child;
    }

    Subscription claim_;
};

} // namespace

std::shared_ptr<ViewState> TempiTabTitle::createState() {
    return std::make_shared<TabTitleState>();
}

} // namespace tempi
