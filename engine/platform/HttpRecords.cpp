// What every HTTP request leaves behind, whichever transport carries it (libcurl on the desktop,
// fetch in the browser): its id, and a record of its address, start and result.
#include "engine/platform/Http.h"

#include "engine/core/Time.h"

namespace engine {

std::shared_ptr<HttpRequest> Http::NewRecordedRequest(const std::string& url) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    request->id = nextId++;
    request->recordIndex = recordsDropped + records.size();
    HttpRecord record;
    record.Url = url;
    record.Time = Time::Now();
    records.push_back(std::move(record));
    if (records.size() > RecordLimit) {
        records.pop_front();
        ++recordsDropped;
    }
    return request;
}

void Http::Finish(HttpRequest& request, bool ok, long status, std::string error) {
    request.state = ok ? HttpRequest::State::Succeeded : HttpRequest::State::Failed;
    request.status = status;
    request.error = ok ? std::string() : std::move(error);
    request.handle = nullptr;
    if (request.id < recordsCleared) return;
    if (request.recordIndex < recordsDropped) return; // its record has been let go
    const std::size_t i = request.recordIndex - recordsDropped;
    if (i < records.size()) {
        HttpRecord& r = records[i];
        r.Finished = true;
        r.Ok = ok;
        r.Status = status;
        r.Error = request.error;
        r.FinishedAt = Time::Now();
    }
}

void Http::ClearRecords() {
    recordsDropped += records.size();
    records.clear();
    recordsCleared = nextId;
}

} // namespace engine
