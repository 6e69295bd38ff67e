/*
 * Orders two UTF-8 texts with a cached collator, falling back to byte order when ICU fails.
 */
#include "app/base/LocaleText.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <memory>
#include <string>

#include "app/base/Constant.h"

namespace vt {

int LocaleText::compare(std::string_view a, std::string_view b) {
    static std::string language;
    static std::unique_ptr<icu::Collator> collator;
    // A failed creation leaves the collator null, so the next call tries again even if the
    // language is unchanged.
    if (!collator || language != Constant::CLIENT_CURRENT_LANGUAGE) {
        language = Constant::CLIENT_CURRENT_LANGUAGE;
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::forLanguageTag(language, status), status));
        // ICU calls do nothing once status holds a failure, so one check covers both the language
        // tag and the collator.
        if (U_FAILURE(status)) collator.reset();
    }
    if (!collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);  // no collator: byte order
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                     icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

}  // namespace vt
