// Pieces the edit commands share: the entry field's colours, the "highlight?" question, typed
// entry numbers and the item selector over the page, and the way out by a navigation key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daypage {

void UseFieldColours(); // the colours of the 49-character entry field

// A navigation key ended a prompt: the page is left for that command.
void GoToCommandFromKey(const std::string& command);

// Asks "highlight?" when highlight prompts are on; true on "y" or "Y".
bool AskHighlight(std::string_view question);

// "must be number from 1 to" the limit, on red.
void ShowRangeMessage(int limit);

// Asks for an entry number until it is 1 to limit (or 0 when zeroAccepted). Nothing when the
// user gives up: an empty answer, or a navigation key (which also leaves the page).
std::optional<int> AskEntryNumber(std::string_view prompt, int limit, bool zeroAccepted,
                                  bool lineEndFirst);

// The item selector beside the page's entries; 0 when cancelled or left by a navigation key.
int SelectEntry(const std::string& title, int limit);

// The entry's visible text: without the leading "*" of a highlighted entry.
std::string VisibleText(const std::string& entry);
bool IsHighlighted(const std::string& entry);

} // namespace daypage
