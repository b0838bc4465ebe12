#include "engine/core/CachedCast.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/SlabPool.h"
#include "engine/core/Time.h"
#include "engine/objects/Lifecycle.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Shapes that moved less than this against their body keep their fixtures, so
// float noise of the transform round trip never restarts a contact.
constexpr float kShapeTolerance = 1e-4f;
constexpr float kFarRay = 1e6f;

// A shape in its body's frame: what the fixtures are made from.
struct BodyShape {
  Collider2D::Shape::Kind kind = Collider2D::Shape::Kind::Polygon;
  std::vector<b2Vec2> points;
  float radius = 0;
  bool trigger = false;
  bool valid = false;

  bool Near(const BodyShape& o) const {
    if (kind != o.kind || trigger != o.trigger || valid != o.valid || points.size() != o.points.size()) return false;
    if (std::fabs(radius - o.radius) > kShapeTolerance) return false;
    for (size_t i = 0; i < points.size(); ++i)
      if (std::fabs(points[i].x - o.points[i].x) > kShapeTolerance ||
          std::fabs(points[i].y - o.points[i].y) > kShapeTolerance)
        return false;
    return true;
  }
};

struct ColliderRecord;

using PairKey = std::pair<uint64_t, uint64_t>;

struct PairState {
  Ref<Collider2D> a, b;  // a is the older collider
  // Their records while in the world (null once one retires).
  ColliderRecord* ra = nullptr;
  ColliderRecord* rb = nullptr;
  int fixtureContacts = 0;  // touching contacts that Box2D reports
  // The engine's search that last found them overlapping as triggers of two
  // bodies Box2D does not pair; they overlap so while it is the last one.
  uint64_t extraSearch = 0;
  bool reported = false;
  bool trigger = false;
};

// Ordered, so that contacts are told in the order of the colliders' creation.
using PairMap = std::map<PairKey, PairState>;

// The other side of one of a collider's pairs, and the pair in the map (map
// entries stay put while others come and go).
struct Partner {
  uint64_t serial;
  PairMap::iterator pair;
};

// A body and the transform it follows, with the pose last exchanged. The
// step reads those of every moving body: kept in slabs.
struct BodyRecord {
  ENGINE_SLAB_ALLOCATED
  b2Body* body = nullptr;
  Ref<Transform> transform;
  b2Vec2 position{0, 0};
  float degrees = 0;
  // A rigid body's record (a collider's own static body uses none of these):
  // its place in enabling order, whether its transform moved since the last
  // exchange, and the colliders riding on it.
  uint64_t serial = 0;
  bool dirty = false;
  bool retired = false;  // its rigid body left; freed once no sync holds it
  size_t liveIndex = 0;  // its place among the live bodies
  // The step that last carried it to its pose by a velocity (its fixtures'
  // boxes in the broad phase then span the whole move); 0 after a jump.
  uint64_t sweptStep = 0;
  std::vector<ColliderRecord*> riders;
};

struct alignas(64) ColliderRecord {
  // What each step reads of many records comes first (a pair search, the
  // contacts told, the moves heard of), so that it is one or two cache lines.
  Ref<Collider2D> collider;
  uint64_t serial = 0;
  // Its object's layer, read while the layers stand as they were then (0:
  // never read, or since it left the world).
  mutable uint64_t layerRead = 0;
  mutable int layer = 0;
  bool attached = false;
  bool dirty = false;  // to be brought in line at the next sync
  bool retired = false;  // its collider left; freed once no sync holds it
  bool loggedInvalid = false;
  // The components that hear of its contacts (contact handlers on its object
  // and on its rigid body's, in order), while the components, the hierarchy
  // and the rigid bodies stand as they were when it was listed.
  struct Receivers {
    uint64_t components = 0, hierarchy = 0, bodies = 0;
    // How many are listed, and how many of them were seen not to take stays
    // (their class keeps the interface's own): with the versions above, all
    // that a contact nobody hears reads, in the record's first cache line.
    uint32_t count = 0, unheard = 0;
    std::vector<Ref<Component>> list;
    // Which ones take no stays; `built` tells one listing from the next.
    std::vector<bool> staysUnheard;
    uint64_t built = 0;
  };
  Receivers receivers;
  Ref<Rigidbody2D> rigidbody;  // the body it rides on, or null for its own
  b2Body* body = nullptr;
  BodyRecord* ridesOn = nullptr;  // the rigid body's record, while attached to one
  std::unique_ptr<BodyRecord> ownBody;  // a static body when no rigid body
  std::vector<b2Fixture*> fixtures;
  BodyShape shape;
  Transform* watched = nullptr;  // the collider's transform
  // The partners of its pairs, so that its own contacts are found without a
  // look at every pair, and one pair without a search of the map.
  std::vector<Partner> partners;
  // The hierarchy and rigid bodies its body was last looked for under: a
  // move alone does not make it look again.
  uint64_t resolvedHierarchy = 0, resolvedBodies = 0;
  // What the shape was last made from; while it holds, the shape stands.
  struct Key {
    uint32_t version = 0;
    Vector3 scale, position, framePosition;
    float degrees = 0, frameDegrees = 0;
    bool operator==(const Key&) const = default;
  };
  Key key;
  bool keyed = false;
};


// A kinematic body whose transform moved since the last step, carried there
// by this step.
struct Drive {
  BodyRecord* record;
  b2Vec2 position;
  float angle;
};

enum class ContactKind { Enter, Stay, Exit };

struct ContactEvent {
  ContactKind kind;
  PairKey key;
  Ref<Collider2D> a, b;
  bool trigger;
  ColliderRecord* ra;
  ColliderRecord* rb;
};

ColliderRecord* RecordOf(const b2Fixture* fixture) {
  return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

PairKey KeyOf(const ColliderRecord& x, const ColliderRecord& y) {
  return x.serial < y.serial ? PairKey{x.serial, y.serial} : PairKey{y.serial, x.serial};
}

// Asked for every pair the broad phase finds: the record keeps the answer.
int LayerOf(const ColliderRecord& r) {
  if (r.layerRead == SceneObject::layersVersion()) return r.layer;
  Collider2D* c = r.collider.get();
  if (!c) return 0;
  r.layer = std::clamp(c->gameObject().layer(), 0, 31);
  r.layerRead = SceneObject::layersVersion();
  return r.layer;
}

bool InMask(int layer, int32_t mask) { return (static_cast<uint32_t>(mask) >> layer) & 1u; }

// A uniform grid of fixtures' boxes, so that a query reads a cell or a few
// instead of walking Box2D's tree. The point queries keep one of every
// fixture (their boxes grown by the slop of Box2D's point query), built at
// the first query after any change to where a fixture stands: a look that
// asks for every clickable thing on screen is then linear in their number.
// The kinematic trigger search keeps one of the static fixtures and one of
// the kinematic ones. The fixtures spanning many cells (or of no finite box)
// are checked by every query instead.
struct FixtureGrid {
  struct Entry {
    b2AABB box;
    b2Fixture* fixture;
  };
  uint64_t builtAt = 0;  // the shapes' version it holds (0: never built)
  b2AABB bounds{};  // around every entry in a cell
  float cell = 1;
  int columns = 0, rows = 0;
  std::vector<uint32_t> starts;  // each cell's first entry, then the end
  std::vector<Entry> entries;
  std::vector<Entry> oversized;
  // Kept between builds, so that a build allocates nothing once grown.
  std::vector<Entry> all;
  std::vector<float> extents;
  struct Span {
    int x0, y0, x1, y1;
  };
  std::vector<Span> spans;
  std::vector<uint32_t> cursors;
};

// A fixture spanning more cells than this on a side is checked by every
// query instead of being listed in each cell.
constexpr int kOversizedCells = 4;
// At most this many cells a fixture.
constexpr int kCellsPerFixture = 2;

int CellOf(float at, float origin, float cell, int count) {
  const float index = std::floor((at - origin) / cell);
  return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(count - 1)));
}

bool Finite(const b2AABB& box) {
  return std::isfinite(box.lowerBound.x) && std::isfinite(box.lowerBound.y) && std::isfinite(box.upperBound.x) &&
         std::isfinite(box.upperBound.y);
}

// Gathers one fixture's box, grown by `margin`, for IndexGrid; a box of no
// finite place (or size) goes to the oversized ones.
void Gather(FixtureGrid& g, b2AABB box, b2Fixture* f, float margin) {
  box.lowerBound -= b2Vec2(margin, margin);
  box.upperBound += b2Vec2(margin, margin);
  const float extent = std::max(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y);
  if (!Finite(box) || !std::isfinite(extent)) {
    g.oversized.push_back({box, f});
    return;
  }
  g.all.push_back({box, f});
  g.extents.push_back(extent);
}

void ClearGrid(FixtureGrid& g) {
  g.all.clear();
  g.extents.clear();
  g.entries.clear();
  g.oversized.clear();
}

// Puts the gathered entries (g.all, with their extents) in cells, but for
// the oversized ones. Cells are about as wide as the median fixture, so that
// one holds a few fixtures whatever their number.
void IndexGrid(FixtureGrid& g) {
  g.columns = g.rows = 0;
  if (g.all.empty()) return;
  auto middle = g.extents.begin() + static_cast<std::ptrdiff_t>(g.extents.size() / 2);
  std::nth_element(g.extents.begin(), middle, g.extents.end());
  float cell = std::max(*middle, 4 * b2_linearSlop);
  // The fixtures of a cell's size or a few stay in cells; the grid spans them.
  const float oversized = kOversizedCells * cell;
  size_t kept = 0;
  b2AABB bounds = g.all[0].box;
  for (const FixtureGrid::Entry& e : g.all) {
    if (std::max(e.box.upperBound.x - e.box.lowerBound.x, e.box.upperBound.y - e.box.lowerBound.y) > oversized) {
      g.oversized.push_back(e);
      continue;
    }
    if (kept == 0) bounds = e.box;
    bounds.Combine(e.box);
    g.all[kept++] = e;
  }
  g.all.resize(kept);
  if (kept == 0) return;
  // Sparse scenes get wider cells, so that the cells stay about as many as
  // the fixtures.
  const double width = bounds.upperBound.x - bounds.lowerBound.x, height = bounds.upperBound.y - bounds.lowerBound.y;
  const double most = static_cast<double>(kCellsPerFixture) * static_cast<double>(kept);
  auto cellsAt = [&](double size) { return (std::floor(width / size) + 1) * (std::floor(height / size) + 1); };
  while (cellsAt(cell) > most) cell *= 1.5f;
  g.cell = cell;
  g.bounds = bounds;
  g.columns = static_cast<int>(std::floor(width / cell)) + 1;
  g.rows = static_cast<int>(std::floor(height / cell)) + 1;
  const b2Vec2 origin = bounds.lowerBound;
  // A counting pass, then each fixture into every cell its box touches.
  g.starts.assign(static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows) + 1, 0);
  g.spans.clear();
  for (const FixtureGrid::Entry& e : g.all) {
    const FixtureGrid::Span span{CellOf(e.box.lowerBound.x, origin.x, cell, g.columns),
                               CellOf(e.box.lowerBound.y, origin.y, cell, g.rows),
                               CellOf(e.box.upperBound.x, origin.x, cell, g.columns),
                               CellOf(e.box.upperBound.y, origin.y, cell, g.rows)};
    for (int y = span.y0; y <= span.y1; ++y)
      for (int x = span.x0; x <= span.x1; ++x) ++g.starts[static_cast<size_t>(y) * g.columns + x + 1];
    g.spans.push_back(span);
  }
  for (size_t i = 1; i < g.starts.size(); ++i) g.starts[i] += g.starts[i - 1];
  g.entries.resize(g.starts.back());
  std::vector<uint32_t>& next = g.cursors;
  next.assign(g.starts.begin(), g.starts.end() - 1);
  for (size_t i = 0; i < g.all.size(); ++i) {
    const FixtureGrid::Span& span = g.spans[i];
    for (int y = span.y0; y <= span.y1; ++y)
      for (int x = span.x0; x <= span.x1; ++x) g.entries[next[static_cast<size_t>(y) * g.columns + x]++] = g.all[i];
  }
}

// Fills the grid with every fixture that can hold a point (edges hold none).
void BuildGrid(FixtureGrid& g, b2World& world) {
  ClearGrid(g);
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      const b2Shape::Type type = f->GetType();
      if (type != b2Shape::e_circle && type != b2Shape::e_polygon) continue;
      Gather(g, f->GetAABB(0), f, b2_linearSlop);  // the tree query's own margin
    }
  }
  IndexGrid(g);
}

// The kinematic trigger search's boxes are grown by the broad phase's own
// margin: boxes only narrow down what the overlap test decides, so a wider
// one changes nothing but the work.
constexpr float kSearchMargin = b2_aabbExtension;

// Every fixture of the enabled static bodies, where it stands.
void BuildStaticGrid(FixtureGrid& g, b2World& world) {
  ClearGrid(g);
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled() || body->GetType() != b2_staticBody) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
        Gather(g, box, f, kSearchMargin);
      }
  }
  IndexGrid(g);
}

void BuildGridOf(FixtureGrid& g, const std::vector<FixtureGrid::Entry>& boxes) {
  ClearGrid(g);
  // A disabled body's fixtures are out of the broad phase: nothing finds them.
  for (const FixtureGrid::Entry& e : boxes)
    if (e.fixture->GetBody()->IsEnabled()) Gather(g, e.box, e.fixture, kSearchMargin);
  IndexGrid(g);
}

// Calls `visit(fixture)` for the entries whose boxes meet `box` (a finite
// one; a point is a box of no size), once for each cell it shares with them.
// Two boxes meet when they share a point, edges included; one with a NaN
// bound meets nothing.
bool Meets(const b2AABB& a, const b2AABB& b) {
  return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x && a.lowerBound.y <= b.upperBound.y &&
         b.lowerBound.y <= a.upperBound.y;
}

template <class Visit>
void ForEachMeeting(const FixtureGrid& g, const b2AABB& box, Visit visit) {
  for (const FixtureGrid::Entry& e : g.oversized)
    if (Meets(e.box, box)) visit(e.fixture);
  if (g.columns == 0 || !Meets(g.bounds, box)) return;
  const b2Vec2 origin = g.bounds.lowerBound;
  const int x0 = CellOf(box.lowerBound.x, origin.x, g.cell, g.columns);
  const int x1 = CellOf(box.upperBound.x, origin.x, g.cell, g.columns);
  const int y0 = CellOf(box.lowerBound.y, origin.y, g.cell, g.rows);
  const int y1 = CellOf(box.upperBound.y, origin.y, g.cell, g.rows);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t cell = static_cast<size_t>(y) * static_cast<size_t>(g.columns) + static_cast<size_t>(x);
      for (uint32_t i = g.starts[cell]; i < g.starts[cell + 1]; ++i)
        if (Meets(g.entries[i].box, box)) visit(g.entries[i].fixture);
    }
}

class State;
State& state();

class ContactCounter final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
};

class LayerFilter final : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

void TransformMoved(Transform& transform, void* note);

// Who follows a watched transform (the transform's note points here). Read
// at every move of it: kept in slabs, with the first of its colliders (most
// transforms carry one) in place.
struct Watchers {
  ENGINE_SLAB_ALLOCATED
  ColliderRecord* collider = nullptr;
  BodyRecord* body = nullptr;
  std::vector<ColliderRecord*> more;  // the colliders after the first, in order
  bool empty() const { return !collider && !body; }
};

class State {
 public:
  State() : world(b2Vec2(0, -9.81f)) {
    world.SetAllowSleeping(false);
    // Nothing here applies forces, so they stay zero: clearing them after
    // every step would only walk every body of the world twice a step.
    world.SetAutoClearForces(false);
    world.SetContactListener(&counter);
    world.SetContactFilter(&filter);
    World::AddHook(World::Hook::FixedStep, [] { PhysicsWorld2D::FixedStep(); });
    Transform::SetPoseListener(&TransformMoved);
  }

  b2World world;
  ContactCounter counter;
  LayerFilter filter;
  // The records by their component (each collider also points at its own)
  // and the colliders' by serial. A record whose component leaves is retired:
  // the lists of what changed may still hold it, so it is freed only once no
  // sync or step is under way and those lists are empty.
  std::unordered_map<const Collider2D*, std::unique_ptr<ColliderRecord>> colliders;
  std::unordered_map<uint64_t, ColliderRecord*> bySerial;
  std::unordered_map<const Rigidbody2D*, std::unique_ptr<BodyRecord>> bodies;
  std::vector<BodyRecord*> liveBodies;  // the same, for walks over every body
  std::vector<std::unique_ptr<ColliderRecord>> retiredColliders;
  std::vector<std::unique_ptr<BodyRecord>> retiredBodies;
  int busy = 0;  // entries under way (Busy)
  std::unordered_map<const Transform*, std::unique_ptr<Watchers>> watchers;
  // What changed since the last sync.
  std::vector<ColliderRecord*> dirtyColliders;
  std::vector<BodyRecord*> dirtyBodies;
  // Emptied lists kept for the next round, so that a sync allocates nothing.
  std::vector<ColliderRecord*> spareColliders;
  std::vector<BodyRecord*> spareBodies;
  std::vector<Drive> spareDrives;
  std::vector<ContactEvent> spareExits, spareEnters, spareStays;
  PairMap pairs;
  std::array<uint32_t, 32> ignored{};  // bit b of row a: layers a and b ignore each other
  uint64_t nextSerial = 1;
  uint64_t nextBodySerial = 1;
  uint64_t steps = 0;  // fixed steps run
  uint64_t searches = 0;  // the engine's trigger-pair searches run
  uint64_t bodiesVersion = 1;  // moves on as rigid bodies come, go or are doomed
  // Moves on with anything that may move, add, remove or reshape a fixture
  // (the point queries' grid is built again after).
  uint64_t shapesVersion = 1;
  // The same for the fixtures of static bodies alone (moves of the others
  // leave it), which the kinematic trigger search keeps a grid of.
  uint64_t staticShapesVersion = 1;
  FixtureGrid grid;
  FixtureGrid staticGrid, kinematicGrid;
  // The kinematic fixtures' boxes where they stand (the broad phase's box
  // may span the step's whole move), kept for the next search.
  std::vector<FixtureGrid::Entry> kinematicBoxes;
  bool queriesHitTriggers = true;

  ColliderRecord* Find(const Collider2D& c) {
    return static_cast<ColliderRecord*>(c.physicsRecord());
  }
  ColliderRecord* Find(uint64_t serial) {
    auto it = bySerial.find(serial);
    return it == bySerial.end() ? nullptr : it->second;
  }
  BodyRecord* Find(const Rigidbody2D& rb) {
    auto it = bodies.find(&rb);
    return it == bodies.end() ? nullptr : it->second.get();
  }

  void MarkDirty(ColliderRecord& r) {
    if (r.dirty || r.retired) return;
    r.dirty = true;
    dirtyColliders.push_back(&r);
  }
  void MarkDirty(BodyRecord& r) {
    if (r.dirty || r.retired) return;
    r.dirty = true;
    dirtyBodies.push_back(&r);
  }

  bool Extra(const PairState& p) const { return p.extraSearch != 0 && p.extraSearch == searches; }

  // Frees the retired records once nothing can hold them.
  void FreeRetired() {
    if (busy > 0) return;
    if (dirtyColliders.empty()) retiredColliders.clear();
    if (dirtyBodies.empty()) retiredBodies.clear();
  }

  // The pair of x and the collider of serial `other`, through x's partners
  // (a handful) instead of a search of the map.
  PairMap::iterator FindPair(const ColliderRecord& x, uint64_t other) {
    for (const Partner& partner : x.partners)
      if (partner.serial == other) return partner.pair;
    return pairs.end();
  }

  PairState& Pair(ColliderRecord& x, ColliderRecord& y) {
    if (auto it = FindPair(x, y.serial); it != pairs.end()) return it->second;
    const auto it = pairs.try_emplace(KeyOf(x, y)).first;
    PairState& p = it->second;
    const bool xFirst = x.serial < y.serial;
    p.a = xFirst ? x.collider : y.collider;
    p.b = xFirst ? y.collider : x.collider;
    p.ra = xFirst ? &x : &y;
    p.rb = xFirst ? &y : &x;
    x.partners.push_back({y.serial, it});
    y.partners.push_back({x.serial, it});
    return p;
  }

  // The pair is over: it leaves the map and its sides' partner lists.
  PairMap::iterator ErasePair(PairMap::iterator it) {
    const PairKey key = it->first;
    if (ColliderRecord* x = Find(key.first))
      std::erase_if(x->partners, [&](const Partner& p) { return p.serial == key.second; });
    if (ColliderRecord* y = Find(key.second))
      std::erase_if(y->partners, [&](const Partner& p) { return p.serial == key.first; });
    return pairs.erase(it);
  }
};

State& state() {
  // Never destroyed: colliders torn down by other statics' destructors would
  // otherwise reach a dead world.
  static State* s = new State;
  return *s;
}

// A list lent for one call from a spare kept between calls, so that a step
// allocates nothing once its lists have grown; a nested call finds the
// spare lent out and makes its own.
template <class T>
struct Borrowed {
  std::vector<T>& spare;
  std::vector<T> list;
  explicit Borrowed(std::vector<T>& spareList) : spare(spareList) { list.swap(spare); }
  ~Borrowed() {
    list.clear();
    if (spare.capacity() < list.capacity()) spare.swap(list);
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;
};

// Called before anything that may change where a fixture stands; false
// when only bodies that are not static move.
void ShapesChanged(bool staticToo = true) {
  ++state().shapesVersion;
  if (staticToo) ++state().staticShapesVersion;
}

// Held by every entry that may reach game code (a callback, a log line's
// listener): retired records stay until the outermost one is done.
struct Busy {
  Busy() { ++state().busy; }
  ~Busy() {
    --state().busy;
    state().FreeRetired();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;
};

// A watched transform's pose went stale: whoever follows it syncs next time.
void TransformMoved(Transform&, void* note) {
  State& s = state();
  auto* watchers = static_cast<Watchers*>(note);
  if (watchers->collider) s.MarkDirty(*watchers->collider);
  for (ColliderRecord* r : watchers->more) s.MarkDirty(*r);
  if (watchers->body) s.MarkDirty(*watchers->body);
}

Watchers& WatchersOf(Transform& transform) {
  std::unique_ptr<Watchers>& watchers = state().watchers[&transform];
  if (!watchers) watchers = std::make_unique<Watchers>();
  transform.Watch(watchers.get());
  return *watchers;
}

void Watch(Transform& transform, ColliderRecord& r) {
  Watchers& watchers = WatchersOf(transform);
  if (watchers.collider) {
    watchers.more.push_back(&r);
  } else {
    watchers.collider = &r;
  }
}

void Watch(Transform& transform, BodyRecord& r) { WatchersOf(transform).body = &r; }

template <class Record>
void Unwatch(Transform& transform, Record& r) {
  State& s = state();
  auto it = s.watchers.find(&transform);
  if (it == s.watchers.end()) return;
  Watchers& watchers = *it->second;
  if constexpr (std::is_same_v<Record, BodyRecord>) {
    watchers.body = nullptr;
  } else if (watchers.collider == &r) {
    // The next one takes the first place, so the order stays.
    watchers.collider = nullptr;
    if (!watchers.more.empty()) {
      watchers.collider = watchers.more.front();
      watchers.more.erase(watchers.more.begin());
    }
  } else {
    std::erase(watchers.more, &r);
  }
  if (!watchers.empty()) return;
  s.watchers.erase(it);
  transform.Unwatch();
}

void ContactCounter::BeginContact(b2Contact* contact) {
  ColliderRecord* x = RecordOf(contact->GetFixtureA());
  ColliderRecord* y = RecordOf(contact->GetFixtureB());
  if (x && y && x != y) ++state().Pair(*x, *y).fixtureContacts;
}

void ContactCounter::EndContact(b2Contact* contact) {
  ColliderRecord* x = RecordOf(contact->GetFixtureA());
  ColliderRecord* y = RecordOf(contact->GetFixtureB());
  if (!x || !y || x == y) return;
  auto it = state().FindPair(*x, y->serial);
  if (it != state().pairs.end() && it->second.fixtureContacts > 0) --it->second.fixtureContacts;
}

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  ColliderRecord* x = RecordOf(a);
  ColliderRecord* y = RecordOf(b);
  if (!x || !y) return false;
  return !((state().ignored[LayerOf(*x)] >> LayerOf(*y)) & 1u);
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// The transform's pose in the plane.
void PoseOf(const Transform& t, b2Vec2& position, float& degrees) {
  const Vector3 p = t.position();
  position = {p.x, p.y};
  degrees = t.rotationZ();
}

// Code moved the transform since the last exchange: the body jumps there.
void PullPose(BodyRecord& r) {
  Transform* t = r.transform.get();
  if (!t || !r.body) return;
  b2Vec2 position;
  float degrees;
  PoseOf(*t, position, degrees);
  if (position == r.position && degrees == r.degrees) return;
  r.position = position;
  r.degrees = degrees;
  r.sweptStep = 0;
  ShapesChanged(r.body->GetType() == b2_staticBody);
  r.body->SetTransform(position, degrees * kDegToRad);
}

// The velocity that carries one coordinate from `from` to exactly `to` in a
// step of `h` as Box2D integrates it (from + h * v), if a float one does.
bool ExactVelocity(float from, float to, float h, float& velocity) {
  const float guess = (to - from) / h;
  float up = guess, down = guess;
  for (int i = 0; i < 4; ++i) {
    for (float v : {up, down}) {
      const float moved = h * v;
      if (from + moved == to) {
        velocity = v;
        return true;
      }
    }
    up = std::nextafter(up, std::numeric_limits<float>::infinity());
    down = std::nextafter(down, -std::numeric_limits<float>::infinity());
  }
  return false;
}

// A kinematic body moved by its transform is given, for one step, the
// velocity that lands it exactly on the transform's pose, as Box2D expects
// kinematic bodies to move: its fixtures' boxes in the broad phase then stay
// put for several steps of a steady move instead of being made anew at every
// teleport. A body with a velocity of its own, or a move a step cannot make
// exactly, is put there at once instead (by the sync).
void DriveKinematicBodies(float h, std::vector<Drive>& driven) {
  State& s = state();
  for (BodyRecord* record : s.dirtyBodies) {
    if (!record->dirty || record->retired) continue;
    BodyRecord& r = *record;
    b2Body* body = r.body;
    Transform* t = r.transform.get();
    if (!t || !body || body->GetType() != b2_kinematicBody || body->GetLinearVelocity() != b2Vec2_zero ||
        body->GetAngularVelocity() != 0)
      continue;
    b2Vec2 position;
    float degrees;
    PoseOf(*t, position, degrees);
    if (position == r.position && degrees == r.degrees) continue;
    const b2Vec2 from = body->GetPosition();
    const float angle = degrees * kDegToRad, fromAngle = body->GetAngle();
    b2Vec2 v;
    float w;
    if (!ExactVelocity(from.x, position.x, h, v.x) || !ExactVelocity(from.y, position.y, h, v.y) ||
        !ExactVelocity(fromAngle, angle, h, w))
      continue;
    // Box2D clamps what a body may cover in one step.
    const b2Vec2 translation = h * v;
    const float rotation = h * w;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared || rotation * rotation > b2_maxRotationSquared)
      continue;
    body->SetLinearVelocity(v);
    body->SetAngularVelocity(w);
    r.position = position;
    r.degrees = degrees;
    r.dirty = false;
    driven.push_back({&r, position, angle});
  }
}

// After the step: the driven bodies stand where their transforms are and
// keep no velocity.
void Arrive(const std::vector<Drive>& driven) {
  State& s = state();
  for (const Drive& d : driven) {
    BodyRecord& r = *d.record;
    if (r.retired) continue;
    r.body->SetLinearVelocity(b2Vec2_zero);
    r.body->SetAngularVelocity(0);
    r.sweptStep = s.steps;
    // A contact's time of impact could have held it back.
    if (r.body->GetPosition() != d.position || r.body->GetAngle() != d.angle) {
      ShapesChanged(false);  // a kinematic body
      r.body->SetTransform(d.position, d.angle);
      r.sweptStep = 0;
    }
  }
}

// The simulation moved the body: the transform follows.
void PushPose(BodyRecord& r) {
  if (!r.body) return;
  const b2Vec2 p = r.body->GetPosition();
  const float degrees = r.body->GetAngle() / kDegToRad;
  const bool moved = p != r.position, turned = std::fabs(degrees - r.degrees) > 1e-6f;
  if (!moved && !turned) return;  // most bodies: their transforms need no look
  Transform* t = r.transform.get();
  if (!t) return;
  // Its own watchers need not hear of this move: the body stands there
  // already, and the colliders on its transform ride on it unchanged (a
  // move or turn leaves their shapes in its frame). The pose is read at
  // once below, so the next change is heard as ever.
  void* note = t->watchNote();
  t->Unwatch();
  if (moved) t->SetPosition({p.x, p.y, t->position().z});
  if (turned) t->SetRotationZ(degrees);
  t->Watch(note);
  PoseOf(*t, r.position, r.degrees);  // what the transform holds now
}

b2Body* CreateBody(b2BodyType type, const Transform& t, BodyRecord& record) {
  b2BodyDef def;
  def.type = type;
  PoseOf(t, record.position, record.degrees);
  def.position = record.position;
  def.angle = record.degrees * kDegToRad;
  ShapesChanged();
  b2Body* body = state().world.CreateBody(&def);
  record.body = body;
  record.transform = Ref<Transform>(const_cast<Transform*>(&t));
  return body;
}

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      break;
  }
  return b2_staticBody;
}

bool Collinear(const std::vector<b2Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j)
      for (size_t k = j + 1; k < p.size(); ++k)
        if (std::fabs(b2Cross(p[j] - p[i], p[k] - p[i])) > b2_linearSlop * b2_linearSlop) return false;
  return true;
}

// The collider's shape in the frame of the body it rides on.
BodyShape ShapeInFrame(const Collider2D& c, const Transform& frame) {
  const Collider2D::Shape local = c.LocalShape();
  b2Vec2 origin;
  float degrees;
  PoseOf(frame, origin, degrees);
  const b2Rot back(-degrees * kDegToRad);
  const Transform& own = c.transform();
  auto toFrame = [&](Vector2 p) {
    const Vector3 w = own.TransformPoint(p);
    return b2Mul(back, b2Vec2(w.x, w.y) - origin);
  };
  BodyShape s;
  s.kind = local.kind;
  s.trigger = c.isTrigger();
  for (Vector2 p : local.points) s.points.push_back(toFrame(p));
  switch (local.kind) {
    case Collider2D::Shape::Kind::Circle: {
      const Vector3 scale = own.lossyScale();
      s.radius = local.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
      s.valid = s.points.size() == 1 && s.radius > b2_linearSlop;
      break;
    }
    case Collider2D::Shape::Kind::Polygon: {
      // Box2D welds points closer than half a slop; count what remains.
      std::vector<b2Vec2> distinct;
      for (b2Vec2 p : s.points)
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](b2Vec2 q) { return b2DistanceSquared(p, q) < 0.25f * b2_linearSlop * b2_linearSlop; }))
          distinct.push_back(p);
      s.valid = distinct.size() >= 3 && distinct.size() <= b2_maxPolygonVertices && !Collinear(distinct);
      break;
    }
    case Collider2D::Shape::Kind::Chain: {
      int segments = 0;
      for (size_t i = 1; i < s.points.size(); ++i)
        if (b2Distance(s.points[i - 1], s.points[i]) > b2_linearSlop) ++segments;
      s.valid = segments > 0;
      break;
    }
  }
  return s;
}

bool BadPointCount(const BodyShape& s) {
  if (s.kind == Collider2D::Shape::Kind::Polygon) return s.points.size() < 3 || s.points.size() > b2_maxPolygonVertices;
  if (s.kind == Collider2D::Shape::Kind::Chain) return s.points.size() < 2;
  return false;
}

void DestroyFixtures(ColliderRecord& r) {
  if (!r.fixtures.empty()) ShapesChanged();
  for (b2Fixture* f : r.fixtures) r.body->DestroyFixture(f);
  r.fixtures.clear();
}

void CreateFixtures(ColliderRecord& r) {
  ShapesChanged();
  b2FixtureDef def;
  def.density = 1;
  def.friction = 0.4f;
  def.isSensor = r.shape.trigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  const auto& p = r.shape.points;
  switch (r.shape.kind) {
    case Collider2D::Shape::Kind::Circle: {
      b2CircleShape circle;
      circle.m_p = p[0];
      circle.m_radius = r.shape.radius;
      def.shape = &circle;
      r.fixtures.push_back(r.body->CreateFixture(&def));
      break;
    }
    case Collider2D::Shape::Kind::Polygon: {
      b2PolygonShape polygon;
      polygon.Set(p.data(), static_cast<int32>(p.size()));
      def.shape = &polygon;
      r.fixtures.push_back(r.body->CreateFixture(&def));
      break;
    }
    case Collider2D::Shape::Kind::Chain:
      for (size_t i = 1; i < p.size(); ++i) {
        if (b2Distance(p[i - 1], p[i]) <= b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(p[i - 1], p[i]);
        def.shape = &edge;
        r.fixtures.push_back(r.body->CreateFixture(&def));
      }
      break;
  }
}

// A new shape of the same kind: the fixtures change in place, so contacts
// that go on touching are not restarted.
bool UpdateFixturesInPlace(ColliderRecord& r, const BodyShape& s) {
  if (r.fixtures.size() != 1 || s.kind != r.shape.kind || s.trigger != r.shape.trigger ||
      s.kind == Collider2D::Shape::Kind::Chain)
    return false;
  ShapesChanged();
  b2Shape* shape = r.fixtures[0]->GetShape();
  if (s.kind == Collider2D::Shape::Kind::Circle) {
    auto* circle = static_cast<b2CircleShape*>(shape);
    circle->m_p = s.points[0];
    circle->m_radius = s.radius;
  } else {
    static_cast<b2PolygonShape*>(shape)->Set(s.points.data(), static_cast<int32>(s.points.size()));
  }
  r.shape = s;
  r.body->ResetMassData();
  r.body->SetTransform(r.body->GetPosition(), r.body->GetAngle());  // refreshes the broad phase
  return true;
}

// Off the world: shapes and the own body go; contacts end (not yet told).
void Detach(ColliderRecord& r) {
  if (!r.attached) return;
  DestroyFixtures(r);
  if (r.ownBody) {
    ShapesChanged();
    state().world.DestroyBody(r.ownBody->body);
    r.ownBody.reset();
  }
  if (r.ridesOn) std::erase(r.ridesOn->riders, &r);
  r.ridesOn = nullptr;
  r.body = nullptr;
  r.rigidbody.reset();
  r.shape = {};
  r.attached = false;
  r.keyed = false;
  r.layerRead = 0;
  for (const Partner& partner : r.partners) partner.pair->second.extraSearch = 0;
}

// Brings the collider's fixtures in line with its component and transform.
void Reconcile(ColliderRecord& r) {
  Collider2D* c = r.collider.get();
  if (!c || c->destroying() || !c->isActiveAndEnabled()) {
    Detach(r);
    return;
  }
  State& st = state();
  Rigidbody2D* rb = nullptr;
  if (r.attached && r.resolvedHierarchy == SceneObject::hierarchyVersion() && r.resolvedBodies == st.bodiesVersion) {
    rb = r.rigidbody.get();
  } else {
    rb = c->attachedRigidbody();
    r.resolvedHierarchy = SceneObject::hierarchyVersion();
    r.resolvedBodies = st.bodiesVersion;
  }
  if (r.attached && (rb != r.rigidbody.get() || (rb && PhysicsWorld2D::BodyOf(*rb) != r.body))) Detach(r);
  if (!r.attached) {
    r.rigidbody = Ref<Rigidbody2D>(rb);
    if (rb) {
      r.body = PhysicsWorld2D::BodyOf(*rb);
      r.ridesOn = st.Find(*rb);
      if (r.ridesOn) r.ridesOn->riders.push_back(&r);
    } else {
      r.ownBody = std::make_unique<BodyRecord>();
      r.body = CreateBody(b2_staticBody, c->transform(), *r.ownBody);
    }
    r.attached = true;
  } else if (r.ownBody) {
    PullPose(*r.ownBody);
  }
  // On its own frame a shape changes only with its scale or its settings;
  // a child of a body also when it moves against the body.
  const Transform& frame = rb ? rb->transform() : c->transform();
  ColliderRecord::Key key{c->shapeVersion(), c->transform().lossyScale(), {}, {}, 0, 0};
  if (&frame != &c->transform()) {
    key.position = c->transform().position();
    key.degrees = c->transform().rotationZ();
    key.framePosition = frame.position();
    key.frameDegrees = frame.rotationZ();
  }
  if (r.keyed && key == r.key) return;
  r.key = key;
  r.keyed = true;
  BodyShape s = ShapeInFrame(*c, frame);
  if (!s.valid) {
    // A box or circle of no size is a normal state (a panel collapsed); a
    // point list that can never make a shape is a mistake worth a line.
    if (!r.loggedInvalid && BadPointCount(s))
      Log::Error("The 2D collider on \"" + c->gameObject().name() + "\" has " + std::to_string(s.points.size()) +
                 " points, which make no shape; it touches nothing");
    r.loggedInvalid = BadPointCount(s);
    DestroyFixtures(r);
    r.shape = s;
    return;
  }
  r.loggedInvalid = false;
  if (!r.fixtures.empty() && s.Near(r.shape)) return;
  if (!r.fixtures.empty() && UpdateFixturesInPlace(r, s)) return;
  DestroyFixtures(r);
  r.shape = std::move(s);
  CreateFixtures(r);
}

// Trigger overlaps between two bodies that are not dynamic (a kinematic body
// and a static or kinematic one): Box2D does not pair those, so they are
// found here with its overlap test, among the fixtures whose boxes meet the
// kinematic fixture's box where it stands. Those are looked for in a grid
// of the static bodies' fixtures (kept while nothing static changes) and one
// of the kinematic bodies' (made at each search), or through the broad phase
// when the static grid would have to be made again for a few kinematic
// fixtures among many static bodies. Either way the boxes only narrow down
// what the overlap test decides, so the pairs found are the same.

// When the static grid is stale, it is made again only if the kinematic
// fixtures are at least one for this many bodies; fewer ask the tree.
constexpr size_t kTreeQueriesPerBody = 32;

struct TriggerSearch final : b2QueryCallback {
  State& s;
  const uint64_t search;
  b2Fixture* f = nullptr;
  TriggerSearch(State& state, uint64_t number) : s(state), search(number) {}
  bool ReportFixture(b2Fixture* g) override {
    b2Body* body = f->GetBody();
    b2Body* other = g->GetBody();
    // The fixtures' own flags first: the other body is a further read.
    if ((!f->IsSensor() && !g->IsSensor()) || other == body || other->GetType() == b2_dynamicBody) return true;
    ColliderRecord* x = RecordOf(f);
    ColliderRecord* y = RecordOf(g);
    if (!x || !y || x == y || !s.filter.ShouldCollide(f, g)) return true;
    // Found already in this search (from the other side, or through
    // another fixture of the same two colliders, or another cell).
    if (auto it = s.FindPair(*x, y->serial); it != s.pairs.end() && it->second.extraSearch == search) return true;
    if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform()))
      s.Pair(*x, *y).extraSearch = search;
    return true;
  }
};

void FindNonDynamicTriggerPairs() {
  State& s = state();
  TriggerSearch search(s, ++s.searches);
  std::vector<FixtureGrid::Entry>& kinematic = s.kinematicBoxes;
  kinematic.clear();
  for (BodyRecord* record : s.liveBodies) {
    b2Body* body = record->body;
    if (!body || body->GetType() != b2_kinematicBody) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
      kinematic.push_back({box, f});
    }
  }
  if (kinematic.empty()) return;
  const bool gridStale = s.staticGrid.builtAt != s.staticShapesVersion;
  if (gridStale && kinematic.size() * kTreeQueriesPerBody < static_cast<size_t>(s.world.GetBodyCount())) {
    for (const FixtureGrid::Entry& k : kinematic) {
      search.f = k.fixture;
      s.world.QueryAABB(&search, k.box);
    }
    return;
  }
  if (gridStale) {
    BuildStaticGrid(s.staticGrid, s.world);
    s.staticGrid.builtAt = s.staticShapesVersion;
  }
  BuildGridOf(s.kinematicGrid, kinematic);
  auto report = [&search](b2Fixture* g) { search.ReportFixture(g); };
  for (const FixtureGrid::Entry& k : kinematic) {
    search.f = k.fixture;
    // A box of no finite place is left to the broad phase, whatever it makes of it.
    if (!Finite(k.box)) {
      s.world.QueryAABB(&search, k.box);
      continue;
    }
    ForEachMeeting(s.staticGrid, k.box, report);
    ForEachMeeting(s.kinematicGrid, k.box, report);
  }
}

// The components that may hear of the collider's contacts: its object's,
// then its rigid body's object's when that is another, in their order.
void ListReceivers(const Collider2D& own, std::vector<Ref<Component>>& receivers) {
  receivers = own.gameObject().components();
  if (Rigidbody2D* rb = own.attachedRigidbody(); rb && &rb->gameObject() != &own.gameObject())
    for (const auto& c : rb->gameObject().components()) receivers.push_back(c);
}

// The contact handlers among them, as the record keeps them while nothing
// they come from changed: a contact told at every step then touches only
// the components that take it.
bool HandlersKnown(const ColliderRecord& r) {
  const ColliderRecord::Receivers& cache = r.receivers;
  return cache.components == SceneObject::componentsVersion() && cache.hierarchy == SceneObject::hierarchyVersion() &&
         cache.bodies == state().bodiesVersion;
}

const std::vector<Ref<Component>>& HandlersOf(ColliderRecord& r, const Collider2D& own) {
  ColliderRecord::Receivers& cache = r.receivers;
  if (!HandlersKnown(r)) {
    ListReceivers(own, cache.list);
    std::erase_if(cache.list, [](const Ref<Component>& ref) { return !CachedCast<IContactHandler2D>(ref.get()); });
    static uint64_t listings = 0;
    cache.built = ++listings;
    cache.staysUnheard.assign(cache.list.size(), false);
    cache.count = static_cast<uint32_t>(cache.list.size());
    cache.unheard = 0;
    cache.components = SceneObject::componentsVersion();
    cache.hierarchy = SceneObject::hierarchyVersion();
    cache.bodies = state().bodiesVersion;
  }
  return cache.list;
}

// Whether `record` is the one of `self` in the world.
bool Recorded(const ColliderRecord* record, const Ref<Collider2D>& self) {
  return record && !record->retired && record->collider == self;
}

// A side known to have no handler hears nothing, nor one known to have none
// that takes stays a stay: nothing of it need be read.
bool KnownDeaf(const ColliderRecord* record, const Ref<Collider2D>& self, bool stay) {
  return Recorded(record, self) && HandlersKnown(*record) &&
         (record->receivers.count == 0 || (stay && record->receivers.unheard == record->receivers.count));
}

// Tells one side of a pair about the other (`record`: that side's record,
// while it is in the world).
void Notify(ContactKind kind, bool trigger, const Ref<Collider2D>& self, const Ref<Collider2D>& other,
            ColliderRecord* record) {
  const bool stay = kind == ContactKind::Stay;
  if (KnownDeaf(record, self, stay)) return;
  const bool recorded = Recorded(record, self);
  Collider2D* own = self.get();
  if (!own || !other) return;
  // The components as they stand now (callbacks may add or remove some), in
  // a list kept for the next contact of the same depth.
  thread_local std::vector<std::unique_ptr<std::vector<Ref<Component>>>> lists;
  thread_local size_t depth = 0;
  if (lists.size() <= depth) lists.push_back(std::make_unique<std::vector<Ref<Component>>>());
  std::vector<Ref<Component>>& receivers = *lists[depth];
  struct Nested {
    size_t& depth;
    ~Nested() { --depth; }
  } nested{++depth};
  uint64_t listing = 0;  // the record's listing that `receivers` is a copy of
  if (recorded) {
    // Only handlers do anything below: the others need not be looked at.
    receivers = HandlersOf(*record, *own);
    listing = record->receivers.built;
  } else {
    ListReceivers(*own, receivers);
  }
  // Whether the record's listing still stands (a callback may have changed
  // what it lists), so that its i-th handler is the copy's.
  auto listed = [&] { return listing != 0 && record->receivers.built == listing && HandlersKnown(*record); };
  for (size_t i = 0; i < receivers.size(); ++i) {
    if (stay && listed() && record->receivers.staysUnheard[i]) continue;
    Component* component = receivers[i].get();
    if (!self || !other) return;  // a callback destroyed one side
    if (!component || component->destroying() || component->gameObject().destroying() ||
        !component->isActiveAndEnabled())
      continue;
    auto* handler = CachedCast<IContactHandler2D>(component);
    if (!handler) continue;
    Collider2D& o = *other.get();
    Lifecycle::Guard([&] {
      if (trigger) {
        if (kind == ContactKind::Enter) handler->OnTriggerEnter2D(o);
        if (stay) {
          detail::stayUnheard = false;
          handler->OnTriggerStay2D(o);
          if (detail::stayUnheard && listed() && !record->receivers.staysUnheard[i]) {
            record->receivers.staysUnheard[i] = true;
            ++record->receivers.unheard;
          }
        }
        if (kind == ContactKind::Exit) handler->OnTriggerExit2D(o);
        return;
      }
      Collision2D collision{other, self};
      if (kind == ContactKind::Enter) handler->OnCollisionEnter2D(collision);
      if (kind == ContactKind::Exit) handler->OnCollisionExit2D(collision);
    });
  }
}

// Compares each pair with what was last told and tells the changes: exits,
// then enters, then trigger stays. `only` limits it to one collider's pairs
// (it is leaving the world), and then there are no stays.
void DeliverContacts(uint64_t only = 0) {
  State& s = state();
  Borrowed<ContactEvent> exitList(s.spareExits), enterList(s.spareEnters), stayList(s.spareStays);
  std::vector<ContactEvent>& exits = exitList.list;
  std::vector<ContactEvent>& enters = enterList.list;
  std::vector<ContactEvent>& stays = stayList.list;
  auto look = [&](PairMap::iterator it) {
    const PairKey key = it->first;
    PairState& p = it->second;
    const bool now = p.fixtureContacts > 0 || s.Extra(p);
    if (now && !p.reported) {
      enters.push_back({ContactKind::Enter, key, p.a, p.b, false, p.ra, p.rb});
    } else if (!now && p.reported) {
      exits.push_back({ContactKind::Exit, key, p.a, p.b, p.trigger, p.ra, p.rb});
    } else if (now && p.trigger && !only) {
      stays.push_back({ContactKind::Stay, key, p.a, p.b, true, p.ra, p.rb});
    }
    return now ? std::next(it) : s.ErasePair(it);
  };
  if (only) {
    // Its pairs in the map's order, as the whole map would give them.
    const ColliderRecord* r = s.Find(only);
    std::vector<PairKey> keys;
    if (r)
      for (const Partner& partner : r->partners) keys.push_back(partner.pair->first);
    std::sort(keys.begin(), keys.end());
    for (const PairKey& key : keys)
      if (auto it = s.pairs.find(key); it != s.pairs.end()) look(it);
  } else {
    for (auto it = s.pairs.begin(); it != s.pairs.end();) it = look(it);
  }
  for (auto* list : {&exits, &enters, &stays})
    for (ContactEvent& e : *list) {
      // Most stays reach nobody (most colliders hear no stays): they need no
      // look for their pair, which then would make no difference.
      if (e.kind == ContactKind::Stay && KnownDeaf(e.ra, e.a, true) && KnownDeaf(e.rb, e.b, true)) continue;
      if (e.kind != ContactKind::Exit) {
        // A callback before this one may have ended the pair meanwhile; a
        // pair counts as told from its enter on, so its exit is told too.
        // The older side's record finds it, while that side is in the world.
        auto pair = Recorded(e.ra, e.a) ? s.FindPair(*e.ra, e.key.second) : s.pairs.find(e.key);
        if (pair == s.pairs.end()) continue;
        PairState& p = pair->second;
        if (e.kind == ContactKind::Enter) {
          if (p.reported) continue;
          p.reported = true;
          p.trigger = e.trigger = (p.a && p.a->isTrigger()) || (p.b && p.b->isTrigger());
        } else if (!p.reported) {
          continue;
        }
      }
      Notify(e.kind, e.trigger, e.a, e.b, e.ra);
      Notify(e.kind, e.trigger, e.b, e.a, e.rb);
    }
}

// The colliders on and below a rigid body's object look for their body
// again at the next sync.
void MarkRidersDirty(Rigidbody2D& rb) {
  State& s = state();
  for (const Ref<SceneObject>& object : Lifecycle::Subtree(rb.gameObject())) {
    if (!object) continue;
    for (const Ref<Component>& component : object->components())
      if (auto* collider = CachedCast<Collider2D>(component.get()))
        if (ColliderRecord* r = s.Find(*collider)) s.MarkDirty(*r);
  }
}

}  // namespace

void PhysicsWorld2D::EnableCollider(Collider2D& collider) {
  State& s = state();
  ColliderRecord* r = s.Find(collider);
  if (!r) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = Ref<Collider2D>(&collider);
    record->serial = s.nextSerial++;
    r = record.get();
    s.bySerial[r->serial] = r;
    s.colliders.emplace(&collider, std::move(record));
    collider.SetPhysicsRecord(r);
    r->watched = &collider.transform();
    Watch(*r->watched, *r);
  }
  // Made at the next sync, with what its object's builder sets meanwhile.
  s.MarkDirty(*r);
}

void PhysicsWorld2D::ColliderChanged(const Collider2D& collider) {
  if (ColliderRecord* r = state().Find(collider)) state().MarkDirty(*r);
}

void PhysicsWorld2D::DisableCollider(Collider2D& collider) {
  const Busy busy;
  ColliderRecord* r = state().Find(collider);
  if (!r || !r->attached) return;
  Detach(*r);
  DeliverContacts(r->serial);
}

void PhysicsWorld2D::ForgetCollider(Collider2D& collider) {
  const Busy busy;
  State& s = state();
  ColliderRecord* r = s.Find(collider);
  if (!r) return;
  if (r->attached) {
    Detach(*r);
    DeliverContacts(r->serial);
  }
  for (const Partner& partner : r->partners) {
    PairState& pair = partner.pair->second;
    if (pair.ra == r) pair.ra = nullptr;
    if (pair.rb == r) pair.rb = nullptr;
  }
  Unwatch(*r->watched, *r);
  r->retired = true;
  s.bySerial.erase(r->serial);
  collider.SetPhysicsRecord(nullptr);
  auto it = s.colliders.find(&collider);
  s.retiredColliders.push_back(std::move(it->second));
  s.colliders.erase(it);
}

void PhysicsWorld2D::EnableBody(Rigidbody2D& rb) {
  State& s = state();
  if (rb.body_) return;
  auto record = std::make_unique<BodyRecord>();
  record->serial = s.nextBodySerial++;
  rb.body_ = CreateBody(ToB2(rb.bodyType_), rb.transform(), *record);
  Watch(rb.transform(), *record);
  record->liveIndex = s.liveBodies.size();
  s.liveBodies.push_back(record.get());
  s.bodies.emplace(&rb, std::move(record));
  ++s.bodiesVersion;
  ApplyBodySettings(rb);
  MarkRidersDirty(rb);
}

void PhysicsWorld2D::BodyChanged(Rigidbody2D& rb) {
  State& s = state();
  if (!s.Find(rb)) return;
  ++s.bodiesVersion;
  MarkRidersDirty(rb);
}

void PhysicsWorld2D::DisableBody(Rigidbody2D& rb) {
  const Busy busy;
  State& s = state();
  if (!rb.body_) return;
  rb.velocity_ = {rb.body_->GetLinearVelocity().x, rb.body_->GetLinearVelocity().y};
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() / kDegToRad;
  // The colliders riding on it leave first; they come back on their own or
  // another body at the next step or query. Their exits are told once the
  // body is gone, since the callbacks may change anything.
  BodyRecord* record = s.Find(rb);
  std::vector<ColliderRecord*> riders = record->riders;
  std::sort(riders.begin(), riders.end(), [](ColliderRecord* x, ColliderRecord* y) { return x->serial < y->serial; });
  std::vector<uint64_t> serials;
  for (ColliderRecord* r : riders) {
    serials.push_back(r->serial);
    Detach(*r);
    s.MarkDirty(*r);
  }
  ShapesChanged();
  s.world.DestroyBody(rb.body_);
  rb.body_ = nullptr;
  record->body = nullptr;
  Unwatch(rb.transform(), *record);
  record->retired = true;
  s.liveBodies.back()->liveIndex = record->liveIndex;
  s.liveBodies[record->liveIndex] = s.liveBodies.back();
  s.liveBodies.pop_back();
  auto it = s.bodies.find(&rb);
  s.retiredBodies.push_back(std::move(it->second));
  s.bodies.erase(it);
  ++s.bodiesVersion;
  for (uint64_t rider : serials) DeliverContacts(rider);
}

void PhysicsWorld2D::ApplyBodySettings(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  if (!body) return;
  if (body->GetType() != ToB2(rb.bodyType_)) {
    ShapesChanged();
    body->SetType(ToB2(rb.bodyType_));
  }
  body->SetGravityScale(rb.gravityScale_);
  body->SetFixedRotation(rb.freezeRotation_);
  if (rb.bodyType_ == RigidbodyType2D::Static) return;
  body->SetLinearVelocity(ToB2(rb.velocity_));
  body->SetAngularVelocity(rb.angularVelocity_ * kDegToRad);
}

namespace {

// One round of a sync: takes the dirty list and brings each record still
// dirty and not retired up to date, in serial order.
template <class Record>
void SyncRound(std::vector<Record*>& dirty, std::vector<Record*>& spare, void (*bringUpToDate)(Record&)) {
  // The dirty list is taken whole; what changes meanwhile goes to the spare's
  // memory, and the spare gets this one's after.
  Borrowed<Record*> taken(spare);
  taken.list.swap(dirty);
  std::vector<Record*>& records = taken.list;
  // Moves made in creation order (most frames' tweens) list them in order
  // already: then the sort's n log n is left out.
  const auto bySerial = [](const Record* x, const Record* y) { return x->serial < y->serial; };
  if (!std::is_sorted(records.begin(), records.end(), bySerial)) std::sort(records.begin(), records.end(), bySerial);
  for (Record* r : records)
    if (r->dirty && !r->retired) {
      r->dirty = false;
      bringUpToDate(*r);
    }
}

}  // namespace

void PhysicsWorld2D::Sync() {
  const Busy busy;
  State& s = state();
  // Bodies first, in enabling order, then colliders in creation order, as if
  // all were looked at; what a log line's listener changes meanwhile is
  // taken in the next round.
  if (!s.dirtyBodies.empty()) SyncRound(s.dirtyBodies, s.spareBodies, &PullPose);
  while (!s.dirtyColliders.empty()) SyncRound(s.dirtyColliders, s.spareColliders, &Reconcile);
}

void PhysicsWorld2D::FixedStep() {
  const Busy busy;
  State& s = state();
  ++s.steps;
  const float h = Time::fixedDeltaTime();
  Borrowed<Drive> drives(s.spareDrives);
  const std::vector<Drive>& driven = drives.list;
  DriveKinematicBodies(h, drives.list);
  Sync();
  // An empty world has nothing to step, and Box2D's step reads the clock
  // several times for its profile even then.
  const bool anyBody = s.world.GetBodyCount() > 0;
  if (anyBody) s.world.Step(h, 8, 3);
  Arrive(driven);
  bool moving = false;
  for (BodyRecord* record : s.liveBodies)
    if (record->body->GetType() != b2_staticBody) {
      moving = true;
      PushPose(*record);
    }
  // A step of no time updates the contacts for the poses the step ended in,
  // so what is told after this step is what touches now.
  if (anyBody) s.world.Step(0, 8, 3);
  // The steps moved what is not static; the rest stands where it stood
  // (nothing reads the grid meanwhile).
  if (moving) ShapesChanged(false);
  FindNonDynamicTriggerPairs();
  DeliverContacts();
}

bool PhysicsWorld2D::TestPoint(const Collider2D& collider, Vector2 point) {
  Sync();
  ColliderRecord* r = state().Find(collider);
  if (!r) return false;
  return std::any_of(r->fixtures.begin(), r->fixtures.end(), [&](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

Rect PhysicsWorld2D::Bounds(const Collider2D& collider) {
  Sync();
  ColliderRecord* r = state().Find(collider);
  if (!r || r->fixtures.empty()) return {};
  // The broad phase's box of a fixture, or around the shape where it stands
  // when the box spans a move.
  const uint64_t steps = state().steps;
  auto boxOf = [r, steps](b2Fixture* f) {
    if (!r->ridesOn || r->ridesOn->sweptStep != steps || steps == 0) return f->GetAABB(0);
    b2AABB own;
    f->GetShape()->ComputeAABB(&own, r->body->GetTransform(), 0);
    return own;
  };
  b2AABB box = boxOf(r->fixtures[0]);
  for (b2Fixture* f : r->fixtures) box.Combine(boxOf(f));
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

namespace {

// The colliders that hold the point, each once, in no particular order.
void CollectAtPoint(b2Vec2 point, bool throughTree, std::vector<ColliderRecord*>& hits) {
  State& s = state();
  auto take = [&](b2Fixture* f) {
    ColliderRecord* r = RecordOf(f);
    if (r && f->TestPoint(point) && std::find(hits.begin(), hits.end(), r) == hits.end()) hits.push_back(r);
  };
  // A point of no finite place is left to the tree, whatever it makes of it.
  if (throughTree || !std::isfinite(point.x) || !std::isfinite(point.y)) {
    struct Query final : b2QueryCallback {
      decltype(take)& report;
      explicit Query(decltype(take)& f) : report(f) {}
      bool ReportFixture(b2Fixture* f) override {
        report(f);
        return true;
      }
    } query(take);
    b2AABB box;
    box.lowerBound = point - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = point + b2Vec2(b2_linearSlop, b2_linearSlop);
    s.world.QueryAABB(&query, box);
    return;
  }
  FixtureGrid& g = s.grid;
  if (g.builtAt != s.shapesVersion) {
    BuildGrid(g, s.world);
    g.builtAt = s.shapesVersion;
  }
  b2AABB at;
  at.lowerBound = at.upperBound = point;
  ForEachMeeting(g, at, take);
}

std::vector<Collider2D*> OverlapPoint(Vector2 point, int32_t layerMask, bool throughTree) {
  State& s = state();
  PhysicsWorld2D::Sync();
  // Nothing below reaches game code, so one list of hits serves every query.
  thread_local std::vector<ColliderRecord*> hits;
  hits.clear();
  CollectAtPoint(ToB2(point), throughTree, hits);
  std::erase_if(hits, [&](ColliderRecord* r) {
    Collider2D* c = r->collider.get();
    return !c || !InMask(LayerOf(*r), layerMask) || (!s.queriesHitTriggers && c->isTrigger());
  });
  std::sort(hits.begin(), hits.end(), [](ColliderRecord* x, ColliderRecord* y) {
    const float zx = x->collider->transform().position().z, zy = y->collider->transform().position().z;
    if (zx != zy) return zx < zy;
    return x->serial > y->serial;
  });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (ColliderRecord* r : hits) out.push_back(r->collider.get());
  return out;
}

}  // namespace

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, int32_t layerMask) {
  return OverlapPoint(point, layerMask, false);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAllThroughTree(Vector2 point, int32_t layerMask) {
  return OverlapPoint(point, layerMask, true);
}

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
  State& s = state();
  RaycastHit2D hit;
  const float length = direction.magnitude();
  // A ray starting inside a collider hits it where it starts.
  std::vector<Collider2D*> inside = OverlapPointAll(origin, layerMask);
  if (!inside.empty()) {
    hit.collider = Ref<Collider2D>(inside.front());
    hit.point = origin;
    hit.normal = length > 0 ? direction * (-1 / length) : Vector2{};
    return hit;
  }
  if (length <= 0 || !(distance > 0)) return hit;
  struct Ray final : b2RayCastCallback {
    int32_t mask = 0;
    bool triggers = true;
    ColliderRecord* best = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
      ColliderRecord* r = RecordOf(f);
      if (!r || !r->collider || !InMask(LayerOf(*r), mask) || (!triggers && f->IsSensor())) return -1;
      best = r;
      point = p;
      normal = n;
      fraction = t;
      return t;  // only nearer hits from here on
    }
  } ray;
  ray.mask = layerMask;
  ray.triggers = s.queriesHitTriggers;
  const float reach = std::min(distance, kFarRay);
  const b2Vec2 from = ToB2(origin), to = from + reach / length * ToB2(direction);
  s.world.RayCast(&ray, from, to);
  if (!ray.best) return hit;
  hit.collider = ray.best->collider;
  hit.point = {ray.point.x, ray.point.y};
  hit.normal = {ray.normal.x, ray.normal.y};
  hit.distance = ray.fraction * reach;
  return hit;
}

Vector2 PhysicsWorld2D::gravity() {
  const b2Vec2 g = state().world.GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(Vector2 gravity) { state().world.SetGravity(ToB2(gravity)); }
bool PhysicsWorld2D::queriesHitTriggers() { return state().queriesHitTriggers; }
void PhysicsWorld2D::SetQueriesHitTriggers(bool hit) { state().queriesHitTriggers = hit; }

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    throw std::out_of_range("Layers are 0 to 31: " + std::to_string(layerA) + ", " + std::to_string(layerB));
  }
  auto& rows = state().ignored;
  auto set = [&](int a, int b) {
    if (ignore) {
      rows[a] |= 1u << b;
    } else {
      rows[a] &= ~(1u << b);
    }
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Contacts already made between those layers are filtered again.
  for (b2Body* b = state().world.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return (state().ignored[layerA] >> layerB) & 1u;
}

}  // namespace engine
