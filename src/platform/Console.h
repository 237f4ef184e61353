// The console of the command-line program.
#pragma once

// Prepares standard output and error for the program's text: on Windows both in binary mode (a line ends as
// the program writes it, "\n" is not turned into CR LF), the console's output code page UTF-8 and its
// virtual-terminal processing on. Returns whether standard error is a terminal that shows the progress bar's
// escape codes: false when it is redirected, or on a Windows console that cannot process them.
bool PrepararConsole();
