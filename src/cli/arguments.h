// The command line of a kal subcommand: its words, its options, and how a subcommand stops.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace cli {

// Why a subcommand stops early: exit code 2 for a usage error, 1 for every other failure; the
// message is the one line the user sees.
struct Failure {
  int exitCode = 1;
  std::string message;
};
[[noreturn]] void UsageError(const std::string& message);
[[noreturn]] void Fail(const std::string& message);

struct Arguments {
  std::vector<std::string> words;            // the arguments that are no options, in order
  std::map<std::string, std::string> values; // "--book" -> "journal" (the last one given wins)
  std::set<std::string> switches;            // "--highlight", "--help"

  const std::string* Value(const std::string& option) const;
  bool Has(const std::string& option) const { return switches.count(option) != 0; }
};

// What a subcommand accepts besides its words: options with a value ("--book B" or
// "--book=B") and switches. "--help" and "-h" are always accepted; "--" ends the options. A
// word such as "-3" or "+3" is a word, not an option, so relative dates can be given.
struct OptionSet {
  std::vector<std::string> valued;
  std::vector<std::string> switches;
};
Arguments ParseArguments(const std::vector<std::string>& argv, const OptionSet& options);

// The value of --name among choices, or fallback when it is not given; a usage error otherwise.
std::string Choice(const Arguments& arguments, const std::string& name,
                   const std::vector<std::string>& choices, const std::string& fallback);

// Books: 1 appointments, 2 journal, 3 diary; kAllBooks for "all".
constexpr int kAllBooks = 0;
// A book name or any unique prefix of one (any case), or "all" when allowAll.
int ParseBook(const std::string& text, bool allowAll);
const char* BookName(int book);
// The books a choice stands for, in book order.
std::vector<int> BooksOf(int choice);

// Text for messages: bytes that could steer a terminal shown as "?", and a long text cut
// short with "…".
std::string Printable(const std::string& text);

} // namespace cli
