#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/ogg_thread.h"

namespace vornak {

struct CSound;
struct SOggChannel;

/// A request to play a streamed sound on a voice's source (or in a sync group).
struct OggPlayRequest {
    int32_t sourceIndex = 0;
    CSound* sound = nullptr;
    bool loop = false;
    float seconds = 0.0f;
    int32_t listenerMask = 1;
    int32_t syncGroup = -1;
};

/// The one way into Ogg streaming: routes each streamed voice to its stream thread and channel
/// (source s: thread s mod N, channel s div N), and polls the threads once per frame. Main thread.
class COggAudio {
  public:
    /// N threads over the largest multiple of N sources not above `sourceCount`; none started.
    void CreateStreamThreads(int32_t threadCount, int32_t sourceCount);
    /// Ends and deletes every stream thread.
    void ShutdownThreads();

    /// The channel the request went to (-1 for a file sound whose file was never found).
    int32_t PlaySound(const OggPlayRequest& request);
    void PauseStream(int32_t sourceIndex);
    void ResumeStream(int32_t sourceIndex);
    void SeekStream(int32_t sourceIndex, float seconds);
    void StopStream(int32_t sourceIndex);
    /// The channel serving a voice source, when its thread runs.
    SOggChannel* FindChannel(int32_t sourceIndex);

    /// Once per frame: prints the threads' errors, frees the voices whose streams ended and the
    /// destroyed streams nothing plays any more.
    void Update();

    /// Tests run the threads' passes themselves: started threads then get no system thread.
    void SetPassesDrivenByCaller(bool byCaller) { m_passesByCaller = byCaller; }
    int32_t StreamThreadCount() const { return m_threadCount; }
    COggThread& StreamThread(int32_t thread) { return m_threads[static_cast<size_t>(thread)]; }
    /// The thread serving a voice source, started first when needed; null when it cannot start.
    COggThread* StartedThreadFor(int32_t sourceIndex);

  private:
    bool StreamStillPlays(const CSound& stream);
    void FreeEndedVoices(COggThread& thread);

    std::unique_ptr<COggThread[]> m_threads;
    int32_t m_threadCount = 0;
    int32_t m_channelTotal = 0;
    bool m_passesByCaller = false;
};

COggAudio& OggAudio();

} // namespace vornak
