#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/facade/game_code.h"

/// The online map-comment service: its base address from the developer settings, the requests to
/// it with every value percent-encoded, and the checks of its replies, which are outside input.
namespace vornak::game::editor {

/// The comment service's base address ("comment_service" in the "[Developer]" section of
/// options.ini), or nothing when none is set: the feature is then off. An address that is not
/// a plain http or https base is refused with a log line.
std::optional<std::string> MapComments_ServiceAddress(const GameCode& code);

/// `text` as an RFC 3986 query component: unreserved characters kept, every other byte `%XX`.
std::string MapComments_Encode(std::string_view text);

/// The service URL at `base` with the query `pairs`, in order, each value encoded.
std::string MapComments_Url(std::string_view base,
                            std::initializer_list<std::pair<const char*, std::string>> pairs);

/// The name of the level being edited, as the requests give it.
std::string MapComments_LevelName(const GameCode& code);

/// Whether the current asynchronous HTTP event is the final answer to request `request`: the
/// progress events of a reply still arriving are not.
bool MapComments_IsReplyTo(const GameCode& code, const Value& request);

/// Whether the current HTTP event brings a whole reply with a success status.
bool MapComments_ReplySucceeded(const GameCode& code);

/// The reply text of the current HTTP event.
Value MapComments_ReplyText(const GameCode& code);

} // namespace vornak::game::editor
