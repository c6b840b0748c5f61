// The yes/no questions of kal, all answered the same way: Y is yes; N, Esc and Enter are no.
// Any other key sounds the bell and the question goes on waiting, so a key typed ahead is never
// taken without a sign. A question met in the middle of a paste takes no pasted character: it
// answers no at once, and the pasted text goes on into the next field.
#pragma once

namespace console {

enum class YesNoKeys {
  Clock, // through GetKey: the clock runs, F1 and F10 serve their screens
  Plain, // straight from the keyboard, for a screen the clock would draw over
};

bool AskYesNo(YesNoKeys keys = YesNoKeys::Clock);

} // namespace console
