/*
 * Writes and reads a database connection block through the generic record routines, returning
 * their success flag.
 */
#include "core/objects/kinds/DBConnection.h"

namespace ks {

bool WriteDBConnection(TStreamWriter& writer, const TKsDBConnectionProps& connection) {
  return WriteRecord(writer, connection);
}

bool ReadDBConnection(TStreamReader& reader, TKsDBConnectionProps& connection) {
  return ReadRecord(reader, connection);
}

}  // namespace ks
