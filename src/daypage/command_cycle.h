#pragma once

namespace daypage {
void DayCommandCycle(); // show, prompt, edit, save: one command per call
}
