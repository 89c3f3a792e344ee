#pragma once

namespace vornak {

struct CSound;

/// Fills a streamed sound's length, rate, channel count and total samples from its Ogg stream
/// information. The length is 0 for a stream that cannot tell its total. Sounds whose stream
/// does not open are left as they are. Sounds held in memory only: file-streamed sounds need the
/// stream channels.
void Audio_ReadStreamInfo(CSound& sound);

} // namespace vornak
