#include "engine/platform/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

struct Prefs::Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  bool open = false;
  fs::path file;
  std::map<std::string, Value> values;
  std::set<std::string> dirty;
  std::vector<std::string> durablePrefixes;
  int64_t commits = 0;
  int64_t durableCommits = 0;
  bool failureLogged = false;
};

Prefs::Store& Prefs::S() {
  static Store store;
  return store;
}

namespace {

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string FirstText(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* st = nullptr;
  std::string out;
  rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return out;
}

bool IsCorruption(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

std::string Stamp() {
  LocalDate d = Clock::Now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return buf;
}

}  // namespace

Prefs::OpenResult Prefs::Open(const fs::path& dataDir) {
  Close();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir)) {
    return {false, "cannot create the data folder " + dataDir.string() + ": " +
                       (ec ? ec.message() : std::string("it is not a folder"))};
  }
  fs::path probe = dataDir / ".write-test";
  {
    std::ofstream out(probe);
    if (!(out << "ok") || !out.flush()) {
      return {false, "the data folder " + dataDir.string() + " is not writable: permission denied or disk full"};
    }
  }
  fs::remove(probe, ec);

  fs::path file = dataDir / kFileName;
  std::string error;
  bool corrupt = false;
  if (!OpenFile(file, error, corrupt)) {
    if (!corrupt) return {false, error};
    MoveAside(file);
    if (!OpenFile(file, error, corrupt)) return {false, error};
  }
  return {};
}

void Prefs::OpenInMemory() {
  Close();
  std::string error;
  bool corrupt = false;
  OpenFile(":memory:", error, corrupt);
}

bool Prefs::OpenFile(const fs::path& file, std::string& error, bool& corrupt) {
  Store& s = S();
  corrupt = false;
  int rc = sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](const std::string& what, int code) {
    error = "cannot open the preference store " + file.string() + ": " + what + " (" + sqlite3_errstr(code) + ")";
    corrupt = IsCorruption(code);
    CloseDb();
    return false;
  };
  if (rc != SQLITE_OK) return fail("open failed", rc);
  sqlite3_busy_timeout(s.db, 2000);
  std::string mode = FirstText(s.db, "PRAGMA journal_mode=WAL", rc);
  if (rc != SQLITE_OK) return fail("cannot read it", rc);
  std::string check = FirstText(s.db, "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return fail("quick check failed", rc);
  if (check != "ok") {
    error = "the preference store " + file.string() + " failed its quick check: " + check;
    corrupt = true;
    CloseDb();
    return false;
  }
  if (!Exec(s.db, "PRAGMA synchronous=NORMAL") ||
      !Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")) {
    return fail("cannot prepare its table", sqlite3_errcode(s.db));
  }
  rc = sqlite3_prepare_v2(s.db,
                          "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                          -1, &s.upsert, nullptr);
  if (rc != SQLITE_OK) return fail("cannot prepare its statements", rc);
  if (!LoadAll(error)) {
    corrupt = true;
    CloseDb();
    return false;
  }
  s.open = true;
  s.file = file;
  s.failureLogged = false;
  return true;
}

bool Prefs::LoadAll(std::string& error) {
  Store& s = S();
  s.values.clear();
  s.dirty.clear();
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(s.db, "SELECT key, value FROM prefs", -1, &st, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    switch (sqlite3_column_type(st, 1)) {
      case SQLITE_INTEGER:
        s.values[key] = static_cast<int>(sqlite3_column_int64(st, 1));
        break;
      case SQLITE_FLOAT:
        s.values[key] = static_cast<float>(sqlite3_column_double(st, 1));
        break;
      case SQLITE_TEXT:
        s.values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        break;
      default:
        break;  // not something this store writes; reads of it give the default
    }
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    error = std::string("cannot read the stored values (") + sqlite3_errstr(rc) + ")";
    return false;
  }
  return true;
}

void Prefs::MoveAside(const fs::path& file) {
  fs::path aside = file.string() + ".corrupt-" + Stamp();
  for (int n = 1; fs::exists(aside); ++n) aside = file.string() + ".corrupt-" + Stamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(file, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file.string() + suffix;
    if (fs::exists(side)) fs::rename(side, aside.string() + suffix, ec);
  }
  Log::Info("The preference store ", file.string(), " was unreadable or corrupt; moved it to ", aside.string(),
            " and started from defaults.");
}

void Prefs::CloseDb() {
  Store& s = S();
  if (s.upsert) sqlite3_finalize(s.upsert);
  s.upsert = nullptr;
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
  s.open = false;
}

void Prefs::Close() {
  if (S().open) Commit();
  CloseDb();
  S().values.clear();
  S().dirty.clear();
}

bool Prefs::IsOpen() { return S().open; }
fs::path Prefs::FilePath() { return S().file; }

int Prefs::GetInt(const std::string& key, int defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void Prefs::Set(const std::string& key, Value v) {
  Store& s = S();
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second == v) return;
  s.values.insert_or_assign(key, std::move(v));
  s.dirty.insert(key);
}

void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void Prefs::MarkDurable(const std::string& prefix) {
  auto& p = S().durablePrefixes;
  if (std::find(p.begin(), p.end(), prefix) == p.end()) p.push_back(prefix);
}

bool Prefs::IsDurable(const std::string& key) {
  for (const auto& p : S().durablePrefixes) {
    if (key.compare(0, p.size(), p) == 0) return true;
  }
  return false;
}

bool Prefs::HasPendingChanges() { return !S().dirty.empty(); }
int64_t Prefs::CommitCount() { return S().commits; }
int64_t Prefs::DurableCommitCount() { return S().durableCommits; }

bool Prefs::Commit() {
  Store& s = S();
  if (s.dirty.empty() || !s.open) return true;
  bool durable = std::any_of(s.dirty.begin(), s.dirty.end(), [](const std::string& k) { return IsDurable(k); });
  if (durable) Exec(s.db, "PRAGMA synchronous=FULL");
  bool ok = Exec(s.db, "BEGIN IMMEDIATE");
  for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
    const Value& v = s.values.at(*it);
    sqlite3_bind_text(s.upsert, 1, it->c_str(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&v)) {
      sqlite3_bind_int64(s.upsert, 2, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
      sqlite3_bind_double(s.upsert, 2, *f);
    } else {
      const std::string& t = std::get<std::string>(v);
      sqlite3_bind_text(s.upsert, 2, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    ok = sqlite3_step(s.upsert) == SQLITE_DONE;
    sqlite3_reset(s.upsert);
  }
  ok = ok && Exec(s.db, "COMMIT");
  if (!ok) {
    if (!s.failureLogged) {
      Log::Error("The preference store ", s.file.string(), " could not save: ", sqlite3_errmsg(s.db),
                 "; the changes are kept and retried.");
      s.failureLogged = true;
    }
    Exec(s.db, "ROLLBACK");
  }
  if (durable) Exec(s.db, "PRAGMA synchronous=NORMAL");
  if (!ok) return false;
  s.dirty.clear();
  s.failureLogged = false;
  ++s.commits;
  if (durable) ++s.durableCommits;
  return true;
}

}  // namespace engine
