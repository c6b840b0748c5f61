#include "cli/sync_state.h"

#include <cctype>

#include "cli/content_hash.h"
#include "platform/files.h"
#include "store/config_lookup.h"

namespace cli {
namespace {

constexpr std::string_view kFirstLine = "kalmote sync state 1";
// A state bigger than this is no state this program wrote (a year of full pages is far less).
constexpr std::int64_t kMostBytes = 64 << 20;

// Blanks, control bytes, "%" and every byte above ASCII as %XX: a field is one word of ASCII.
std::string Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // For example, a blank becomes "%20", "%" becomes "%25" and byte 0xC3 becomes "%C3". Only
    // uppercase hex is written, and HexDigit accepts only uppercase.
    if (byte <= 0x20 || byte >= 0x7F || c == '%') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescaped(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A "%" needs two more characters. In "a%4", i is 1 and i + 2 is 3, which is not below the
    // size of 3, so the text is rejected.
    if (i + 2 >= text.size()) return false;
    const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

// Splits on every single blank and keeps empty words: "a  b" gives "a", "", "b", and "" gives one
// empty word, so words[0] always exists for ParseLine.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t blank = line.find(' ', start);
    const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

bool IsDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

bool ParseLine(std::string_view line, SyncState& state) {
  const std::vector<std::string_view> words = Words(line);
  std::string a, b, c;
  if (words[0] == "vdir" && words.size() == 2) return Unescaped(words[1], state.vdir);
  if (words[0] == "year" && words.size() == 2) {
    // atoi gives 0 for text that is not a number, and 0 is rejected.
    state.year = std::atoi(std::string(words[1]).c_str());
    return state.year > 0;
  }
  if (words[0] == "file" && words.size() == 4) {
    if (!Unescaped(words[1], a) || !Unescaped(words[2], b) || !Unescaped(words[3], c)) {
      return false;
    }
    state.files.push_back({a, b, c, {}});
    // The file is pushed before the emptiness check, but a false result makes the whole parse
    // fail.
    return !a.empty() && !b.empty();
  }
  // An entry line that comes before any file line is rejected.
  if (words[0] == "entry" && words.size() == 4 && !state.files.empty()) {
    // The book must be a single digit from 1 to 3. "12" or "x" gives 0, or a number out of range,
    // and fails.
    const int book = words[1].size() == 1 ? words[1][0] - '0' : 0;
    if (book < 1 || book > 3 || !IsDate(words[2]) || !Unescaped(words[3], a)) return false;
    state.files.back().entries.push_back({book, std::string(words[2]), a});
    return true;
  }
  return false;
}

} // namespace

std::string SyncStateDirectory() {
  return store::KalmoteDirectoryUnder("XDG_STATE_HOME", ".local/state");
}

std::string SyncStateFileName(const std::string& vdir, int year) {
  std::string path = vdir;
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  // With no "/", npos + 1 wraps to 0 and the whole path is kept.
  std::string last = path.substr(path.find_last_of('/') + 1);
  for (char& c : last) {
    const auto byte = static_cast<unsigned char>(c);
    if (!(std::isalnum(byte) || c == '-' || c == '_' || c == '.')) c = '_';
  }
  // An empty last part, or one that starts with a dot, gets "vdir" in front: "/" gives "vdir" and
  // ".cal" gives "vdir.cal".
  if (last.empty() || last[0] == '.') last = "vdir" + last;
  // The last part is cut to 40 characters. The hash of the whole path keeps apart two vdirs whose
  // last parts are the same.
  return "sync-" + last.substr(0, 40) + "-" + ContentHash(path).substr(0, 12) + "-" +
         std::to_string(year) + ".state";
}

std::string FormatSyncState(const SyncState& state) {
  std::string out;
  out += kFirstLine;
  out += "\nvdir " + Escaped(state.vdir) + "\nyear " + std::to_string(state.year) + "\n";
  for (const SyncFile& file : state.files) {
    out += "file " + Escaped(file.uid) + " " + Escaped(file.name) + " " + Escaped(file.hash) + "\n";
    for (const SyncEntry& entry : file.entries) {
      out += "entry " + std::to_string(entry.book) + " " + Escaped(entry.date) + " " +
             Escaped(entry.text) + "\n";
    }
  }
  return out;
}

bool ParseSyncState(std::string_view text, SyncState& state, std::string& why) {
  state = SyncState{};
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    // Every line must end with "\n", so a file whose last line has no newline is rejected.
    if (end == std::string_view::npos) {
      why = "line " + std::to_string(number) + " is cut short";
      return false;
    }
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const bool good = number == 1 ? line == kFirstLine : ParseLine(line, state);
    if (!good) {
      why = "line " + std::to_string(number) + " is not one this program writes";
      return false;
    }
  }
  // Empty text has no first line and is not a state.
  if (number == 0) {
    why = "it is empty";
    return false;
  }
  return true;
}

int ReadSyncState(const std::string& path, SyncState& state, std::string& why) {
  state = SyncState{};
  why.clear();
  std::string text;
  std::int64_t size = 0;
  const int rc = platform::ReadWholeFile(path, kMostBytes, text, size);
  // A missing file, or a missing directory, means a first sync: the state is empty, the result is
  // Ok and why stays empty.
  if (rc == platform::io::FileNotFound || rc == platform::io::PathNotFound) return platform::io::Ok;
  if (rc != platform::io::Ok) return rc;
  // Comparing the reported size with the cap makes an oversized file count as damaged instead of
  // being parsed.
  if (size > kMostBytes) {
    why = "it is too big";
  } else {
    // The result is not checked here. Callers rely on why being non-empty to know the state is
    // damaged.
    ParseSyncState(text, state, why);
  }
  return platform::io::Ok;
}

int WriteSyncState(const std::string& path, const SyncState& state) {
  const std::size_t slash = path.find_last_of('/');
  // slash > 0 means a file directly under "/" makes no directory.
  if (slash != std::string::npos && slash > 0) {
    std::string failedPart;
    if (const int rc = platform::CreateDirectories(path.substr(0, slash), failedPart)) return rc;
  }
  return platform::WriteFileReplacing(path, FormatSyncState(state));
}

} // namespace cli
