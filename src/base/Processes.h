#pragma once
// What the system says of other processes.

namespace tavrel {

// This program's own process id.
long long OwnProcessId();

// Whether process `id` is still running. A process that has ended but whose
// parent has not yet collected it still answers to its number: it is not
// running. One that belongs to another user is.
bool IsProcessRunning(long long id);

// The exit status of a command std::system ran, from what it returned; -1
// when the command did not exit by itself (a signal ended it).
int ExitStatusOf(int systemResult);

}  // namespace tavrel
