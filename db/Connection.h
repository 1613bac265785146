#pragma once
// A live database connection of the project: the stored record plus one QSqlDatabase under a
// name of its own. A connection belongs to the thread that made it; Qt SQL objects never cross
// threads, so every call comes from that thread.
#include <QSqlDatabase>
#include <QString>
#include <QThread>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/objects/kinds/DBConnection.h"
#include "db/ConnectionString.h"

namespace ks {

struct TKsContext;

// A failure of the database layer that a caller asked to receive (error level 2 and above).
class TDBError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a connection needs to know about the host it runs in.
struct TConnectionHost {
  TTranslateEnvironment Files;
  // Message boxes are shown only in the designer or in a project that is not a web application.
  bool ShowMessages = true;
};
// The host of the designer or the desktop player described by the context.
TConnectionHost MakeConnectionHost(const TKsContext& context);

class TDBConnection;

// Told before a connection closes or goes away, so that whatever reads through it (the datasets)
// closes and lets go of it first. Registered observers stay registered until they remove
// themselves; one may do so from inside a call.
class IConnectionObserver {
 public:
  virtual ~IConnectionObserver() = default;
  // Before the open connection closes.
  virtual void ConnectionClosing(TDBConnection& connection) = 0;
  // Before the connection is destroyed (after ConnectionClosing when it was open).
  virtual void ConnectionDestroying(TDBConnection& connection) = 0;
};

class TDBConnection {
 public:
  explicit TDBConnection(TKsDBConnectionProps props = {});
  ~TDBConnection();
  TDBConnection(const TDBConnection&) = delete;
  TDBConnection& operator=(const TDBConnection&) = delete;

  // The stored record. Its DBConnected follows the live state from the first open or close on.
  TKsDBConnectionProps& Props() { return props_; }
  const TKsDBConnectionProps& Props() const { return props_; }

  // Error levels: 0 silent; 1 messages, failures returned; 2 and above the preliminary problems
  // as messages and a failure of the open itself thrown as TDBError.

  // Translates the stored connection into the driver's settings; reports a relative path
  // without a project folder and a missing file (level above 0).
  bool SetConnection(std::int32_t errorMessage, const TConnectionHost& host);
  // Opens the connection; true only when this call opened it.
  bool DoOpen(std::int32_t errorMessage, const TConnectionHost& host);
  // Closes the connection when it is open, then opens it.
  void DoReopen(std::int32_t errorMessage, const TConnectionHost& host);
  // Closes the connection when it is open, telling the observers first.
  void DoClose();

  bool IsConnected() const;
  // The text of the last failure, empty after a success.
  const QString& LastError() const { return lastError_; }
  // The settings of the last successful translation.
  const TConnectionParams& Params() const { return params_; }
  // The QSqlDatabase name of this connection, unique in the process.
  const QString& ConnectionName() const { return connectionName_; }
  // The open database (invalid while closed). Copies must be gone before the connection is.
  QSqlDatabase Database() const;

  void AddObserver(IConnectionObserver* observer);
  void RemoveObserver(IConnectionObserver* observer);
  // How many readers (datasets) are attached now.
  std::size_t ObserverCount() const { return observers_.size(); }

 private:
  bool OwnerThread();
  void ShowFailure(std::int32_t errorMessage, const TConnectionHost& host);
  void NotifyClosing();

  TKsDBConnectionProps props_;
  TConnectionParams params_;
  QString connectionName_;
  QString lastError_;
  QThread* owner_;
  bool added_ = false;  // a QSqlDatabase of this name exists
  std::vector<IConnectionObserver*> observers_;
};

}  // namespace ks
