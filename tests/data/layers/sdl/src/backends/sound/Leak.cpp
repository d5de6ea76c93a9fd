/*
 * Pairs the SDL header with a function that needs nothing from it.
 */
#include <SDL.h>

int leak() { return 0; }
