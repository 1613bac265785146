/*
 * Opens and closes one named QSqlDatabase for a stored connection record. DoOpen checks the thread
 * and the connection string, then has SetConnection translate the record into driver settings. It
 * then adds or re-adds the Qt connection under this object's own name and opens it. Failures go to
 * lastError_ and, depending on the error level, to a message box or a thrown TDBError through
 * ShowFailure. DoClose and the destructor tell the observers first, walking a copy of the list so
 * that an observer may remove itself during the call.
 */
#include "db/Connection.h"

#include <QSqlError>
#include <algorithm>
#include <atomic>

#include "core/model/Context.h"
#include "core/platform/ProjectPaths.h"
#include "core/report/Messages.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

// Why a translation failed, for LastError.
QString TranslateErrorText(const TTranslation& t) {
  const QString path = QString::fromStdString(t.Path);
  switch (t.Error) {
    case TTranslateError::None:
      break;
    case TTranslateError::NoProjectFolder:
      return QStringLiteral("The project has no folder for the relative path \"%1\".").arg(path);
    case TTranslateError::FileNotFound:
      return QStringLiteral("The file \"%1\" does not exist.").arg(path);
    case TTranslateError::UnknownFileFormat:
      return QStringLiteral("The file \"%1\" is not a database this system can open.").arg(path);
    case TTranslateError::NoDesktopDriver:
      return QStringLiteral(
                 "The file \"%1\" is a Windows desktop database; reading it needs the ODBC "
                 "driver of the odbc-mdbtools package.")
          .arg(path);
    case TTranslateError::BadDataLinkFile:
      return QStringLiteral("The data-link file \"%1\" holds no connection string.").arg(path);
    case TTranslateError::UnknownProvider:
      return QStringLiteral("The connection string names no database this system can open.");
  }
  // None gives an empty text, so LastError stays empty for a translation that succeeded.
  return {};
}

}  // namespace

TConnectionHost MakeConnectionHost(const TKsContext& context) {
  TConnectionHost host;
  host.Files.ProjectFolder = GetProjectFolder(
      {context.Run.IsDesigner, context.ProjectFileName, context.ProjectFileName}, /*quiet=*/true);
  // Boxes are allowed in the designer, and in any application type other than web stand-alone.
  host.ShowMessages =
      context.Run.IsDesigner || context.Project.ApplicationType != atWebStandAlone;
  return host;
}

TDBConnection::TDBConnection(TKsDBConnectionProps props)
    : props_(std::move(props)), owner_(QThread::currentThread()) {
  // The atomic counter makes every name unique in the process, even when connections are made on
  // different threads; the third connection made is "ks-connection-3".
  static std::atomic<std::uint64_t> counter{0};
  connectionName_ = QStringLiteral("ks-connection-%1").arg(++counter);
}

TDBConnection::~TDBConnection() {
  // Closing first means an open connection's observers get ConnectionClosing before
  // ConnectionDestroying.
  DoClose();
  // A copy is walked because a callback may call RemoveObserver; the find check skips observers
  // that an earlier callback removed.
  const std::vector<IConnectionObserver*> observers = observers_;
  for (IConnectionObserver* o : observers) {
    if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) {
      o->ConnectionDestroying(*this);
    }
  }
  // The Qt name is dropped only if addDatabase ran; Database() copies held by readers must already
  // be gone.
  if (added_) QSqlDatabase::removeDatabase(connectionName_);
}

// Besides returning false, it sets the reason, so callers can read it from LastError.
bool TDBConnection::OwnerThread() {
  if (QThread::currentThread() == owner_) return true;
  lastError_ = QStringLiteral("The connection was used from a thread that does not own it.");
  return false;
}

// params_ changes only on success; a failed translation keeps the settings of the last good one.
bool TDBConnection::SetConnection(std::int32_t errorMessage, const TConnectionHost& host) {
  const TTranslation t = TranslateConnection(props_, host.Files);
  if (t.Error == TTranslateError::None) {
    params_ = t.Params;
    return true;
  }
  lastError_ = TranslateErrorText(t);
  // These two cases never throw, even at level 2 or above; level 0, or a host without messages,
  // keeps them silent.
  const bool show = errorMessage != 0 && host.ShowMessages;
  if (t.Error == TTranslateError::NoProjectFolder) {
    if (show) {
      ShowMessageBox(u"Database Connection",
                     QuotedMessage(u"The project has never be saved. Relative directory ",
                             props_.DBConnectionString, u" can not work."),
                     TMessageIcon::Information);
    }
    return false;
  }
  if (t.Error == TTranslateError::FileNotFound) {
    if (show) {
      ShowMessageBox(u"Database Connection",
                     QuotedMessage(u"Database connection file ", FromUtf8(t.Path), u" can not be found."),
                     TMessageIcon::Information);
    }
    return false;
  }
  // The rest are failures of the open itself: the file or string names nothing to open.
  ShowFailure(errorMessage, host);
  return false;
}

void TDBConnection::ShowFailure(std::int32_t errorMessage, const TConnectionHost& host) {
  // From level 2 up, lastError_ is thrown and no box appears, so DoOpen and SetConnection callers
  // at that level must catch TDBError.
  if (errorMessage >= 2) throw TDBError(lastError_.toStdString());
  if (errorMessage == 1 && host.ShowMessages) {
    ShowMessageBox(u"Information",
                   QuotedMessage(u"Failed to connect database ", props_.DBConnectionName, u"."),
                   TMessageIcon::Error);
  }
}

bool TDBConnection::DoOpen(std::int32_t errorMessage, const TConnectionHost& host) {
  // An already open connection returns false without touching lastError_; only a foreign thread
  // sets an error here.
  if (!OwnerThread() || IsConnected()) return false;
  lastError_.clear();
  if (props_.DBConnectionString.empty()) {
    lastError_ = QStringLiteral("The connection has no connection string.");
    // A missing string is shown at any level above 0 but is never thrown.
    if (errorMessage > 0 && host.ShowMessages) {
      ShowMessageBox(u"Information",
                     QuotedMessage(u"Database connection property is missing ",
                             props_.DBConnectionName, u"."),
                     TMessageIcon::Information);
    }
    return false;
  }
  if (!SetConnection(errorMessage, host)) return false;

  // A Qt connection's driver is fixed when it is added, so one made for another driver is removed
  // and added again. An example is a record that changed from an SQLite file to a PostgreSQL
  // string.
  if (added_ && QSqlDatabase::database(connectionName_, false).driverName() != params_.Driver) {
    QSqlDatabase::removeDatabase(connectionName_);
    added_ = false;
  }
  if (!added_) {
    QSqlDatabase::addDatabase(params_.Driver, connectionName_);
    added_ = true;
  }
  QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
  // Every setting is written on each open, so a changed record takes effect on reopen even when
  // the driver stays the same.
  db.setDatabaseName(params_.DatabaseName);
  db.setHostName(params_.HostName);
  db.setPort(params_.Port);
  db.setUserName(params_.UserName);
  db.setPassword(params_.Password);
  db.setConnectOptions(params_.ConnectOptions);
  // isValid is false when the driver plugin could not be loaded; nothing is opened then.
  if (!db.isValid()) {
    lastError_ = QStringLiteral("The database driver %1 is not available.").arg(params_.Driver);
  } else if (db.open()) {
    // DBConnected is set only on success; on failure the stored flag is left as it was.
    props_.DBConnected = true;
    return true;
  } else {
    lastError_ = db.lastError().text();
  }
  ShowFailure(errorMessage, host);
  return false;
}

void TDBConnection::DoReopen(std::int32_t errorMessage, const TConnectionHost& host) {
  // On a foreign thread DoClose does nothing, and DoOpen then returns false with the thread error.
  DoClose();
  DoOpen(errorMessage, host);
}

void TDBConnection::NotifyClosing() {
  const std::vector<IConnectionObserver*> observers = observers_;
  for (IConnectionObserver* o : observers) {
    if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) {
      o->ConnectionClosing(*this);
    }
  }
}

void TDBConnection::DoClose() {
  if (!IsConnected() || !OwnerThread()) return;
  // Observers are told while the database is still open, so datasets can finish with it before
  // close.
  NotifyClosing();
  QSqlDatabase::database(connectionName_, false).close();
  props_.DBConnected = false;
}

bool TDBConnection::IsConnected() const {
  // The added_ test keeps the lookup from asking Qt for a name that was never added.
  return added_ && QSqlDatabase::database(connectionName_, false).isOpen();
}

QSqlDatabase TDBConnection::Database() const {
  // The false argument makes the lookup never try to open the database.
  return IsConnected() ? QSqlDatabase::database(connectionName_, false) : QSqlDatabase();
}

void TDBConnection::AddObserver(IConnectionObserver* observer) {
  // Null and duplicate observers are ignored, so each one is told once per event.
  if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void TDBConnection::RemoveObserver(IConnectionObserver* observer) {
  // Removing an observer that is not registered does nothing.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

}  // namespace ks
