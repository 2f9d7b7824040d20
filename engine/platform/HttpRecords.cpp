// What every HTTP request leaves behind, whichever transport carries it (libcurl on the desktop,
// fetch in the browser): its id, and a record of its address, start and result.
#include "engine/platform/Http.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

Http::State& Http::S() { return Runtime::Current().Get<State>(); }

std::shared_ptr<HttpRequest> Http::NewRecordedRequest(const std::string& url) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    request->id = S().nextId++;
    request->recordIndex = S().recordsDropped + S().records.size();
    HttpRecord record;
    record.Url = url;
    record.Time = Time::Now();
    S().records.push_back(std::move(record));
    if (S().records.size() > RecordLimit) {
        S().records.pop_front();
        ++S().recordsDropped;
    }
    return request;
}

void Http::Finish(HttpRequest& request, bool ok, long status, std::string error) {
    request.state = ok ? HttpRequest::State::Succeeded : HttpRequest::State::Failed;
    request.status = status;
    request.error = ok ? std::string() : std::move(error);
    request.handle = nullptr;
    if (request.id < S().recordsCleared) return;
    if (request.recordIndex < S().recordsDropped) return; // its record has been let go
    const std::size_t i = request.recordIndex - S().recordsDropped;
    if (i < S().records.size()) {
        HttpRecord& r = S().records[i];
        r.Finished = true;
        r.Ok = ok;
        r.Status = status;
        r.Error = request.error;
        r.FinishedAt = Time::Now();
    }
}

void Http::ClearRecords() {
    S().recordsDropped += S().records.size();
    S().records.clear();
    S().recordsCleared = S().nextId;
}

} // namespace engine
