#pragma once

namespace vornak {

struct CSound;

/// A sound streamed from a file plays from the file of its name in the game's own folder: when it
/// has no path yet and that file exists, the path is stored.
void Audio_ResolveStreamFile(CSound& sound);

/// Fills a streamed sound's length, rate, channel count and total samples from its Ogg stream
/// information, opening its bytes in memory or its file. The length is 0 for a stream that cannot
/// tell its total. Sounds whose stream does not open are left as they are.
void Audio_ReadStreamInfo(CSound& sound);

} // namespace vornak
