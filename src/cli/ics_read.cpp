/*
 * Reads a calendar file into entries for day pages. Layout first checks the file's BEGIN and END
 * lines itself and records the line of every BEGIN, so that errors carry line numbers; libical
 * then parses the file, and ComponentReader walks each VCALENDAR. It numbers the components from
 * those BEGIN lines, fails on libical's error properties, and turns each VEVENT and VJOURNAL into
 * one entry for each day it covers within the years asked for. Occurrences come from DTSTART,
 * RDATE and RRULE, less EXDATE and the RECURRENCE-IDs of other components of the same UID. Days
 * are counted on this machine's local clock, as seconds from timegm divided by a day.
 */
#include "cli/ics_read.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <set>

#include "cli/arguments.h"
#include "cli/entry_time.h"
#include "cli/ics_entry.h"

namespace cli {
namespace {

// More occurrences of one component than its years' pages can hold (366 days of ten entries)
// mean a rule gone wrong, such as an event every second.
constexpr long kMostOccurrencesPerYear = 366 * 10;
// Steps of a counted rule before it reaches the years (a rule without COUNT starts there).
constexpr long kMostSteps = 200000;
constexpr std::int64_t kDaySeconds = 86400;

// Lets a unique_ptr free a parsed component tree through libical.
struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Lowers ASCII letters only; every other byte passes unchanged, whatever the locale.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The content lines of the file, unfolded only as far as is needed to find where each
// component begins and to see that BEGIN and END pair up; libical does the real reading.
class Layout {
public:
  Layout(std::string_view bytes, const std::string& name) : name_(name) { Scan(bytes); }
  const std::vector<int>& BeginLines() const { return beginLines_; }
  // A line of 0 means that none is known, and the number is left out of the message.
  [[noreturn]] void FailAt(int line, const std::string& what) const {
    Fail(Printable(name_) + (line > 0 ? " line " + std::to_string(line) : "") + ": " + what);
  }

private:
  // Lines are counted from 1 at each LF, with a CR before the LF dropped. Folded continuation
  // lines, which begin with a blank or tab, and empty lines are passed over, so BEGIN and END are
  // seen only at the start of a content line. The stack open holds each unended component's name
  // and line, and every END must name the top one.
  void Scan(std::string_view bytes) {
    std::vector<std::pair<std::string, int>> open;
    int line = 0;
    bool first = true;
    std::size_t at = 0;
    while (at < bytes.size()) {
      std::size_t end = bytes.find('\n', at);
      if (end == std::string_view::npos) end = bytes.size();
      std::string_view text = bytes.substr(at, end - at);
      at = end + 1;
      ++line;
      if (text.ends_with('\r')) text.remove_suffix(1);
      // libical is given the file as a C string, which a NUL byte would cut short.
      if (text.find('\0') != std::string_view::npos) FailAt(line, "not iCalendar: a NUL byte");
      if (text.empty() || text[0] == ' ' || text[0] == '\t') continue;
      const std::string upper = Upper(text);
      // The first content line must be BEGIN:VCALENDAR in any case of letters, with no parameters
      // and no trailing blanks.
      if (first) {
        if (upper != "BEGIN:VCALENDAR") {
          FailAt(line, "not iCalendar: it does not begin with BEGIN:VCALENDAR");
        }
        first = false;
      }
      if (upper.starts_with("BEGIN:")) {
        if (open.empty() && upper != "BEGIN:VCALENDAR") {
          FailAt(line,
                 "not iCalendar: " + Printable(std::string(text)) + " outside BEGIN:VCALENDAR");
        }
        // Every BEGIN, nested or not, adds its line in file order; NumberLines pairs these lines
        // with components in the same order.
        open.emplace_back(upper.substr(6), line);
        beginLines_.push_back(line);
      } else if (upper.starts_with("END:")) {
        if (open.empty() || open.back().first != upper.substr(4)) {
          FailAt(line, Printable(std::string(text)) +
                           (open.empty() ? " without its BEGIN"
                                         : " where END:" + open.back().first + " belongs"));
        }
        open.pop_back();
      } else if (open.empty()) {
        FailAt(line, "not iCalendar: a line outside BEGIN:VCALENDAR");
      }
    }
    // first still set means there was no content line at all, as in a file of blank lines.
    if (first) FailAt(0, "not iCalendar: the file is empty");
    if (!open.empty()) {
      FailAt(open.back().second,
             "BEGIN:" + open.back().first + " is not ended (the file is cut short)");
    }
  }
  static std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
  }

  std::string name_;
  std::vector<int> beginLines_;
};

// A DATE needs only a real day of the calendar; a DATE-TIME also needs a real clock time, with
// second 60 allowed for a leap second. 2025-02-29 fails, since February 2025 has 28 days.
bool ValidTime(const icaltimetype& t) {
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > icaltime_days_in_month(t.month, t.year)) {
    return false;
  }
  return t.is_date || (t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
                       t.second >= 0 && t.second <= 60);
}

// A point in time as seconds on this machine's local clock: the date is its day count.
std::int64_t LocalSeconds(const icaltimetype& t) {
  // A zoned time is moved into this machine's time zone by localtime_r; a floating time or a date
  // keeps its own fields, and a date stands at midnight. timegm then reads that wall clock as if
  // it were UTC, so the seconds divided by a day give the local date: a floating 2026-01-05T10:00
  // lies 36000 seconds into its day.
  std::tm wall{};
  if (!t.is_date && t.zone != nullptr) {
    const std::time_t when = icaltime_as_timet_with_zone(t, const_cast<icaltimezone*>(t.zone));
    localtime_r(&when, &wall);
  } else {
    wall.tm_year = t.year - 1900;
    wall.tm_mon = t.month - 1;
    wall.tm_mday = t.day;
    if (!t.is_date) {
      wall.tm_hour = t.hour;
      wall.tm_min = t.minute;
      wall.tm_sec = t.second;
    }
  }
  return static_cast<std::int64_t>(timegm(&wall));
}

// Division rounding down, for days before 1970 as well: -1 gives day -1, -86400 gives -1, and
// -86401 gives -2.
std::int64_t FloorDay(std::int64_t seconds) {
  return seconds >= 0 ? seconds / kDaySeconds : -((-seconds + kDaySeconds - 1) / kDaySeconds);
}

// The key that matches an occurrence with an EXDATE or a RECURRENCE-ID.
std::int64_t MatchKey(const icaltimetype& t) {
  // A date or a floating time matches on its local wall clock, a zoned time on its absolute
  // instant, so an EXDATE written in another zone still matches the same moment.
  if (t.is_date || t.zone == nullptr) return LocalSeconds(t);
  return static_cast<std::int64_t>(
      icaltime_as_timet_with_zone(t, const_cast<icaltimezone*>(t.zone)));
}

// The starts kept for one component, and the key of every start already offered, so a moment given
// both by RDATE and by RRULE is taken once.
struct Expansion {
  std::vector<icaltimetype> starts;
  std::set<std::int64_t> seen;
};

class ComponentReader {
public:
  ComponentReader(const Layout& layout, const CalendarReadOptions& options, CalendarRead& read)
      : layout_(layout), options_(options), read_(read) {
    // The years must be sorted and not empty. firstDay_ is 1 January of the first year and
    // lastDay_ the day before 1 January after the last: years 2025 and 2026 span 730 days. A gap
    // between years, such as 2024 and 2026, is left to the binary searches.
    firstDay_ = FloorDay(DaySeconds(options.years.front(), 1, 1));
    lastDay_ = FloorDay(DaySeconds(options.years.back() + 1, 1, 1)) - 1;
  }

  // Numbers the components before anything can fail, so that each failure can name its line, then
  // checks libical's errors in the whole calendar, then gathers the RECURRENCE-IDs by UID so that
  // each master component drops the occurrences another component overrides. Only the calendar's
  // direct children are read; nextLine and order_ run on across the calendars of one file.
  void Read(icalcomponent* calendar, int& nextLine) {
    lines_.clear();
    NumberLines(calendar, nextLine);
    CheckErrors(calendar);
    overrides_.clear();
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
      const icaltimetype id = icalcomponent_get_recurrenceid(c);
      const char* uid = icalcomponent_get_uid(c);
      if (!icaltime_is_null_time(id) && uid != nullptr) {
        if (!ValidTime(id)) FailIn(c, "a bad date in RECURRENCE-ID");
        overrides_[uid].insert(MatchKey(id));
      }
    }
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
      const icalcomponent_kind kind = icalcomponent_isa(c);
      if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT) {
        ReadComponent(c, kind == ICAL_VEVENT_COMPONENT);
        ++order_;
      } else if (kind != ICAL_VTIMEZONE_COMPONENT) {
        // A VTIMEZONE is not counted as skipped; any other kind, such as a VTODO, is.
        ++read_.skipped;
      }
    }
  }

private:
  // Seconds of midnight UTC on a date, whose floor by a day is the same day count LocalSeconds
  // gives for that date.
  static std::int64_t DaySeconds(int year, int month, int day) {
    std::tm wall{};
    wall.tm_year = year - 1900;
    wall.tm_mon = month - 1;
    wall.tm_mday = day;
    return static_cast<std::int64_t>(timegm(&wall));
  }

  // Relies on libical keeping components in file order: the nth component met in this pre-order
  // walk gets the line of the nth BEGIN. Components beyond the BEGINs found get 0, meaning no
  // line.
  void NumberLines(icalcomponent* c, int& nextLine) {
    const std::vector<int>& begins = layout_.BeginLines();
    lines_[c] =
        nextLine < static_cast<int>(begins.size()) ? begins[static_cast<std::size_t>(nextLine)] : 0;
    ++nextLine;
    for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT);
         child != nullptr; child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
      NumberLines(child, nextLine);
    }
  }

  int LineOf(icalcomponent* c) const {
    const auto found = lines_.find(c);
    return found == lines_.end() ? 0 : found->second;
  }

  // The message names the component's kind and the first 40 bytes of its SUMMARY, after the line
  // where the component begins.
  [[noreturn]] void FailIn(icalcomponent* c, const std::string& what) const {
    std::string named = icalcomponent_kind_to_string(icalcomponent_isa(c));
    if (const char* summary = icalcomponent_get_summary(c); summary != nullptr) {
      named += " \"" + Printable(std::string(summary).substr(0, 40)) + "\"";
    }
    layout_.FailAt(LineOf(c), named + ": " + what);
  }

  // libical keeps what it could not read as X-LIC-ERROR properties: each is a broken input,
  // except an empty value ("SUMMARY:"), which is no error of the file's.
  void CheckErrors(icalcomponent* c) const {
    for (icalproperty* error = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY);
         error != nullptr; error = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
      const char* text = icalproperty_get_xlicerror(error);
      if (text != nullptr && std::string_view(text).starts_with("No value for")) continue;
      std::string why = text != nullptr ? Printable(text) : "a line libical cannot read";
      // Trailing colons and blanks of libical's message are dropped before the component's name is
      // put in front.
      while (!why.empty() && (why.back() == ':' || why.back() == ' '))
        why.pop_back();
      FailIn(c, why);
    }
    for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT);
         child != nullptr; child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
      CheckErrors(child);
    }
  }

  // The value of the first X- property of that name, with case ignored. It returns "" both when
  // there is no such property and when its value is empty; found tells the two apart.
  static std::string XValue(icalcomponent* c, std::string_view name, icalproperty** found) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
      const char* x = icalproperty_get_x_name(p);
      if (x != nullptr && Lower(x) == Lower(name)) {
        if (found != nullptr) *found = p;
        const char* value = icalproperty_get_x(p);
        return value != nullptr ? value : "";
      }
    }
    return {};
  }

  // CATEGORIES may come as several properties, each a comma list; items are trimmed and compared
  // without case, so "Work, highlighted" marks an entry highlighted.
  static bool HasHighlight(icalcomponent* c) {
    const std::string wanted = Lower(kHighlightCategory);
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(c, ICAL_CATEGORIES_PROPERTY)) {
      const char* value = icalproperty_get_categories(p);
      std::string_view list = value != nullptr ? value : "";
      while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && item.front() == ' ')
          item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
          item.remove_suffix(1);
        if (Lower(item) == wanted) return true;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      }
    }
    return false;
  }

  // 0 for a name that is no book's, which makes the component another program's; the name is
  // lowered before the comparison.
  static int BookOfName(const std::string& name) {
    const std::string lower = Lower(name);
    for (int book = 1; book <= 3; ++book)
      if (lower == BookName(book)) return book;
    return 0;
  }

  // The exact text kal wrote, where it still agrees with the fields it stands for: another
  // program that changed SUMMARY or the start time has changed the entry.
  static std::string ExactText(icalcomponent* c, const std::string& summary, int minutes) {
    // X-KALMOTE-LEADING-BLANKS puts back 1 to 50 leading blanks; any other count is ignored. A
    // timed text must begin with a time equal to the start's minutes, with SUMMARY as the rest; an
    // untimed text must equal SUMMARY once its leading blanks are dropped. A count of 2 with the
    // value "Gym" gives "  Gym", which is kept when SUMMARY is "Gym". An empty result means there
    // is no exact text.
    icalproperty* property = nullptr;
    std::string exact = XValue(c, kTextProperty, &property);
    if (property == nullptr) return {};
    const std::string parameter = std::string(kLeadingBlanksParameter);
    if (const char* blanks = icalproperty_get_parameter_as_string(property, parameter.c_str())) {
      const int count = std::atoi(blanks);
      if (count > 0 && count <= 50) exact.insert(0, static_cast<std::size_t>(count), ' ');
    }
    const LeadingTime time = FindLeadingTime(exact);
    if (minutes >= 0) {
      if (!time.found || time.minutes != minutes || exact.substr(time.restAt) != summary) {
        return {};
      }
    } else {
      std::string_view rest = exact;
      while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
      if (rest != summary) return {};
    }
    return exact;
  }

  void ReadComponent(icalcomponent* c, bool event) {
    // Only a component whose X-KALMOTE-BOOK names a book counts as kal's own, and its book comes
    // from there; other programs' events and journals go to the books the options name.
    const int markedBook = BookOfName(XValue(c, kBookProperty, nullptr));
    const bool fromKal = markedBook != 0;
    const char* summaryText = icalcomponent_get_summary(c);
    std::string summary = summaryText != nullptr ? summaryText : "";

    ReadEntry entry;
    entry.book = fromKal ? markedBook : event ? options_.eventBook : options_.journalBook;
    entry.highlighted = HasHighlight(c);
    entry.fromKal = fromKal;
    entry.line = LineOf(c);
    entry.order = order_;
    if (const char* uid = icalcomponent_get_uid(c)) entry.uid = uid;

    const icaltimetype start = icalcomponent_get_dtstart(c);
    // Without DTSTART only kal's General List entries are kept, in the year X-KALMOTE-GENERAL-LIST
    // names. atoi gives 0 for a missing or unreadable value, and that entry is skipped.
    if (icaltime_is_null_time(start)) {
      const std::string listYear = fromKal ? XValue(c, kGeneralListProperty, nullptr) : "";
      const int year = std::atoi(listYear.c_str());
      if (year < 1 || year > 9999) {
        ++read_.skipped; // nothing says which day it belongs to
        return;
      }
      entry.year = year;
      std::string exact = ExactText(c, summary, -1);
      entry.text = exact.empty() ? summary : exact;
      if (!Keep(entry)) return;
      read_.entries.push_back(entry);
      return;
    }
    if (!ValidTime(start)) FailIn(c, "a bad date in DTSTART");
    // Only a VEVENT's DTEND is read, so a VJOURNAL always has length 0.
    icaltimetype end = icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT ? icalcomponent_get_dtend(c)
                                                                     : icaltime_null_time();
    if (!icaltime_is_null_time(end) && !ValidTime(end)) FailIn(c, "a bad date in DTEND");

    // How long each occurrence lasts, in seconds of its own clock (0: a day, or an instant).
    std::int64_t length = 0;
    // A DTEND before DTSTART gives length 0. DATE 2026-01-05 to DATE 2026-01-07 gives 172800
    // seconds, which is two days.
    if (!icaltime_is_null_time(end)) {
      length = std::max<std::int64_t>(0, LocalSecondsOfWall(end) - LocalSecondsOfWall(start));
    }
    // The exact text is judged once, against DTSTART's minutes; AddOccurrence uses it only on the
    // first day of each occurrence.
    const std::string exact = ExactText(c, summary, start.is_date ? -1 : MinutesOf(start));
    const Expansion expansion = Expand(c, start, length);
    for (const icaltimetype& occurrence : expansion.starts)
      AddOccurrence(c, entry, occurrence, length, summary, exact);
  }

  // Seconds of a time on its own wall clock, for durations between two times of one event.
  static std::int64_t LocalSecondsOfWall(const icaltimetype& t) {
    // The same keys as MatchKey: two zoned times differ by the seconds that pass between them, two
    // floating times or two dates by their wall clocks.
    if (t.is_date || t.zone == nullptr) return LocalSeconds(t);
    return static_cast<std::int64_t>(
        icaltime_as_timet_with_zone(t, const_cast<icaltimezone*>(t.zone)));
  }

  // Minutes past local midnight: 09:30 gives 570.
  static int MinutesOf(const icaltimetype& t) {
    const std::int64_t local = LocalSeconds(t);
    return static_cast<int>((local - FloorDay(local) * kDaySeconds) / 60);
  }

  // Drops an entry whose text is only blanks, except kal's own highlighted entry, whose page holds
  // the highlight mark alone.
  bool Keep(ReadEntry& entry) {
    std::string_view visible = entry.text;
    while (!visible.empty() && visible.back() == ' ')
      visible.remove_suffix(1);
    if (visible.empty() && !(entry.fromKal && entry.highlighted)) {
      ++read_.skipped; // no text to write
      return false;
    }
    return true;
  }

  // The starts, in key order, of every occurrence of c that touches the years: DTSTART, each RDATE
  // and each RRULE step, less the EXDATEs and, for a master component, the RECURRENCE-IDs of other
  // components with its UID. Those overriding components are read on their own, with their own
  // DTSTART.
  Expansion Expand(icalcomponent* c, const icaltimetype& start, std::int64_t length) {
    Expansion found;
    const long most = kMostOccurrencesPerYear * static_cast<long>(options_.years.size());
    std::set<std::int64_t> excluded;
    if (const char* uid = icalcomponent_get_uid(c);
        uid != nullptr && icaltime_is_null_time(icalcomponent_get_recurrenceid(c))) {
      if (const auto overridden = overrides_.find(uid); overridden != overrides_.end()) {
        excluded = overridden->second;
      }
    }
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
      const icaltimetype when = icalproperty_get_exdate(p);
      if (!ValidTime(when)) FailIn(c, "a bad date in EXDATE");
      excluded.insert(MatchKey(when));
    }
    // A single event of another year is kept, for the caller to count with its date.
    const bool single = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY) == nullptr &&
                        icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY) == nullptr;
    // Excluded and repeated keys are passed over without a word, and a start outside the years is
    // dropped unless the component is single. Keeping more than 3660 starts per year asked for
    // fails, so two years allow 7320.
    auto add = [&](const icaltimetype& when) {
      const std::int64_t key = MatchKey(when);
      if (excluded.count(key) != 0 || !found.seen.insert(key).second) return;
      if (!single && !InYears(when, length)) return;
      if (static_cast<long>(found.starts.size()) >= most) {
        FailIn(c, "it repeats more than " + std::to_string(most) + " times within " + YearsText() +
                      ", more than its pages can hold");
      }
      found.starts.push_back(when);
    };
    // DTSTART counts as an occurrence, unless excluded, even where the RRULE would not produce it.
    add(start);
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
      const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
      // An RDATE given as a period counts from the period's start.
      const icaltimetype when = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
      if (!ValidTime(when)) FailIn(c, "a bad date in RDATE");
      add(when);
    }
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
      ExpandRule(c, icalproperty_get_rrule(p), start, length, add);
    }
    // Sorting by key puts the starts from DTSTART, RDATE and RRULE into time order.
    std::sort(
        found.starts.begin(), found.starts.end(),
        [](const icaltimetype& a, const icaltimetype& b) { return MatchKey(a) < MatchKey(b); });
    return found;
  }

  template <typename Add>
  void ExpandRule(icalcomponent* c, const icalrecurrencetype& rule, const icaltimetype& start,
                  std::int64_t length, Add& add) {
    icalrecur_iterator* steps = icalrecur_iterator_new(rule, start);
    if (steps == nullptr) FailIn(c, "an RRULE libical cannot expand");
    std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> owned(
        steps, icalrecur_iterator_free);
    // A rule without COUNT may start where the years begin (less the event's length, so one
    // that began before them and reaches into them is found).
    icaltimetype from = start;
    from.year = options_.years.front();
    from.month = 1;
    from.day = 1;
    icaltime_adjust(&from, -static_cast<int>(length / kDaySeconds) - 2, 0, 0, 0);
    // With COUNT the steps must run from DTSTART, or the count would begin in the wrong place, and
    // kMostSteps bounds how far they may run before the years. For a three-day event and years
    // from 2026, from is 27 December 2025 at DTSTART's time.
    if (rule.count == 0 && icaltime_compare(from, start) > 0) {
      icalrecur_iterator_set_start(steps, from);
    }
    // Steps stop after 2 January of the year after the last one, at DTSTART's time: a day past the
    // years' end. InYears then decides which of these starts land on the years' days.
    icaltimetype past = start;
    past.year = options_.years.back() + 1;
    past.month = 1;
    past.day = 2;
    for (long step = 0;; ++step) {
      const icaltimetype when = icalrecur_iterator_next(steps);
      if (icaltime_is_null_time(when) || icaltime_compare(when, past) > 0) return;
      // Checked only for a step before the end, so a rule that runs out or passes the years in
      // time never fails here.
      if (step >= kMostSteps) {
        FailIn(c, "its RRULE takes more than " + std::to_string(kMostSteps) + " steps to reach " +
                      YearsText());
      }
      add(when);
    }
  }

  std::string YearsText() const {
    const int first = options_.years.front();
    const int last = options_.years.back();
    return first == last ? std::to_string(first)
                         : std::to_string(first) + " to " + std::to_string(last);
  }

  // True when an occurrence covers a local day inside the span of the years whose year was asked
  // for. length - 1 keeps an end at midnight off the next day: a one-hour event from 23:00 ends on
  // its own day.
  bool InYears(const icaltimetype& when, std::int64_t length) const {
    const std::int64_t local = LocalSeconds(when);
    const std::int64_t firstDay = FloorDay(local);
    const std::int64_t lastDay = FloorDay(local + std::max<std::int64_t>(length - 1, 0));
    return lastDay >= firstDay_ && firstDay <= lastDay_ && YearWanted(firstDay, lastDay);
  }

  // Walks only the days where the occurrence overlaps the span, so a gap year such as 2025 between
  // 2024 and 2026 is not wanted.
  bool YearWanted(std::int64_t firstDay, std::int64_t lastDay) const {
    for (std::int64_t day = std::max(firstDay, firstDay_); day <= std::min(lastDay, lastDay_);
         ++day) {
      if (std::binary_search(options_.years.begin(), options_.years.end(), YearOfDay(day))) {
        return true;
      }
    }
    return false;
  }

  // Day counts are UTC days, which matches the timegm reading of the local wall clock.
  static int YearOfDay(std::int64_t day) {
    const std::time_t when = static_cast<std::time_t>(day * kDaySeconds);
    std::tm date{};
    gmtime_r(&when, &date);
    return date.tm_year + 1900;
  }

  // Gives one entry for each local day the occurrence covers within the years. A date covers its
  // length in whole days, at least one; a timed start covers through its last second, and a start
  // at local midnight that lasts whole days is taken as all-day. 2026-01-05T22:00 lasting three
  // hours covers 5 and 6 January: the 5th is timed at 1320 minutes, and the 6th has SUMMARY alone.
  void AddOccurrence(icalcomponent* c, const ReadEntry& model, const icaltimetype& when,
                     std::int64_t length, const std::string& summary, const std::string& exact) {
    const std::int64_t local = LocalSeconds(when);
    std::int64_t firstDay = FloorDay(local);
    std::int64_t lastDay = firstDay;
    int minutes = -1;
    if (when.is_date) {
      // A date whose DTEND lies less than a day later still covers one day.
      lastDay = firstDay + std::max<std::int64_t>(1, length / kDaySeconds) - 1;
    } else {
      minutes = static_cast<int>((local - firstDay * kDaySeconds) / 60);
      if (length > 0) lastDay = FloorDay(local + length - 1);
      // From midnight for whole days: as all-day as an all-day event.
      if (minutes == 0 && length >= kDaySeconds && length % kDaySeconds == 0 && local % 60 == 0) {
        minutes = -1;
      }
    }
    // A single event of another year stays, with its date, for the caller to count; a long one
    // lands only on the days of the years.
    const bool single = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY) == nullptr &&
                        icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY) == nullptr;
    for (std::int64_t day = firstDay; day <= lastDay; ++day) {
      const bool inYears =
          day >= firstDay_ && day <= lastDay_ &&
          std::binary_search(options_.years.begin(), options_.years.end(), YearOfDay(day));
      // A single component outside the years keeps only its first day, so the caller can report it
      // by its date.
      if (!inYears && !(single && day == firstDay)) continue;
      ReadEntry entry = model;
      const std::time_t at = static_cast<std::time_t>(day * kDaySeconds);
      std::tm date{};
      gmtime_r(&at, &date);
      entry.year = date.tm_year + 1900;
      entry.month = date.tm_mon + 1;
      entry.day = date.tm_mday;
      const bool first = day == firstDay;
      // Only the first day carries the time or the exact text; later days of a long event are
      // untimed, with SUMMARY as their text.
      if (first && !exact.empty()) {
        entry.text = exact;
      } else if (first && minutes >= 0) {
        entry.text.clear();
        AppendTimeText(entry.text, minutes);
        if (!summary.empty()) entry.text += ' ' + summary;
      } else {
        entry.text = summary;
      }
      entry.minutes = first ? minutes : -1;
      if (!Keep(entry)) continue;
      read_.entries.push_back(std::move(entry));
    }
  }

  const Layout& layout_;
  const CalendarReadOptions& options_;
  CalendarRead& read_;
  std::int64_t firstDay_ = 0; // the days of the years, as day counts
  std::int64_t lastDay_ = 0;
  // Not reset between calendars, so each entry's order is its component's place among all the
  // VEVENTs and VJOURNALs read from the file.
  std::size_t order_ = 0;
  // The line where each component of the calendar being read begins, as NumberLines pairs them.
  std::map<icalcomponent*, int> lines_;
  // For each UID, the MatchKeys of the RECURRENCE-IDs in the calendar being read.
  std::map<std::string, std::set<std::int64_t>> overrides_;
};

} // namespace

// Layout scans the whole file before libical does, so faults of structure fail with a line number.
// libical's errors are set not to be fatal, so reading goes on past them. A file of several
// VCALENDARs parses to an XROOT whose calendars are read in turn, sharing nextLine so that line
// numbers continue.
CalendarRead ReadCalendar(std::string_view bytes, const std::string& name,
                          const CalendarReadOptions& options) {
  const Layout layout(bytes, name);
  icalerror_set_errors_are_fatal(0);
  // A copy, for the NUL-terminated string the parser takes.
  const std::string text(bytes);
  Component root(icalparser_parse_string(text.c_str()));
  if (root == nullptr) layout.FailAt(0, "not iCalendar: libical cannot read it");

  CalendarRead read;
  ComponentReader reader(layout, options, read);
  int nextLine = 0;
  if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
    reader.Read(root.get(), nextLine);
  } else if (icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT) {
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(root.get(), ICAL_ANY_COMPONENT)) {
      if (icalcomponent_isa(c) != ICAL_VCALENDAR_COMPONENT) {
        layout.FailAt(0, "not iCalendar: a component outside VCALENDAR");
      }
      reader.Read(c, nextLine);
    }
  } else {
    layout.FailAt(0, "not iCalendar: it holds no VCALENDAR");
  }
  return read;
}

} // namespace cli
