#include "core/process_wide.h"

#include <utility>
#include <vector>

namespace tempi {
namespace {

std::vector<detail::ProcessSlot*>& filledSlots() {
    static auto* const slots = new std::vector<detail::ProcessSlot*>;
    return *slots;
}

} // namespace

void detail::fillProcessSlot(ProcessSlot& slot, std::shared_ptr<void> value) {
    if (!slot) filledSlots().push_back(&slot);
    slot.swap(value);
}

void resetProcessWide() {
    // A destructor may bring another object back to life; it then joins the end of the list and goes next.
    auto& slots = filledSlots();
    while (!slots.empty()) {
        detail::ProcessSlot* slot = slots.back();
        slots.pop_back();
        std::exchange(*slot, nullptr).reset();
    }
}

} // namespace tempi
