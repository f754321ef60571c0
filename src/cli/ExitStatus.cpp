/*
 * One shared exit status, kSuccess until a subcommand's callback assigns it.
 */
#include "cli/ExitStatus.h"

namespace tavrel::cli {

int& exitStatus() {
  static int status = kSuccess;
  return status;
}

}  // namespace tavrel::cli
