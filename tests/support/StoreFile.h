#pragma once

// The preference store's file as a process killed mid-write leaves it, read with SQLite alone and
// not through the game's store, which would move a damaged file aside and start from defaults.
// Shared by the kill tests.

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <variant>

namespace testing_support {

using StoredValue = std::variant<int, float, std::string>;

struct StoreFile {
  std::string integrity;  // "ok", or what SQLite's full integrity check found
  std::map<std::string, StoredValue> values;
};

// Opens the file as the next run would (replaying its write-ahead log), runs the full integrity
// check and reads every row. A missing file reads as an intact, empty store.
inline StoreFile ReadStoreFile(const std::filesystem::path& file) {
  StoreFile out;
  out.integrity = "ok";
  if (!std::filesystem::exists(file)) return out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    out.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return out;
  }
  auto each = [&](const char* sql, auto row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
      row(st);
      rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
  };
  auto text = [](sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st, i)));
  };
  std::string check;
  if (!each("PRAGMA integrity_check", [&](sqlite3_stmt* st) { check += (check.empty() ? "" : "; ") + text(st, 0); })) {
    check = std::string("the check failed: ") + sqlite3_errmsg(db);
  }
  out.integrity = check;
  bool read = each("SELECT key, value FROM prefs", [&](sqlite3_stmt* st) {
    switch (sqlite3_column_type(st, 1)) {
      case SQLITE_INTEGER: out.values[text(st, 0)] = static_cast<int>(sqlite3_column_int64(st, 1)); break;
      case SQLITE_FLOAT: out.values[text(st, 0)] = static_cast<float>(sqlite3_column_double(st, 1)); break;
      default: out.values[text(st, 0)] = text(st, 1); break;
    }
  });
  // A store killed before it made its table holds nothing yet.
  if (!read && out.integrity == "ok" && std::string(sqlite3_errmsg(db)).find("no such table") == std::string::npos)
    out.integrity = std::string("cannot read the values: ") + sqlite3_errmsg(db);
  sqlite3_close(db);
  return out;
}

// Kills `child` after `delay` unless it ended before; true when the kill is what ended it.
inline bool KillAfter(pid_t child, std::chrono::microseconds delay) {
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testing_support
