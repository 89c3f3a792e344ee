#pragma once

/// The platform built-ins' registrar: the "Wuzo.." step of the built-in registration.
namespace vornak {

/// Loads the pending achievement posts, then registers the platform built-ins (the inert
/// services, the device, display and system queries, URLs and digests, cloud and achievement
/// posts, the console-platform names) and the live-tile built-ins. Once per start-up.
void WuzoFunctions_Register();

} // namespace vornak
