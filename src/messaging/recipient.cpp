/*
 * Chooses the identifier a message is sent to: a plain name is hashed, while a masked one relies
 * on the identifier already held.
 */
#include "messaging/recipient.h"

#include "core/digest.h"

namespace messaging {

bool IsMaskedName(std::string_view boxText) {
    return boxText.find('*') != std::string_view::npos;
}

std::optional<std::string> ResolveRecipient(std::string_view boxText, std::string_view currentId) {
    if (!IsMaskedName(boxText)) return core::ShortMd5(boxText);
    if (currentId.empty()) return std::nullopt;
    return std::string(currentId);
}

}  // namespace messaging
