/*
 * Turns each slow workshop call into a request id returned at once and one event posted later.
 * Request takes the id, makes the Steam call and creates a heap handler bound to the returned call
 * handle. When the answer comes, the shared base writes the id, lets the derived class fill in its
 * own keys, posts the event and deletes the handler. No table of pending requests is kept here:
 * what must outlast the call, such as a download's destination name, lives in the handler itself.
 */
#include <string>

#include "engine/ds/ds_list_builtins.h"
#include "engine/net/async/async_request.h"
#include "engine/net/steam/steam_call_handler.h"
#include "engine/net/steam/steam_callbacks.h"
#include "engine/net/steam/steam_layer.h"
#include "engine/net/steam/steam_ugc_items.h"

namespace vornak {
namespace {

/// "result": the payload's code, 0 when the call failed on input or output.
double ResultOf(int32_t result, bool ioFailure) {
    return ioFailure ? 0 : result;
}

/// One request's handler: binds to the call, builds the event when it ends and frees itself.
template <typename Payload, int32_t Number, int32_t Size> class UgcResultHandler : public SteamCallHandler {
  public:
    // The handler binds itself while its derived part is not yet built. Fill is pure virtual at
    // this point, so the answer must arrive after construction, never from inside Set.
    UgcResultHandler(int32_t requestId, steam::CallHandle call) : m_requestId(requestId) {
        m_result.Set(call, this, &UgcResultHandler::OnResult);
    }

  protected:
    /// Fills the event after "id".
    virtual void Fill(SteamEvent& event, Payload& payload, bool ioFailure) = 0;

  private:
    // Runs once per handler. The delete has to stay last: it destroys m_requestId and m_result
    // along with the object, so nothing may touch a member after it. Handlers must therefore be
    // made with new and not be owned by anyone else.
    void OnResult(Payload* payload, bool ioFailure) {
        SteamEvent event;
        event.Real("id", m_requestId);
        Fill(event, *payload, ioFailure);
        event.Post();
        delete this;
    }

    int32_t m_requestId;
    CCallResult<UgcResultHandler, Payload, Number, Size> m_result;
};

// The inherited constructor can be called from Request although the using line stands in the
// private part, because an inherited constructor keeps the access it has in the base.
class CCreateItemResultHandler final
    : public UgcResultHandler<steam::CreateItemResult_t, steam::kCreateItemResult, 24> {
    using UgcResultHandler::UgcResultHandler;
    void Fill(SteamEvent& event, steam::CreateItemResult_t& created, bool ioFailure) override {
        // The keys are written on failure too, so game code should look at "result" before using
        // the item id. The id goes out through Int64 because a double holds whole numbers exactly
        // only up to 2^53.
        event.Text("event_type", "ugc_create_item")
            .Real("result", ResultOf(created.result, ioFailure))
            .Real("legal_agreement_required", created.legalAgreementRequired != 0 ? 1 : 0)
            .Int64("published_file_id", static_cast<int64_t>(created.publishedFile));
    }
};

class CSubmitItemUpdateResultHandler final
    : public UgcResultHandler<steam::SubmitItemUpdateResult_t, steam::kSubmitItemUpdateResult, 8> {
    using UgcResultHandler::UgcResultHandler;
    void Fill(SteamEvent& event, steam::SubmitItemUpdateResult_t& submitted, bool ioFailure) override {
        event.Text("event_type", "ugc_update_item")
            .Real("result", ResultOf(submitted.result, ioFailure))
            .Real("legal_agreement_required", submitted.legalAgreementRequired != 0 ? 1 : 0);
    }
};

// EventType is a template argument, so it must name an array with static storage; a string literal
// is not allowed there. That is why the two event names below are constants.
template <typename Payload, int32_t Number, const char* EventType>
class SubscriptionHandler final : public UgcResultHandler<Payload, Number, 16> {
    using UgcResultHandler<Payload, Number, 16>::UgcResultHandler;
    void Fill(SteamEvent& event, Payload& done, bool ioFailure) override {
        event.Text("event_type", EventType)
            .Real("result", ResultOf(done.result, ioFailure))
            .Int64("published_file_id", static_cast<int64_t>(done.publishedFile));
    }
};

constexpr char kSubscribeEvent[] = "ugc_subscribe_item";
constexpr char kUnsubscribeEvent[] = "ugc_unsubscribe_item";
using CSubscribeItemResultHandler =
    SubscriptionHandler<steam::RemoteStorageSubscribePublishedFileResult_t,
                        steam::kSubscribePublishedFileResult, kSubscribeEvent>;
using CUnsubscribeItemResultHandler =
    SubscriptionHandler<steam::RemoteStorageUnsubscribePublishedFileResult_t,
                        steam::kUnsubscribePublishedFileResult, kUnsubscribeEvent>;

class CRequestUGCDetailsResultHandler final
    : public UgcResultHandler<steam::SteamUGCRequestUGCDetailsResult_t, steam::kRequestUGCDetailsResult,
                              9784> {
    using UgcResultHandler::UgcResultHandler;
    void Fill(SteamEvent& event, steam::SteamUGCRequestUGCDetailsResult_t& answer, bool ioFailure) override {
        const double result = ResultOf(answer.details.result, ioFailure);
        event.Text("event_type", "ugc_item_details")
            .Real("result", result)
            .Real("cached_data", answer.cachedData != 0 ? 1 : 0);
        // On any other result the event carries no item keys, only the type, the result and the
        // cached flag after the id.
        if (result == steam::kResultOk) SteamUgc_AddItemKeys(event, answer.details);
    }
};

class CQueryUGCResultHandler final
    : public UgcResultHandler<steam::SteamUGCQueryCompleted_t, steam::kUGCQueryCompleted, 24> {
    using UgcResultHandler::UgcResultHandler;
    void Fill(SteamEvent& event, steam::SteamUGCQueryCompleted_t& done, bool ioFailure) override {
        const double result = ResultOf(done.result, ioFailure);
        event.Text("event_type", "ugc_query")
            .Real("result", result)
            .Real("num_results", done.resultsReturned)
            .Real("total_matching", done.totalMatching)
            .Int64("ugc_query_handle", static_cast<int64_t>(done.query))
            .Real("cached_data", done.cachedData != 0 ? 1 : 0);
        // "results_list" is present only for a successful query with at least one result, so
        // readers must allow for the key being absent.
        if (result == steam::kResultOk && done.resultsReturned > 0) {
            const int32_t list = DS_ListCreateAt();
            event.List("results_list", list);
            for (uint32_t i = 0; i < done.resultsReturned; ++i) {
                steam::SteamUGCDetails_t details;
                // An unreadable entry is skipped, not replaced. With three results returned and
                // the second unreadable, "num_results" says 3 while the list holds two maps.
                if (!SteamUgc().GetQueryUGCResult(done.query, i, &details)) continue;
                // This SteamEvent only serves to build a map; it is released into the list and
                // never posted.
                SteamEvent item;
                SteamUgc_AddItemKeys(item, details);
                DS_ListAddMap(list, item.Release());
            }
        }
        // Must follow the loop, which still reads results through the query handle. It stands
        // outside the condition so that an empty or unsuccessful query is released as well. Since
        // Fill runs before Post, the handle in the event already names a released query when game
        // code sees it.
        SteamUgc().ReleaseQueryUGCRequest(done.query);
    }
};

class CUGCDownloadResultHandler final
    : public UgcResultHandler<steam::RemoteStorageDownloadUGCResult_t, steam::kDownloadUGCResult, 296> {
  public:
    // Keeps its own copy of the name, because the caller's text need not live until the answer
    // arrives.
    CUGCDownloadResultHandler(int32_t requestId, steam::CallHandle call, std::string destination)
        : UgcResultHandler(requestId, call), m_destination(std::move(destination)) {}

  private:
    void Fill(SteamEvent& event, steam::RemoteStorageDownloadUGCResult_t& done, bool ioFailure) override {
        event.Text("event_type", "ugc_download")
            .Real("result", ResultOf(done.result, ioFailure))
            .Text("original_filename", done.fileName)
            .Text("dest_filename", m_destination)
            .Int64("ugc_handle", static_cast<int64_t>(done.file));
    }

    std::string m_destination;
};

/// Takes the request id before the call is made, as the id is read first and advanced.
template <typename Handler, typename Call, typename... Extra> int32_t Request(Call call, Extra&&... extra) {
    const int32_t id = Async_TakeRequestId();
    // The pointer is dropped on purpose, as the handler deletes itself in OnResult. The call runs
    // right here, before Request returns, so the lambdas below may capture their caller's
    // parameters by reference.
    new Handler(id, call(), std::forward<Extra>(extra)...);
    return id;
}

} // namespace

int32_t SteamUgc_CreateItem(uint32_t consumerAppId, int32_t fileType) {
    return Request<CCreateItemResultHandler>([&] { return SteamUgc().CreateItem(consumerAppId, fileType); });
}

int32_t SteamUgc_SubmitItemUpdate(uint64_t update, const char* changeNote) {
    return Request<CSubmitItemUpdateResultHandler>(
        [&] { return SteamUgc().SubmitItemUpdate(update, changeNote); });
}

int32_t SteamUgc_Subscribe(uint64_t item, bool subscribe) {
    // The two directions are separate Steam calls with different payload types, so each needs its
    // own handler and event name.
    if (subscribe)
        return Request<CSubscribeItemResultHandler>([&] { return SteamUgc().SubscribeItem(item); });
    return Request<CUnsubscribeItemResultHandler>([&] { return SteamUgc().UnsubscribeItem(item); });
}

int32_t SteamUgc_RequestItemDetails(uint64_t item, uint32_t maxAgeSeconds) {
    return Request<CRequestUGCDetailsResultHandler>(
        [&] { return SteamUgc().RequestUGCDetails(item, maxAgeSeconds); });
}

int32_t SteamUgc_SendQuery(uint64_t query) {
    return Request<CQueryUGCResultHandler>([&] { return SteamUgc().SendQueryUGCRequest(query); });
}

int32_t SteamUgc_Download(uint64_t content, const char* path, const char* destinationName) {
    // Goes through remote storage, unlike the other requests. destinationName must not be null,
    // since a std::string is built from it; it is only echoed back as "dest_filename", while path
    // tells Steam where to write.
    return Request<CUGCDownloadResultHandler>(
        [&] { return Steam_Interfaces().SteamRemoteStorage()->UGCDownloadToLocation(content, path, 0); },
        std::string(destinationName));
}

} // namespace vornak
