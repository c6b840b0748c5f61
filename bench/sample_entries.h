// What the entries of a sample year say, shared by the benchmarks that build one.
#pragma once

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

} // namespace bench
