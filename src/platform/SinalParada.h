// The process's stop requests (Ctrl-C, SIGTERM; on Windows also Ctrl-Break and closing the console) turned into
// a cancel of a token, so that a run in progress ends through its cancellation instead of being killed midway.
//
// The token it cancels is held in one process-wide pointer: a stop request belongs to the process, and the
// system calls the console handler (Windows) with no argument to find anything else by. The program owns the
// token; a run is tied to it through its own context's token.
#pragma once

#include "platform/Cancelamento.h"

// From now on the first stop request cancels `token` (which must live until the process ends); a second one
// ends the process at once with exit code 130. On Linux call it before starting any other thread: it blocks
// the stop signals in the calling thread, and threads started later inherit that, so only its own waiting
// thread takes them.
void CancelarNaParada(TCancelamento& token);
