/*
 * Runs a loadable's work and reports when it is done, whether a scene switch steps it through
 * GetEnumerator or LoadAsync hands it to RoutineHandler. Both ways lead to DefaultLoader, which
 * sets loadPrepared, asks GetInstruction for the work, yields it inside a GuardedStep and then
 * sets isDone_. Once loadPrepared is set, GetEnumerator gives a mere wait, so a switch joins
 * running work instead of starting it again. The registering methods choose between the loader's
 * loadables and its offers, and pass Self(), so a shared owner must exist first. The rest formats
 * byte counts and checks the identifier as an address.
 */
#include "framework/scenes/LoadableObject.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/utils/Utils.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace QEV {
namespace {

using SceneManagement::SceneLoaderBase;

constexpr const char* kLoaderPrefix = "SceneResourcesLoader";

void LogFailure(const std::exception& e) { Utils::LogException(e, kLoaderPrefix); }

// Steps a work routine and every routine it nests, ending the one that throws
// (logged) so that the routine above it goes on. Whatever runner steps the
// work, a failing step then ends the work instead of the runner's whole
// routine, which would leave the loadable not done for good.
class GuardedStep final : public engine::Enumerator {
 public:
  explicit GuardedStep(engine::EnumeratorPtr inner) : inner_(std::move(inner)) {}

  bool MoveNext() override {
    try {
      if (!inner_->MoveNext()) return false;
      current_ = inner_->Current();
      // The nested routine gets its own guard, so its exception is caught in its own step. The
      // routine above sees only that the nested one ended, and continues.
      if (current_.kind() == engine::Yield::Kind::Nested)
        current_ = engine::Yield(std::make_shared<GuardedStep>(current_.nested()));
      return true;
    } catch (const std::exception& e) {
      LogFailure(e);
    } catch (...) {
      LogFailure(std::runtime_error("unknown exception"));
    }
    // Reached only after a caught exception; false tells the runner that this routine has
    // finished.
    return false;
  }
  engine::Yield Current() const override { return current_; }

 private:
  engine::EnumeratorPtr inner_;
  engine::Yield current_;
};

// Rounds to two decimals, halves to the even neighbour, and writes the
// shortest text that reads back as the same number ("0.5", "1", "1023.99").
std::string TwoDecimals(double value) {
  // With the default rounding mode 0.125 gives 12.5, then 12, then 0.12.
  const double rounded = std::nearbyint(value * 100.0) / 100.0;
  char buffer[64];
  // A small negative value such as -0.001 rounds to negative zero; the comparison replaces it with
  // plain zero, so the text is "0" and not "-0".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), rounded == 0 ? 0.0 : rounded);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

// The cast is needed because the character functions are undefined for negative values, which a
// plain char above 127 can have.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Characters an address may hold unescaped, plus well-formed "%XX" escapes.
bool WellFormedPart(const std::string& part, const char* allowed) {
  for (size_t i = 0; i < part.size(); ++i) {
    const char c = part[i];
    if (c == '%') {
      // Both digits must lie inside the part: in "%4" the index 0 + 2 reaches the size 2 and
      // fails, while "%41" passes.
      if (i + 2 >= part.size() || !IsHex(part[i + 1]) || !IsHex(part[i + 2])) return false;
      i += 2;
    } else if (!IsAlnum(c) && !std::strchr(allowed, c)) {
      return false;
    }
  }
  return true;
}

}  // namespace

LoadableObject::LoadableObject(std::string identifier) : identifier_(std::move(identifier)) {}

// The lock gives null when no shared_ptr owns the object, which is also the case inside its
// constructor; so registering from a constructor throws.
std::shared_ptr<LoadableObject> LoadableObject::Self() {
  std::shared_ptr<LoadableObject> self = weak_from_this().lock();
  if (!self)
    throw engine::InvalidOperationException("LoadableObject \"" + identifier_ +
                                            "\" must be owned by a std::shared_ptr to register or load");
  return self;
}

std::string LoadableObject::GetProgressBytesString() {
  // A size of zero is none; a negative one is unknown.
  if (content_length <= 0) return "";
  const float done = progress() * static_cast<float>(content_length);
  int64_t current = 0;
  // At full progress the integer itself is taken, because a float holds only 24 significant bits
  // and the product could differ from a large size. A negative or NaN progress fails both tests
  // and leaves 0.
  if (done >= static_cast<float>(content_length)) {
    current = content_length;
  } else if (done > 0) {
    current = static_cast<int64_t>(done);
  }
  return BytesToString(current, content_length);
}

engine::EnumeratorPtr LoadableObject::GetEnumerator() {
  loadMode = modeLoadForNextScene;
  // Tests whether the work has started, not whether it is done. For finished work the wait ends at
  // its first step.
  if (!loadPrepared) return DefaultLoader(Self()).Share();
  return std::make_shared<WaitUntilDone>(Self());
}

// Static, with the owner passed by value: the coroutine frame holds the pointer, so the loadable
// lives until the routine is destroyed even if the registries drop it. Work that throws still
// counts as done, so a switch waiting for it can go on.
engine::Routine LoadableObject::DefaultLoader(std::shared_ptr<LoadableObject> self) {
  self->loadPrepared = true;
  self->isDone_ = false;
  engine::EnumeratorPtr instruction;
  try {
    instruction = self->GetInstruction();
  } catch (const std::exception& e) {
    LogFailure(e);
  } catch (...) {
    LogFailure(std::runtime_error("unknown exception"));
  }
  // Built apart from the co_yield: g++ 12 destroys a conditional's temporary
  // twice inside a coroutine's yield expression.
  engine::Yield work;
  // When GetInstruction failed or gave null, the yield stays empty and the loadable is simply
  // marked done afterwards.
  if (instruction) work = engine::Yield(std::make_shared<GuardedStep>(instruction));
  co_yield work;
  // loadPrepared is public and may be cleared while the work runs. The finish is then not
  // recorded, and the next GetEnumerator starts the work anew.
  if (self->loadPrepared) self->isDone_ = true;
}

// Replies Skipped even after adding itself, since it has nothing to show. An empty scene set
// matches every target.
OfferReply LoadableObject::TryShow(const std::string& current_scene, const std::string& target_scene) {
  if (current_scene != target_scene) {
    const std::set<std::string> scenes = ScenesList();
    if (scenes.empty() || scenes.contains(target_scene)) SceneLoaderBase::AddLoadable(Self());
  }
  return OfferReply::Skipped;
}

LoadableObject& LoadableObject::LoadForNextScene() {
  if (isDone_) {
    engine::Log::Error("LoadableObject already loaded, but you try call LoadForNextScene().");
    return *this;
  }
  SceneLoaderBase::AddLoadable(Self());
  return *this;
}

LoadableObject& LoadableObject::LoadAsync() {
  if (isDone_ || loadPrepared) return *this;
  loadMode = modeLoadAsync;
  RoutineHandler::Start(DefaultLoader(Self()));
  return *this;
}

LoadableObject& LoadableObject::LoadOnZeroScene() {
  // Started first and listed second, the loadable is in the switch's list while its work may
  // already be running.
  if (engine::SceneManager::GetActiveScene().buildIndex() != 0) LoadAsync();
  SceneLoaderBase::AddLoadable(Self());
  return *this;
}

LoadableObject& LoadableObject::SetNecessaryFor(const std::set<std::string>& scenes) {
  if (isDone_) return *this;
  const std::string target = SceneLoaderBase::GetTargetSceneName();
  // Before any switch the target is the first scene from the settings, so in a different start
  // scene this is false and the coming switch counts as under way.
  const bool noSwitch = target == engine::SceneManager::GetActiveScene().name();
  if (noSwitch || (!scenes.empty() && !scenes.contains(target))) {
    if (!dependent_scenes) SceneLoaderBase::AddOffer(Self());
  } else {
    // A switch to a scene that needs it is under way: that switch finishes it.
    SceneLoaderBase::AddLoadable(Self());
    if (dependent_scenes) SceneLoaderBase::RemoveOffer(Self());
  }
  dependent_scenes = scenes;
  return *this;
}

LoadableObject& LoadableObject::ClearNecessaryAll() {
  if (isDone_) return *this;
  SceneLoaderBase::RemoveOffer(Self());
  SceneLoaderBase::RemoveLoadable(LoadablePtr(Self()));
  dependent_scenes.reset();
  return *this;
}

bool LoadableObject::IsValidURL() {
  const std::string& url = identifier_;
  constexpr size_t schemeLength = 8;  // "https://"
  if (url.size() <= schemeLength) return false;
  for (size_t i = 0; i < 5; ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != "https"[i]) return false;
  if (url.compare(5, 3, "://") != 0) return false;

  // Without a path, query or fragment this is npos, and substr then takes everything to the end.
  const size_t authorityEnd = url.find_first_of("/?#", schemeLength);
  std::string authority = url.substr(schemeLength, authorityEnd - schemeLength);
  const std::string rest = authorityEnd == std::string::npos ? "" : url.substr(authorityEnd);

  // Splits at the last '@'. An earlier one stays in the user part, where it is not an allowed
  // character and fails.
  if (const size_t at = authority.rfind('@'); at != std::string::npos) {
    if (!WellFormedPart(authority.substr(0, at), "-._~!$&'()*+,;=:")) return false;
    authority = authority.substr(at + 1);
  }
  std::string host = authority;
  std::string port;
  // Bracketed hosts come first because their own colons do not mark a port.
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    // At least two characters must stand between the brackets: "[::]" closes at index 3 and
    // passes, "[:]" closes at 2 and fails.
    if (close == std::string::npos || close < 3) return false;
    for (char c : authority.substr(1, close - 1))
      if (!IsHex(c) && c != ':' && c != '.') return false;
    host = authority.substr(0, close + 1);
    const std::string after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return false;
      port = after.substr(1);
      if (port.empty()) return false;
    }
  } else if (const size_t colon = authority.rfind(':'); colon != std::string::npos) {
    // Splits at the last colon; in "a:b:80" the host "a:b" keeps a colon and is refused below.
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty()) return false;
  }
  if (host.empty()) return false;
  if (host.front() != '[' && !WellFormedPart(host, "-._~")) return false;
  if (!port.empty()) {
    // The length limit comes before stoi, so at most 99999 is converted and it cannot overflow.
    if (port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    if (std::stoi(port) > 65535) return false;
  }
  return WellFormedPart(rest, "-._~!$&'()*+,;=:@/?#");
}

std::string LoadableObject::BytesToString(int64_t current, int64_t total) {
  static constexpr const char* kUnits[] = {"b", "Kb", "Mb", "Gb"};
  constexpr int largest = 3;
  int power = 0;
  double scale = 1;
  // Whole powers of 1024, counted exactly; past Gb the numbers grow instead.
  for (int64_t rest = total; rest >= 1024 && power < largest; rest /= 1024) {
    ++power;
    scale *= 1024;
  }
  return TwoDecimals(static_cast<double>(current) / scale) + "/" + TwoDecimals(static_cast<double>(total) / scale) +
         " " + kUnits[power];
}

LoadableObject::LoadableEnumerator::LoadableEnumerator(engine::EnumeratorPtr instruction_, std::string identifier)
    : LoadableObject(std::move(identifier)), instruction(std::move(instruction_)) {}

// Does not measure the work: at game time 4 the product 1.2 gives 0.2, and the value drops back to
// 0 after each cycle.
float LoadableObject::LoadableEnumerator::progress() {
  const float cycles = engine::Time::time() * 0.3f;
  return cycles - std::floor(cycles);
}

}  // namespace QEV
