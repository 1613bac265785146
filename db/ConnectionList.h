#pragma once
// The live connections of one host (the designer, the desktop player, one web session), in the
// project's order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"

namespace ks {

class TConnectionList {
 public:
  TConnectionList() = default;
  ~TConnectionList() { Clear(); }
  TConnectionList(const TConnectionList&) = delete;
  TConnectionList& operator=(const TConnectionList&) = delete;

  // Replaces the connections by ones made from the project's records, in order; none is opened.
  void Assign(const std::vector<TKsDBConnectionProps>& records);
  // Appends a connection made from a stored record; it is not opened.
  TDBConnection& Add(TKsDBConnectionProps props);
  // The first connection whose name equals name exactly, or null.
  TDBConnection* FindDBConnection(std::u16string_view name) const;
  // The connection names in order, for pick lists.
  std::vector<std::u16string> Names() const;
  // The stored records in order, each saying whether its connection is open now.
  std::vector<TKsDBConnectionProps> StoredRecords() const;

  // Opens every connection whose record says it was connected when saved, in order (what the
  // project reader does after reading them). A failure leaves that one closed.
  void OpenConnected(std::int32_t errorMessage, const TConnectionHost& host);
  // Closes and frees one connection; its observers let go of it first. False when it is not in
  // this list.
  bool Remove(const TDBConnection* connection);
  // Closes and frees every connection, last first.
  void Clear();

  std::size_t size() const { return items_.size(); }
  TDBConnection& operator[](std::size_t i) const { return *items_[i]; }

 private:
  std::vector<std::unique_ptr<TDBConnection>> items_;
};

}  // namespace ks
