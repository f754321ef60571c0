#pragma once
// What a command-line program prints ends its lines in LF on every system, so
// its output sent to a file is the same bytes everywhere; the Windows C runtime
// would otherwise make each line end CR LF. Windows consoles show either alike.

namespace tavrel {

// Call once, before anything is printed.
void PrintLinesAsWritten();

}  // namespace tavrel
