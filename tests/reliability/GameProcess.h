// The veltrane executable as a process of its own for the reliability tests: started with its
// output in a file, killed with SIGKILL or waited for; and its preference store read from a copy
// with SQLite, so that reading never folds the log into the game's file.
#pragma once

#include "support/TempFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

class GameProcess {
 public:
  // Starts VELTRANE_EXE with `arguments`, its stdout and stderr into `output`.
  GameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output)
      : output_(output) {
    std::vector<std::string> argv{VELTRANE_EXE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    pid_ = fork();
    if (pid_ != 0) return;
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(127);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  ~GameProcess() {
    if (pid_ > 0 && !waited_) Kill();
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // SIGKILL, then reaps it; -1 when it had already exited by itself (its status in exitCode()).
  int Kill() {
    const bool running = waitpid(pid_, &status_, WNOHANG) == 0;
    if (running) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
    }
    waited_ = true;
    return running ? 0 : -1;
  }
  // Waits for it to exit; its exit status, or -1 when a signal ended it.
  int Wait() {
    if (!waited_) waitpid(pid_, &status_, 0);
    waited_ = true;
    return exitCode();
  }
  int exitCode() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
  std::string Output() const { return ReadFile(output_); }

 private:
  std::filesystem::path output_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool waited_ = false;
};

// Files the game moved aside as damaged (prefs.db.corrupt-<time> and its side files).
inline std::vector<std::string> MovedAside(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
      found.push_back(entry.path().filename().string());
  return found;
}

struct StoreReading {
  std::string problem;  // empty when the store is a healthy one of ours
  std::map<std::string, std::string> entries;
  long long Int(const std::string& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? 0 : std::stoll(it->second);
  }
};

// Reads <folder>/prefs.db (with its -wal and -shm) from a copy: the integrity check, the schema,
// and every entry as text. A folder without a store, or with one not yet written, reads empty.
inline StoreReading ReadStoreCopy(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  StoreReading reading;
  TempFolder copy("veltrane-store-copy");
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = folder / (std::string("prefs.db") + suffix);
    if (fs::exists(from)) fs::copy_file(from, copy.path() / from.filename());
  }
  sqlite3* db = nullptr;
  if (sqlite3_open((copy.path() / "prefs.db").c_str(), &db) != SQLITE_OK) {
    reading.problem = "cannot open the copy";
    sqlite3_close(db);
    return reading;
  }
  auto rows = [&](const char* sql) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
      reading.problem = std::string(sql) + ": " + sqlite3_errmsg(db);
      return out;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const unsigned char* text = sqlite3_column_text(statement, c);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      out.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return out;
  };
  const auto check = rows("PRAGMA integrity_check");
  if (reading.problem.empty() && (check.empty() || check[0][0] != "ok"))
    reading.problem = "integrity check: " + (check.empty() ? "no answer" : check[0][0]);
  const auto schema = rows("SELECT sql FROM sqlite_master");
  if (schema.empty()) {  // no store yet, or one created and not yet written
    sqlite3_close(db);
    return reading;
  }
  if (reading.problem.empty() &&
      (schema.size() != 1 ||
       schema[0][0] != "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
    reading.problem = "not the store's schema";
  for (const auto& row : rows("SELECT key, value FROM prefs")) reading.entries[row[0]] = row[1];
  sqlite3_close(db);
  return reading;
}

}  // namespace testing_support
