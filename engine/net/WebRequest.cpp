#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

struct WebRequestAccess {
  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    const size_t n = size * count;
    if (request->body_.size() + n > request->options_.maxBytes) {
      request->error_ = "the answer is larger than " + std::to_string(request->options_.maxBytes) + " bytes";
      return 0;  // makes curl stop with a write error
    }
    request->body_.append(data, n);
    request->received_.store(request->body_.size(), std::memory_order_relaxed);
    return n;
  }
  static int Progress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    auto* request = static_cast<WebRequest*>(user);
    if (total > 0) request->expected_.store(total, std::memory_order_relaxed);
    return request->abort_.load(std::memory_order_relaxed) ? 1 : 0;
  }
};

namespace {
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, WebRequestOptions options) {
  GlobalInit();
  std::shared_ptr<WebRequest> request(new WebRequest(url, std::move(options)));
  request->worker_ = std::thread([raw = request.get()] { raw->Run(); });
  return request;
}

WebRequest::WebRequest(std::string url, WebRequestOptions options)
    : url_(std::move(url)), options_(std::move(options)) {}

WebRequest::~WebRequest() {
  abort_.store(true);
  if (worker_.joinable()) worker_.join();
}

void WebRequest::Run() {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error_ = "could not start a transfer";
    result_ = Result::ConnectionError;
    done_.store(true, std::memory_order_release);
    return;
  }
  char curlError[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  const char* protocols = options_.httpsOnly ? "https" : "http,https";
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, options_.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(options_.timeoutSeconds, 10L));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WebRequestAccess::Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WebRequestAccess::Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
  curl_easy_cleanup(curl);

  if (code != CURLE_OK) {
    if (error_.empty()) error_ = curlError[0] ? curlError : curl_easy_strerror(code);
    result_ = code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED ? Result::DataProcessingError
                                                                          : Result::ConnectionError;
    if (abort_.load()) error_ = "aborted";
  } else if (status_ >= 400) {
    error_ = "HTTP/1.1 " + std::to_string(status_);
    result_ = Result::ProtocolError;
  } else {
    result_ = Result::Success;
  }
  done_.store(true, std::memory_order_release);
}

WebRequest::Result WebRequest::result() const { return isDone() ? result_ : Result::InProgress; }
long WebRequest::responseCode() const { return isDone() ? status_ : 0; }
std::string WebRequest::error() const { return isDone() ? error_ : std::string(); }

float WebRequest::downloadProgress() const {
  if (isDone()) return 1;
  int64_t expected = expectedBytes();
  if (expected <= 0) return 0;
  return std::min(1.0f, static_cast<float>(downloadedBytes()) / static_cast<float>(expected));
}

void WebRequest::Abort() { abort_.store(true); }

}  // namespace engine
