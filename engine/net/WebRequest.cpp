/*
 * Runs HTTP GETs on detached worker threads and shows their state to the polling thread. Get fills
 * a Transfer, shares it between the returned WebRequest and TransferPool's queue, and a worker
 * calls Run, which performs each hop with curl and ends in Finish. Result, status, error and body
 * are plain fields, so the accessors hold them back until isDone sees the flag that Finish sets.
 * Only the atomics (abort, received, expected, done) cross threads during the transfer. Releasing
 * a WebRequest sets abort; the worker's own reference keeps the Transfer alive until it has
 * stopped.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

struct WebRequest::Transfer {
  std::string url;
  WebRequestOptions options;
  // Written by the worker only, and read once `done` is seen.
  std::string body;
  Result result = Result::InProgress;
  long status = 0;
  std::string error;
  std::atomic<bool> done{false};
  std::atomic<bool> abort{false};
  std::atomic<uint64_t> received{0};
  std::atomic<int64_t> expected{-1};

  void Run();
  // Must be the worker's last write to the transfer: the release store pairs with the acquire load
  // in isDone, so a thread that sees done also sees the result, status, error and body written
  // before it.
  void Finish(Result outcome) {
    result = outcome;
    done.store(true, std::memory_order_release);
  }
};

namespace {

using Transfer = WebRequest::Transfer;

// Curl's body callback, called once per chunk. The size is tested before appending, so the body
// never exceeds maxBytes: with a cap of 100 and 90 held, a chunk of 20 is refused whole and 90
// stay.
size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Answers without a length (chunked, or a length that lies) are capped here.
  if (transfer->body.size() + n > transfer->options.maxBytes) {
    transfer->error = "the answer is larger than " + std::to_string(transfer->options.maxBytes) + " bytes";
    return 0;  // makes curl stop with a write error
  }
  transfer->body.append(data, n);
  transfer->received.store(transfer->body.size(), std::memory_order_relaxed);
  return n;
}

// Curl reports a total of 0 while the length is unknown, which leaves expected at -1. A non-zero
// return makes curl end the transfer, a second way besides the loop in Perform for an abort to
// take effect.
int Progress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  if (total > 0) transfer->expected.store(total, std::memory_order_relaxed);
  return transfer->abort.load(std::memory_order_relaxed) ? 1 : 0;
}

// Runs the transfer, waking at least every 50 ms to see an abort: a worker
// must not stay blocked on a released request while others wait for it.
CURLcode Perform(CURL* curl, const std::atomic<bool>& abort) {
  CURLM* multi = curl_multi_init();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  curl_multi_add_handle(multi, curl);
  CURLcode code = CURLE_OK;
  // Starts at 1 only to enter the loop; curl_multi_perform overwrites it with the number of
  // transfers still running, here 1 or 0.
  for (int running = 1;;) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_RECV_ERROR;
      break;
    }
    if (running == 0) {
      // The multi interface hands over a transfer's own outcome only through its message queue; a
      // good return from curl_multi_perform does not mean that the transfer succeeded.
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE) code = message->data.result;
      break;
    }
    if (abort.load(std::memory_order_relaxed)) {
      code = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, 50, nullptr);
  }
  // The easy handle belongs to the caller, who reads the status from it and may use it for the
  // next hop, so it is detached before the multi handle goes. Detaching also stops a transfer that
  // is still running.
  curl_multi_remove_handle(multi, curl);
  curl_multi_cleanup(multi);
  return code;
}

// scheme://host:port of an address, the host in lower case and the port
// explicit; empty when it is no http or https address.
std::string OriginOf(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return {};
  std::string origin;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  // The chain stops at the first part that fails, leaving later pointers null, which curl_free
  // accepts. The default port is filled in so that an https address without a port equals the same
  // one with 443 written out.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    std::string lowerHost = host;
    std::transform(lowerHost.begin(), lowerHost.end(), lowerHost.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string kind = scheme;
    if (kind == "http" || kind == "https") origin = kind + "://" + lowerHost + ":" + port;
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(parsed);
  return origin;
}

// Why a redirect from `from` to `to` is not followed, or empty when it is:
// https goes on to https only (its certificate checked as ever); plain http
// stays on its own origin, since nothing vouches for another one.
std::string RefusedRedirect(const std::string& from, const std::string& to) {
  const std::string origin = OriginOf(from);
  const std::string target = OriginOf(to);
  if (target.empty()) return "the redirect to " + to + " is not an http or https address";
  if (origin.starts_with("https://"))
    return target.starts_with("https://") ? std::string() : "the redirect to " + to + " leaves https";
  // Scheme, host and port must all match, so even a move from http on port 80 to https on port 443
  // of the same host is refused.
  if (target != origin) return "the redirect to " + to + " leaves the origin " + origin;
  return {};
}

// A fixed number of workers that take transfers in order. Created at first
// use and never destroyed: workers may still be finishing an aborted
// transfer while the process exits.
class TransferPool {
 public:
  static TransferPool& Instance() {
    static TransferPool* pool = [] {
      // The static's initializer runs once, even with several threads arriving together, so curl's
      // global set-up is finished before a worker can create a handle.
      curl_global_init(CURL_GLOBAL_DEFAULT);
      return new TransferPool;
    }();
    return *pool;
  }

  void Submit(std::shared_ptr<Transfer> transfer) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(transfer));
    // A worker more only while waiting transfers outnumber idle workers, up
    // to the limit.
    if (queue_.size() > static_cast<size_t>(idle_) && workers_ < WebRequest::kMaxParallel) {
      ++workers_;
      std::thread([this] { Work(); }).detach();
    }
    ready_.notify_one();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      // Returns at once when something is queued already, so a new worker needs no notification of
      // its own, and a wake-up that finds the queue empty goes back to sleep.
      ready_.wait(lock, [this] { return !queue_.empty(); });
      --idle_;
      std::shared_ptr<Transfer> transfer = std::move(queue_.front());
      queue_.pop_front();
      // The lock is released for the whole transfer, or Submit and the other workers would block
      // on the network.
      lock.unlock();
      transfer->Run();
      // This may be the last reference; dropping it before locking keeps the freeing of a large
      // body out of the critical section.
      transfer.reset();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::shared_ptr<Transfer>> queue_;
  int workers_ = 0;
  int idle_ = 0;
};

}  // namespace

void Transfer::Run() {
  // A request released or aborted while still queued ends here, before any connection is made.
  if (abort.load()) {
    error = "aborted";
    return Finish(Result::ConnectionError);
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = "could not start a transfer";
    return Finish(Result::ConnectionError);
  }
  // Curl writes into this buffer for as long as the handle has it, so the handle is cleaned up
  // before each return below.
  char curlError[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  // Redirects are followed here, hop by hop, so that each one is checked.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  const char* protocols = options.httpsOnly ? "https" : "http,https";
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
  // Connecting gets at most 10 seconds of the allowance: a time-out of 30 gives 10, one of 5 gives
  // 5.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(options.timeoutSeconds, 10L));
  // Lets curl refuse early when the announced length is over the cap; Write catches the rest.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  // Keeps curl from using signals, which are process-wide and unsuited to time-outs on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

  CURLcode code = CURLE_OK;
  // The current address is kept apart from url, which the requesting thread may read at any time
  // and so must not change.
  std::string at = url;
  for (int redirects = 0;; ++redirects) {
    code = Perform(curl, abort);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    // A 3xx answer without a target, such as a 304, also leaves the loop and later counts as a
    // success, since only 400 and above is a protocol error.
    if (code != CURLE_OK || status < 300 || status >= 400 ||
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
      break;
    // With a limit of 5, hops 0 to 4 are followed and a redirect in the sixth answer fails.
    if (redirects == kMaxRedirects) {
      code = CURLE_TOO_MANY_REDIRECTS;
      break;
    }
    // Copied because the pointer belongs to the curl handle.
    const std::string next = location;
    error = RefusedRedirect(at, next);
    if (!error.empty()) {
      curl_easy_cleanup(curl);
      return Finish(Result::ConnectionError);
    }
    at = next;
    // Drops the redirect's own body, so that the text holds the last answer alone and the size cap
    // counts afresh for each hop.
    body.clear();
    received.store(0, std::memory_order_relaxed);
    expected.store(-1, std::memory_order_relaxed);
    curl_easy_setopt(curl, CURLOPT_URL, at.c_str());
  }
  curl_easy_cleanup(curl);

  if (code != CURLE_OK) {
    // A message from Write is more exact than curl's and is kept; the generic text serves when
    // curl left its buffer empty, as when Perform itself gave up.
    if (error.empty()) error = curlError[0] ? curlError : curl_easy_strerror(code);
    // An abort replaces any other message, but only for a failed transfer: one that completed
    // before the flag was noticed keeps its outcome.
    if (abort.load()) error = "aborted";
    return Finish(code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED ? Result::DataProcessingError
                                                                               : Result::ConnectionError);
  }
  if (status >= 400) {
    error = "HTTP/1.1 " + std::to_string(status);
    return Finish(Result::ProtocolError);
  }
  Finish(Result::Success);
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, WebRequestOptions options) {
  auto transfer = std::make_shared<Transfer>();
  transfer->url = url;
  transfer->options = std::move(options);
  // The constructor is private, so make_shared could not call it.
  std::shared_ptr<WebRequest> request(new WebRequest(transfer));
  // Comes last, because a worker may start on the transfer at once and reads url and options
  // without a lock.
  TransferPool::Instance().Submit(std::move(transfer));
  return request;
}

WebRequest::WebRequest(std::shared_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}

WebRequest::~WebRequest() { transfer_->abort.store(true); }

const std::string& WebRequest::url() const { return transfer_->url; }
bool WebRequest::isDone() const { return transfer_->done.load(std::memory_order_acquire); }
WebRequest::Result WebRequest::result() const { return isDone() ? transfer_->result : Result::InProgress; }
long WebRequest::responseCode() const { return isDone() ? transfer_->status : 0; }
std::string WebRequest::error() const { return isDone() ? transfer_->error : std::string(); }

// Returns a reference into the transfer, valid only while something still holds it; the static
// empty string gives callers something to refer to before the end.
const std::string& WebRequest::text() const {
  static const std::string none;
  return isDone() ? transfer_->body : none;
}

std::vector<uint8_t> WebRequest::bytes() const {
  const std::string& body = text();
  return {body.begin(), body.end()};
}

uint64_t WebRequest::downloadedBytes() const { return transfer_->received.load(std::memory_order_relaxed); }
int64_t WebRequest::expectedBytes() const { return transfer_->expected.load(std::memory_order_relaxed); }

// Reads 1 once done, even after a failure, and 0 while the length is unknown. Otherwise 50 bytes
// of 200 give 0.25, and a count above the announced length is held at 1.
float WebRequest::downloadProgress() const {
  if (isDone()) return 1;
  int64_t expected = expectedBytes();
  if (expected <= 0) return 0;
  return std::min(1.0f, static_cast<float>(downloadedBytes()) / static_cast<float>(expected));
}

// Only raises the flag; isDone stays false until the worker has noticed it and finished.
void WebRequest::Abort() { transfer_->abort.store(true); }

}  // namespace engine
