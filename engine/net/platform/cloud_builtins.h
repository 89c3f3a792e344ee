#pragma once

#include <cstdint>

#include "engine/net/async/async_request.h"

/// The cloud-save and achievement-post built-ins. This platform has neither service: the
/// built-ins check their arguments and answer fixed values, and posts wait in the achievement
/// cache. Main thread only.
namespace vornak {

/// The completion a cloud request would have: the event map ("id", "errorString" or
/// "resultString", "status", "description") of the record's result; answers ev_cloud.
int32_t CloudAsync_Completion(HTTP_REQ_CONTEXT* record, void* userData, int32_t* mapIndex);

void Builtins_RegisterCloud();

} // namespace vornak
