// What the entries of a sample year say, shared by the benchmarks that build one.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace bench {

inline constexpr const char* kSampleEntries[] = {"Dentist Dr. Miller",
                                                 "doctor: blood test",
                                                 "Team meeting, budget",
                                                 "Review of Q3 plans",
                                                 "Lunch with Mum",
                                                 "Call the bank",
                                                 "Birthday of Anna",
                                                 "Clinic appointment",
                                                 "Friday drinks",
                                                 "Pay electricity bill",
                                                 "Pick up dry cleaning",
                                                 "Meeting cancelled",
                                                 "Gym",
                                                 "Train to Leeds",
                                                 "Parents' evening at school",
                                                 "Car service, garage",
                                                 "Book club: chapter 4",
                                                 "Water the plants"};

// A year of such entries with times and endings, the same for every run: count texts of up to
// 50 characters in their own letter case.
inline std::vector<std::string> SampleYear(int count) {
  const char* const times[] = {"", "", "08:30 ", "10:00 ", "12:30 ", "15:15 ", "19:00 "};
  const char* const tails[] = {"", "", "", " - moved", " (cancelled)", " again", " with Tom"};
  std::mt19937 random(3660);
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) {
    entries.push_back(std::string(times[random() % std::size(times)]) +
                      kSampleEntries[random() % std::size(kSampleEntries)] +
                      tails[random() % std::size(tails)]);
  }
  return entries;
}

} // namespace bench
