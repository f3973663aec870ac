#pragma once

// The program's main routine; the program entry calls it once.
void MAIN__();
