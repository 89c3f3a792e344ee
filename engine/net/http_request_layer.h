#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The narrow interface through which the HTTP built-ins hand transfers to the asynchronous
/// request layer, and through which that layer hands the results back on the game thread.
namespace vornak {

/// The asynchronous HTTP event's subtype.
inline constexpr int32_t kAsyncHttpSubtype = 62;

struct HttpTransfer {
    std::string url;
    std::string method;  ///< "GET", "POST" or the general request's method
    std::string headers; ///< header lines, each ending in CR LF
    std::vector<uint8_t> body;
};

struct HttpResponse {
    int32_t httpStatus = 0;      ///< 0 when no response came
    std::vector<uint8_t> bytes;  ///< what was received
    double responseHeaders = -1; ///< the number the layer stores for the response headers
};

/// Runs on the game thread once the transfer is done: builds the event's map (its index into
/// `map`) and answers the event subtype.
using HttpCompletion =
    std::function<int32_t(int32_t id, const std::string& url, const HttpResponse& response, int32_t* map)>;
/// Receives a finished event: the map of `async_load` and the subtype to fire.
using HttpEventSink = std::function<void(int32_t map, int32_t subtype)>;

class HttpRequestLayer {
  public:
    virtual ~HttpRequestLayer() = default;
    /// Queues a transfer; answers its request id (the layer's counter before the start).
    virtual int32_t Start(HttpTransfer transfer, HttpCompletion completion) = 0;
    /// Runs the completions of the finished transfers, in order, handing each event to `sink`.
    virtual void CompleteFinished(const HttpEventSink& sink) = 0;
};

/// Until transfers exist every request fails as one to an unreachable host: HTTP status 0 and
/// nothing received, completed at the next CompleteFinished.
class HttpUnreachableLayer final : public HttpRequestLayer {
  public:
    int32_t Start(HttpTransfer transfer, HttpCompletion completion) override;
    void CompleteFinished(const HttpEventSink& sink) override;

  private:
    struct Pending {
        int32_t id;
        HttpTransfer transfer;
        HttpCompletion completion;
    };
    std::vector<Pending> m_pending;
    int32_t m_nextId = 0;
};

/// The process-wide layer (initially HttpUnreachableLayer); null installs a fresh default.
HttpRequestLayer& Http_RequestLayer();
void Http_SetRequestLayer(std::unique_ptr<HttpRequestLayer> layer);

} // namespace vornak
