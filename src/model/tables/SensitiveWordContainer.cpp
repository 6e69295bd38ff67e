/*
 * Keeps the word index behind a shared pointer; a returned reference stays valid until a call
 * finds the list length changed.
 */
#include "model/tables/SensitiveWordContainer.h"

#include "core/base/Utility.h"

namespace vt {

const SensitiveWordIndex& SensitiveWordContainer::index() const {
    if (!index_ || index_->size() != words.size()) index_ = std::make_shared<SensitiveWordIndex>(words);
    return *index_;
}

void SensitiveWordContainer::registerClassAliases() { Utility::registerClassAlias<SensitiveWordContainer>(ALIAS); }

}  // namespace vt
