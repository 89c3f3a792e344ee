// Loaded and unloaded by the mutex teardown tests. Its destructor, which dlclose runs holding the
// dynamic loader's lock, lets a thread of its own finish and joins it; the thread destroys a
// mutex on its way out, as a library's worker putting its state away does.

#include <pthread.h>

#include <atomic>
#include <thread>

namespace {

class Worker {
  public:
    Worker() : m_thread([this] { Run(); }) {}
    ~Worker() {
        m_finish = true;
        m_finish.notify_one();
        m_thread.join();
    }

  private:
    void Run() {
        m_finish.wait(false);
        pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
        pthread_mutex_destroy(&mutex);
    }

    std::atomic<bool> m_finish{false};
    std::thread m_thread;
};

Worker g_worker;

} // namespace
