#pragma once
// Who a message goes to: the recipient box names him, the session's recipientId is what is sent.
#include <optional>
#include <string>
#include <string_view>

namespace messaging {

// The identifier to send: ShortMd5 of the box text when it holds no "*"; a masked name ("138****5678")
// keeps the identifier taken from the message it answers, and without one there is nobody to send
// to (nullopt).
std::optional<std::string> ResolveRecipient(std::string_view boxText, std::string_view currentId);

// A masked name cannot be edited, only replaced: any key typed into the box clears it first.
bool IsMaskedName(std::string_view boxText);

}  // namespace messaging
