#pragma once

#include "tools/content/manifest.h"

#include <string>

namespace vornak::content {

/// The C++ header through which game code names content: one constant per object, sprite,
/// sound, room and font (empty slots have none), in namespaces `obj`, `spr`, `snd`, `room` and `font` of
/// `vornak::game` (`obj::obj_SplashScreen` = 258).
std::string ConstantsHeader_Text(const Manifest& manifest);

} // namespace vornak::content
