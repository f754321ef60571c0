#include "base/StandardStreams.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace tavrel {

#ifdef _WIN32
void PrintLinesAsWritten() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}
#else
void PrintLinesAsWritten() {}  // lines are printed as they are written
#endif

}  // namespace tavrel
