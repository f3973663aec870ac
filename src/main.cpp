#include "main.hpp"

void MAIN__() {}
