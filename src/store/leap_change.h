// Keeps the chosen calendar date when the data set changes between a leap and a common year.
#pragma once

namespace store {
void AdjustForLeapChange(int oldLeap, int newLeap);
}
