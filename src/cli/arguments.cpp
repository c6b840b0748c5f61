/*
 * Turns a subcommand's argument strings into words, valued options and switches, and provides the
 * helpers subcommands use on them: checking a value against fixed choices, reading a book name by
 * a unique prefix, naming books, and making user text fit for a message. Every problem with the
 * user's input is thrown through UsageError as a Failure with exit code 2, so a caller gets either
 * a full result or an exception.
 */
#include "cli/arguments.h"

#include <algorithm>

#include "console/text_routines.h"
#include "platform/utf8.h"

namespace cli {

void UsageError(const std::string& message) { throw Failure{2, message}; }
void Fail(const std::string& message) { throw Failure{1, message}; }

// The pointer points into values, so it stays valid only while this Arguments lives and its map is
// unchanged; nullptr means the option was not given.
const std::string* Arguments::Value(const std::string& option) const {
  const auto found = values.find(option);
  return found == values.end() ? nullptr : &found->second;
}

Arguments ParseArguments(const std::vector<std::string>& argv, const OptionSet& options) {
  Arguments parsed;
  auto listed = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& argument = argv[i];
    // Only arguments starting with "--", and the lone "-h", are options; "-3", "+3" or "-x" become
    // words, and after "--" every argument, even "--help", is a word.
    if (optionsEnded || !(argument.starts_with("--") || argument == "-h")) {
      parsed.words.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      parsed.switches.insert("--help");
      continue;
    }
    // For "--book=journal" the name is "--book"; without "=" equals is npos and substr takes the
    // whole argument as the name.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (listed(options.valued, name)) {
      if (equals != std::string::npos) {
        parsed.values[name] = argument.substr(equals + 1);
      } else if (i + 1 < argv.size()) {
        // The next argument is taken whatever it looks like, so "--book --help" sets the book to
        // "--help" and consumes it.
        parsed.values[name] = argv[++i];
      } else {
        UsageError(name + " needs a value");
      }
    } else if (listed(options.switches, name) && equals == std::string::npos) {
      parsed.switches.insert(name);
    } else {
      UsageError("unknown option " + Printable(argument));
    }
  }
  return parsed;
}

std::string Choice(const Arguments& arguments, const std::string& name,
                   const std::vector<std::string>& choices, const std::string& fallback) {
  const std::string* value = arguments.Value(name);
  if (value == nullptr) return fallback;
  if (std::find(choices.begin(), choices.end(), *value) != choices.end()) return *value;
  std::string list;
  for (const std::string& choice : choices)
    list += (list.empty() ? "" : "|") + choice;
  UsageError(name + " must be " + list + ", not \"" + Printable(*value) + "\"");
}

int ParseBook(const std::string& text, bool allowAll) {
  const std::string wanted = console::LowerCopy(text);
  const std::vector<std::string> names =
      allowAll ? std::vector<std::string>{"appointments", "journal", "diary", "all"}
               : std::vector<std::string>{"appointments", "journal", "diary"};
  int found = -1;
  int matches = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An empty text matches nothing, so it is refused rather than taken as a prefix of every name.
    if (!wanted.empty() && names[i].starts_with(wanted)) {
      ++matches;
      found = static_cast<int>(i);
    }
  }
  // Both no match and several matches are refused: with allowAll, "a" begins both "appointments"
  // and "all" and is rejected; without allowAll it picks appointments.
  if (matches != 1) {
    UsageError("no book \"" + Printable(text) + "\": give appointments, journal, diary" +
               (allowAll ? " or all" : "") + " (or a unique beginning of one)");
  }
  // Index 3 exists only in the allowAll list and becomes kAllBooks; indices 0 to 2 become books 1
  // to 3, so "j" gives 2.
  return found == 3 ? kAllBooks : found + 1;
}

const char* BookName(int book) {
  switch (book) {
  case 1:
    return "appointments";
  case 2:
    return "journal";
  case 3:
    return "diary";
  default:
    return "all";
  }
}

std::vector<int> BooksOf(int choice) {
  if (choice == kAllBooks) return {1, 2, 3};
  return {choice};
}

std::string Printable(const std::string& text) {
  std::string shown = platform::ShortForMessage(text);
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes and DEL become "?"; bytes from 0x80 up are kept, so UTF-8 letters pass
    // through.
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return shown;
}

} // namespace cli
