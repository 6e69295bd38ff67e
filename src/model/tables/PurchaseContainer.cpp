/*
 * Registers the energy-purchase table and its record class under their full alias names.
 */
#include "model/tables/PurchaseContainer.h"

#include "core/base/Utility.h"

namespace vt {

void PurchaseContainer::registerTypes() {
    Utility::registerClassAlias<PurchaseContainer>("vt.purchase.PurchaseContainer");
    Utility::registerClassAlias<PurchaseData>("vt.purchase.PurchaseData");
}

}  // namespace vt
