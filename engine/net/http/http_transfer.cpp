/*
 * Lets a C++ callable finish a transfer by carrying it through the client's plain function
 * pointers as the record's user data. StartWith puts the callable on the heap, Complete calls it
 * with a view of the finished record, and Cleanup deletes it.
 */
#include "engine/net/http/http_transfer.h"

#include "engine/net/http/http_client.h"

namespace vornak {
namespace {

int32_t Complete(HTTP_REQ_CONTEXT* record, void* userData, int32_t* map) {
    const auto* transfer = static_cast<HTTP_REQ_CONTEXT_WIN32*>(record);
    // The error text alone decides `failed`, not the HTTP status: a 404 whose body arrived in full
    // is not a failed transfer here.
    const HttpResponse response{record->httpStatus, transfer->response.Bytes(), &transfer->response.Text(),
                                record->headerMap, transfer->errorText.has_value()};
    return (*static_cast<HttpCompletion*>(userData))(record->id, record->url.value_or(""), response, map);
}

void Cleanup(HTTP_REQ_CONTEXT* record) {
    delete static_cast<HttpCompletion*>(record->userData);
    // Cleared so that the record keeps no pointer to the deleted callable.
    record->userData = nullptr;
}

/// Runs a start with the completion as its user data; the request id, or -1.
template <typename StartCall> int32_t StartWith(HttpCompletion completion, StartCall start) {
    auto* held = new HttpCompletion(std::move(completion));
    int32_t id = -1;
    // A refused start made no record, so Cleanup will not run and the callable is freed here.
    // After a successful start it belongs to the record and must not be touched.
    if (!start(held, &id)) {
        delete held;
        return -1;
    }
    return id;
}

} // namespace

int32_t Http_GetThen(const std::string& url, HttpCompletion completion) {
    return StartWith(std::move(completion), [&](HttpCompletion* held, int32_t* id) {
        return Http_StartGet(url.c_str(), 0, &Complete, &Cleanup, held, id);
    });
}

int32_t Http_PostThen(const std::string& url, const std::string& body, HttpCompletion completion) {
    return StartWith(std::move(completion), [&](HttpCompletion* held, int32_t* id) {
        // The body goes on as zero-terminated text, so it ends at its first NUL; Http_RequestThen
        // passes a size instead.
        return Http_StartPost(url.c_str(), body.c_str(), &Complete, &Cleanup, held, id);
    });
}

int32_t Http_RequestThen(const std::string& url, const std::string& method, const std::string& headers,
                         const std::span<const uint8_t>* body, HttpCompletion completion) {
    return StartWith(std::move(completion), [&](HttpCompletion* held, int32_t* id) {
        return Http_StartRequest(url.c_str(), method.c_str(), headers.c_str(), body ? body->data() : nullptr,
                                 &Complete, &Cleanup, held, body ? static_cast<int32_t>(body->size()) : 0,
                                 id);
    });
}

} // namespace vornak
