// This process as the system knows it.
#pragma once

// The id of the running process (what names its temporaries and describes a lock's holder).
int IdProcesso();
