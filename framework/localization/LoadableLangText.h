#pragma once
// The loadable that gets one language's text table: from the built-in
// resources, or downloaded over https with a file cache under the temporary
// cache folder ("/CachedText/" + last URL segment + app version + ".t").
//
// Downloads are https only, with certificate and host-name checks, and no
// redirect to plain http. Tests that serve tables from a loopback http server
// name its origin in `accepted_http_origin`; addresses under exactly that
// origin are then fetched over plain http. Empty (the default) accepts none.
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/net/WebRequest.h"
#include "engine/routines/Routine.h"
#include "framework/localization/LocalizationText.h"
#include "framework/scenes/LoadableObject.h"
#include "framework/settings/Language.h"
#include "framework/settings/PathInfo.h"
#include "framework/settings/TextFormat.h"

namespace QEV {

class LoadableLangText : public LoadableObject {
 public:
  using LoadResult = engine::Delegate<void(std::shared_ptr<LocalizationText> result, bool successfully, Language lang)>;

  static constexpr const char* cache_folder = "/CachedText/";

  // "http://127.0.0.1:<port>" in tests; see above.
  static inline std::string accepted_http_origin;
  // Time-out and size cap of the download (and of a cache file read back);
  // the cap starts at LocalizationText::max_bytes.
  static inline engine::WebRequestOptions request_options = [] {
    engine::WebRequestOptions options;
    options.maxBytes = LocalizationText::max_bytes;
    return options;
  }();

  // The identifier is the path's resource path for `targetLang`. The formats
  // none and Obsolete are logged as unsupported; such a loadable ends at once
  // and reports nothing.
  LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang);

  // Runs from 0 to 1 once a game second: the size is unknown before the load.
  float progress() override;
  engine::EnumeratorPtr GetInstruction() override;

  // The cache file for `url`; empty when the cache folder cannot be made.
  static std::string GetCachePath(const std::string& url);
  // Reads the table from the built-in resources and reports it.
  bool LoadFromResources();
  // Reads the table from the cache and reports it; a file that does not
  // read as a table is deleted.
  bool LoadFromCache(std::string& cachedPath);

  // Whether the identifier is fetched over the network.
  bool IsDownload();

  TextFormat format = TextFormat::none;
  Language targetLang = Language::None;
  LoadResult onDone;
  // The last table read.
  std::shared_ptr<LocalizationText> result;

 private:
  static engine::Routine Load(std::shared_ptr<LoadableLangText> self);
  bool Parse(const std::string& content);
  void Report(bool successfully);
  bool supported_ = false;
};

}  // namespace QEV
