/*
 * Owns the connections through unique_ptr in the project's order; every lookup is linear and
 * returns the first match. Remove and Clear take a connection out of items_ before destroying it,
 * so observers that its destructor notifies see a list that no longer holds it.
 */
#include "db/ConnectionList.h"

namespace ks {

void TConnectionList::Assign(const std::vector<TKsDBConnectionProps>& records) {
  // Clear destroys the old connections first, telling their observers, before any new one exists.
  Clear();
  for (const TKsDBConnectionProps& record : records) Add(record);
}

TDBConnection& TConnectionList::Add(TKsDBConnectionProps props) {
  items_.push_back(std::make_unique<TDBConnection>(std::move(props)));
  return *items_.back();
}

TDBConnection* TConnectionList::FindDBConnection(std::u16string_view name) const {
  for (const auto& c : items_) {
    // The comparison is exact: names differing only in case do not match.
    if (c->Props().DBConnectionName == name) return c.get();
  }
  return nullptr;
}

std::vector<std::u16string> TConnectionList::Names() const {
  std::vector<std::u16string> names;
  names.reserve(items_.size());
  for (const auto& c : items_) names.push_back(c->Props().DBConnectionName);
  return names;
}

std::vector<TKsDBConnectionProps> TConnectionList::StoredRecords() const {
  std::vector<TKsDBConnectionProps> records;
  records.reserve(items_.size());
  for (const auto& c : items_) {
    records.push_back(c->Props());
    // The flag comes from the live state, not the record, so a saved project reflects which
    // connections are open now.
    records.back().DBConnected = c->IsConnected();
  }
  return records;
}

void TConnectionList::OpenConnected(std::int32_t errorMessage, const TConnectionHost& host) {
  for (const auto& c : items_) {
    // Results are ignored, so a failed open leaves that one closed and the loop goes on. At level
    // 2, a thrown TDBError ends the loop and leaves later connections unopened.
    if (c->Props().DBConnected) c->DoOpen(errorMessage, host);
  }
}

bool TConnectionList::Remove(const TDBConnection* connection) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->get() != connection) continue;
    // Out of the list before it goes, so an observer that looks names up does not find it.
    std::unique_ptr<TDBConnection> gone = std::move(*it);
    items_.erase(it);
    gone.reset();
    return true;
  }
  return false;
}

void TConnectionList::Clear() {
  // Destroying the last one first gives the reverse of the project's order.
  while (!items_.empty()) {
    std::unique_ptr<TDBConnection> gone = std::move(items_.back());
    items_.pop_back();
    gone.reset();
  }
}

}  // namespace ks
