#pragma once
// A temporary PostgreSQL server for the tests: a fresh cluster (initdb) in a temporary folder,
// started with pg_ctl on a Unix socket in that folder and no TCP port, once per test program and
// stopped at its exit. As root the server runs as the postgres user. Tests skip only when the
// server's programs are not installed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ks::test {

class PgCluster {
 public:
  // The one cluster of this test program, started on first use.
  static PgCluster& Get() {
    static PgCluster cluster;
    return cluster;
  }

  bool Installed() const { return !binDir_.empty(); }
  bool Running() const { return running_; }
  const std::string& StartError() const { return error_; }
  // The folder of the server's socket: the host name to connect with.
  const std::string& SocketDir() const { return dir_; }
  static const char* User() { return "postgres"; }
  // A connection string that reaches `database` on this server.
  std::u16string ConnectionString(const std::string& database) const {
    const std::string text = "Provider=PostgreSQL;Data Source=" + dir_ +
                             ";Initial Catalog=" + database + ";User ID=" + User();
    return std::u16string(text.begin(), text.end());
  }

  // Creates an empty database; false (with the tool's output in error) on failure.
  bool CreateDatabase(const std::string& name, std::string* error = nullptr) const {
    return Run(Client("createdb") + " -h '" + dir_ + "' -U postgres '" + name + "'", error);
  }
  // Runs SQL through psql in a database.
  bool Psql(const std::string& database, const std::string& sql,
            std::string* error = nullptr) const {
    const std::string file = dir_ + "/input.sql";
    std::ofstream(file) << sql;
    return Run(Client("psql") + " -X -q -v ON_ERROR_STOP=1 -h '" + dir_ +
                   "' -U postgres -d '" + database + "' -f '" + file + "'",
               error);
  }

  ~PgCluster() {
    if (running_) {
      Run(AsServer(binDir_ + "/pg_ctl -D '" + dir_ + "/data' -m immediate -w stop"), nullptr);
    }
    if (!dir_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }

 private:
  PgCluster() {
    binDir_ = FindBinDir();
    if (binDir_.empty()) return;
    char pattern[] = "/tmp/ks-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
      error_ = "cannot make a temporary folder";
      return;
    }
    dir_ = pattern;
    if (geteuid() == 0) {
      // The server refuses to run as root: the folder becomes the postgres user's.
      ::chmod(dir_.c_str(), 0755);
      if (!Run("chown postgres:postgres '" + dir_ + "'", &error_)) return;
    }
    if (!Run(AsServer(binDir_ + "/initdb -D '" + dir_ + "/data' -A trust -U postgres -E UTF8 " +
                      "--locale=C --no-sync"),
             &error_)) {
      return;
    }
    running_ = Run(AsServer(binDir_ + "/pg_ctl -D '" + dir_ + "/data' -l '" + dir_ +
                            "/server.log' -w -t 60 -o \"-k '" + dir_ +
                            "' -c listen_addresses='' -F\" start"),
                   &error_);
    if (!running_) {
      std::ifstream log(dir_ + "/server.log");
      std::stringstream text;
      text << log.rdbuf();
      error_ += text.str();
    }
  }

  // The newest installed server's program folder.
  static std::string FindBinDir() {
    std::vector<std::string> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/usr/lib/postgresql", ec), end; !ec && it != end;
         it.increment(ec)) {
      if (std::filesystem::exists(it->path() / "bin" / "initdb") &&
          std::filesystem::exists(it->path() / "bin" / "pg_ctl")) {
        found.push_back((it->path() / "bin").string());
      }
    }
    if (found.empty()) return {};
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
      return std::atoi(a.c_str() + 20) < std::atoi(b.c_str() + 20);  // after "/usr/lib/postgresql/"
    });
    return found.back();
  }

  std::string AsServer(const std::string& command) const {
    return geteuid() == 0 ? "runuser -u postgres -- " + command : command;
  }
  std::string Client(const std::string& tool) const {
    return std::filesystem::exists(binDir_ + "/" + tool) ? binDir_ + "/" + tool : tool;
  }

  bool Run(const std::string& command, std::string* error) const {
    const std::string out = (dir_.empty() ? std::string("/tmp") : dir_) + "/command.out";
    const int rc = std::system((command + " >'" + out + "' 2>&1").c_str());
    if (rc != 0 && error) {
      std::ifstream in(out);
      std::stringstream text;
      text << in.rdbuf();
      *error = command + ": " + text.str();
    }
    return rc == 0;
  }

  std::string binDir_, dir_, error_;
  bool running_ = false;
};

}  // namespace ks::test

// Skips the test when the PostgreSQL server is not installed; fails it when it did not start.
#define KS_REQUIRE_PG_CLUSTER(cluster)                                                   \
  do {                                                                                    \
    if (!(cluster).Installed()) GTEST_SKIP() << "PostgreSQL server programs are not installed " \
                                                "(/usr/lib/postgresql/*/bin)";            \
    ASSERT_TRUE((cluster).Running()) << (cluster).StartError();                           \
  } while (false)
