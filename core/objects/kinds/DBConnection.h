#pragma once
// A database connection of the project: no object kind, but a stored block of its own that the
// project body keeps in a list (in the order of the project's connections). Objects refer to a
// connection by its name. Opening it is the data layer's business; this is only what is stored.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/stream/Archive.h"

namespace ks {

// What DBConnectionString names.
enum TDBConnectionType : std::uint8_t {
  dctAccess,  // an Access database file
  dctFile,    // a data-link file
  dctString   // a complete connection string, used unchanged
};
template <>
struct TEnumTraits<TDBConnectionType> {
  static constexpr int kCount = 3;
};

inline constexpr TStreamCodes kDBConnectionCodes{4015, 4016};

struct TKsDBConnectionProps {
  static constexpr TStreamCodes kStreamCodes = kDBConnectionCodes;
  // The version word, two empty strings, the type, the time-out and two flags.
  static constexpr std::size_t kMinStoredBytes = 4 + 4 + 4 + 1 + 4 + 1 + 1;

  std::u16string DBConnectionName;
  // A file path (relative to the project folder when it begins with a backslash or a dot) or a
  // whole connection string, by DBConnectionType.
  std::u16string DBConnectionString;
  TDBConnectionType DBConnectionType = dctAccess;
  std::int32_t ConnectionTimeout = 15;  // seconds
  bool LoginPrompt = false;
  // Whether the connection is open. Whoever holds the live connection sets it to the open state
  // before saving; after reading it says whether to open the connection, and reading opens
  // nothing.
  bool DBConnected = false;

  bool operator==(const TKsDBConnectionProps&) const = default;
};

template <class Ar>
void visit(Ar& ar, TKsDBConnectionProps& c) {
  ar.Version(0);
  ar("DBConnectionName", c.DBConnectionName);
  ar("DBConnectionString", c.DBConnectionString);
  ar("DBConnectionType", c.DBConnectionType);
  ar("ConnectionTimeout", c.ConnectionTimeout);
  ar("LoginPrompt", c.LoginPrompt);
  ar("Connected", c.DBConnected);
}

bool WriteDBConnection(TStreamWriter& writer, const TKsDBConnectionProps& connection);
bool ReadDBConnection(TStreamReader& reader, TKsDBConnectionProps& connection);

}  // namespace ks
