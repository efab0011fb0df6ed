#pragma once

// RurivArur mode: set by the command words RURIVARUR and SILENT when the program runs beside the
// maker's Office add-in; the window then asks before it closes and names the edition in its
// title. Off until start-up sets it.
bool rurivArurMode();
void setRurivArurMode(bool on);
