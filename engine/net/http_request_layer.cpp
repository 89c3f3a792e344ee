/*
 * Holds the process-wide request layer and a default one that queues each transfer and later
 * completes it with an empty response.
 */
#include "engine/net/http_request_layer.h"

namespace vornak {
namespace {

std::unique_ptr<HttpRequestLayer>& Layer() {
    static std::unique_ptr<HttpRequestLayer> layer = std::make_unique<HttpUnreachableLayer>();
    return layer;
}

} // namespace

int32_t HttpUnreachableLayer::Start(HttpTransfer transfer, HttpCompletion completion) {
    int32_t id = m_nextId++;
    m_pending.push_back({id, std::move(transfer), std::move(completion)});
    return id;
}

void HttpUnreachableLayer::CompleteFinished(const HttpEventSink& sink) {
    // The queue is swapped out first, so a completion may start a new request without disturbing
    // this loop; that request waits for the next call.
    std::vector<Pending> finished;
    finished.swap(m_pending);
    for (Pending& request : finished) {
        int32_t map = -1;
        int32_t subtype = request.completion(request.id, request.transfer.url, HttpResponse{}, &map);
        if (sink) sink(map, subtype);
    }
}

HttpRequestLayer& Http_RequestLayer() {
    return *Layer();
}

void Http_SetRequestLayer(std::unique_ptr<HttpRequestLayer> layer) {
    Layer() = layer ? std::move(layer) : std::make_unique<HttpUnreachableLayer>();
}

} // namespace vornak
