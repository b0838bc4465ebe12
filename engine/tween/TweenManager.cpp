// The one owner of every tween: a pool of slots checked by generation, stepped
// once a frame at the world's late hook.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/Lifecycle.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/tween/Driver.h"

namespace engine::tween {

struct Access {
  static Tween Make(uint32_t index, uint32_t generation) {
    Tween t;
    t.index_ = index;
    t.generation_ = generation;
    return t;
  }
  static Sequence MakeSequence(uint32_t index, uint32_t generation) {
    Sequence s;
    s.index_ = index;
    s.generation_ = generation;
    return s;
  }
  static uint32_t Index(const Tween& t) { return t.index_; }
  static uint32_t Generation(const Tween& t) { return t.generation_; }
};

namespace {

// The clock's own tolerance, so that a tween ends on the frame its duration
// says, as waits and animations do.
constexpr double kEpsilon = Time::kTolerance;

enum class Kind : uint8_t { Tweener, Sequence, Call };

// Shared, so that a callback that kills its own tween runs to its end.
using Callback = std::shared_ptr<const std::function<void()>>;

Callback Wrap(std::function<void()> fn) {
  return fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
}

// One entry of a sequence's timeline: a nested tween or a callback.
struct Item {
  double position = 0;
  uint32_t child = 0;  // slot of the nested tween; 0 for a callback
  Callback callback;
  bool done = false;  // the callback ran, or the child reached its end, in this loop
};

// What a running tweener's step reads (the step's checks, its target, its
// place in time, its driver) fills the first cache line, which is where each
// node starts; the rest is read when a tween starts, ends, delays, nests or
// is looked for.
struct alignas(64) Node {
  uint32_t generation = 1;
  uint32_t parent = 0;  // the sequence that runs this tween
  int loops = 1;
  int bornFrame = 0;
  std::unique_ptr<detail::Driver> driver;
  double duration = 0;  // one loop; the speed until start for speed-based tweens
  double elapsed = 0;
  Ref<Object> target;
  double delay = 0;
  Kind kind = Kind::Tweener;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool alive : 1 = false;
  bool ignoreTimeScale : 1 = false;
  bool paused : 1 = false;
  bool started : 1 = false;
  bool hasTarget : 1 = false;
  bool hasLink : 1 = false;
  bool hasUpdate : 1 = false;  // onUpdate is set
  bool speedBased = false;
  // The first cache line ends here.
  double delayElapsed = 0;
  Ref<Object> link;
  Callback onUpdate, onComplete;
  Callback onStart;
  Ref<SceneObject> owner;  // the scene object of a component target
  std::string id;
  std::vector<Item> items;
  double lastPosition = 0;
};
static_assert(offsetof(Node, delayElapsed) <= 64, "the step's fields fill one cache line");

// The slots, in blocks that never move (a callback may make tweens while
// the step holds a slot), each block one run of memory so that the step
// walks slots in order.
class NodeStore {
 public:
  NodeStore() { emplace_back(); }  // slot 0 stays unused
  size_t size() const { return size_; }
  Node& operator[](size_t index) { return blocks_[index / kBlock][index % kBlock]; }
  void emplace_back() {
    if (size_ % kBlock == 0) blocks_.push_back(std::make_unique<Node[]>(kBlock));
    ++size_;
  }

 private:
  static constexpr size_t kBlock = 256;
  std::vector<std::unique_ptr<Node[]>> blocks_;
  size_t size_ = 0;
};

struct Entry {
  uint32_t index;
  uint32_t generation;
};

struct Pool {
  NodeStore nodes;
  std::vector<uint32_t> free;
  std::vector<Entry> order;        // top-level tweens in creation order
  std::vector<Node> graveyard;     // released contents, freed when no call can still run in them
  int capacityTweeners = 200;
  int capacitySequences = 50;
  int tweeners = 0;
  int sequences = 0;
  int stepDepth = 0;

  Pool() {
    World::AddHook(World::Hook::Late, [] { Step(); });
  }
  static void Step();
};

Pool& pool() {
  static Pool* instance = new Pool();  // tweens may be touched from static destructors
  return *instance;
}

Node* Find(uint32_t index, uint32_t generation) {
  Pool& p = pool();
  if (index == 0 || index >= p.nodes.size()) return nullptr;
  Node& n = p.nodes[index];
  return n.alive && n.generation == generation ? &n : nullptr;
}

Node* Find(const Tween& t) { return Find(Access::Index(t), Access::Generation(t)); }

bool Same(const Node& n, uint32_t generation) { return n.alive && n.generation == generation; }

void Call(Callback fn) {
  if (fn) Lifecycle::Guard(*fn);
}

void GrowIfFull(Kind kind) {
  Pool& p = pool();
  int& count = kind == Kind::Sequence ? p.sequences : p.tweeners;
  int& capacity = kind == Kind::Sequence ? p.capacitySequences : p.capacityTweeners;
  if (++count <= capacity) return;
  capacity *= 2;
  Log::Info("Tween capacity raised to " + std::to_string(p.capacityTweeners) + " tweeners and " +
            std::to_string(p.capacitySequences) + " sequences");
}

uint32_t Allocate(Kind kind) {
  Pool& p = pool();
  uint32_t index;
  if (!p.free.empty()) {
    index = p.free.back();
    p.free.pop_back();
  } else {
    index = static_cast<uint32_t>(p.nodes.size());
    p.nodes.emplace_back();
  }
  Node& n = p.nodes[index];
  n.alive = true;
  n.kind = kind;
  n.bornFrame = Time::frameCount();
  if (kind != Kind::Tweener) n.ease = Ease::Linear;
  p.order.push_back({index, n.generation});
  GrowIfFull(kind);
  return index;
}

void Release(uint32_t index) {
  Pool& p = pool();
  Node& n = p.nodes[index];
  if (!n.alive) return;
  for (auto& item : n.items)
    if (item.child) Release(item.child);
  (n.kind == Kind::Sequence ? p.sequences : p.tweeners) -= 1;
  const uint32_t next = n.generation + 1 == 0 ? 1 : n.generation + 1;
  // A callback of this tween may be running right now: its contents live on
  // until the step is over.
  p.graveyard.push_back(std::move(n));
  n = Node{};
  n.generation = next;
  p.free.push_back(index);
}

bool TargetsAlive(const Node& n) {
  if (n.hasTarget && !n.target) return false;
  if (n.hasLink && !n.link) return false;
  return true;
}

double LoopLength(const Node& n) { return n.duration; }

double TotalLength(const Node& n) {
  if (n.loops < 0) return std::numeric_limits<double>::infinity();
  return n.duration * n.loops;
}

struct LoopPlace {
  long loop = 0;
  double local = 0;  // seconds into the loop, as the loop runs (a yo-yo's odd loops run back)
};

// Which loop `elapsed` falls in and where inside it.
LoopPlace PlaceOf(const Node& n, double elapsed) {
  const double length = LoopLength(n);
  if (length <= 0) return {};
  LoopPlace place;
  if (elapsed >= TotalLength(n) - kEpsilon) {
    place = {n.loops - 1, length};
  } else {
    place.loop = static_cast<long>(std::floor(elapsed / length));
    place.local = elapsed - place.loop * length;
  }
  if (n.loopType == LoopType::YoYo && place.loop % 2 == 1) place.local = length - place.local;
  return place;
}

void ApplyTweener(Node& n, double elapsed) {
  if (!n.driver) return;
  const double length = LoopLength(n);
  float progress = 1;
  if (length > 0) progress = static_cast<float>(PlaceOf(n, elapsed).local / length);
  else if (n.loopType == LoopType::YoYo && n.loops > 0 && n.loops % 2 == 0) progress = 0;
  n.driver->Apply(Evaluate(n.ease, progress));
}

// Starts a tween: reads its start value, fixes a speed-based length, calls
// OnStart. False when that call ended it.
bool Start(uint32_t index) {
  Node& n = pool().nodes[index];
  const uint32_t generation = n.generation;
  n.started = true;
  if (n.driver) {
    n.driver->Capture();
    if (n.speedBased) {
      const double speed = n.duration;
      n.duration = speed > 0 ? n.driver->Distance() / speed : 0;
    }
  }
  Call(n.onStart);
  return Same(n, generation);
}

bool ChildrenAlive(const Node& seq) {
  for (auto& item : seq.items)
    if (item.child && !TargetsAlive(pool().nodes[item.child])) return false;
  return true;
}

double ChildLength(const Node& child) { return child.delay + TotalLength(child); }

// Runs a sequence's timeline forward from `from` to `to` (seconds inside one
// loop): nested tweens start, move and end, callbacks fire as they are passed.
// False when the sequence ended on the way.
bool RunForward(uint32_t seqIndex, double to) {
  Pool& p = pool();
  Node& seq = p.nodes[seqIndex];
  const uint32_t generation = seq.generation;
  for (size_t i = 0; i < seq.items.size(); ++i) {
    Item& item = seq.items[i];
    if (item.done || item.position > to + kEpsilon) continue;
    if (!item.child) {
      item.done = true;
      Call(item.callback);
      if (!Same(seq, generation)) return false;
      continue;
    }
    Node& child = p.nodes[item.child];
    const double local = std::min(to - item.position, ChildLength(child)) - child.delay;
    if (local < -kEpsilon) continue;
    if (!child.started) Start(item.child);
    if (!Same(seq, generation)) return false;
    if (!TargetsAlive(child)) {
      Release(seqIndex);
      return false;
    }
    child.elapsed = std::max(0.0, local);
    ApplyTweener(child, child.elapsed);
    Call(child.onUpdate);
    if (!Same(seq, generation)) return false;
    if (child.elapsed >= TotalLength(child) - kEpsilon) {
      item.done = true;
      Call(child.onComplete);
      if (!Same(seq, generation)) return false;
    }
  }
  return true;
}

// Runs the timeline back to `to` (the return leg of a yo-yo); no callbacks.
bool RunBackward(uint32_t seqIndex, double to) {
  Pool& p = pool();
  Node& seq = p.nodes[seqIndex];
  for (size_t i = seq.items.size(); i-- > 0;) {
    Item& item = seq.items[i];
    if (!item.child) continue;
    Node& child = p.nodes[item.child];
    if (!child.started) continue;
    if (!TargetsAlive(child)) {
      Release(seqIndex);
      return false;
    }
    const double local = std::clamp(to - item.position - child.delay, 0.0, TotalLength(child));
    if (local == child.elapsed) continue;
    child.elapsed = local;
    item.done = false;
    ApplyTweener(child, local);
  }
  return true;
}

// Puts every started child back at its start for the next loop.
bool Rewind(uint32_t seqIndex) {
  for (auto& item : pool().nodes[seqIndex].items) item.done = false;
  return RunBackward(seqIndex, 0);
}

// Moves a sequence's timeline from total time `from` to `to`, loop by loop.
bool RunSequence(uint32_t seqIndex, double from, double to) {
  Node& seq = pool().nodes[seqIndex];
  const double length = seq.duration;
  if (length <= 0) return RunForward(seqIndex, 0);
  to = std::min(to, TotalLength(seq));
  long loop = PlaceOf(seq, from).loop;
  const LoopPlace target = PlaceOf(seq, to);
  const long last = target.loop;
  while (true) {
    const bool backward = seq.loopType == LoopType::YoYo && loop % 2 == 1;
    const double local = loop == last ? target.local : (backward ? 0 : length);
    if (!(backward ? RunBackward(seqIndex, local) : RunForward(seqIndex, local))) return false;
    if (loop == last) return true;
    ++loop;
    if (seq.loopType == LoopType::Restart && !Rewind(seqIndex)) return false;
    if (seq.loopType == LoopType::YoYo && loop % 2 == 0)  // forward again: callbacks run again
      for (auto& item : seq.items)
        if (!item.child) item.done = false;
  }
}

// One step of a top-level tween by `dt` seconds of its own time.
void Advance(uint32_t index, double dt) {
  Pool& p = pool();
  Node& n = p.nodes[index];
  const uint32_t generation = n.generation;
  if (!TargetsAlive(n) || (n.kind == Kind::Sequence && !ChildrenAlive(n))) {
    Release(index);
    return;
  }
  // No delay (most tweens): nothing past the first line need be read.
  if (n.delay > 0 && n.delayElapsed < n.delay) {
    n.delayElapsed += dt;
    if (n.delayElapsed < n.delay - kEpsilon) return;
    dt = std::max(0.0, n.delayElapsed - n.delay);
    n.delayElapsed = n.delay;
  }
  if (!n.started && !Start(index)) return;
  if (!TargetsAlive(n)) {
    Release(index);
    return;
  }
  const double before = n.elapsed;
  n.elapsed = std::min(n.elapsed + dt, TotalLength(n));
  if (n.kind == Kind::Sequence) {
    if (!RunSequence(index, before, n.elapsed)) return;
  } else {
    ApplyTweener(n, n.elapsed);
  }
  if (n.hasUpdate) Call(n.onUpdate);
  if (!Same(n, generation)) return;
  if (n.elapsed >= TotalLength(n) - kEpsilon) {
    Call(n.onComplete);
    if (Same(n, generation)) Release(index);
  }
}

void Pool::Step() {
  Pool& p = pool();
  ++p.stepDepth;
  const int frame = Time::frameCount();
  const size_t count = p.order.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry e = p.order[i];
    Node& n = p.nodes[e.index];
    if (!Same(n, e.generation) || n.parent || n.paused || n.bornFrame == frame) continue;
    Advance(e.index, n.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
  std::erase_if(p.order, [&p](const Entry& e) {
    const Node& n = p.nodes[e.index];
    return !Same(n, e.generation) || n.parent;
  });
  if (--p.stepDepth == 0) p.graveyard.clear();
}

void CompleteNode(const Entry& e) {
  const uint32_t index = e.index;
  Node& n = pool().nodes[index];
  if (n.parent) return;
  if (n.loops < 0) {
    Release(index);
    return;
  }
  n.delayElapsed = n.delay;
  Advance(index, std::numeric_limits<double>::infinity());
}

// Kills (completing first when asked) without touching a tween that took the
// slot over from a completion callback.
void KillNode(const Entry& e, bool complete) {
  if (complete) CompleteNode(e);
  if (Same(pool().nodes[e.index], e.generation)) Release(e.index);
}

void PauseNode(const Entry& e) { pool().nodes[e.index].paused = true; }
void PlayNode(const Entry& e) { pool().nodes[e.index].paused = false; }

bool Matches(const Node& n, ObjectId target) {
  if ((n.hasTarget && n.target.id() == target) || (n.owner.id() == target && n.hasTarget) ||
      (n.hasLink && n.link.id() == target))
    return true;
  for (auto& item : n.items)
    if (item.child && Matches(pool().nodes[item.child], target)) return true;
  return false;
}

// Calls `fn` on every live top-level tween that `pick` accepts; returns how many.
template <class Pick, class Fn>
int ForEachTop(Pick pick, Fn fn) {
  Pool& p = pool();
  std::vector<Entry> chosen;
  for (const Entry& e : p.order) {
    const Node& n = p.nodes[e.index];
    if (Same(n, e.generation) && !n.parent && pick(n)) chosen.push_back(e);
  }
  ++p.stepDepth;
  int touched = 0;
  for (const Entry& e : chosen)
    if (Same(p.nodes[e.index], e.generation)) {
      fn(e);
      ++touched;
    }
  if (--p.stepDepth == 0) p.graveyard.clear();
  return touched;
}

// Changes a tween's set-up; only before it starts for what fixes its timing.
template <class Fn>
void Configure(const Tween& t, Fn fn) {
  if (Node* n = Find(t)) fn(*n);
}

}  // namespace

// ---- handles ---------------------------------------------------------------

bool Tween::IsActive() const { return Find(*this) != nullptr; }

bool Tween::IsPlaying() const {
  const Node* n = Find(*this);
  return n && !n->paused;
}

Tween Tween::SetEase(Ease ease) const {
  Configure(*this, [ease](Node& n) {
    if (n.kind == Kind::Tweener) n.ease = ease;
  });
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  Configure(*this, [&](Node& n) {
    if (n.started) return;
    n.loops = loops < 0 ? -1 : std::max(1, loops);
    if (n.parent && n.loops < 0) n.loops = 1;
    n.loopType = type;
  });
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  Configure(*this, [seconds](Node& n) {
    if (!n.started) n.delay = std::max(0.0f, seconds);
  });
  return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) const {
  Configure(*this, [ignore](Node& n) { n.ignoreTimeScale = ignore; });
  return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
  Configure(*this, [speedBased](Node& n) {
    if (!n.started && n.kind == Kind::Tweener) n.speedBased = speedBased;
  });
  return *this;
}

Tween Tween::SetId(std::string id) const {
  Configure(*this, [&id](Node& n) { n.id = std::move(id); });
  return *this;
}

Tween Tween::SetLink(const Object* object) const {
  Configure(*this, [object](Node& n) {
    n.hasLink = object != nullptr;
    n.link = Ref<Object>(const_cast<Object*>(object));
  });
  return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
  Configure(*this, [&callback](Node& n) { n.onStart = Wrap(std::move(callback)); });
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  Configure(*this, [&callback](Node& n) {
    n.onUpdate = Wrap(std::move(callback));
    n.hasUpdate = n.onUpdate != nullptr;
  });
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  Configure(*this, [&callback](Node& n) { n.onComplete = Wrap(std::move(callback)); });
  return *this;
}

void Tween::Pause() const {
  Configure(*this, [](Node& n) { n.paused = true; });
}

void Tween::Play() const {
  Configure(*this, [](Node& n) { n.paused = false; });
}

void Tween::Kill(bool complete) const {
  const Node* n = Find(*this);
  if (!n || n->parent) return;
  ForEachTop([n](const Node& other) { return &other == n; },
             [complete](const Entry& e) { KillNode(e, complete); });
}

void Tween::Complete() const {
  const Node* n = Find(*this);
  if (n) ForEachTop([n](const Node& other) { return &other == n; }, CompleteNode);
}

float Tween::Duration() const {
  const Node* n = Find(*this);
  return n && !(n->speedBased && !n->started) ? static_cast<float>(n->duration) : 0.0f;
}

float Tween::Elapsed() const {
  const Node* n = Find(*this);
  return n ? static_cast<float>(n->elapsed) : 0.0f;
}

// ---- sequences -------------------------------------------------------------

namespace {

Node* OpenSequence(const Sequence& s) {
  Node* seq = Find(s);
  if (!seq) return nullptr;
  if (seq->started) {
    Log::Error("A running tween sequence cannot take more tweens");
    return nullptr;
  }
  return seq;
}

void AddAt(const Sequence& s, double position, const Tween& tween) {
  Node* seq = OpenSequence(s);
  if (!seq) return;
  Node* child = Find(tween);
  if (!child) return;
  if (child == seq || child->kind == Kind::Sequence || child->parent || child->started) {
    Log::Error("A tween sequence takes only tweens that have not started and are in no other sequence");
    return;
  }
  child->parent = Access::Index(s);
  if (child->loops < 0) child->loops = 1;
  child->speedBased = false;
  seq->items.push_back({position, Access::Index(tween), nullptr, false});
  seq->lastPosition = position;
  seq->duration = std::max(seq->duration, position + ChildLength(*child));
}

void AddCallbackAt(const Sequence& s, double position, std::function<void()> callback) {
  Node* seq = OpenSequence(s);
  if (!seq) return;
  seq->items.push_back({position, 0, Wrap(std::move(callback)), false});
  seq->lastPosition = position;
  seq->duration = std::max(seq->duration, position);
}

double EndOf(const Sequence& s) {
  const Node* seq = Find(s);
  return seq ? seq->duration : 0;
}

double LastOf(const Sequence& s) {
  const Node* seq = Find(s);
  return seq ? seq->lastPosition : 0;
}

}  // namespace

Sequence Sequence::Append(Tween tween) const {
  AddAt(*this, EndOf(*this), tween);
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  AddAt(*this, LastOf(*this), tween);
  return *this;
}

Sequence Sequence::Insert(float position, Tween tween) const {
  AddAt(*this, std::max(0.0f, position), tween);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (Node* seq = OpenSequence(*this)) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  AddCallbackAt(*this, EndOf(*this), std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float position, std::function<void()> callback) const {
  AddCallbackAt(*this, std::max(0.0f, position), std::move(callback));
  return *this;
}

Sequence NewSequence() {
  const uint32_t index = Allocate(Kind::Sequence);
  return Access::MakeSequence(index, pool().nodes[index].generation);
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  const uint32_t index = Allocate(Kind::Call);
  Node& n = pool().nodes[index];
  n.duration = std::max(0.0f, delay);
  n.onComplete = Wrap(std::move(callback));
  n.ignoreTimeScale = ignoreTimeScale;
  return Access::Make(index, n.generation);
}

Tween detail::Make(std::unique_ptr<Driver> driver, float duration, const Object* target, Ease ease) {
  const uint32_t index = Allocate(Kind::Tweener);
  Node& n = pool().nodes[index];
  n.driver = std::move(driver);
  n.duration = std::max(0.0f, duration);
  n.ease = ease;
  if (target) {
    n.hasTarget = true;
    n.target = Ref<Object>(const_cast<Object*>(target));
    if (auto* component = dynamic_cast<const Component*>(target)) n.owner = Ref<SceneObject>(&component->gameObject());
  }
  return Access::Make(index, n.generation);
}

// ---- the whole library -----------------------------------------------------

int Kill(const Object* target, bool complete) {
  if (!target) return 0;
  const ObjectId id = target->id();
  return ForEachTop([id](const Node& n) { return Matches(n, id); },
                    [complete](const Entry& e) { KillNode(e, complete); });
}

int Complete(const Object* target) {
  if (!target) return 0;
  const ObjectId id = target->id();
  return ForEachTop([id](const Node& n) { return Matches(n, id); }, CompleteNode);
}

int Pause(const Object* target) {
  if (!target) return 0;
  const ObjectId id = target->id();
  return ForEachTop([id](const Node& n) { return Matches(n, id); },
                    PauseNode);
}

int Play(const Object* target) {
  if (!target) return 0;
  const ObjectId id = target->id();
  return ForEachTop([id](const Node& n) { return Matches(n, id); },
                    PlayNode);
}

int KillById(const std::string& id, bool complete) {
  return ForEachTop([&id](const Node& n) { return n.id == id; },
                    [complete](const Entry& e) { KillNode(e, complete); });
}

int CompleteById(const std::string& id) {
  return ForEachTop([&id](const Node& n) { return n.id == id; }, CompleteNode);
}

int PauseAll() {
  return ForEachTop([](const Node& n) { return !n.paused; }, PauseNode);
}

int PlayAll() {
  return ForEachTop([](const Node& n) { return n.paused; }, PlayNode);
}

int KillAll(bool complete) {
  return ForEachTop([](const Node&) { return true; }, [complete](const Entry& e) { KillNode(e, complete); });
}

std::vector<Tween> PausedTweens() {
  std::vector<Tween> out;
  Pool& p = pool();
  for (const Entry& e : p.order) {
    const Node& n = p.nodes[e.index];
    if (Same(n, e.generation) && !n.parent && n.paused) out.push_back(Access::Make(e.index, e.generation));
  }
  return out;
}

int ActiveCount() {
  return ForEachTop([](const Node&) { return true; }, [](const Entry&) {});
}

void SetCapacity(int tweeners, int sequences) {
  Pool& p = pool();
  p.capacityTweeners = std::max(1, tweeners);
  p.capacitySequences = std::max(1, sequences);
  p.order.reserve(static_cast<size_t>(p.capacityTweeners + p.capacitySequences));
  p.graveyard.reserve(static_cast<size_t>(p.capacityTweeners));
}

}  // namespace engine::tween
