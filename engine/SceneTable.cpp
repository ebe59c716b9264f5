#include "engine/SceneTable.h"

#include <algorithm>
#include <vector>

namespace {

// Function-local statics: registrations run from other files' initialisers, in any order.
std::vector<SceneEntry>& rows() {
  static std::vector<SceneEntry> table;
  return table;
}

}  // namespace

bool registerScene(const SceneEntry& entry) {
  std::vector<SceneEntry>& table = rows();
  // Kept in shutdown order; rows of the same place keep their registration order.
  auto at = std::upper_bound(table.begin(), table.end(), entry,
                             [](const SceneEntry& a, const SceneEntry& b) {
                               return a.shutdownOrder < b.shutdownOrder;
                             });
  table.insert(at, entry);
  return true;
}

int sceneEntryCount() { return static_cast<int>(rows().size()); }

const SceneEntry& sceneEntry(int index) { return rows()[static_cast<size_t>(index)]; }

const SceneEntry* sceneEntryFor(int sceneId) {
  for (const SceneEntry& e : rows()) {
    if (e.update != nullptr && sceneId >= e.firstId && sceneId <= e.lastId) return &e;
  }
  return nullptr;
}
